// Writes the card pictures as PNG files so that anyone can look at them: the face strip, the
// back, the empty slot, a fanned column, Klondike's waste, one sheet with all of them, and
// columns of face-up cards fanned at the games' steps, to see what a covered card shows.
//
//   card_sheet [DIRECTORY [SCALE]]
//
// SCALE (1 to 8, default 1) enlarges every pixel to a SCALE x SCALE block; a picture too large
// for that (the face strip) is enlarged as far as the largest bitmap allows.

#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "cards/WastePile.h"
#include "platform/Format.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/PngWriter.h"
#include "render/CardGraphics.h"
#include "render/TableBackground.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace quinterra {
namespace {

// Enough to see every pixel of a glyph.
constexpr int kMaxScale = 8;

// The picture enlarged by scale, or by the largest smaller scale whose bitmap can be made.
std::unique_ptr<Bitmap> Scaled(const Bitmap& source, int scale) {
    for (; scale > 0; --scale) {
        std::unique_ptr<Bitmap> out =
            Bitmap::Create(source.Width() * scale, source.Height() * scale);
        if (!out) {
            continue;
        }
        for (int y = 0; y < out->Height(); ++y) {
            for (int x = 0; x < out->Width(); ++x) {
                out->SetPixel(x, y, source.Pixel(x / scale, y / scale));
            }
        }
        return out;
    }
    return nullptr;
}

bool Write(const Bitmap* bitmap, const std::string& directory, const char* name, int scale) {
    const std::string path = directory + "/" + name;
    const std::unique_ptr<Bitmap> scaled = bitmap ? Scaled(*bitmap, scale) : nullptr;
    if (!scaled || WritePng(*scaled, path)) {
        std::fprintf(stderr, "card_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// A pile painted alone on the table green.
std::unique_ptr<Bitmap> OnTable(Pile& pile) {
    Rect rect;
    pile.GetRect(rect);
    std::unique_ptr<Bitmap> picture = Bitmap::Create(rect.Width() + 8, rect.Height() + 8);
    DrawingContext dc(picture.get());
    dc.FillRect({0, 0, picture->Width(), picture->Height()}, Brush::Solid(kTableGreen));
    pile.x = 4;
    pile.y = 4;
    pile.Draw(dc);
    return picture;
}

// Three face-down cards under four face-up ones, as a FreeCell or Klondike column lies.
ColumnPile SampleColumn() {
    ColumnPile column;
    column.SetFan(kFanDown, 10, 4);
    for (int code : {5, 20, 33}) {
        column.AddCard(Card(code, 1));
    }
    for (int code : {12, 50, 10, 22}) {
        column.AddCard(Card(code));
    }
    return column;
}

// The waste after a draw of three.
WastePile SampleWaste() {
    WastePile waste;
    waste.fanOffset = 10;
    waste.direction = kFanRight;
    waste.BeginBatch();
    for (int code : {0, 38, 48}) {
        waste.AddCard(Card(code));
    }
    return waste;
}

// Every face in rows of one suit, then the back, the empty slot, a column and the waste.
std::unique_ptr<Bitmap> Sheet() {
    constexpr int kGap = 4;
    constexpr int kPitch = CardWidth + kGap;
    ColumnPile column = SampleColumn();
    Rect columnRect;
    column.GetRect(columnRect);
    std::unique_ptr<Bitmap> sheet = Bitmap::Create(
        kGap + 13 * kPitch, kGap + 4 * (CardHeight + kGap) + columnRect.Height() + kGap);
    DrawingContext dc(sheet.get());
    dc.FillRect({0, 0, sheet->Width(), sheet->Height()}, Brush::Solid(kTableGreen));
    for (int code = 0; code < 52; ++code) {
        DrawCard(code, 0, dc, kGap + (code % 13) * kPitch,
                 kGap + (code / 13) * (CardHeight + kGap));
    }
    const int row = kGap + 4 * (CardHeight + kGap);
    DrawCard(0, 1, dc, kGap, row);
    Pile empty;
    empty.x = kGap + kPitch;
    empty.y = row;
    empty.Draw(dc);
    column.x = kGap + 2 * kPitch;
    column.y = row;
    column.Draw(dc);
    WastePile waste = SampleWaste();
    waste.x = kGap + 3 * kPitch;
    waste.y = row;
    waste.Draw(dc);
    return sheet;
}

// Columns of face-up cards fanned at Spider's 9-pixel step, then at the 10-pixel step of
// FreeCell and Klondike. Each column runs from king down to ace with the suit changing from card
// to card, so that the columns of one step hold every card once and no two neighbours share a
// suit; a closing king leaves the ace covered too.
std::unique_ptr<Bitmap> FannedColumns() {
    constexpr int kGap = 4;
    constexpr int kSteps[] = {9, 10};
    constexpr int kLongestStep = 10;
    constexpr int kColumnsPerStep = 4;
    constexpr int kCardsPerColumn = 14;
    const int height = kGap + (kCardsPerColumn - 1) * kLongestStep + CardHeight + kGap;
    // Each step's columns are followed by one more gap, which stands in for the left margin.
    const int width =
        static_cast<int>(std::size(kSteps)) * (kColumnsPerStep * (CardWidth + kGap) + kGap);
    std::unique_ptr<Bitmap> sheet = Bitmap::Create(width, height);
    DrawingContext dc(sheet.get());
    dc.FillRect({0, 0, width, height}, Brush::Solid(kTableGreen));
    int x = kGap;
    for (int step : kSteps) {
        for (int first = 0; first < kColumnsPerStep; ++first) {
            ColumnPile column;
            column.SetFan(kFanDown, step, step);
            for (int i = 0; i < kCardsPerColumn; ++i) {
                const int rank = (12 - i + 13) % 13;
                const int suit = (first + i) % 4;
                column.AddCard(Card(suit * 13 + rank));
            }
            column.x = x;
            column.y = kGap;
            column.Draw(dc);
            x += CardWidth + kGap;
        }
        x += kGap;
    }
    return sheet;
}

int Run(int argc, char** argv) {
    const std::string directory = argc > 1 ? argv[1] : ".";
    const int scale = argc > 2 ? ParseLeadingInt(argv[2]) : 1;
    if (argc > 3 || scale < 1 || scale > kMaxScale) {
        std::fprintf(stderr, "usage: card_sheet [DIRECTORY [SCALE 1..%d]]\n", kMaxScale);
        return 2;
    }
    InitCardGraphics();
    Pile empty;
    ColumnPile column = SampleColumn();
    WastePile waste = SampleWaste();
    const bool written = Write(FaceStrip().GetBitmap(), directory, "faces.png", scale) &&
                         Write(BackImage().GetBitmap(), directory, "back.png", scale) &&
                         Write(OnTable(empty).get(), directory, "empty.png", scale) &&
                         Write(OnTable(column).get(), directory, "column.png", scale) &&
                         Write(OnTable(waste).get(), directory, "waste.png", scale) &&
                         Write(Sheet().get(), directory, "sheet.png", scale) &&
                         Write(FannedColumns().get(), directory, "fans.png", scale);
    FreeCardGraphics();
    return written ? 0 : 1;
}

}  // namespace
}  // namespace quinterra

int main(int argc, char** argv) {
    return quinterra::Run(argc, argv);
}
