#include "methods/method.h"

namespace methods {

std::string_view NameOf(Method method) {
  for (const MethodName& entry : kMethodNames) {
    if (entry.method == method) return entry.name;
  }
  return {};
}

std::optional<Method> MethodNamed(std::string_view name) {
  for (const MethodName& entry : kMethodNames) {
    if (entry.name == name) return entry.method;
  }
  return std::nullopt;
}

}  // namespace methods
