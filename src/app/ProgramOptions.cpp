/*
 * Turns the command line into a ProgramOptions value, or into nothing plus a reason in error. A
 * line that begins with --solve or --solve-range goes to ParseSolve, which reads a game, its deal
 * numbers and then pairs of option and value. Any other line runs through one loop that checks
 * each argument by itself and notes what was given. Only after that loop are the combinations
 * checked and the mode chosen, so the order of those options does not matter.
 */
#include "app/ProgramOptions.h"

#include <charconv>
#include <limits>

namespace quinterra {
namespace {

constexpr int kMaxScale = 16;
// Both bounds are inclusive and hold for width and height alike; the error text for --screen is
// built from them.
constexpr int kMinScreenSide = 120;
constexpr int kMaxScreenSide = 4096;

// Accepts the text only when the whole of it is a decimal int: \"12a\" stops before the end, and
// empty text, a leading space, a plus sign or a value too large for int fail as well. A minus sign
// is accepted, so callers must check the lower bound themselves.
std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first lower-case x: \"240x320\" gives 240 and 320, while \"240x320x2\" leaves
// \"320x2\" for the height, which ParseNumber refuses.
std::optional<Size> ParseScreen(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = ParseNumber(text.substr(0, x));
    const auto height = ParseNumber(text.substr(x + 1));
    if (!width || !height || *width < kMinScreenSide || *width > kMaxScreenSide ||
        *height < kMinScreenSide || *height > kMaxScreenSide) {
        return std::nullopt;
    }
    return Size{*width, *height};
}

// Like ParseNumber, but for 64-bit counts. Since the type is unsigned, from_chars refuses a minus
// sign, so \"-1\" is an error and does not wrap round to a huge count. Zero passes here and is
// refused by the callers.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The comparison is exact, so \"FreeCell\" with capitals is not recognised.
std::optional<SolveRequest::Game> ParseSolverGame(std::string_view name) {
    if (name == "freecell") {
        return SolveRequest::Game::FreeCell;
    }
    if (name == "klondike") {
        return SolveRequest::Game::Klondike;
    }
    if (name == "spider") {
        return SolveRequest::Game::Spider;
    }
    return std::nullopt;
}

// --solve GAME NUMBER [OPTIONS] and --solve-range GAME FROM TO [OPTIONS]: the rest of the
// arguments after the mode's word.
std::optional<ProgramOptions> ParseSolve(ProgramOptions options,
                                         std::span<const std::string_view> args,
                                         std::string& error) {
    const bool range = options.mode == ProgramOptions::Mode::SolveRange;
    const std::string mode = range ? "--solve-range" : "--solve";
    const std::size_t numbers = range ? 2 : 1;
    // The game takes one place ahead of the numbers, so --solve needs two arguments here and
    // --solve-range three. The indexing of args below relies on this check.
    if (args.size() < 1 + numbers) {
        error =
            mode + (range ? " needs a game and two deal numbers" : " needs a game and a number");
        return std::nullopt;
    }
    const auto game = ParseSolverGame(args[0]);
    if (!game) {
        error = mode + " wants freecell, klondike or spider, not '" + std::string(args[0]) + "'";
        return std::nullopt;
    }
    SolveRequest& request = options.solve;
    request.game = *game;
    // The first number goes to request.number and, for a range, the second to solveLast; with
    // --solve the loop runs once and solveLast stays 0.
    for (std::size_t n = 0; n < numbers; ++n) {
        const auto number = ParseNumber(args[1 + n]);
        if (!number || *number < 1) {
            error = mode + " wants deal numbers from 1 to " +
                    std::to_string(std::numeric_limits<int>::max()) + ", not '" +
                    std::string(args[1 + n]) + "'";
            return std::nullopt;
        }
        (n == 0 ? request.number : options.solveLast) = *number;
    }
    // Equal numbers are allowed and make a range of one deal.
    if (range && options.solveLast < request.number) {
        error = "--solve-range wants FROM no larger than TO";
        return std::nullopt;
    }
    const bool klondike = request.game == SolveRequest::Game::Klondike;
    const bool spider = request.game == SolveRequest::Game::Spider;
    // Options start after the positional arguments, at index 2 for --solve and 3 for
    // --solve-range. Each takes a value, so the loop moves on two arguments a turn.
    for (std::size_t i = 1 + numbers; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A last word without a partner is either an option that lacks its value or a stray
        // argument. With \"freecell 5 --draw\" the message is that --draw needs a value; with
        // \"freecell 5 7\" it is that 7 is unexpected.
        if (i + 1 >= args.size()) {
            error = std::string(arg) +
                    (arg.starts_with("--") ? " needs a value" : ": unexpected argument");
            return std::nullopt;
        }
        const std::string_view text = args[++i];
        // Sets error and hands back nullopt, so that a branch can report a bad value and leave
        // ParseSolve in a single return statement.
        const auto bad = [&](const std::string& wanted) {
            error = std::string(arg) + " wants " + wanted + ", not '" + std::string(text) + "'";
            return std::nullopt;
        };
        // The game is part of the condition here and in the branches below. An option that belongs
        // to another game therefore falls through to the last branch and is refused, whatever its
        // value.
        if (arg == "--draw" && klondike) {
            if (text != "1" && text != "3") {
                return bad("1 or 3");
            }
            request.drawCount = text == "1" ? kDrawOne : kDrawThree;
        } else if (arg == "--scoring" && klondike) {
            if (text == "standard") {
                request.scoreSystem = kScoreStandard;
            } else if (text == "vegas") {
                request.scoreSystem = kScoreVegas;
            } else if (text == "none") {
                request.scoreSystem = kScoreNone;
            } else {
                return bad("standard, vegas or none");
            }
        } else if (arg == "--autocomplete" && klondike) {
            if (text != "on" && text != "off") {
                return bad("on or off");
            }
            request.autoPlay = text == "on";
        } else if (arg == "--suits" && spider) {
            if (text != "1" && text != "2" && text != "4") {
                return bad("1, 2 or 4");
            }
            // The check above leaves only one-digit texts, so the first character is the whole
            // number: '4' - '0' is 4.
            request.suitCount = text[0] - '0';
        } else if (arg == "--max-positions") {
            const auto count = ParseCount(text);
            if (!count || *count < 1) {
                return bad("a whole number from 1");
            }
            request.maxPositions = *count;
        } else if (arg == "--threads" && range) {
            const auto threads = ParseNumber(text);
            if (!threads || *threads < 1) {
                return bad("a whole number from 1");
            }
            options.solveThreads = *threads;
        } else {
            // Reached for misspelt options and also for known ones that do not fit, such as
            // --suits with klondike or --threads with --solve. That is why the message names the
            // mode and the game.
            error = "unknown option '" + std::string(arg) + "' for " + mode + " " +
                    std::string(args[0]);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

std::optional<ProgramOptions> ProgramOptions::Parse(std::span<const std::string_view> args,
                                                    std::string& error) {
    ProgramOptions options;
    // These flags record what was seen, since a conflict can only be judged once all arguments
    // have been read.
    bool headless = false;
    bool exporting = false;
    bool importing = false;
    bool help = false;
    bool version = false;
    bool solveKept = false;
    bool positionsGiven = false;
    bool screenGiven = false;
    bool scaleGiven = false;

    // The solving modes are recognised only as the first argument, and the general options below
    // do not apply to them. The mode's word is dropped, so ParseSolve finds the game at args[0];
    // \"--solve --help\" is thus an incomplete --solve and not a request for help.
    if (!args.empty() && (args[0] == "--solve" || args[0] == "--solve-range")) {
        options.mode = args[0] == "--solve" ? Mode::Solve : Mode::SolveRange;
        return ParseSolve(options, args.subspan(1), error);
    }

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so a branch must call
        // it just once. It sets error itself when the line ends, and the caller only has to
        // return. The argument is taken as it stands, even when it begins with two dashes.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--memory-store") {
            // Any store other than Default means that one was already chosen, so this refuses a
            // repeated option as well as a mix of the two.
            if (options.store != Store::Default) {
                error = "give either --store FILE or --memory-store, once";
                return std::nullopt;
            }
            options.store = Store::Memory;
        } else if (arg == "--store") {
            const auto file = value();
            if (!file) {
                return std::nullopt;
            }
            if (options.store != Store::Default) {
                error = "give either --store FILE or --memory-store, once";
                return std::nullopt;
            }
            // An empty argument is present on the command line, so value() succeeds and the empty
            // name has to be caught here.
            if (file->empty()) {
                error = "--store needs a file name";
                return std::nullopt;
            }
            options.store = Store::File;
            options.storeFile = std::string(*file);
        } else if (arg == "--screen") {
            const auto text = value();
            if (!text) {
                return std::nullopt;
            }
            const auto screen = ParseScreen(*text);
            if (!screen) {
                error = "--screen wants WIDTHxHEIGHT, each from " + std::to_string(kMinScreenSide) +
                        " to " + std::to_string(kMaxScreenSide) + ", not '" + std::string(*text) +
                        "'";
                return std::nullopt;
            }
            options.screen = *screen;
            // The size alone cannot show that the option was given, because \"--screen 240x320\"
            // equals the default; the check for runs without --headless needs the flag.
            screenGiven = true;
        } else if (arg == "--scale") {
            const auto text = value();
            if (!text) {
                return std::nullopt;
            }
            const auto scale = ParseNumber(*text);
            if (!scale || *scale < 1 || *scale > kMaxScale) {
                error = "--scale wants a whole number from 1 to " + std::to_string(kMaxScale) +
                        ", not '" + std::string(*text) + "'";
                return std::nullopt;
            }
            options.scale = *scale;
            scaleGiven = true;
        } else if (arg == "--resume") {
            options.resume = true;
        } else if (arg == "--script") {
            const auto file = value();
            if (!file) {
                return std::nullopt;
            }
            options.script = std::string(*file);
        } else if (arg == "--export-registry") {
            exporting = true;
            // The file is optional: a following option is not taken for it.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                options.registryFile = std::string(args[++i]);
            }
            // An empty argument does not begin with two dashes, so it was taken as the file name
            // above and is refused here. Without any name registryFile stays unset, which means
            // standard output.
            if (options.registryFile && options.registryFile->empty()) {
                error = "--export-registry needs a file name (or none, for standard output)";
                return std::nullopt;
            }
        } else if (arg == "--import-registry") {
            const auto file = value();
            if (!file) {
                return std::nullopt;
            }
            if (file->empty()) {
                error = "--import-registry needs a file name";
                return std::nullopt;
            }
            importing = true;
            options.registryFile = std::string(*file);
        } else if (arg == "--solve-kept") {
            solveKept = true;
        } else if (arg == "--max-positions") {
            const auto text = value();
            if (!text) {
                return std::nullopt;
            }
            const auto count = ParseCount(*text);
            if (!count || *count < 1) {
                error = "--max-positions wants a whole number from 1, not '" + std::string(*text) +
                        "'";
                return std::nullopt;
            }
            // Shares its field with the solving modes. Outside them only --solve-kept may use it,
            // which is checked after the loop because that option may come later on the line.
            options.solve.maxPositions = *count;
            positionsGiven = true;
        } else if (arg == "--solve" || arg == "--solve-range") {
            // Reached only when the word stands after another argument, as the first place was
            // handled before the loop.
            error = std::string(arg) + " comes first: quinterra " + std::string(arg) +
                    " GAME ... [OPTIONS]";
            return std::nullopt;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }

    // Help wins over --version, and both skip the checks of combinations below. Mistakes found
    // inside the loop still come first: \"--help\" followed by an unknown option is an error.
    if (help) {
        options.mode = Mode::Help;
        return options;
    }
    if (version) {
        options.mode = Mode::Version;
        return options;
    }
    // Each true flag counts as 1, so a sum above 1 means that two or more modes were asked for;
    // \"--headless --solve-kept\" gives 2. A sum of 0 is the desktop.
    if (static_cast<int>(headless) + static_cast<int>(exporting) + static_cast<int>(importing) +
            static_cast<int>(solveKept) >
        1) {
        error = "--headless, --export-registry, --import-registry and --solve-kept do not go "
                "together";
        return std::nullopt;
    }
    if (positionsGiven && !solveKept) {
        error = "--max-positions is for --solve, --solve-range and --solve-kept";
        return std::nullopt;
    }
    if (!headless) {
        if (options.store == Store::Memory) {
            error = "--memory-store is for --headless runs";
            return std::nullopt;
        }
        if (screenGiven || options.script || options.resume) {
            // Names just one option even when several were given, in the order --screen, --script,
            // --resume.
            error = std::string(screenGiven      ? "--screen"
                                : options.script ? "--script"
                                                 : "--resume") +
                    " is for --headless runs";
            return std::nullopt;
        }
    }
    // Only a headless run gets this far with resume set, since the block above has turned away the
    // others.
    if (options.resume && options.store == Store::Memory) {
        error = "--resume keeps the table in a store file: give --store FILE, not --memory-store";
        return std::nullopt;
    }
    if ((headless || exporting || importing || solveKept) && scaleGiven) {
        error = "--scale is for the desktop window";
        return std::nullopt;
    }
    // At most one of the four flags is still set here, so the order of these tests does not affect
    // the result.
    options.mode = headless    ? Mode::Headless
                   : exporting ? Mode::ExportRegistry
                   : importing ? Mode::ImportRegistry
                   : solveKept ? Mode::SolveKept
                               : Mode::Desktop;
    return options;
}

// The default number of positions is inserted from SolveRequest and follows that constant. The
// other figures are plain text: a change to the default screen of 240x320, for example, has to be
// repeated here by hand.
std::string UsageText() {
    return "Usage:\n"
           "  quinterra [--store FILE] [--scale N]\n"
           "      play in a desktop window, the screen scaled by N (default: the largest\n"
           "      whole factor that fits the display)\n"
           "  quinterra --headless [--store FILE [--resume] | --memory-store] [--screen WxH]\n"
           "                      [--script FILE]\n"
           "      run a script of commands (standard input without --script) on a virtual\n"
           "      screen (240x320 unless given) and clock; with --resume the game on the\n"
           "      table is kept in the store after every action and comes back at start\n"
           "  quinterra [--store FILE] --export-registry [FILE]\n"
           "      write the stored settings and records as .reg text (to standard output\n"
           "      without FILE)\n"
           "  quinterra [--store FILE] --import-registry FILE\n"
           "      read settings and records from a .reg file, all or nothing\n"
           "  quinterra --solve GAME NUMBER [OPTIONS]\n"
           "      print a headless script that wins deal NUMBER of GAME (freecell, klondike or\n"
           "      spider) in `quinterra --headless --memory-store`, or 'unsolvable' (exit 1),\n"
           "      or 'gave up after N positions' (exit 3). Klondike and Spider are solved as a\n"
           "      player who could see the face-down cards would solve them.\n"
           "      klondike: --draw 1|3 (3), --scoring standard|vegas|none (vegas: the stock\n"
           "                is turned over at most once with draw 1, twice with draw 3),\n"
           "                --autocomplete on|off (on)\n"
           "      spider:   --suits 1|2|4 (1)\n"
           "      any game: --max-positions N (" +
           std::to_string(SolveRequest::kDefaultMaxPositions) +
           "): positions to search before giving up\n"
           "  quinterra --solve-range GAME FROM TO [OPTIONS] [--threads N]\n"
           "      solve deals FROM to TO on N threads (one per CPU the process may use, and\n"
           "      never more than deals), one line per deal:\n"
           "      number, result, moves, positions, milliseconds; then a summary\n"
           "  quinterra [--store FILE] --solve-kept [--max-positions N]\n"
           "      the same for the game kept on the table in the store, as it stands: the\n"
           "      script plays on from it in `quinterra --headless --store COPY --resume`\n"
           "      (COPY a copy of the store, which the run changes)\n"
           "  quinterra --help | --version\n"
           "\n"
           "The store is a SQLite file: --store FILE, else $QUINTERRA_STORE, else\n"
           "$XDG_DATA_HOME/quinterra/registry.sqlite3 (~/.local/share/... when XDG_DATA_HOME is\n"
           "not set).\n";
}

}  // namespace quinterra
