#pragma once

#include <functional>

#include "console/console.h"

/// Runs `program` on the user's terminal: refuses to start, with one line on standard
/// error and status 1, where the terminal cannot show it; otherwise runs it until it
/// returns its exit status (or the break key ends it), then shows the last screen,
/// restores the terminal and returns that status. SIGTERM and SIGHUP end the process by that signal once the terminal is
/// restored. This is the one way out of every program built on the console.
int RunOnTerminal(const std::function<int(Console&)>& program);
