#pragma once

#include <functional>
#include <string>

#include "console/console.h"

/// Runs `program` on the user's terminal: refuses to start, with one line on standard
/// error and status 1, where the terminal cannot show it; otherwise runs it until it
/// returns its exit status (or the break key ends it), then shows the last screen,
/// restores the terminal and returns that status. SIGTERM, SIGHUP and the other signals
/// that end a process end it by that signal once the terminal is restored; curses failing
/// to start gives one line and status 1 too. This is the one way out of every program
/// built on the console.
int RunOnTerminal(const std::function<int(Console&)>& program);

/// The same with `typedAhead` taken as keys the user typed before the first: each
/// character one key, Enter as 13.
int RunOnTerminal(const std::function<int(Console&)>& program, const std::string& typedAhead);
