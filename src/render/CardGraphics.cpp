#include "render/CardGraphics.h"

#include "platform/gfx/Brush.h"
#include "render/CardGlyphs.h"

#include <bitset>
#include <memory>
#include <optional>

namespace quinterra {
namespace {

constexpr int kFaceCount = 52;
constexpr int kRanksPerSuit = 13;
constexpr int kTenRank = 9;
constexpr int kDiamondSuit = 3;
// The upside-down spade, club and heart lie four cells after the upright ones.
constexpr int kUpsideDownCellOffset = 4;

// The glyph pictures, loaded between InitCardGraphics and FreeCardGraphics (loaded is false
// outside, also when a picture could not be made), and the faces composed from them so far: a face
// is composed into its cell of the strip when it is first drawn, so that a start whose first
// picture shows no face composes none.
struct Glyphs {
    bool loaded = false;
    std::unique_ptr<Bitmap> suits;
    std::optional<MonoBitmap> ranks;
    std::optional<MonoBitmap> dots;
    std::bitset<kFaceCount> composed;
};

Glyphs& LoadedGlyphs() {
    static Glyphs glyphs;
    return glyphs;
}

// A picture that failed to load leaves its glyphs out; the rest of the face is still drawn.
void DrawSuitCell(DrawingContext& dc, int cell, int x, int y) {
    if (const Bitmap* suits = LoadedGlyphs().suits.get()) {
        dc.BitBlt(x, y, kSuitGlyphWidth, kSuitGlyphHeight, *suits, cell * kSuitGlyphWidth, 0);
    }
}

// The 0 bits of the rank picture take the text colour of dc and the 1 bits its background colour,
// so RenderFace sets both before calling this.
void DrawRankCell(DrawingContext& dc, int rank, bool turned, int x, int y) {
    if (const std::optional<MonoBitmap>& ranks = LoadedGlyphs().ranks) {
        dc.BitBlt(x, y, kRankGlyphWidth, kRankGlyphHeight, *ranks, rank * kRankGlyphWidth,
                  turned ? kRankGlyphHeight : 0);
    }
}

}  // namespace

ImageStrip& FaceStrip() {
    static ImageStrip strip;
    return strip;
}

Surface& BackImage() {
    static Surface back;
    return back;
}

void PaintDottedCard(DrawingContext& dc, Color background, const MonoBitmap& pattern) {
    const Color oldBackground = dc.SetBkColor(background);
    const Color oldText = dc.SetTextColor(kBlack);
    const Brush oldBrush = dc.SelectBrush(Brush::Pattern(pattern));
    const Pen oldPen = dc.SelectPen(Pen::Solid(kBlack));
    dc.Rectangle(0, 0, CardWidth, CardHeight);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBackground);
}

void InitCardGraphics() {
    Glyphs& glyphs = LoadedGlyphs();
    glyphs.loaded = true;
    glyphs.composed.reset();
    glyphs.suits = LoadSuitGlyphs();
    glyphs.ranks = LoadRankGlyphs();
    glyphs.dots = LoadDotPattern();

    ImageStrip& strip = FaceStrip();
    // One face above the other: a face composed touches only its own pages of the strip.
    strip.cellHeight = CardHeight;

    Surface& back = BackImage();
    if (!back.HasBitmap()) {
        back.CreateBitmap(CardWidth, CardHeight);
    }
    if (DrawingContext* dc = back.Lock(); dc != nullptr && glyphs.dots) {
        PaintDottedCard(*dc, kBackColor, *glyphs.dots);
    }
    back.Unlock();

    // Every face paints its whole cell before the cell is first drawn.
    strip.CreateBitmap(CardWidth, kFaceCount * CardHeight, Bitmap::Contents::Unset);
}

void FreeCardGraphics() {
    Glyphs& glyphs = LoadedGlyphs();
    glyphs.loaded = false;
    glyphs.suits.reset();
    glyphs.ranks.reset();
    glyphs.dots.reset();
}

void DrawCard(int code, int faceDown, DrawingContext& dc, int x, int y) {
    if (code < 0) {
        return;
    }
    if (faceDown != 0) {
        BackImage().Draw(dc, x, y, CardWidth, CardHeight, 0, 0);
    } else if (code < kFaceCount) {
        ImageStrip& strip = FaceStrip();
        Glyphs& glyphs = LoadedGlyphs();
        const auto cell = static_cast<std::size_t>(code);
        if (!glyphs.composed.test(cell)) {
            DrawingContext* stripDc = glyphs.loaded ? strip.Lock() : nullptr;
            if (stripDc == nullptr) {
                return;
            }
            RenderFace(code, *stripDc, 0, code * CardHeight);
            strip.Unlock();
            glyphs.composed.set(cell);
        }
        strip.DrawCell(dc, code, x, y);
    }
}

void RenderFace(int code, DrawingContext& dc, int x, int y) {
    const int suit = code / kRanksPerSuit;
    const int rank = code % kRanksPerSuit;
    const bool red = suit > 1;
    // The offset is added to the origin already set on dc, so an outer shift stays in force and
    // the positions below count from the card's own corner.
    const Point oldOrigin =
        dc.SetViewportOrigin({dc.ViewportOrigin().x + x, dc.ViewportOrigin().y + y});
    const Pen oldPen = dc.SelectPen(Pen::Solid(kBlack));
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(kWhite));
    const Color oldText = dc.SetTextColor(red ? kRedRankColor : kBlack);
    const Color oldBackground = dc.SetBkColor(kWhite);

    dc.Rectangle(0, 0, CardWidth, CardHeight);

    // The card's upper half rounded up, less half a glyph: the four suits stand around this.
    const int cx = CardWidth - CardWidth / 2 - kSuitGlyphWidth / 2;
    // With integer division cx is 27 - 13 - 3 = 11 and cy is 41 - 20 - 4 = 17.
    const int cy = CardHeight - CardHeight / 2 - kSuitGlyphHeight / 2;
    DrawSuitCell(dc, suit, cx, 3);
    DrawSuitCell(dc, suit, 3, cy);
    // A heart (2) turns to cell 6, but a diamond would get 3 + 4 = 7, past the last cell.
    const int turnedCell = suit == kDiamondSuit ? kDiamondSuit : suit + kUpsideDownCellOffset;
    // The ten's turned rank reaches further left, so its bottom suit moves aside.
    const int bottomX = rank == kTenRank ? cx - 3 : cx - 1;
    DrawSuitCell(dc, turnedCell, bottomX, CardHeight - kSuitGlyphHeight - 3);
    DrawSuitCell(dc, turnedCell, CardWidth - kSuitGlyphWidth - 3, cy);

    DrawRankCell(dc, rank, false, 1, 3);
    DrawRankCell(dc, rank, true, CardWidth - kRankGlyphWidth - 1,
                 CardHeight - kRankGlyphHeight - 3);

    dc.SetBkColor(oldBackground);
    dc.SetTextColor(oldText);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetViewportOrigin(oldOrigin);
}

}  // namespace quinterra
