/*
 * Runs the input as a script through HeadlessDriver and checks how the driver answers it. Run
 * first rewrites the script to bound its running time and adds `dialog` lines as probes, then
 * plays it on an empty memory store. Success must come with no error output and with the whole
 * script read; failure must come with the script error exit code and a single error line that
 * names a command. Any other outcome ends in Fail, which prints the script as it was run and
 * aborts.
 */
#include "ScriptTarget.h"

#include "app/HeadlessDriver.h"
#include "app/ScriptCommand.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace quinterra {
namespace {

using Kind = ScriptCommand::Kind;

constexpr int kIdleTicks = 3000;

[[noreturn]] void Fail(const std::string& what, const std::string& script) {
    std::fprintf(stderr, "driver language broken: %s\n--- script ---\n%s\n--- end ---\n",
                 what.c_str(), script.c_str());
    std::abort();
}

// A final newline adds no empty line: "a\nb" and "a\nb\n" both give two. Empty text gives none, so
// empty error output counts as zero errors.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Grows with the input: 50 bytes allow 5000 + 5000 = 10000 ticks. The fixed part leaves room for
// one full idle in even the shortest script.
long long ScriptTarget::TickBudget(std::size_t size) {
    constexpr long long kTicksPerByte = 100;
    constexpr long long kTicksOfAnyScript = 5000;
    return kTicksOfAnyScript + kTicksPerByte * static_cast<long long>(size);
}

int ScriptTarget::Run(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Each idle waits at most kIdleTicks here (a held drag keeps a game busy for good), and the
    // ticks of all lines together stay within the budget. After each command that acts on a
    // control of the dialog without closing it, a `dialog` line checks that the dialog is
    // still open: a command taken as another control's click would have closed it.
    std::vector<std::string> lines;
    // Runs parallel to lines: probes[i] tells whether lines[i] was added here, so both must grow
    // together.
    std::vector<bool> probes;
    long long ticks = 0;
    for (std::string line : Lines(bytes)) {
        std::string error;
        const auto command =
            ScriptCommand::IsSkipped(line) ? std::nullopt : ScriptCommand::Parse(line, error);
        // For a skipped or unreadable line Quit is only a filler, which is why each test below
        // also asks for command. Such lines stay in the script, so that the driver's answer to a
        // bad one is checked too.
        const Kind kind = command ? command->kind : Kind::Quit;
        if (command && kind == Kind::Screenshot) {
            // The result -1 tells libFuzzer to keep the input out of the corpus.
            return -1;
        }
        if (command && kind == Kind::Idle && command->numbers.front() > kIdleTicks) {
            line = "idle " + std::to_string(kIdleTicks);
        }
        if (command && kind == Kind::Tick) {
            ticks += command->numbers.front();
        } else if (command && kind == Kind::Idle) {
            // command still holds the number from before the line was rewritten, so the cap is
            // applied again: an idle of 9000 counts as 3000.
            ticks += std::min(command->numbers.front(), kIdleTicks);
        } else if (command && kind == Kind::Drag) {
            ticks += 2;
        }
        // Tested after each line, so an input that is too slow is given up before anything runs.
        if (ticks > TickBudget(size)) {
            return -1;
        }
        lines.push_back(line);
        probes.push_back(false);
        if (command && (kind == Kind::Text || kind == Kind::Select || kind == Kind::Tab)) {
            lines.push_back("dialog");
            probes.push_back(true);
        }
    }
    std::string script;
    for (const std::string& line : lines) {
        script += line + '\n';
    }

    MemoryRegistryStore store;
    SetCurrentRegistryStore(&store);
    std::istringstream input(script);
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = HeadlessDriver(input, out, err).Run({240, 320});
    // The store is local, so the global pointer must be cleared before it goes out of scope.
    SetCurrentRegistryStore(nullptr);

    const std::vector<std::string> errors = Lines(err.str());
    if (exitCode == 0) {
        if (!errors.empty()) {
            Fail("a run that succeeded wrote \"" + errors.front() + "\"", script);
        }
        // Every line was read: a command after the program closed is an error, not skipped.
        if (!input.eof()) {
            // The end-of-file flag is set only by a read that runs into the end. Without it, tellg
            // tells how many characters were consumed, and the lines in that part give the last
            // line read.
            const auto read = static_cast<std::size_t>(input.tellg());
            Fail("the lines after line " + std::to_string(Lines(script.substr(0, read)).size()) +
                     " were neither carried out nor answered with an error",
                 script);
        }
        return 0;
    }
    if (exitCode != HeadlessDriver::kScriptErrorExitCode) {
        Fail("the run ended with exit code " + std::to_string(exitCode), script);
    }
    if (errors.size() != 1) {
        Fail(std::to_string(errors.size()) + " error lines: \"" + err.str() + "\"", script);
    }
    const std::string& line = errors.front();
    std::size_t end = 0;
    constexpr std::string_view kPrefix = "error: line ";
    if (line.compare(0, kPrefix.size(), kPrefix) != 0) {
        Fail("an error line without its line number: \"" + line + "\"", script);
    }
    const unsigned long number = std::stoul(line.substr(kPrefix.size()), &end);
    const std::string rest = line.substr(kPrefix.size() + end);
    // The number counts from 1 in the rewritten script, probes included. It must point at a line
    // that is not skipped, and some reason must follow the colon.
    if (number < 1 || number > lines.size() || ScriptCommand::IsSkipped(lines[number - 1]) ||
        rest.size() <= 2 || rest.compare(0, 2, ": ") != 0) {
        Fail("an error line that names no command line: \"" + line + "\"", script);
    }
    if (probes[number - 1] && rest == ": no dialog is open") {
        Fail("line " + std::to_string(number - 1) + " closed the dialog it acted on", script);
    }
    return 0;
}

}  // namespace quinterra
