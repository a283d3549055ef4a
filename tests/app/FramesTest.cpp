#include "cards/Pile.h"
#include "freecell/FreeCellGame.h"
#include "klondike/KlondikeGame.h"
#include "klondike/KlondikeOptions.h"
#include "platform/Geometry.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "spider/SpiderGame.h"
#include "support/GameHarness.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace quinterra {
namespace {

// How a tick's frame is drawn: as the program draws it, rendering and showing only what changed,
// or rendered and shown anew as a whole after the tick, which is what each tick must look like.
enum class Frames { Changed, Whole };

// One seeded game played by chance: presses, double taps and drags of up to three cards from
// and to piles picked at random, each let come to rest, the screen noted after every tick.
class ChancePlayer : public GameHarness {
public:
    explicit ChancePlayer(Frames frames) : framesDrawn_(frames) {}
    void TestBody() override {}

    template <class G>
    void Play(int deal, int rounds, const std::function<void()>& storeOptions) {
        storeOptions();
        Start<G>();
        Deal(deal);
        Settle();
        std::minstd_rand chance(static_cast<std::minstd_rand::result_type>(deal));
        for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
            std::vector<const Pile*> laden;
            std::vector<const Pile*> targets;
            for (const Pile* pile : CurrentGame()->Piles()) {
                if (!pile->floating) {
                    targets.push_back(pile);
                    if (!pile->IsEmpty()) {
                        laden.push_back(pile);
                    }
                }
            }
            if (laden.empty()) {
                break;
            }
            const Pile& from = *laden[chance() % laden.size()];
            switch (chance() % 4) {
                case 0:
                    Press(TopPoint(from));
                    break;
                case 1:
                    DoubleTap(TopPoint(from));
                    break;
                default: {
                    const Pile& to = *targets[chance() % targets.size()];
                    const int depth = static_cast<int>(chance() % 3);
                    const int index = std::max(from.Count() - 1 - depth, 0);
                    const Point grab = CardPoint(from, index);
                    const Point drop = DropPoint(from, index, to);
                    StylusDown(grab);
                    StylusMove(grab);
                    Step();
                    StylusMove({(grab.x + drop.x) / 2, (grab.y + drop.y) / 2 - 20});
                    Step();
                    StylusMove(drop);
                    Step();
                    StylusUp(drop);
                    break;
                }
            }
            Settle();
        }
    }

    const std::vector<std::uint64_t>& Screens() const { return screens_; }

private:
    void Step() {
        // A tick renders only while an action is queued; the whole frame is then rendered at
        // once after it.
        const bool renders = CurrentGame()->IsBusy();
        Tick();
        if (framesDrawn_ == Frames::Whole && renders) {
            CurrentGame()->Render();
            InvalidateRect(MainWindow(), nullptr, false);
            UpdateWindow(MainWindow());
        }
        // FNV-1a over the whole screen.
        std::uint64_t hash = 14695981039346656037u;
        for (const Color pixel : Device().GetDesktop().Screen().Pixels()) {
            hash = (hash ^ pixel) * 1099511628211u;
        }
        screens_.push_back(hash);
    }

    void Settle() {
        for (int ticks = 0; CurrentGame()->IsBusy(); ++ticks) {
            ASSERT_LT(ticks, 5000) << "the table never comes to rest";
            Step();
        }
    }

    Frames framesDrawn_;
    std::vector<std::uint64_t> screens_;
};

// Every tick of a deal, of cards dragged, dropped, refused and played home, of draws from a
// stock and of status lines counting time and score, shows what a whole new frame would show.
TEST(FramesTest, EachTickShowsWhatAWholeNewFrameWouldShow) {
    struct Case {
        const char* name;
        std::function<void(ChancePlayer&)> play;
    };
    const Case cases[] = {
        {"FreeCell", [](ChancePlayer& p) { p.Play<FreeCellGame>(7, 60, [] {}); }},
        {"Klondike, three at a time, Vegas, timed",
         [](ChancePlayer& p) {
             p.Play<KlondikeGame>(11, 60, [] {
                 WriteRegistryDword(kKlondikeKey, kDrawsValue, kDrawThree);
                 WriteRegistryDword(kKlondikeKey, kScoreSystemValue, kScoreVegas);
                 WriteRegistryDword(kKlondikeKey, kTimingValue, 1);
             });
         }},
        // Not timed: the time penalty is charged after the tick's frame, and shown by the next.
        {"Klondike, one at a time, standard",
         [](ChancePlayer& p) {
             p.Play<KlondikeGame>(12, 60, [] {
                 WriteRegistryDword(kKlondikeKey, kDrawsValue, kDrawOne);
                 WriteRegistryDword(kKlondikeKey, kScoreSystemValue, kScoreStandard);
             });
         }},
        {"Spider, one suit, timed",
         [](ChancePlayer& p) {
             p.Play<SpiderGame>(5, 60, [] {
                 WriteRegistryDword(kSpiderKey, kSuitsValue, 1);
                 WriteRegistryDword(kSpiderKey, kTimingValue, 1);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> shown;
        {
            ChancePlayer player(Frames::Changed);
            c.play(player);
            shown = player.Screens();
        }
        std::vector<std::uint64_t> whole;
        {
            ChancePlayer player(Frames::Whole);
            c.play(player);
            whole = player.Screens();
        }
        ASSERT_EQ(shown.size(), whole.size());
        for (std::size_t tick = 0; tick < shown.size(); ++tick) {
            ASSERT_EQ(shown[tick], whole[tick]) << "tick " << tick << " of " << shown.size();
        }
    }
}

}  // namespace
}  // namespace quinterra
