#pragma once

// The bands of a profile picture, in points at the reference size 900 x 560; the layout
// multiplies them by the picture's scale. Shared by the layout and the drawing only.

namespace pictures::profile_metrics {

inline constexpr double kReferenceWidth = 900, kReferenceHeight = 560;
inline constexpr double kPad = 14;
inline constexpr double kTitleBand = 30;
inline constexpr double kYAxisBand = 64;
inline constexpr double kXAxisBand = 40;
inline constexpr double kLegendBand = 24;
inline constexpr double kResultsBand = 22;
inline constexpr double kGroundBand = 36;  ///< under the lowest element, for the spans
inline constexpr double kPathInset = 28;   ///< the antennas stand this far inside the frame
inline constexpr double kFont = 10.5, kSmallFont = 9.5, kTitleFont = 14;
inline constexpr double kLineHeight = 1.3;  ///< times the font size
inline constexpr double kBoxPad = 5;
inline constexpr double kLeaderRoom = 16;

/// Lines in each top's label box: name, height, margin, loss, and the bulge with a k.
inline constexpr int LabelLines(bool withBulge) {
  return withBulge ? 5 : 4;
}
inline constexpr double LabelBoxHeight(bool withBulge) {
  return LabelLines(withBulge) * kFont * kLineHeight + 2 * kBoxPad;
}

}  // namespace pictures::profile_metrics
