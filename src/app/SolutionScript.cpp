/*
 * Turns the moves of a solved game into a headless script, playing each one on a real game in
 * memory as it is written. Write deals the requested game and starts the script with the menu
 * commands that lead to it; SolveKept restores a kept game, solves it and writes the moves alone.
 * Both use a ReplayTable for the window, clock and registry, and WriteMoves to find stylus points
 * on the live table and compare it with the solver's table after each move. A ReplayTable sets the
 * current registry store and the card graphics for the whole program, so two must not overlap.
 */
#include "app/SolutionScript.h"

#include "actions/ActionTiming.h"
#include "app/GameFactory.h"
#include "app/LastGameType.h"
#include "app/ShellResources.h"
#include "cards/ColumnPile.h"
#include "freecell/FreeCellPileIds.h"
#include "game/GameName.h"
#include "game/KeptTable.h"
#include "game/StylusRouter.h"
#include "klondike/KlondikeOptionsDialog.h"
#include "klondike/KlondikePileIds.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "render/CardGraphics.h"
#include "solver/TableSearch.h"
#include "spider/SpiderOptionsDialog.h"
#include "spider/SpiderPileIds.h"

#include <memory>
#include <sstream>

namespace quinterra {

namespace {

constexpr std::string_view kClassName = "QUINTERRA_SOLUTION";
// The driver's idle limit, more than any move of these games takes.
constexpr int kIdleTicks = 100000;

int GameTypeOf(SolveRequest::Game game) {
    switch (game) {
        case SolveRequest::Game::FreeCell:
            return kFreeCellType;
        case SolveRequest::Game::Klondike:
            return kKlondikeType;
        case SolveRequest::Game::Spider:
            return kSpiderType;
    }
    return kFreeCellType;
}

// A game of the requested kind on a window like the program's main window, on a virtual screen
// and clock, driven by the stylus as the driver drives it.
class ReplayTable {
public:
    // The order matters: Open makes store_ the current registry, the options go into it, and only
    // then is the game created and dealt. Idle lets the deal finish, so that the first move meets
    // cards at rest.
    explicit ReplayTable(const SolveRequest& request) {
        Open();
        StoreOptions(request);
        game_ = CreateGame(GameTypeOf(request.game), window_);
        game_->Layout();
        game_->NewDeal(request.number);
        Idle();
    }

    // The game kept in a copy of a store, put back as the program puts it back at its start;
    // no game when none is kept there or it cannot be read back.
    explicit ReplayTable(const std::vector<RegistryStore::KeyContents>& store) {
        // The copied keys must be in store_ before the last game type and the kept table are read
        // from it.
        Open();
        store_.Apply(store);
        // Keeping is a setting shared by the whole program, so its old value is noted before it is
        // switched on, and the destructor puts it back.
        keeping_ = KeptTable::Keeping();
        KeptTable::SetKeeping(true);
        game_ = CreateGame(LoadLastGameType(), window_);
        game_->Layout();
        std::string problem;
        std::optional<std::string> setAsideAs;
        if (!game_->RestoreKeptTable(problem, setAsideAs)) {
            game_.reset();
        }
    }

    // Must be asked before GetGame on a table made from a store, where game_ may be null.
    bool HasGame() const { return game_ != nullptr; }

    // The window goes first, while the game and the router that its procedure uses still exist.
    // The game follows while the card graphics and the registry store are still in place, and the
    // store is unset before the member it points to is destroyed. keeping_ is empty for a freshly
    // dealt table, and then the setting is left alone.
    ~ReplayTable() {
        if (IsWindow(window_)) {
            DestroyWindow(window_);
        }
        game_.reset();
        FreeCardGraphics();
        SetCurrentRegistryStore(nullptr);
        if (keeping_) {
            KeptTable::SetKeeping(*keeping_);
        }
    }

    // The window procedure holds this object's address and the current registry points into it, so
    // it can be neither copied nor moved.
    ReplayTable(const ReplayTable&) = delete;
    ReplayTable& operator=(const ReplayTable&) = delete;

    Game& GetGame() { return *game_; }

    // The stylus stays for one tick at each end before it lifts. Idle then runs the animations
    // out, so the next move is worked out from cards that have landed.
    void Drag(Point from, Point to) {
        device_.Down(window_, from);
        device_.Move(window_, from);
        device_.Tick();
        device_.Move(window_, to);
        device_.Tick();
        device_.Up(window_, to);
        Idle();
    }

    void Tap(Point at) {
        device_.Tap(window_, at);
        Idle();
    }

    // Ticks the virtual clock until the game is at rest. The limit is tested before each tick, so
    // after kIdleTicks ticks a game that is still busy gives false. There must be a game.
    bool Idle() {
        for (int ticks = 0; game_->IsBusy(); ++ticks) {
            if (ticks == kIdleTicks) {
                return false;
            }
            device_.Tick();
        }
        return true;
    }

private:
    // Runs before game_ is set, so messages sent while the window is created reach Procedure with
    // a null game.
    void Open() {
        SetCurrentRegistryStore(&store_);
        InitCardGraphics();
        RegisterClass(WindowClass{
            std::string(kClassName),
            [this](Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
                return Procedure(window, message, wParam, lParam);
            },
            CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS});
        const Rect work = GetWorkArea();
        // The work area less the menu bar gives the client area its size. The script's points are
        // pixels in that area, so they fit the main window only while both are laid out alike.
        window_ = CreateWindow(kClassName, kProductName, WS_VISIBLE, work.left, work.top,
                               work.Width(), work.Height() - kMenuBarHeight);
        SetTimer(window_, kAnimationTimerId, kTickMilliseconds);
    }

    // The options as the options dialog stores them, read by the game as it starts.
    static void StoreOptions(const SolveRequest& request) {
        // FreeCell has no options to store here. The values go to store_, because Open has already
        // made it the current registry.
        if (request.game == SolveRequest::Game::Klondike) {
            WriteRegistryDword(kKlondikeKey, kDrawsValue,
                               static_cast<std::uint32_t>(request.drawCount));
            WriteRegistryDword(kKlondikeKey, kScoreSystemValue,
                               static_cast<std::uint32_t>(request.scoreSystem));
            WriteRegistryDword(kKlondikeKey, kAutocompleteValue, request.autoPlay ? 1 : 0);
        } else if (request.game == SolveRequest::Game::Spider) {
            WriteRegistryDword(kSpiderKey, kSuitsValue,
                               static_cast<std::uint32_t>(request.suitCount));
        }
    }

    // The router sees every message first and may take it. A timer message it leaves goes to the
    // game as a tick, and the rest gets the default treatment.
    LRESULT Procedure(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        if (router_.HandleMessage(window, game_.get(), message, wParam, lParam)) {
            return 0;
        }
        if (message == WM_TIMER && game_ != nullptr) {
            game_->OnTimerTick();
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    // Holds the options and whatever the replayed game records, apart from the store in use
    // before. It is current from Open until the destructor.
    MemoryRegistryStore store_;
    HeadlessDevice device_;
    StylusRouter router_;
    // Null while the window is opened, and again when no kept game could be restored.
    std::unique_ptr<Game> game_;
    Window* window_ = nullptr;
    // Whether tables were kept before a kept game was put back here.
    std::optional<bool> keeping_;
};

// Looks for the exact id; null when the game has no such pile.
Pile* FindPile(const Game& game, std::uint32_t id) {
    for (Pile* pile : game.Piles()) {
        if (pile->id == id) {
            return pile;
        }
    }
    return nullptr;
}

// The pile of a kind with that card on top, or the one that takes it.
Pile* FindPileOfKind(const Game& game, std::uint32_t kind, int card, bool onTop) {
    for (Pile* pile : game.Piles()) {
        // kind is a bit mask, so one shared bit is enough. Among several piles that fit, the first
        // in the game's order wins.
        if ((pile->id & kind) == 0 || pile->floating) {
            continue;
        }
        if (onTop && !pile->IsEmpty() && pile->cards.back().code == card) {
            return pile;
        }
        if (!onTop) {
            // An empty pile takes an ace, any other the next code up: a pile topped by 4 takes 5.
            // The ace test in the second case stops a king from taking the first card of the
            // following suit, whose code is one higher.
            const bool takes = pile->IsEmpty() ? card % kCardsPerSuit == kAce
                                               : pile->cards.back().code + 1 == card &&
                                                     card % kCardsPerSuit != kAce;
            if (takes) {
                return pile;
            }
        }
    }
    return nullptr;
}

// A point on the visible part of card index of pile that the game finds the card under.
std::optional<Point> GrabPoint(const Game& game, const Pile& pile, int index) {
    Point card;
    if (!pile.GetCardPos(index, card)) {
        return std::nullopt;
    }
    // The middle of the card's left part first: columns of a lower row may cover the right.
    for (int dy : {CardHeight / 2, 2, 5, 8, CardHeight - 3}) {
        // Up to 20 points are tried, four across for each of five heights. With cards fanned 10
        // pixels apart, the middle of a covered card belongs to the cards above it, and a height
        // of 2, 5 or 8 finds the strip still showing.
        for (int dx : {6, CardWidth / 2, 2, CardWidth - 3}) {
            const Point point{card.x + dx, card.y + dy};
            // Both tests are needed: PileAt rules out another pile lying over the point, HitTest a
            // later card of the same pile.
            if (game.PileAt(point.x, point.y) == &pile && pile.HitTest(point.x, point.y) == index) {
                return point;
            }
        }
    }
    return std::nullopt;
}

// A point on the pile's top card, or on the empty pile, that the game finds the pile under.
std::optional<Point> PressPoint(const Game& game, const Pile& pile) {
    if (!pile.IsEmpty()) {
        return GrabPoint(game, pile, pile.Count() - 1);
    }
    // An empty pile has no card to hit, so it is enough that the game finds the pile itself at one
    // of these nine points.
    for (int dy : {CardHeight / 2, 2, CardHeight - 3}) {
        for (int dx : {6, CardWidth / 2, CardWidth - 3}) {
            if (game.PileAt(pile.x + dx, pile.y + dy) == &pile) {
                return Point{pile.x + dx, pile.y + dy};
            }
        }
    }
    return std::nullopt;
}

// Where the stylus lets go so that the cards lifted from index of from land on to.
std::optional<Point> DropPoint(Game& game, Pile& from, int index, Pile& to, Point grab) {
    // The game's last pile is taken as the one that carries lifted cards; its fan gives the moving
    // cards their size. A game whose last pile is not a ColumnPile has no drop point.
    const auto* carrier = dynamic_cast<const ColumnPile*>(game.Piles().back());
    Point lifted;
    if (carrier == nullptr || !from.GetCardPos(index, lifted)) {
        return std::nullopt;
    }
    // A copy of the moving cards, placed at each landing in turn to get the rectangle the game
    // would judge. The real carrier is not touched.
    ColumnPile carried;
    carried.SetFan(carrier->direction, carrier->faceUpOffset, carrier->faceDownOffset);
    carried.cards.assign(from.cards.begin() + index, from.cards.end());
    // The drop is judged while the cards are in the air, with the source without them.
    std::vector<Card> kept(from.cards.begin(), from.cards.begin() + index);
    // From here to the second swap the source pile is short of its cards. Nothing in between may
    // return, or the game would lose them.
    std::swap(from.cards, kept);
    std::vector<Point> landings;
    // Landings are tried from the likeliest on: where the next card would lie, on the top card,
    // then the pile's own corner. An empty pile has only the corner.
    if (!to.IsEmpty()) {
        Point next;
        to.GetNextCardPos(next.x, next.y);
        landings.push_back(next);
        Point top;
        to.GetCardPos(to.Count() - 1, top);
        landings.push_back(top);
    }
    landings.push_back({to.x, to.y});
    std::optional<Point> release;
    for (Point landing : landings) {
        carried.x = landing.x;
        carried.y = landing.y;
        Rect rect;
        carried.GetRect(rect);
        if (game.DropTargetFor(rect) == &to) {
            // The stylus keeps its place on the card, so it moves as far as the card does. Grabbed
            // at (26, 140) on a card at (20, 120) that lands at (80, 60), it lets go at (86, 80).
            release = Point{grab.x + landing.x - lifted.x, grab.y + landing.y - lifted.y};
            break;
        }
    }
    // Gives the source its cards back, whether or not a landing was found.
    std::swap(from.cards, kept);
    return release;
}

// Takes the piles that expected names, in its order, so that the two compare entry by entry. A
// pile the game lacks comes out empty.
TableSnapshot SnapshotOf(const Game& game, const TableSnapshot& expected) {
    TableSnapshot snapshot;
    for (const TableSnapshot::PileCards& pile : expected.piles) {
        TableSnapshot::PileCards cards{pile.id, {}};
        if (const Pile* found = FindPile(game, pile.id)) {
            for (const Card& card : found->cards) {
                cards.codes.push_back(card.code);
            }
        }
        snapshot.piles.push_back(cards);
    }
    // Only copied, not counted: WriteMoves overwrites it with the result of CardsHome before it
    // compares.
    snapshot.cardsHome = expected.cardsHome;
    return snapshot;
}

// Pile ids are in hexadecimal and card codes in decimal: pile 0x21 with cards 4 and 17 gives "
// 21:4,17". The leading space lets the text follow a word in an error message.
std::string Describe(const TableSnapshot& table) {
    std::ostringstream text;
    for (const TableSnapshot::PileCards& pile : table.piles) {
        text << " " << std::hex << pile.id << std::dec << ":";
        for (std::size_t i = 0; i < pile.codes.size(); ++i) {
            text << (i == 0 ? "" : ",") << pile.codes[i];
        }
    }
    return text.str();
}

// Counts the cards on all foundation piles together, leaving out floating ones.
int CardsHome(const Game& game, std::uint32_t foundationKind) {
    int home = 0;
    for (const Pile* pile : game.Piles()) {
        if ((pile->id & foundationKind) != 0 && !pile->floating) {
            home += pile->Count();
        }
    }
    return home;
}

// A value outside the enumeration gives 0, a mask that matches no pile.
std::uint32_t FoundationKindOf(SolveRequest::Game game) {
    switch (game) {
        case SolveRequest::Game::FreeCell:
            return freecell::kFoundationKind;
        case SolveRequest::Game::Klondike:
            return kFoundationKind;
        case SolveRequest::Game::Spider:
            return spider::kFoundationKind;
    }
    return 0;
}

// Writes the commands a player would use to reach the deal: variation, options, game number. They
// are not replayed here, since ReplayTable gets the same options through the registry. The script
// counts on starting from default options, as newDeal and the autocomplete click show.
void WriteOpening(const SolveRequest& request, std::ostream& script) {
    script << "menu variation\n";
    bool newDeal = false;
    script << "select " << IDC_VARIATION << " " << GameName(GameTypeOf(request.game)) << "\nok\n";
    switch (request.game) {
        case SolveRequest::Game::FreeCell:
            break;
        case SolveRequest::Game::Klondike:
            script << "menu options\n";
            script << "click "
                   << (request.drawCount == kDrawOne ? KlondikeOptionsDialog::kDrawOneId
                                                     : KlondikeOptionsDialog::kDrawThreeId)
                   << "\n";
            script << "click "
                   << (request.scoreSystem == kScoreStandard ? KlondikeOptionsDialog::kStandardId
                       : request.scoreSystem == kScoreVegas  ? KlondikeOptionsDialog::kVegasId
                                                             : KlondikeOptionsDialog::kNoneId)
                   << "\n";
            // A click toggles the box, so it is written only when autoplay must go from on to off.
            if (!request.autoPlay) {
                script << "click " << KlondikeOptionsDialog::kAutocompleteId << "\n";
            }
            script << "ok\n";
            // Only another draw count or score system leads to a new deal; a change of
            // autocomplete alone does not.
            newDeal = request.drawCount != KlondikeOptions{}.drawCount ||
                      request.scoreSystem != KlondikeOptions{}.scoreSystem;
            break;
        case SolveRequest::Game::Spider:
            script << "menu options\n";
            script << "click "
                   << (request.suitCount == 4   ? SpiderOptionsDialog::kFourSuitsId
                       : request.suitCount == 2 ? SpiderOptionsDialog::kTwoSuitsId
                                                : SpiderOptionsDialog::kOneSuitId)
                   << "\nok\n";
            // One suit is taken as the setting at the start, so choosing two or four brings a new
            // deal.
            newDeal = request.suitCount != 1;
            break;
    }
    script << "menu select-game\n";
    // With a deal in progress, select-game first asks about resigning. The extra ok answers that;
    // without it the text command would meet the wrong dialog.
    if (newDeal) {
        script << "# The new options dealt a game of their own: it is resigned.\nok\n";
    }
    // The closing idle waits for the deal to finish before the first move.
    script << "text " << IDC_GAME_NUMBER << " " << request.number << "\nok\nidle\n";
}

// Each move as the stylus makes it, played on the table, which must then show what the solver
// expected; false, with the reason in error, when it does not.
bool WriteMoves(const SolveRequest& request, const SolveResult& result, ReplayTable& table,
                std::ostream& script, std::string& error) {
    Game& game = table.GetGame();
    const std::uint32_t foundationKind = FoundationKindOf(request.game);
    // result.tables must hold one table for each move: entry m is the table after move m, counted
    // from 0. Messages count from 1.
    for (std::size_t m = 0; m < result.moves.size(); ++m) {
        const SolverMove& move = result.moves[m];
        const std::string where = "move " + std::to_string(m + 1) + ": ";
        // For a move that names only a kind of pile, the real one is looked up by its card on the
        // table as it stands now.
        Pile* from = move.fromAnyOfKind ? FindPileOfKind(game, move.from, move.card, true)
                                        : FindPile(game, move.from);
        if (from == nullptr || from->Count() < move.count) {
            error = where + "no such pile or cards to take";
            return false;
        }
        if (move.kind == SolverMove::Kind::Press) {
            const auto at = PressPoint(game, *from);
            if (!at) {
                error = where + "no point to press the pile at";
                return false;
            }
            script << "tap " << at->x << " " << at->y << "\nidle\n";
            table.Tap(*at);
        } else {
            // Counted from the top: 3 cards from a pile of 7 start at index 4.
            const int index = from->Count() - move.count;
            Pile* to = move.toAnyOfKind ? FindPileOfKind(game, move.to, move.card, false)
                                        : FindPile(game, move.to);
            const auto grab = GrabPoint(game, *from, index);
            // DropPoint is called only with a target and a grab point in hand, since it is passed
            // both by value or reference.
            const auto release =
                to == nullptr || !grab ? std::nullopt : DropPoint(game, *from, index, *to, *grab);
            if (!release) {
                error = where + "no point to take the cards from or to let them go";
                return false;
            }
            script << "drag " << grab->x << " " << grab->y << " " << release->x << " " << release->y
                   << "\nidle\n";
            // Played at once, because the points of the next move depend on where these cards end
            // up.
            table.Drag(*grab, *release);
        }
        const TableSnapshot& expected = result.tables[m];
        TableSnapshot actual = SnapshotOf(game, expected);
        actual.cardsHome = CardsHome(game, foundationKind);
        // Compared after each move, so an error names the first move where the game and the solver
        // part.
        if (!(actual == expected)) {
            error = where + "the game shows" + Describe(actual) + " home " +
                    std::to_string(actual.cardsHome) + ", the solver expected" +
                    Describe(expected) + " home " + std::to_string(expected.cardsHome);
            return false;
        }
    }
    // Also catches an empty list of moves for a game that is not yet won.
    if (!game.IsWon()) {
        error = "the moves do not win the game";
        return false;
    }
    script << "state\n";
    return true;
}

}  // namespace

// Expects the result of a solved request. The script is built in full and returned only if every
// move played as expected and the game was won; otherwise the caller gets nothing, with the reason
// in error.
std::optional<std::string> SolutionScript::Write(const SolveRequest& request,
                                                 const SolveResult& result, std::string& error) {
    std::ostringstream script;
    script << "# quinterra --solve " << request.Describe() << ": " << result.moves.size()
           << " moves\n";
    WriteOpening(request, script);
    ReplayTable table(request);
    if (!WriteMoves(request, result, table, script, error)) {
        return std::nullopt;
    }
    return script.str();
}

// The answer comes back in one of three forms: an error when there is no game to solve or a move
// fails in replay, a result without a script when the search ends unsolved, or a result with its
// script.
SolutionScript::KeptAnswer SolutionScript::SolveKept(
    const std::vector<RegistryStore::KeyContents>& store, std::uint64_t maxPositions) {
    KeptAnswer answer;
    ReplayTable table(store);
    if (!table.HasGame()) {
        answer.error = "no game in progress is kept in the store";
        return answer;
    }
    auto question = TableSearch::Of(table.GetGame(), maxPositions);
    if (!question) {
        answer.error = "the solver does not know the kept game";
        return answer;
    }
    // Repeats the search in slices until Step reports that it is done.
    while (!question->search->Step(1u << 20)) {
    }
    // The result is moved out of the search, so from here on it must be read from answer.
    answer.result = std::move(question->search->Result());
    answer.request = question->request;
    // An unsolved game is not an error: error stays empty and the outcome tells the caller why
    // there is no script.
    if (answer.result.outcome != SolveOutcome::Solved) {
        return answer;
    }
    std::ostringstream script;
    script << "# quinterra --solve-kept: " << question->request.Describe() << " as kept, "
           << answer.result.moves.size() << " moves\n";
    // Plays on the same table the search was set up from, which must still stand as it was kept.
    // The script has no opening, so it fits only a program that starts with this kept game.
    if (WriteMoves(question->request, answer.result, table, script, answer.error)) {
        answer.script = script.str();
    }
    return answer;
}

}  // namespace quinterra
