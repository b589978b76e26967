// The real calculator on an 80 x 25 pseudo-terminal: bytes written per key against the
// least the terminal needs, key-to-screen latency, start-up time and peak memory. The
// frames that the terminal is shown come from the same keys played on the screen model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "model_frames.h"
#include "pty_driver.h"
#include "run_to_exit.h"
#include "screen_diff.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// The worked example: E leaves the introduction, then the nine values, each a line.
constexpr std::string_view kWorkedExample = "E10\r5\r10\r200\r150\r100\r1\r1\r100\r";

// No byte within this time after a key: the program had nothing to write.
constexpr microseconds kFirstByte = milliseconds(100);
// The output has stopped this long after its last byte: the update is over. The quiet
// period ends the read only; every latency runs to the arrival of the last byte.
constexpr microseconds kQuiet = milliseconds(25);

double Microseconds(PtyProcess::Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

PtyProcess StartCalculator() {
  return PtyProcess({KALPORE2_BINARY});
}

/// Types the keys one at a time, each after the screen has settled, as a user would.
std::string TypeSlowly(PtyProcess& program, std::string_view keys) {
  std::string output;
  for (char key : keys) {
    program.Send(std::string_view(&key, 1));
    output += program.ReadUntilQuiet(milliseconds(200), milliseconds(10)).bytes;
  }
  return output;
}

/// Sets the byte counters of a series of updates against the least they needed.
void ReportBytes(benchmark::State& state, double bytes, double leastBytes) {
  state.counters["bytes"] = bytes;
  state.counters["least"] = leastBytes;
  if (leastBytes > 0) state.counters["ratio"] = bytes / leastBytes;
}

void ReportLatency(benchmark::State& state, const std::vector<double>& latencies,
                   const char* unitName, double perMicrosecond) {
  if (latencies.empty()) return;  // no update came, so none could be timed
  state.counters[std::string("median_") + unitName] = Percentile(latencies, 0.5) / perMicrosecond;
  state.counters[std::string("p90_") + unitName] = Percentile(latencies, 0.9) / perMicrosecond;
}

// The floor under every latency below: a byte through the pty to a program that writes
// it straight back (cat in raw mode, no echo by the line discipline).
void BM_PtyEchoFloor(benchmark::State& state) {
  PtyProcess echo({"/bin/sh", "-c", "stty raw -echo && exec cat"});
  echo.ReadUntilQuiet(milliseconds(500), milliseconds(50));
  std::vector<double> latencies;
  for (auto _ : state) {
    const auto sent = echo.Send("x");
    const PtyProcess::Output output = echo.ReadUntilQuiet(kFirstByte, kQuiet);
    if (output.bytes != "x") {
      state.SkipWithError("cat did not echo the byte");
      break;
    }
    latencies.push_back(Microseconds(output.last - sent));
    state.SetIterationTime(latencies.back() / 1e6);
  }
  ReportLatency(state, latencies, "us", 1);
}
BENCHMARK(BM_PtyEchoFloor)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From the fork until the last byte of the introduction, which is the whole first screen.
void BM_StartUp(benchmark::State& state) {
  const LeastUpdate least = LeastUpdateBetween(ScreenModel{}, ModelFrames("").front());
  std::vector<double> latencies;
  double bytes = 0;
  for (auto _ : state) {
    PtyProcess program = StartCalculator();
    const PtyProcess::Output output = program.ReadUntilQuiet(milliseconds(5000), kQuiet);
    if (output.bytes.find("RADIOWAVE") == std::string::npos) {
      state.SkipWithError(("no introduction on the terminal: " + output.bytes).c_str());
      break;
    }
    latencies.push_back(Microseconds(output.last - program.Started()));
    state.SetIterationTime(latencies.back() / 1e6);
    bytes += static_cast<double>(output.bytes.size());
    program.Send("Q");
    program.WaitForExit(milliseconds(2000));
  }
  ReportBytes(state, bytes / static_cast<double>(state.iterations()), least.bytes);
  ReportLatency(state, latencies, "ms", 1000);
}
BENCHMARK(BM_StartUp)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up and memory side by side with a minimal ncurses program (minimal_curses.cpp),
// started in turn so that all three meet the same load: the calculator from the fork to
// the last byte of its introduction and its peak memory there; the minimal program the
// same to the last byte of its one line; compute on the worked example from the fork to
// its end, and its peak memory just before it exits.
void BM_StartUpBesideCurses(benchmark::State& state) {
  std::vector<double> curses, calculator, compute;
  long cursesKb = 0, calculatorKb = 0, computeKb = 0;
  const auto startOnPty = [&](const char* binary, const char* shows, std::vector<double>& times,
                              long& peakKb) {
    PtyProcess program({binary});
    const PtyProcess::Output output = program.ReadUntilQuiet(milliseconds(5000), kQuiet);
    if (output.bytes.find(shows) == std::string::npos) return false;
    times.push_back(Microseconds(output.last - program.Started()));
    peakKb = std::max(peakKb, program.PeakResidentKb());
    program.Send("Q");
    return program.WaitForExit(milliseconds(2000)).status == 0;
  };
  for (auto _ : state) {
    if (!startOnPty(KALPORE2_MINIMAL_CURSES, "MINIMAL", curses, cursesKb) ||
        !startOnPty(KALPORE2_BINARY, "RADIOWAVE", calculator, calculatorKb)) {
      state.SkipWithError("a program did not show its first screen or end with 0");
      break;
    }
    const FinishedRun run =
        RunToExit({KALPORE2_BINARY, "compute", "--d1", "10", "--d2", "5", "--d3", "10", "--h1",
                   "200", "--h2", "150", "--freq", "100", "--power", "100"});
    if (run.status != 0) {
      state.SkipWithError("compute did not end with 0");
      break;
    }
    compute.push_back(run.seconds * 1e6);
    computeKb = std::max(computeKb, run.peakKb);
    state.SetIterationTime(calculator.back() / 1e6);
  }
  if (curses.empty() || compute.empty()) return;
  const double cursesMedian = Percentile(curses, 0.5);
  state.counters["curses_ms"] = cursesMedian / 1000;
  state.counters["calculator_ms"] = Percentile(calculator, 0.5) / 1000;
  state.counters["compute_ms"] = Percentile(compute, 0.5) / 1000;
  state.counters["calculator_x"] = Percentile(calculator, 0.5) / cursesMedian;
  state.counters["compute_x"] = Percentile(compute, 0.5) / cursesMedian;
  state.counters["curses_kb"] = static_cast<double>(cursesKb);
  state.counters["calculator_kb"] = static_cast<double>(calculatorKb);
  state.counters["compute_kb"] = static_cast<double>(computeKb);
  state.counters["calculator_mem_x"] =
      static_cast<double>(calculatorKb) / static_cast<double>(cursesKb);
  state.counters["compute_mem_x"] = static_cast<double>(computeKb) / static_cast<double>(cursesKb);
}
BENCHMARK(BM_StartUpBesideCurses)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// One key of the results loop, pressed again and again on the worked example: what the
// program writes for it, and how long from the key to the last byte of the update.
void BM_KeyUpdate(benchmark::State& state, char key) {
  const auto presses = static_cast<std::size_t>(state.max_iterations);
  const std::vector<ScreenModel> frames =
      ModelFrames(std::string(kWorkedExample) + std::string(presses, key));
  if (frames.size() < presses + 1) {
    state.SkipWithError("the model did not reach the results loop");
    return;
  }
  const std::size_t firstResults = frames.size() - presses - 1;

  PtyProcess program = StartCalculator();
  program.ReadUntilQuiet(milliseconds(5000), kQuiet);
  if (TypeSlowly(program, kWorkedExample).find("A..J") == std::string::npos) {
    state.SkipWithError("the program did not reach the results loop");
    return;
  }

  std::vector<double> latencies;
  double bytes = 0;
  double leastBytes = 0;
  int silent = 0;
  std::size_t press = 0;
  for (auto _ : state) {
    const auto sent = program.Send(std::string_view(&key, 1));
    const PtyProcess::Output output = program.ReadUntilQuiet(kFirstByte, kQuiet);
    bytes += static_cast<double>(output.bytes.size());
    leastBytes +=
        LeastUpdateBetween(frames[firstResults + press], frames[firstResults + press + 1]).bytes;
    ++press;
    if (output.bytes.empty()) {
      ++silent;  // nothing to repaint: no update whose end could be timed
      state.SetIterationTime(0);
      continue;
    }
    latencies.push_back(Microseconds(output.last - sent));
    state.SetIterationTime(latencies.back() / 1e6);
  }
  const auto count = static_cast<double>(state.iterations());
  ReportBytes(state, bytes / count, leastBytes / count);
  ReportLatency(state, latencies, "us", 1);
  state.counters["silent"] = silent;
  program.Send("Q");
  program.WaitForExit(milliseconds(2000));
}
BENCHMARK_CAPTURE(BM_KeyUpdate, frequency_up, ']')
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyUpdate, height1_up, '8')
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyUpdate, same_again, 'I')
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// `text` repeated up to `bytes` bytes, in whole repetitions.
std::string Repeated(std::string_view text, std::size_t bytes) {
  std::string repeated;
  while (repeated.size() + text.size() <= bytes) repeated += text;
  return repeated;
}

/// Microseconds from the first byte of a paste at the first prompt, then Enter, to the
/// last byte of the next prompt; a negative value when that prompt never came.
double PasteAtFirstPrompt(std::string_view paste) {
  PtyProcess program = StartCalculator();
  program.ReadUntilQuiet(milliseconds(5000), kQuiet);
  TypeSlowly(program, "E");
  const auto sent = PtyProcess::Clock::now();
  program.Paste(paste);
  program.Send("\r");
  std::string output;
  PtyProcess::Clock::time_point last = sent;
  while (output.find("between tops") == std::string::npos) {
    const PtyProcess::Output more = program.ReadUntilQuiet(milliseconds(20000), kQuiet);
    if (more.bytes.empty()) return -1;
    output += more.bytes;
    last = more.last;
  }
  program.Send("\x03");  // at a prompt Q is typed, not obeyed: Ctrl-C ends it
  program.WaitForExit(milliseconds(2000));
  return Microseconds(last - sent);
}

// A paste of 1 MiB of digits at the first prompt (far more than a line takes),
// then Enter: from the first byte of the paste to the last byte of the next prompt.
// Keys already waiting are handled before the screen is presented again.
void BM_PasteAtPrompt(benchmark::State& state) {
  const std::string paste = Repeated("1234567890", 1u << 20);
  std::vector<double> latencies;
  for (auto _ : state) {
    const double latency = PasteAtFirstPrompt(paste);
    if (latency < 0) {
      state.SkipWithError("no second prompt after the paste");
      break;
    }
    latencies.push_back(latency);
    state.SetIterationTime(latencies.back() / 1e6);
  }
  ReportLatency(state, latencies, "ms", 1000);
}
BENCHMARK(BM_PasteAtPrompt)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A backlog of 1 MiB of step keys at the results panel, every step key up and down in
// turn, then Q: from the first byte of the keys to the program's end. Beside it, in the
// same run, as many digits pasted at a prompt, which only echo: the ratio is what a
// step key costs against a typed character, through the same terminal.
void BM_StepKeyBacklog(benchmark::State& state) {
  const std::string keys = Repeated("2143658709][", 1u << 20);
  std::vector<double> latencies, pastes;
  for (auto _ : state) {
    pastes.push_back(PasteAtFirstPrompt(Repeated("1234567890", keys.size())));
    if (pastes.back() < 0) {
      state.SkipWithError("no second prompt after the paste");
      break;
    }
    PtyProcess program = StartCalculator();
    program.ReadUntilQuiet(milliseconds(5000), kQuiet);
    TypeSlowly(program, kWorkedExample);
    const auto sent = PtyProcess::Clock::now();
    program.Paste(keys);
    program.Send("Q");
    const PtyProcess::Exit exit = program.WaitForExit(milliseconds(60000));
    latencies.push_back(Microseconds(PtyProcess::Clock::now() - sent));
    if (exit.status != 0) {
      state.SkipWithError("the program did not end with status 0 after Q");
      break;
    }
    state.SetIterationTime(latencies.back() / 1e6);
  }
  ReportLatency(state, latencies, "ms", 1000);
  if (latencies.empty()) return;
  const double median = Percentile(latencies, 0.5);
  state.counters["keys"] = static_cast<double>(keys.size());
  state.counters["us_per_key"] = median / static_cast<double>(keys.size());
  state.counters["vs_paste"] = median / Percentile(pastes, 0.5);
}
BENCHMARK(BM_StepKeyBacklog)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident set of a whole session: the worked example, then 100 steps each of the
// frequency and the first height, read before Q.
void BM_SessionMemory(benchmark::State& state) {
  long peak = 0;
  long maxRss = 0;
  for (auto _ : state) {
    PtyProcess program = StartCalculator();
    program.ReadUntilQuiet(milliseconds(5000), kQuiet);
    TypeSlowly(program, kWorkedExample);
    for (int step = 0; step < 100; ++step) TypeSlowly(program, "]8");
    peak = std::max(peak, program.PeakResidentKb());
    program.Send("Q");
    const PtyProcess::Exit exit = program.WaitForExit(milliseconds(2000));
    if (exit.status != 0) {
      state.SkipWithError("the program did not end with status 0 after Q");
      break;
    }
    maxRss = std::max(maxRss, exit.maxRssKb);
  }
  state.counters["peak_rss_kb"] = static_cast<double>(peak);
  state.counters["ru_maxrss_kb"] = static_cast<double>(maxRss);
}
BENCHMARK(BM_SessionMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// Peak resident set on a window of 3000 x 3000, of which only 80 x 25 is ever drawn.
void BM_HugeWindowMemory(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    PtyProcess program({KALPORE2_BINARY}, PtyOptions{3000, 3000, "xterm-256color"});
    program.ReadUntilQuiet(milliseconds(5000), kQuiet);
    TypeSlowly(program, kWorkedExample);
    peak = std::max(peak, program.PeakResidentKb());
    program.Send("Q");
    if (program.WaitForExit(milliseconds(2000)).status != 0) {
      state.SkipWithError("the program did not end with status 0 after Q");
      break;
    }
  }
  state.counters["peak_rss_kb"] = static_cast<double>(peak);
}
BENCHMARK(BM_HugeWindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
