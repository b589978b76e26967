#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "pictures/picture_style.h"

// Small drawing helpers over Cairo shared by the profile and the sweep: pens, text placed
// by its anchor, and numbers written as the calculator's screen rounds them.

namespace pictures {

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  bool Contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.Right() <= Right() && r.Bottom() <= Bottom();
  }
};

/// Whether two boxes share more than an edge.
inline bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

void SetColour(cairo_t* cr, Rgb colour);

/// Sets colour, width and dashes; `scale` multiplies the widths and dashes.
void ApplyPen(cairo_t* cr, const Pen& pen, double scale);

void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Pen& pen,
                double scale);

enum class Align { kLeft, kCentre, kRight };
enum class VAlign { kTop, kMiddle, kBaseline, kBottom };

/// A sans-serif face of `sizePt` points (Cairo's toy font API, through fontconfig).
void SetFont(cairo_t* cr, double sizePt, bool bold = false);
double TextWidth(cairo_t* cr, const std::string& text);
/// The box that DrawText would fill with `text` anchored at (x, y), in user units.
Rect TextBoxOf(cairo_t* cr, double x, double y, const std::string& text, Align align,
               VAlign valign);
/// One line of text, in the current font and colour, anchored at (x, y).
void DrawText(cairo_t* cr, double x, double y, const std::string& text, Align align, VAlign valign);
/// The same, turned by `radians` about its anchor (-pi/2 reads upwards).
void DrawTurnedText(cairo_t* cr, double x, double y, double radians, const std::string& text,
                    Align align, VAlign valign);

/// `value` rounded to `decimals` places as on the screen, with a typographic minus sign.
std::string Fixed(double value, int decimals);

/// "10" with `exponent` as superscript digits ("10¹¹").
std::string PowerOfTen(int exponent);

/// `value` as a mantissa of `decimals` places times a power of ten ("1.5\u00d710\u207b\u2078").
std::string Scientific(double value, int decimals);

/// `value` as Fixed gives it while that stays short (below 10 million in size); beyond,
/// four significant digits times a power of ten ("1.178×10¹¹"), so that a
/// figure of any size fits its place.
std::string Readable(double value, int decimals);

/// `text` cut at a character boundary and ended with an ellipsis so that it is at most
/// maxWidth wide in the current font; empty when not even the ellipsis fits.
std::string FitText(cairo_t* cr, const std::string& text, double maxWidth);

/// A text as drawn, with its box in device units.
struct TextBox {
  Rect box;
  std::string text;
};

/// From now on every DrawText and DrawTurnedText on `cr` appends the box of its text, in
/// device units, to `boxes` (none: no longer). For tests that check that no two texts of
/// a picture overlap and that all lie on it.
void CollectTextBoxes(cairo_t* cr, std::vector<TextBox>* boxes);

}  // namespace pictures
