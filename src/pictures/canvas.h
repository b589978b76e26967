#pragma once

#include <cairo.h>

#include <string>

#include "pictures/picture_style.h"

// Small drawing helpers over Cairo shared by the profile and the sweep: pens, text placed
// by its anchor, and numbers written as the calculator's screen rounds them.

namespace pictures {

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
};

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
/// One line of text, in the current font and colour, anchored at (x, y).
void DrawText(cairo_t* cr, double x, double y, const std::string& text, Align align, VAlign valign);
/// The same, turned by `radians` about its anchor (-pi/2 reads upwards).
void DrawTurnedText(cairo_t* cr, double x, double y, double radians, const std::string& text,
                    Align align, VAlign valign);

/// `value` rounded to `decimals` places as on the screen, with a typographic minus sign.
std::string Fixed(double value, int decimals);

}  // namespace pictures
