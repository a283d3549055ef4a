#pragma once

#include "platform/Geometry.h"
#include "solver/SolveRequest.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quinterra {

// What the command line asks for.
struct ProgramOptions {
    enum class Mode {
        Desktop,
        Headless,
        ExportRegistry,
        ImportRegistry,
        Solve,
        SolveRange,
        SolveKept,
        Help,
        Version
    };
    enum class Store { Default, File, Memory };

    Mode mode = Mode::Desktop;
    Store store = Store::Default;
    std::string storeFile;              // with Store::File
    Size screen{240, 320};              // headless
    int scale = 0;                      // desktop; 0 picks the largest whole factor
    std::optional<std::string> script;  // headless; standard input without one
    bool resume = false;                // headless: keep the table and restore it at start
    // The .reg file to import, or to export to (standard output without one).
    std::optional<std::string> registryFile;
    // --solve: the deal and its options; --solve-range: the first deal, up to solveLast, on
    // solveThreads threads (0: one per CPU the process may use).
    SolveRequest solve;
    int solveLast = 0;
    int solveThreads = 0;

    // Parses the arguments after the program name. Nothing, with a reason in error, for options
    // that are unknown, incomplete or do not go together.
    static std::optional<ProgramOptions> Parse(std::span<const std::string_view> args,
                                               std::string& error);
};

// The --help text.
std::string UsageText();

}  // namespace quinterra
