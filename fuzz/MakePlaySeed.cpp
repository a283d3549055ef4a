// fuzz_play_seed SCRIPT OUT: writes the play target's input for a headless script.

#include "PlaySeedWriter.h"

#include <fstream>
#include <iostream>
#include <string>

// Turns the script into bytes in memory before the output file is opened, so a script that cannot
// be read or parsed leaves an existing output untouched. Exit status 2 means wrong usage, 1 a
// failed read, script or write.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_play_seed SCRIPT OUT\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "fuzz_play_seed: cannot read " << argv[1] << "\n";
        return 1;
    }
    quinterra::PlaySeedWriter writer;
    std::string error;
    if (!writer.AddScript(script, error)) {
        std::cerr << "fuzz_play_seed: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << writer.Bytes();
    if (!out) {
        std::cerr << "fuzz_play_seed: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
