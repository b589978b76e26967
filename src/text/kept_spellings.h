#pragma once

#include <string_view>

// Spellings that the calculator's screens have always shown, kept on purpose: users
// know the screens by them, and the worked example prints them. Do not correct them.
// Each text that carries one checks at compile time that it still does.
namespace kept {

inline constexpr std::string_view kObstructn = "obstructn";      ///< height labels D and E
inline constexpr std::string_view kAprox = "aprox.";             ///< hint of D2 and D3
inline constexpr std::string_view kMuchAffect = "much affect.";  ///< 2nd obstruction too low

/// Whether a screen text still carries a kept spelling.
constexpr bool Carries(std::string_view text, std::string_view spelling) {
  return text.find(spelling) != std::string_view::npos;
}

}  // namespace kept
