#include "app/ProgramOptions.h"

#include <charconv>

namespace quinterra {
namespace {

constexpr int kMaxScale = 16;
constexpr int kMinScreenSide = 120;
constexpr int kMaxScreenSide = 4096;

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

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

}  // namespace

std::optional<ProgramOptions> ProgramOptions::Parse(std::span<const std::string_view> args,
                                                    std::string& error) {
    ProgramOptions options;
    bool headless = false;
    bool exporting = false;
    bool importing = false;
    bool help = false;
    bool version = false;
    bool screenGiven = false;
    bool scaleGiven = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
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
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }

    if (help) {
        options.mode = Mode::Help;
        return options;
    }
    if (version) {
        options.mode = Mode::Version;
        return options;
    }
    if (static_cast<int>(headless) + static_cast<int>(exporting) + static_cast<int>(importing) >
        1) {
        error = "--headless, --export-registry and --import-registry do not go together";
        return std::nullopt;
    }
    if (!headless) {
        if (options.store == Store::Memory) {
            error = "--memory-store is for --headless runs";
            return std::nullopt;
        }
        if (screenGiven || options.script) {
            error = std::string(screenGiven ? "--screen" : "--script") + " is for --headless runs";
            return std::nullopt;
        }
    }
    if ((headless || exporting || importing) && scaleGiven) {
        error = "--scale is for the desktop window";
        return std::nullopt;
    }
    options.mode = headless    ? Mode::Headless
                   : exporting ? Mode::ExportRegistry
                   : importing ? Mode::ImportRegistry
                               : Mode::Desktop;
    return options;
}

std::string UsageText() {
    return "Usage:\n"
           "  quinterra [--store FILE] [--scale N]\n"
           "      play in a desktop window, the screen scaled by N (default: the largest\n"
           "      whole factor that fits the display)\n"
           "  quinterra --headless [--store FILE | --memory-store] [--screen WxH] [--script FILE]\n"
           "      run a script of commands (standard input without --script) on a virtual\n"
           "      screen (240x320 unless given) and clock\n"
           "  quinterra [--store FILE] --export-registry [FILE]\n"
           "      write the stored settings and records as .reg text (to standard output\n"
           "      without FILE)\n"
           "  quinterra [--store FILE] --import-registry FILE\n"
           "      read settings and records from a .reg file, all or nothing\n"
           "  quinterra --help | --version\n"
           "\n"
           "The store is a SQLite file: --store FILE, else $QUINTERRA_STORE, else\n"
           "$XDG_DATA_HOME/quinterra/registry.sqlite3 (~/.local/share/... when XDG_DATA_HOME is\n"
           "not set).\n";
}

}  // namespace quinterra
