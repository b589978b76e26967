#include "pictures/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "text/number_format.h"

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

namespace {

const cairo_user_data_key_t kTextBoxesKey{};

/// Appends the box of a text drawn from (left, baseline) to the collection, if any.
void RecordTextBox(cairo_t* cr, double left, double baseline, double width,
                   const cairo_font_extents_t& font, const std::string& text) {
  auto* boxes = static_cast<std::vector<TextBox>*>(cairo_get_user_data(cr, &kTextBoxesKey));
  if (!boxes || text.empty()) return;
  double xs[4] = {left, left + width, left, left + width};
  double ys[4] = {baseline - font.ascent, baseline - font.ascent, baseline + font.descent,
                  baseline + font.descent};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &xs[i], &ys[i]);
  const auto [xLo, xHi] = std::minmax_element(xs, xs + 4);
  const auto [yLo, yHi] = std::minmax_element(ys, ys + 4);
  boxes->push_back({{*xLo, *yLo, *xHi - *xLo, *yHi - *yLo}, text});
}

}  // namespace

void CollectTextBoxes(cairo_t* cr, std::vector<TextBox>* boxes) {
  cairo_set_user_data(cr, &kTextBoxesKey, boxes, nullptr);
}

namespace {

// Where DrawText puts a text anchored at (x, y): the left end of its baseline.
struct TextOrigin {
  double left = 0, baseline = 0, width = 0;
};

TextOrigin OriginOf(cairo_t* cr, double x, double y, const std::string& text, Align align,
                    VAlign valign, const cairo_font_extents_t& font) {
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
  return {left, baseline, width};
}

}  // namespace

Rect TextBoxOf(cairo_t* cr, double x, double y, const std::string& text, Align align,
               VAlign valign) {
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const TextOrigin at = OriginOf(cr, x, y, text, align, valign, font);
  return {at.left, at.baseline - font.ascent, at.width, font.ascent + font.descent};
}

void DrawText(cairo_t* cr, double x, double y, const std::string& text, Align align,
              VAlign valign) {
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const TextOrigin at = OriginOf(cr, x, y, text, align, valign, font);
  cairo_move_to(cr, at.left, at.baseline);
  cairo_show_text(cr, text.c_str());
  cairo_new_path(cr);
  RecordTextBox(cr, at.left, at.baseline, at.width, font, text);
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
  std::string text = text::FormatNumber(value, 0, decimals);
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "\u2212");
  return text;
}

std::string PowerOfTen(int exponent) {
  static const char* const kSuperscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                              "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string label = exponent < 0 ? "10\u207b" : "10";
  for (char digit : std::to_string(std::abs(exponent))) label += kSuperscripts[digit - '0'];
  return label;
}

std::string Scientific(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return Fixed(value, decimals);
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  double mantissa = value / std::pow(10.0, exponent);
  // Rounding can make the mantissa 10.
  if (std::fabs(mantissa) * (1 + 0.5 * std::pow(10.0, -decimals) / 10) >= 10)
    mantissa /= 10, ++exponent;
  return Fixed(mantissa, decimals) + "\u00d7" + PowerOfTen(exponent);
}

std::string Readable(double value, int decimals) {
  constexpr double kLongest = 1e7;  // "9999999.9": the widest figure written out in full
  if (!std::isfinite(value) || std::fabs(value) < kLongest) return Fixed(value, decimals);
  return Scientific(value, 3);
}

std::string FitText(cairo_t* cr, const std::string& text, double maxWidth) {
  if (TextWidth(cr, text) <= maxWidth) return text;
  const std::string ellipsis = "\u2026";
  std::string cut = text;
  while (!cut.empty()) {
    // Drop the last whole UTF-8 character: its continuation bytes, then its first byte.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    if (TextWidth(cr, cut + ellipsis) <= maxWidth) return cut + ellipsis;
  }
  return TextWidth(cr, ellipsis) <= maxWidth ? ellipsis : "";
}

}  // namespace pictures
