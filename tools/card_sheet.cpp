// Writes the card pictures as PNG files so that anyone can look at them: the face strip, the
// back, the empty slot, a fanned column, Klondike's waste, and one sheet with all of them.
//
//   card_sheet [DIRECTORY [SCALE]]
//
// SCALE (1 or 2, default 1) enlarges every pixel to a SCALE x SCALE block.

#include <cstdio>
#include <memory>
#include <string>

#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "cards/WastePile.h"
#include "platform/Format.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/PngWriter.h"
#include "render/CardGraphics.h"
#include "render/TableBackground.h"

namespace quinterra {
namespace {

// The face strip, 1404 pixels wide, must stay within the largest bitmap.
constexpr int kMaxScale = 2;

std::unique_ptr<Bitmap> Scaled(const Bitmap& source, int scale) {
    std::unique_ptr<Bitmap> out = Bitmap::Create(source.Width() * scale, source.Height() * scale);
    if (!out) {
        return out;
    }
    for (int y = 0; y < out->Height(); ++y) {
        for (int x = 0; x < out->Width(); ++x) {
            out->SetPixel(x, y, source.Pixel(x / scale, y / scale));
        }
    }
    return out;
}

bool Write(const Bitmap* bitmap, const std::string& directory, const char* name, int scale) {
    const std::string path = directory + "/" + name;
    const std::unique_ptr<Bitmap> scaled = bitmap ? Scaled(*bitmap, scale) : nullptr;
    if (!scaled || !WritePng(*scaled, path)) {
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
                         Write(Sheet().get(), directory, "sheet.png", scale);
    FreeCardGraphics();
    return written ? 0 : 1;
}

}  // namespace
}  // namespace quinterra

int main(int argc, char** argv) {
    return quinterra::Run(argc, argv);
}
