#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/MonoBitmap.h"
#include "render/ImageStrip.h"
#include "render/Surface.h"

namespace quinterra {

// Every card, every pile cell and every cached pile picture is built from these.
inline constexpr int CardWidth = 27;
inline constexpr int CardHeight = 41;

inline constexpr Color kBackColor = Rgb(255, 191, 125);
inline constexpr Color kEmptySlotColor = Rgb(166, 166, 0);
// Darker than the red of the suit glyphs, so that the rank stands apart from the suit.
inline constexpr Color kRedRankColor = Rgb(121, 0, 0);

// The 52 faces one above the other, cell i holding the face of card code i once DrawCard has
// drawn it.
ImageStrip& FaceStrip();
// The card back, 27 x 41.
Surface& BackImage();

// Loads the glyph pictures, paints the back (when BackImage has no bitmap yet) and makes the
// face strip, whose faces are composed as they are first drawn. Called once before the first
// paint.
void InitCardGraphics();
// Releases the glyph pictures; the back and the faces drawn so far stay for the rest of the run,
// a face never drawn paints nothing until the next InitCardGraphics.
void FreeCardGraphics();

// The one way a card is painted: nothing for code < 0, the back for any non-zero faceDown, else
// cell code of the face strip (composed there the first time); both are opaque 27 x 41 copies,
// and nothing is painted before InitCardGraphics.
void DrawCard(int code, int faceDown, DrawingContext& dc, int x, int y);
// Composes the face of card code with its top-left corner at (x, y), from the loaded glyphs.
void RenderFace(int code, DrawingContext& dc, int x, int y);

// The card back and the empty-slot picture: a card of the background colour dotted with the
// pattern's 0 bits in black, with a black outline, at (0, 0) of dc.
void PaintDottedCard(DrawingContext& dc, Color background, const MonoBitmap& pattern);

}  // namespace quinterra
