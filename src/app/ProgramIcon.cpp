/*
 * Holds the program's icon as rows of letters and a legend that gives each letter its colour.
 * CreateProgramIcon builds a bitmap from the two, while the other functions hand out the same
 * tables, so a caller that draws the icon by other means works from the same pixels.
 */
#include "app/ProgramIcon.h"

#include "platform/gfx/Color.h"

#include <array>

namespace quinterra {
namespace {

// g table, k outline, w card face, b and p the dotted card back, r the red pips.
constexpr std::array<std::string_view, kProgramIconSize> kRows = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "ggkkkkkkkkkkkkkkkggggggggggggggg", "ggkbbbbbbbbbbbbbkggggggggggggggg",
    "ggkbpbpbpbpbpbpbkggggggggggggggg", "ggkbbpbpbpbpbpbbkggggggggggggggg",
    "ggkbpbpbpbkkkkkkkkkkkkkkkkkkgggg", "ggkbbpbpbpkwwwwwwwwwwwwwwwwkgggg",
    "ggkbpbpbpbkwrrwwwwwwwwwwwwwkgggg", "ggkbbpbpbpkwrrwwwwwwwwwwwwwkgggg",
    "ggkbpbpbpbkwwwwwwwwwwwwwwwwkgggg", "ggkbbpbpbpkwwwwwwwwwwwwwwwwkgggg",
    "ggkbpbpbpbkwwwwwrrwwrrwwwwwkgggg", "ggkbbpbpbpkwwwwrrrrrrrrwwwwkgggg",
    "ggkbpbpbpbkwwwwrrrrrrrrwwwwkgggg", "ggkbbpbpbpkwwwwrrrrrrrrwwwwkgggg",
    "ggkbpbpbpbkwwwwwrrrrrrwwwwwkgggg", "ggkbbpbpbpkwwwwwwrrrrwwwwwwkgggg",
    "ggkbpbpbpbkwwwwwwwrrwwwwwwwkgggg", "ggkbbpbpbpkwwwwwwwwwwwwwwwwkgggg",
    "ggkbpbpbpbkwwwwwwwwwwwwwwwwkgggg", "ggkbbpbpbpkwwwwwwwwwwwwwwwwkgggg",
    "ggkbpbpbpbkwwwwwwwwwwwwwwwwkgggg", "ggkbbpbpbpkwwwwwwwwwwwwwwwwkgggg",
    "ggkbpbpbpbkwwwwwwwwwwwwwwwwkgggg", "ggkbbbbbbbkwwwwwwwwwwwwwrrwkgggg",
    "ggkkkkkkkkkwwwwwwwwwwwwwrrwkgggg", "ggggggggggkwwwwwwwwwwwwwwwwkgggg",
    "ggggggggggkkkkkkkkkkkkkkkkkkgggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// Has an entry for each letter kRows uses. The letters p and k are both black but separate, so the
// dots on the card back can be recoloured without touching the outline.
constexpr std::array<Bitmap::LegendEntry, 6> kLegend = {{
    {'g', Rgb(0, 128, 0)},
    {'k', kBlack},
    {'w', kWhite},
    {'b', Rgb(255, 200, 160)},
    {'p', kBlack},
    {'r', Rgb(224, 0, 0)},
}};

}  // namespace

// The span points into a constant array that lives as long as the program, so a caller may keep
// it.
std::span<const std::string_view> ProgramIconRows() {
    return kRows;
}

std::span<const Bitmap::LegendEntry> ProgramIconLegend() {
    return kLegend;
}

std::unique_ptr<Bitmap> CreateProgramIcon() {
    return Bitmap::FromRows(kRows, kLegend);
}

}  // namespace quinterra
