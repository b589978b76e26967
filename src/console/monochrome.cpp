#include "console/monochrome.h"

#include <array>

#include "console/regions.h"

namespace {

constexpr MonochromeLook kNormal{};
constexpr MonochromeLook kBold{true, false, false};
constexpr MonochromeLook kUnderlined{false, true, false};

// The dark colours are normal, the bright ones bold, except the two that share a panel
// with another bright colour: light cyan, the colour of labels and running text, is
// normal, and light magenta, beside the yellow results, is underlined.
constexpr std::array<MonochromeLook, 16> kTextLooks = [] {
  std::array<MonochromeLook, 16> looks{};
  for (int colour = colour::kDarkGray; colour <= colour::kWhite; ++colour)
    looks[static_cast<std::size_t>(colour)] = kBold;
  looks[colour::kLightCyan] = kNormal;
  looks[colour::kLightMagenta] = kUnderlined;
  return looks;
}();

}  // namespace

MonochromeLook MonochromeLookOf(int text, int background) {
  MonochromeLook look = kTextLooks[static_cast<std::size_t>(text & 15)];
  look.reverse = background != colour::kBlack;
  return look;
}
