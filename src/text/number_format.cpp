#include "text/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text {

namespace {

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Adds one to a string of decimal digits, growing it on a carry out of the top.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatNumber(double value, int width, int decimals) {
  if (std::isnan(value)) return RightAligned("NaN", width);
  if (std::isinf(value)) return RightAligned(value < 0 ? "-Inf" : "Inf", width);
  if (decimals < 0) decimals = 0;

  // The magnitude to 15 significant digits: d.dddddddddddddde+XX.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
  std::string significant;
  significant += scientific[0];
  significant.append(scientific + 2, 14);
  const int exponent = std::atoi(scientific + 17);

  // Digits of the value scaled by 10^decimals, with a half or more going up.
  const int keep = exponent + 1 + decimals;
  std::string scaled = significant;
  if (keep >= static_cast<int>(significant.size())) {
    scaled.resize(keep, '0');
  } else if (keep >= 0) {
    scaled.resize(keep);
    if (significant[keep] >= '5') Increment(scaled);
  } else {
    scaled.clear();
  }
  if (scaled.empty()) scaled.push_back('0');
  if (static_cast<int>(scaled.size()) <= decimals)
    scaled.insert(0, decimals + 1 - scaled.size(), '0');

  std::string text = value < 0 ? "-" : "";
  text.append(scaled, 0, scaled.size() - decimals);
  if (decimals > 0) {
    text += '.';
    text.append(scaled, scaled.size() - decimals, decimals);
  }
  return RightAligned(std::move(text), width);
}

}  // namespace text
