#include "cli/jobs_option.h"

#include <cmath>
#include <optional>

#include "cli/exit_status.h"
#include "cli/ordered_jobs.h"
#include "text/number_text.h"

namespace cli {

void AddJobsOption(CLI::App& command, JobsOptionText& jobs) {
  jobs.option = command
                    .add_option("--jobs", jobs.text,
                                "threads to compute on, the output in input order all the "
                                "same (default: the cores available)")
                    ->type_name("N");
}

unsigned ReadJobs(const JobsOptionText& jobs) {
  if (!jobs.option || jobs.option->count() == 0) return OrderedJobs::AvailableCores();
  const std::optional<double> n = text::ReadNumberText(jobs.text);
  if (!n || !(*n >= 1 && *n <= kMostJobs) || *n != std::floor(*n))
    throw RunFailure(ExitStatus::kUsage, "--jobs: \"" + jobs.text +
                                             "\" is not a whole number from 1 to " +
                                             std::to_string(kMostJobs));
  return static_cast<unsigned>(*n);
}

}  // namespace cli
