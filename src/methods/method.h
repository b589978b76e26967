#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace methods {

/// The diffraction methods beside the screen's own (which is the engine's).
enum class Method { EpExact, EpLc, Deygout, P526, Vogler };

struct MethodName {
  Method method;
  std::string_view name;  ///< as typed on the command line
};

/// Every method with its name, in the order they are listed.
inline constexpr std::array<MethodName, 5> kMethodNames = {{
    {Method::EpExact, "ep-exact"},
    {Method::EpLc, "ep-lc"},
    {Method::Deygout, "deygout"},
    {Method::P526, "p526"},
    {Method::Vogler, "vogler"},
}};

/// The name of a method ("ep-lc").
std::string_view NameOf(Method method);

/// The method of a name, matched exactly; none for any other text.
std::optional<Method> MethodNamed(std::string_view name);

}  // namespace methods
