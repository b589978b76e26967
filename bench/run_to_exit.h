#pragma once

#include <string>
#include <vector>

// A short-lived program run from its start to its end, for its start-up time and its own
// peak memory. The peak is read from /proc at the moment it exits (the process is traced
// only to stop it there): wait4's ru_maxrss would also count the pages of the forked
// copy of the caller from before the exec.

struct FinishedRun {
  double seconds = 0;  ///< from just before the fork until it has been reaped
  long peakKb = -1;    ///< VmHWM just before it exits
  int status = -1;     ///< exit status, or 128 + signal
};

/// Runs argv[0] (a path) with standard output and standard error to /dev/null.
FinishedRun RunToExit(const std::vector<std::string>& argv);
