#pragma once

#include <functional>

#include "console/console.h"

/// Runs `program` on the user's terminal: refuses to start, with one line on standard
/// error and status 1, where the terminal cannot show it; otherwise runs it until it
/// ends the program, then shows the last screen, restores the terminal and returns the
/// exit status. SIGTERM, SIGHUP and the other signals that end a process end it by that
/// signal once the terminal is restored; curses failing to start gives one line and
/// status 1 too. This is the one way out of every program built on the console.
int RunOnTerminal(const std::function<void(Console&)>& program);
