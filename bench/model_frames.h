#pragma once

#include <string_view>
#include <vector>

#include "console/screen_model.h"

/// Runs the calculator on the in-memory screen with these keys (each character one key,
/// '\r' for Enter) and returns the screen as it stood at each wait for a key, the wait
/// after the last key included: the frames that the terminal presents, in order.
std::vector<ScreenModel> ModelFrames(std::string_view keys);
