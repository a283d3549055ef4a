// Writes FreeCell deals as the program deals them, one board file per deal in the layout other
// FreeCell solvers read (one column a line, bottom card first, cards as rank and suit: "KH 5S"),
// so that they can be measured on the same deals as ours.
//
//   freecell_boards DIR FROM TO       writes DIR/N.board for each deal N
#include "solver/FreeCellSolver.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
// Suits in card code order: spades, clubs, hearts, diamonds.
constexpr std::string_view kSuits = "SCHD";

bool ParseNumber(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() && value >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    int from = 0;
    int to = 0;
    if (argc != 4 || !ParseNumber(argv[2], from) || !ParseNumber(argv[3], to)) {
        std::cerr << "usage: freecell_boards DIR FROM TO\n";
        return 2;
    }
    for (int number = from; number <= to; ++number) {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(number) + ".board";
        std::ofstream board(path);
        for (const auto& column : quinterra::FreeCellSolver::Deal(number).columns) {
            for (std::size_t i = 0; i < column.size(); ++i) {
                board << (i == 0 ? "" : " ") << kRanks[static_cast<std::size_t>(column[i] % 13)]
                      << kSuits[static_cast<std::size_t>(column[i] / 13)];
            }
            board << "\n";
        }
        if (!board) {
            std::cerr << "freecell_boards: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
