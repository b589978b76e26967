#pragma once

#include "console/console.h"
#include "model/path_inputs.h"

/// The data-entry prompt of one input. It shows its hint lines on rows 23 and 24, asks on
/// row 25 until a number has been read, corrects the number silently to its bound
/// (a height against the slant distance it lies on), stores it and writes it into its
/// field of the parameter panel. It returns with the parameter panel selected and the
/// cursor just after the value written.
void AskFor(InputField field, PathInputs& inputs, Console& console);
