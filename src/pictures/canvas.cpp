#include "pictures/canvas.h"

#include <tuple>

#include "console/number_format.h"

namespace pictures {

void SetColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void ApplyPen(cairo_t* cr, const Pen& pen, double scale) {
  SetColour(cr, pen.colour);
  cairo_set_line_width(cr, pen.widthPt * scale);
  double dashes[std::tuple_size_v<decltype(pen.dashesPt)>];
  bool dotted = false;
  for (int i = 0; i < pen.dashCount; ++i) {
    dashes[i] = pen.dashesPt[i] * scale;
    dotted = dotted || pen.dashesPt[i] < 0.1;
  }
  cairo_set_dash(cr, dashes, pen.dashCount, 0);
  // Round caps turn the near-zero dashes of dotted pens into dots; plain dashes keep square
  // ends, so that their gaps stay as wide as drawn.
  cairo_set_line_cap(cr, dotted ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Pen& pen,
                double scale) {
  ApplyPen(cr, pen, scale);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void SetFont(cairo_t* cr, double sizePt, bool bold) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, sizePt);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void DrawText(cairo_t* cr, double x, double y, const std::string& text, Align align,
              VAlign valign) {
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double width = TextWidth(cr, text);
  const double left = align == Align::kLeft     ? x
                      : align == Align::kCentre ? x - width / 2
                                                : x - width;
  double baseline = y;
  switch (valign) {
    case VAlign::kTop:
      baseline = y + font.ascent;
      break;
    case VAlign::kMiddle:
      baseline = y + (font.ascent - font.descent) / 2;
      break;
    case VAlign::kBaseline:
      break;
    case VAlign::kBottom:
      baseline = y - font.descent;
      break;
  }
  cairo_move_to(cr, left, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_new_path(cr);
}

void DrawTurnedText(cairo_t* cr, double x, double y, double radians, const std::string& text,
                    Align align, VAlign valign) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, radians);
  DrawText(cr, 0, 0, text, align, valign);
  cairo_restore(cr);
}

std::string Fixed(double value, int decimals) {
  std::string text = FormatNumber(value, 0, decimals);
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "\u2212");
  return text;
}

}  // namespace pictures
