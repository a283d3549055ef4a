/*
 * Turns the command line into one mode, runs it, and returns the exit code of the process. Help,
 * version and the two modes that solve numbered deals finish without opening a store, and the
 * desktop opens its own while starting. For the other modes main opens the store, registers it as
 * the current one by bare pointer, dispatches, and unregisters it before the owning pointer goes.
 * Results go to standard output and reasons for failure to standard error, so the output can be
 * piped.
 */
#include "app/HeadlessDriver.h"
#include "app/ProgramOptions.h"
#include "app/SolutionScript.h"
#include "game/KeptTable.h"
#include "platform/FileOutput.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStoreFile.h"
#include "solver/DealSolver.h"
#include "solver/RangeSolver.h"
#include "solver/UsableCpus.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#ifdef QUINTERRA_HAS_DESKTOP
#include "app/Program.h"
#include "app/ProgramClose.h"
#include "platform/backend/desktop/DesktopRunner.h"
#endif

namespace {

constexpr int kExitFailure = 1;
// Also returned for a headless script that cannot be read, since that is found out before the run
// starts.
constexpr int kExitBadOptions = 2;

using quinterra::ProgramOptions;

// Null means there is no store to work on, so a caller must check before using it. The missing
// home directory is reported here; OpenRegistryStoreFile gets std::cerr for its own messages.
std::unique_ptr<quinterra::RegistryStore> OpenStore(const ProgramOptions& options) {
    if (options.store == ProgramOptions::Store::Memory) {
        return std::make_unique<quinterra::MemoryRegistryStore>();
    }
    // Stays empty unless a store file was asked for, which leaves the choice of place to
    // RegistryStorePath.
    std::optional<std::filesystem::path> explicitPath;
    if (options.store == ProgramOptions::Store::File) {
        explicitPath = options.storeFile;
    }
    const auto path = quinterra::RegistryStorePath(explicitPath);
    if (!path) {
        std::cerr << "quinterra: no home directory to keep the store in; give --store FILE\n";
        return nullptr;
    }
    return quinterra::OpenRegistryStoreFile(*path, std::cerr);
}

int ExportRegistry(quinterra::RegistryStore& store, const ProgramOptions& options) {
    const std::string text = quinterra::ExportRegistry(store);
    // Both ways of writing answer with an error code, so one check below serves the file and
    // standard output alike.
    const std::error_code error = options.registryFile
                                      ? quinterra::SaveFile(*options.registryFile, text)
                                      : quinterra::WriteAll(STDOUT_FILENO, text);
    if (error) {
        std::cerr << "quinterra: cannot write "
                  << (options.registryFile ? *options.registryFile : "standard output") << ": "
                  << error.message() << "\n";
        return kExitFailure;
    }
    return 0;
}

int ImportRegistry(quinterra::RegistryStore& store, const ProgramOptions& options) {
    // The file name is dereferenced unchecked: options for this mode must carry one.
    std::ifstream file(*options.registryFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The check is on file, not on text: inserting from an empty file sets the fail bit of text
    // while file stays good, so an empty file still reaches the import as an empty string.
    if (!file) {
        std::cerr << "quinterra: cannot read " << *options.registryFile << "\n";
        return kExitFailure;
    }
    const auto result = quinterra::ImportRegistry(store, text.str());
    if (!result.ok) {
        std::cerr << "quinterra: " << *options.registryFile << ": " << result.error
                  << "; nothing was imported\n";
        return kExitFailure;
    }
    return 0;
}

// A folder opens as a stream that fails at its first read (standard input's stream even takes
// that for the end of the script), so a folder is refused before the run.
int RunHeadless(const ProgramOptions& options) {
    // Set in both cases, so a run without resume turns keeping off explicitly instead of relying
    // on the default.
    quinterra::KeptTable::SetKeeping(options.resume);
    if (!options.script) {
        // Standard input has no path to ask about, so its descriptor is examined. If fstat itself
        // fails, the run goes on.
        struct stat input {};
        if (::fstat(STDIN_FILENO, &input) == 0 && S_ISDIR(input.st_mode)) {
            std::cerr << "quinterra: cannot read standard input: "
                      << std::make_error_code(std::errc::is_a_directory).message() << "\n";
            return kExitBadOptions;
        }
        return quinterra::HeadlessDriver(std::cin, std::cout, std::cerr).Run(options.screen);
    }
    std::ifstream script(*options.script);
    std::error_code error;
    if (!script) {
        // errno is read straight after the failed open, before another call can overwrite it.
        error = {errno, std::generic_category()};
    } else if (std::filesystem::is_directory(*options.script, error)) {
        error = std::make_error_code(std::errc::is_a_directory);
    }
    // Three cases meet here: the open failed, the path is a folder, or is_directory could not tell
    // and left its own error. For a readable plain file error is clear.
    if (error) {
        std::cerr << "quinterra: cannot read " << *options.script << ": " << error.message()
                  << "\n";
        return kExitBadOptions;
    }
    return quinterra::HeadlessDriver(script, std::cout, std::cerr).Run(options.screen);
}

// The same value as kExitFailure: a caller tells the two apart by "unsolvable" on standard output
// against a message on standard error.
constexpr int kExitUnsolvable = 1;
// Skips 2, which already stands for bad options.
constexpr int kExitGaveUp = 3;

int Solve(const ProgramOptions& options) {
    const quinterra::SolveResult result = quinterra::DealSolver::Solve(options.solve);
    switch (result.outcome) {
        case quinterra::SolveOutcome::Unsolvable:
            std::cout << "unsolvable\n";
            return kExitUnsolvable;
        case quinterra::SolveOutcome::GaveUp:
            std::cout << "gave up after " << result.positions << " positions\n";
            return kExitGaveUp;
        case quinterra::SolveOutcome::Solved:
            break;
    }
    std::string error;
    const auto script = quinterra::SolutionScript::Write(options.solve, result, error);
    // Nothing has been printed yet, so a replay that disagrees leaves standard output empty rather
    // than holding half a script.
    if (!script) {
        std::cerr << "quinterra: the solution does not replay: " << error << "\n";
        return kExitFailure;
    }
    std::cout << *script;
    return 0;
}

// The game kept in the store, solved on a copy of the store, which is left as it was.
int SolveKept(quinterra::RegistryStore& store, const ProgramOptions& options) {
    const auto answer = quinterra::SolutionScript::SolveKept(store.Snapshot(),
                                                             options.solve.maxPositions);
    // The error text covers two failures. Without a solved outcome it means there was no game to
    // solve, which must be caught before the switch reports an outcome; with a solved one it means
    // the replay failed, and the empty script below catches that.
    if (!answer.error.empty() && answer.result.outcome != quinterra::SolveOutcome::Solved) {
        std::cerr << "quinterra: " << answer.error << "\n";
        return kExitFailure;
    }
    switch (answer.result.outcome) {
        case quinterra::SolveOutcome::Unsolvable:
            std::cout << "unsolvable\n";
            return kExitUnsolvable;
        case quinterra::SolveOutcome::GaveUp:
            std::cout << "gave up after " << answer.result.positions << " positions\n";
            return kExitGaveUp;
        case quinterra::SolveOutcome::Solved:
            break;
    }
    if (answer.script.empty()) {
        std::cerr << "quinterra: the solution does not replay: " << answer.error << "\n";
        return kExitFailure;
    }
    std::cout << answer.script;
    return 0;
}

int SolveRange(const ProgramOptions& options) {
    using quinterra::RangeSolver;
    using quinterra::SolveOutcome;
    // Zero or less means as many threads as UsableCpus counts.
    const int threads =
        options.solveThreads > 0 ? options.solveThreads : quinterra::UsableCpus::Count();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const auto summary = RangeSolver::Solve(
        options.solve, options.solveLast, threads,
        [](const RangeSolver::DealResult& deal) {
            const char* outcome = deal.outcome == SolveOutcome::Solved       ? "solved"
                                  : deal.outcome == SolveOutcome::Unsolvable ? "unsolvable"
                                                                             : "gave-up";
            // A deal 7 solved in 98 moves after 1500 positions and 12.34 ms prints "7 solved 98
            // 1500 12.3". The flush of std::endl lets a reader of a pipe follow the progress deal
            // by deal.
            std::cout << deal.number << " " << outcome << " " << deal.moves << " " << deal.positions
                      << " " << std::fixed << std::setprecision(1) << deal.milliseconds
                      << std::endl;
        },
        error);
    if (!summary) {
        std::cerr << "quinterra: " << error << "\n";
        return kExitFailure;
    }
    // Wall-clock time for the whole range, printed beside the solving time from the summary.
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1234.6 becomes 1235.1 and
    // prints as 1235.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::cout << "# " << summary->deals << " deals: " << summary->solved << " solved, "
              << summary->unsolvable << " unsolvable, " << summary->gaveUp << " gave up; "
              << static_cast<long long>(took.count() + 0.5) << " ms on " << summary->threads
              << " threads, " << static_cast<long long>(summary->milliseconds + 0.5)
              << " ms of solving\n";
    return 0;
}

int RunDesktop(const ProgramOptions& options) {
#ifdef QUINTERRA_HAS_DESKTOP
    quinterra::DesktopOptions desktop;
    desktop.scale = options.scale;
    // The store opens only once this start has found no running program, so that the losing one
    // of two starts finds the winner instead of failing on the store.
    std::unique_ptr<quinterra::RegistryStore> store;
    // Captures by reference, so the store it opens belongs to RunDesktop and outlives the run.
    // False tells the runner that there is no store.
    const auto openStore = [&] {
        store = OpenStore(options);
        quinterra::SetCurrentRegistryStore(store.get());
        return store != nullptr;
    };
    // The desktop always keeps the game on the table.
    quinterra::KeptTable::SetKeeping(true);
    const int exitCode = quinterra::RunDesktop(
        desktop, openStore, [] { return quinterra::WinMain(); }, quinterra::CloseProgramStep);
    // The registered pointer is withdrawn while the store still exists; store is destroyed on
    // return.
    quinterra::SetCurrentRegistryStore(nullptr);
    return exitCode;
#else
    (void)options;
    std::cerr << "quinterra: built without the desktop window; use --headless\n";
    return kExitFailure;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which lives as long as main does.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ProgramOptions::Parse(args, error);
    if (!options) {
        std::cerr << "quinterra: " << error << "\nTry 'quinterra --help'.\n";
        return kExitBadOptions;
    }
    // Answered before a store is opened, so help and version work even where there is no home
    // directory.
    switch (options->mode) {
        case ProgramOptions::Mode::Help:
            std::cout << quinterra::UsageText();
            return 0;
        case ProgramOptions::Mode::Version:
            std::cout << "quinterra " << QUINTERRA_VERSION << "\n";
            return 0;
        default:
            break;
    }

    if (options->mode == ProgramOptions::Mode::Solve) {
        return Solve(*options);
    }
    if (options->mode == ProgramOptions::Mode::SolveRange) {
        return SolveRange(*options);
    }
    if (options->mode == ProgramOptions::Mode::Desktop) {
        return RunDesktop(*options);
    }
    const auto store = OpenStore(*options);
    if (!store) {
        return kExitFailure;
    }
    quinterra::SetCurrentRegistryStore(store.get());
    int exitCode = 0;
    switch (options->mode) {
        case ProgramOptions::Mode::ExportRegistry:
            exitCode = ExportRegistry(*store, *options);
            break;
        case ProgramOptions::Mode::ImportRegistry:
            exitCode = ImportRegistry(*store, *options);
            break;
        case ProgramOptions::Mode::SolveKept:
            // Unregistered before solving, so that a game played during the replay does not find
            // the player's store as the current one. The store itself is passed on just for its
            // snapshot.
            quinterra::SetCurrentRegistryStore(nullptr);
            exitCode = SolveKept(*store, *options);
            break;
        case ProgramOptions::Mode::Headless:
        default:
            exitCode = RunHeadless(*options);
            break;
    }
    // Must come before the return, which destroys the store and would leave the registered pointer
    // dangling.
    quinterra::SetCurrentRegistryStore(nullptr);
    return exitCode;
}
