#pragma once

#include <string>

#include "model/path_inputs.h"

namespace cli {

/// The keys that open the interactive calculator on a path: E on the introduction, then
/// each of the nine values at its prompt, in the order of entry, each as the shortest
/// text that reads back to it, with Enter. Each prompt then bounds its value as it
/// bounds a typed one.
std::string KeysTyping(const PathInputs& inputs);

/// Opens the calculator through `io` on those keys, or on none for the bare calculator.
/// Throws RunFailure (usage) where this run has no calculator to open.
struct Io;
int OpenCalculator(Io& io, const std::string& typedAhead);

}  // namespace cli
