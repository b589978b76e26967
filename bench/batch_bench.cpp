// The cost of a batch row (CSV in, CSV or JSON lines out) beside a bare Compute on the
// same paths, in the same run, the parts of that cost one by one (reading and number
// parsing, solving, the numbers' conversion to text, the writer), and the peak resident
// memory of the real program over ten million rows streamed through a pipe. Then the
// rows over threads: --jobs 1 against every core, in process and as the real program on
// a file, beside the README's GNU parallel recipe on the same file, in the same run,
// with what bounds their speed-up whatever the load: the serial stage alone (what the
// reading thread does for every row: read, cut into blocks, hand over) beside the whole
// row on one thread, and the CPU time of the calling thread and of all threads in the
// run over every core. The load average is printed with the figures.
//   batch_bench                                  every benchmark
//   KALPORE2_RSS_ROWS=1000000 batch_bench        a shorter memory run

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/path_analysis.h"
#include "analysis/record_layout.h"
#include "cli/batch_run.h"
#include "cli/byte_streams.h"
#include "cli/csv_reader.h"
#include "cli/ordered_jobs.h"
#include "cli/record_writer.h"
#include "engine/compute.h"
#include "model/input_bounds.h"
#include "text/number_text.h"

namespace {

constexpr std::size_t kRows = 1'000'000;
constexpr const char* kHeader =
    "name,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz,tx_gain,rx_gain,power_w\n";

// The i-th path of a varied set: distances of 1 to 50 km, tops above and below their
// lines, 30 MHz to 3 GHz, as a spreadsheet would hold them.
PathInputs PathNumber(std::size_t i) {
  const auto k = static_cast<double>(i % 4099);
  return {1 + std::fmod(k * 0.37, 49),
          0.5 + std::fmod(k * 0.11, 12),
          1 + std::fmod(k * 0.29, 49),
          -50 + std::fmod(k * 3.7, 450),
          -30 + std::fmod(k * 1.3, 330),
          30 + std::fmod(k * 7.3, 2970),
          1 + std::fmod(k, 3),
          1,
          10};
}

void AppendNumber(std::string& out, double value) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void AppendRow(std::string& out, std::size_t i) {
  const PathInputs p = PathNumber(i);
  out += "link-";
  out += std::to_string(i);
  for (double value : {p.d1Km, p.d2Km, p.d3Km, p.h1Metres, p.h2Metres, p.frequencyMhz, p.txGain,
                       p.rxGain, p.powerWatts}) {
    out += ',';
    AppendNumber(out, value);
  }
  out += '\n';
}

const std::string& MillionRows() {
  static const std::string text = [] {
    std::string csv = kHeader;
    for (std::size_t i = 0; i < kRows; ++i) AppendRow(csv, i);
    return csv;
  }();
  return text;
}

// Time and rows of each benchmark, for the ratios printed after the run.
struct Tally {
  double seconds = 0;
  double rows = 0;
  double NanosecondsPerRow() const { return rows > 0 ? seconds / rows * 1e9 : 0; }
};
Tally computeTally, batchCsvTally, batchJsonTally, readOnlyTally, readTally, solveTally,
    formatTally, writeTally, oneThreadTally, everyCoreTally, serialTally;

// The run over every core: CPU seconds of the calling thread (the reading, cutting,
// handing over and writing) and of the whole process, and the load average around it.
struct CpuTally {
  double callingSeconds = 0;
  double allSeconds = 0;
  double rows = 0;
  std::string loadBefore, loadAfter;
};
CpuTally everyCoreCpu;

double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsOf(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime);
}

// The first three fields of /proc/loadavg: the load over 1, 5 and 15 minutes.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Runs `body` once per benchmark iteration, timing it into `tally`, and reports the
// time per row as a counter.
template <typename Body>
void TimeRows(benchmark::State& state, Tally& tally, Body body) {
  tally = {};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    tally.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tally.rows += static_cast<double>(kRows);
  }
  state.counters["per_row"] =
      benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Compute alone on the same million bounded paths.
void BM_ComputeAlone(benchmark::State& state) {
  std::vector<PathInputs> paths;
  for (std::size_t i = 0; i < 4099; ++i) {
    paths.push_back(PathNumber(i));
    bounds::Bound(paths.back());
  }
  TimeRows(state, computeTally, [&] {
    for (std::size_t i = 0; i < kRows; ++i) {
      PathResults results = Compute(paths[i % paths.size()]);
      benchmark::DoNotOptimize(results);
    }
  });
}
BENCHMARK(BM_ComputeAlone)->Unit(benchmark::kMillisecond);

void RunBatchOnce(cli::RecordFormat format, unsigned jobs = 1) {
  cli::StringSource input(MillionRows());
  cli::DiscardSink output, messages;
  const cli::ExitStatus status = cli::RunBatch(input, output, messages, {format, true, jobs});
  if (status != cli::ExitStatus::kOk) std::abort();
  benchmark::DoNotOptimize(output.Bytes());
}

void BM_BatchCsv(benchmark::State& state) {
  MillionRows();
  TimeRows(state, batchCsvTally, [] { RunBatchOnce(cli::RecordFormat::kCsv); });
}
BENCHMARK(BM_BatchCsv)->Unit(benchmark::kMillisecond);

void BM_BatchJsonLines(benchmark::State& state) {
  MillionRows();
  TimeRows(state, batchJsonTally, [] { RunBatchOnce(cli::RecordFormat::kJson); });
}
BENCHMARK(BM_BatchJsonLines)->Unit(benchmark::kMillisecond);

// The parts of a CSV batch row, each alone on the same rows.

constexpr std::size_t kPaths = 4099;  // PathNumber repeats after this many

// Reading: the rows through the CSV reader (libcsv and the reader's own work), and
// then also the nine input cells of each read as numbers.
void ReadRows(benchmark::State& state, Tally& tally, bool parse) {
  MillionRows();
  TimeRows(state, tally, [parse] {
    cli::StringSource input(MillionRows());
    cli::CsvReader reader(input);
    double sum = 0;
    reader.ReadAll([&](const cli::CsvRow& row) {
      if (!parse) {
        sum += static_cast<double>(row.cells.size());
        return;
      }
      for (std::size_t cell = 1; cell < row.cells.size(); ++cell)
        sum += text::ReadNumberText(row.cells[cell]).value_or(0);
    });
    benchmark::DoNotOptimize(sum);
  });
}
void BM_PartRead(benchmark::State& state) {
  ReadRows(state, readOnlyTally, false);
}
BENCHMARK(BM_PartRead)->Unit(benchmark::kMillisecond);
void BM_PartReadAndParse(benchmark::State& state) {
  ReadRows(state, readTally, true);
}
BENCHMARK(BM_PartReadAndParse)->Unit(benchmark::kMillisecond);

std::vector<PathInputs> EnteredPaths() {
  std::vector<PathInputs> paths;
  for (std::size_t i = 0; i < kPaths; ++i) paths.push_back(PathNumber(i));
  return paths;
}

// Solving: the bounds, Compute and the check that every result is finite.
void BM_PartSolve(benchmark::State& state) {
  const std::vector<PathInputs> paths = EnteredPaths();
  TimeRows(state, solveTally, [&] {
    for (std::size_t i = 0; i < kRows; ++i) {
      analysis::PathAnalysis path = analysis::AnalysePath(paths[i % kPaths]);
      benchmark::DoNotOptimize(path);
    }
  });
}
BENCHMARK(BM_PartSolve)->Unit(benchmark::kMillisecond);

std::vector<analysis::PathAnalysis> SolvedPaths() {
  std::vector<analysis::PathAnalysis> outcomes;
  for (const PathInputs& path : EnteredPaths()) outcomes.push_back(analysis::AnalysePath(path));
  return outcomes;
}

// The numbers of a record alone: the 24 shortest round-trip conversions (nine inputs,
// fifteen results) into one buffer.
void BM_PartFormatNumbers(benchmark::State& state) {
  const std::vector<analysis::PathAnalysis> outcomes = SolvedPaths();
  char digits[24 * text::kShortestBytes];
  TimeRows(state, formatTally, [&] {
    for (std::size_t i = 0; i < kRows; ++i) {
      const PathInputs& p = outcomes[i % kPaths].inputs;
      const PathResults& r = outcomes[i % kPaths].results;
      char* at = digits;
      for (double value : {p.d1Km,
                           p.d2Km,
                           p.d3Km,
                           p.h1Metres,
                           p.h2Metres,
                           p.frequencyMhz,
                           p.txGain,
                           p.rxGain,
                           p.powerWatts,
                           r.wavelengthMetres,
                           r.margin1Metres,
                           r.margin2Metres,
                           r.bendingAngle1Degrees,
                           r.bendingAngle2Degrees,
                           r.v1,
                           r.v2,
                           r.diffraction1Db,
                           r.diffraction2Db,
                           r.basicLossDb,
                           r.totalLossDb,
                           r.overallLossDb,
                           r.fieldMicrovoltsPerMetre,
                           r.powerPicowatts,
                           r.voltageMicrovolts})
        at = text::WriteShortest(at, value);
      benchmark::DoNotOptimize(digits);
      benchmark::ClobberMemory();
    }
  });
}
BENCHMARK(BM_PartFormatNumbers)->Unit(benchmark::kMillisecond);

// The CSV writer on solved paths: the record's fields taken from the layout, the
// numbers converted, the row built and handed to a sink that drops it.
void BM_PartWriteRecords(benchmark::State& state) {
  const std::vector<analysis::PathAnalysis> outcomes = SolvedPaths();
  const std::vector<std::string> names = {"name"};
  std::vector<std::string> rowNames;
  for (std::size_t i = 0; i < kPaths; ++i) rowNames.push_back("link-" + std::to_string(i));
  std::vector<std::string_view> cells(kPaths);
  for (std::size_t i = 0; i < kPaths; ++i) cells[i] = rowNames[i];
  const analysis::RecordLayout layout = analysis::BatchLayout();
  TimeRows(state, writeTally, [&] {
    cli::DiscardSink sink;
    const auto writer = cli::MakeRecordWriter(cli::RecordFormat::kCsv, layout, sink, true, names);
    writer->Begin();
    for (std::size_t i = 0; i < kRows; ++i)
      writer->Write({&cells[i % kPaths], 1}, outcomes[i % kPaths]);
    sink.Flush();
    benchmark::DoNotOptimize(sink.Bytes());
  });
}
BENCHMARK(BM_PartWriteRecords)->Unit(benchmark::kMillisecond);

// The batch in process, CSV in and out, on one thread and on every core.
void BM_BatchOneThread(benchmark::State& state) {
  MillionRows();
  TimeRows(state, oneThreadTally, [] { RunBatchOnce(cli::RecordFormat::kCsv, 1); });
}
BENCHMARK(BM_BatchOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchEveryCore(benchmark::State& state) {
  MillionRows();
  everyCoreCpu = {};
  everyCoreCpu.loadBefore = LoadAverage();
  TimeRows(state, everyCoreTally, [] {
    const double calling = ThreadCpuSeconds(), all = ProcessCpuSeconds();
    RunBatchOnce(cli::RecordFormat::kCsv, cli::OrderedJobs::AvailableCores());
    everyCoreCpu.callingSeconds += ThreadCpuSeconds() - calling;
    everyCoreCpu.allSeconds += ProcessCpuSeconds() - all;
    everyCoreCpu.rows += static_cast<double>(kRows);
  });
  everyCoreCpu.loadAfter = LoadAverage();
  state.counters["threads"] = cli::OrderedJobs::AvailableCores();
}
BENCHMARK(BM_BatchEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The serial stage alone, on one thread: what the reading thread of a batch does for
// every row, whatever the threads: the rows read and cut into the batch's blocks, each
// block taken by swapping strings as a job takes it. (The jobs' records go to the
// output whole, without a copy, so writing them costs this thread a write call a block.)
void BM_SerialStage(benchmark::State& state) {
  MillionRows();
  TimeRows(state, serialTally, [] {
    cli::StringSource input(MillionRows());
    cli::CsvReader reader(input);
    std::string taken;
    std::size_t blocks = 0;
    cli::CsvCuts cuts;
    cuts.leadingRows = 1;
    cuts.blockBytes = cli::kBatchBlockBytes;
    cuts.blockLines = cli::kBatchBlockLines;
    cuts.onRow = [](const cli::CsvRow&) {};
    cuts.onBlock = [&](const cli::CsvBlock& block) {
      taken.swap(*block.bytes);
      ++blocks;
    };
    reader.CutAll(cuts);
    benchmark::DoNotOptimize(blocks);
  });
}
BENCHMARK(BM_SerialStage)->Unit(benchmark::kMillisecond);

// The real program on a file of the million rows (to /dev/null, and to a file, where the
// kernel copies every byte written), and the README's GNU parallel recipe (its --csv
// cutting; here on this host alone, a job a core, each job on one thread) on the same
// file, each timed from start to end.
struct RealRun {
  std::string what;
  std::string command;
  double seconds = 0;
  double cpuSeconds = 0;  // user and system, of the shell and all it ran
};
std::vector<RealRun> realRuns;

// The file is made once, for every repetition, and removed at the end of main.
bool rowsFileMade = false;
const std::string& RowsFile() {
  static const std::string name = [] {
    std::string path = "/tmp/kalpore2_batch_bench_" + std::to_string(::getpid()) + ".csv";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file ||
        std::fwrite(MillionRows().data(), 1, MillionRows().size(), file) != MillionRows().size())
      std::abort();
    std::fclose(file);
    rowsFileMade = true;
    return path;
  }();
  return name;
}

// Runs the command, timing it; its CPU time is what the children's rusage grew by.
void TimeShell(RealRun& run) {
  rusage before{}, after{};
  ::getrusage(RUSAGE_CHILDREN, &before);
  const auto start = std::chrono::steady_clock::now();
  if (std::system(run.command.c_str()) != 0) std::abort();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::getrusage(RUSAGE_CHILDREN, &after);
  run.cpuSeconds = SecondsOf(after.ru_utime) + SecondsOf(after.ru_stime) -
                   SecondsOf(before.ru_utime) - SecondsOf(before.ru_stime);
}
std::string realLoadBefore, realLoadAfter;

void BM_RealProgramOverCores(benchmark::State& state) {
  const std::string binary = KALPORE2_BINARY;
  const std::string file = RowsFile();
  const std::string cores = std::to_string(cli::OrderedJobs::AvailableCores());
  realRuns = {
      {"kalpore2 batch --jobs 1",
       binary + " batch --format jsonl --jobs 1 " + file + " >/dev/null"},
      {"kalpore2 batch --jobs " + cores,
       binary + " batch --format jsonl --jobs " + cores + " " + file + " >/dev/null"},
      {"kalpore2 batch --jobs 1 -o FILE",
       binary + " batch --format jsonl --jobs 1 " + file + " -o " + file + ".jsonl"},
      {"kalpore2 batch --jobs " + cores + " -o FILE",
       binary + " batch --format jsonl --jobs " + cores + " " + file + " -o " + file + ".jsonl"},
      {"README's GNU parallel recipe on this host",
       "parallel --pipe --csv --header : --keep-order " + binary +
           " batch --format jsonl --jobs 1 < " + file + " >/dev/null"},
  };
  realLoadBefore = LoadAverage();
  for (auto _ : state) {
    for (RealRun& run : realRuns) TimeShell(run);
    state.SetIterationTime(realRuns[1].seconds);
  }
  realLoadAfter = LoadAverage();
  std::remove((file + ".jsonl").c_str());
}
BENCHMARK(BM_RealProgramOverCores)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// VmHWM of a running process, kB.
double HighWaterKb(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status) std::abort();
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(status);
  return kb;
}

// The real program reading rows from a pipe as they are made, writing to /dev/null: its
// peak resident set (getrusage of the child) and its time per row.
void BM_PeakMemory(benchmark::State& state) {
  const char* fromEnvironment = std::getenv("KALPORE2_RSS_ROWS");
  const std::size_t rows =
      fromEnvironment ? std::strtoull(fromEnvironment, nullptr, 10) : 10'000'000;
  for (auto _ : state) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(pipeEnds[0], STDIN_FILENO);
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      std::freopen("/dev/null", "w", stdout);
      ::execl(KALPORE2_BINARY, "kalpore2", "batch", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[0]);
    std::string block = kHeader;
    for (std::size_t i = 0; i < rows; ++i) {
      AppendRow(block, i);
      if (block.size() >= 1 << 16 || i + 1 == rows) {
        for (std::string_view rest = block; !rest.empty();) {
          const ssize_t put = ::write(pipeEnds[1], rest.data(), rest.size());
          if (put <= 0) std::abort();
          rest.remove_prefix(static_cast<std::size_t>(put));
        }
        block.clear();
      }
    }
    // The child's high-water mark of its own memory, read while it still runs: the
    // rusage figure after it ends would count the benchmark's pages it had before exec.
    const double peakKb = HighWaterKb(child);
    ::close(pipeEnds[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    state.SetIterationTime(seconds);
    state.counters["peak_rss_kB"] = peakKb;
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rowsFileMade) std::remove(RowsFile().c_str());
  if (computeTally.rows > 0 && batchCsvTally.rows > 0)
    std::printf(
        "Per row: Compute %.0f ns; batch CSV %.0f ns (%.2f x Compute); batch JSON lines "
        "%.0f ns (%.2f x)\n",
        computeTally.NanosecondsPerRow(), batchCsvTally.NanosecondsPerRow(),
        batchCsvTally.NanosecondsPerRow() / computeTally.NanosecondsPerRow(),
        batchJsonTally.NanosecondsPerRow(),
        batchJsonTally.NanosecondsPerRow() / computeTally.NanosecondsPerRow());
  if (batchCsvTally.rows > 0 && readTally.rows > 0 && solveTally.rows > 0 && formatTally.rows > 0 &&
      writeTally.rows > 0) {
    const double read = readTally.NanosecondsPerRow();
    const double solve = solveTally.NanosecondsPerRow();
    const double format = formatTally.NanosecondsPerRow();
    const double write = writeTally.NanosecondsPerRow();
    std::printf(
        "Parts of a CSV row: read and parse %.0f ns (reading alone %.0f ns); solve %.0f ns; write "
        "%.0f ns, of which "
        "the 24 numbers' conversion %.0f ns; the rest (passing the row between them) %.0f "
        "ns\n",
        read, readOnlyTally.NanosecondsPerRow(), solve, write, format,
        batchCsvTally.NanosecondsPerRow() - read - solve - write);
  }
  const unsigned cores = cli::OrderedJobs::AvailableCores();
  if (oneThreadTally.rows > 0 && everyCoreTally.rows > 0) {
    std::printf("In process, CSV to CSV: one thread %.0f rows/s, %u threads %.0f rows/s (%.1f x)\n",
                1e9 / oneThreadTally.NanosecondsPerRow(), cores,
                1e9 / everyCoreTally.NanosecondsPerRow(),
                oneThreadTally.NanosecondsPerRow() / everyCoreTally.NanosecondsPerRow());
    const double perRow = 1e9 / everyCoreCpu.rows;
    std::printf(
        "  CPU a row over %u threads: calling thread %.0f ns, all threads %.0f ns (%.2f x one "
        "thread's whole row); load average %s before, %s after\n",
        cores, everyCoreCpu.callingSeconds * perRow, everyCoreCpu.allSeconds * perRow,
        everyCoreCpu.allSeconds * perRow / oneThreadTally.NanosecondsPerRow(),
        everyCoreCpu.loadBefore.c_str(), everyCoreCpu.loadAfter.c_str());
  }
  if (oneThreadTally.rows > 0 && serialTally.rows > 0) {
    // Amdahl: with the serial share s of a row's time, n threads go at most
    // 1 / (s + (1 - s) / n) times as fast as one, and never past 1 / s.
    const double serial = serialTally.NanosecondsPerRow();
    const double whole = oneThreadTally.NanosecondsPerRow();
    const double share = serial / whole;
    std::printf(
        "Serial stage alone (read, cut, hand over) %.1f ns a row against %.0f ns for the whole "
        "row on one thread: %.1f %%, so at most %.1f x on %u threads (%.0f x on any number)\n",
        serial, whole, 100 * share, 1 / (share + (1 - share) / cores), cores, 1 / share);
  }
  if (!realRuns.empty() && realRuns[0].seconds > 0) {
    std::printf(
        "The real program on a file of %zu rows, CSV to JSON lines (load average %s "
        "before, %s after):\n",
        kRows, realLoadBefore.c_str(), realLoadAfter.c_str());
    for (const RealRun& run : realRuns)
      std::printf("  %-40s %6.2f s  %9.0f rows/s  %5.1f x --jobs 1  %5.0f %% CPU\n",
                  run.what.c_str(), run.seconds, static_cast<double>(kRows) / run.seconds,
                  realRuns[0].seconds / run.seconds, 100 * run.cpuSeconds / run.seconds);
    std::printf("  to a file, %u jobs against one: %.1f x\n", cores,
                realRuns[2].seconds / realRuns[3].seconds);
  }
  return 0;
}
