/*
 * Prints benchmark runs to the console as usual while keeping one real-time factor per scenario
 * and engine, then divides them for a closing table. Runs are matched by benchmark name, so `add`
 * must name a benchmark before its runs are reported; runs of other names are printed but not
 * kept.
 */
#include "bench/peers/ratio_reporter.h"

#include <algorithm>
#include <cstdio>

namespace bench {

void RatioReporter::add(const std::string& benchmark_name, Entry entry) {
  // Several engines share a scenario, so it is listed once, at its first mention, which fixes the
  // order of the rows.
  if (std::find(scenarios_.begin(), scenarios_.end(), entry.scenario) == scenarios_.end()) {
    scenarios_.push_back(entry.scenario);
  }
  entries_[benchmark_name] = std::move(entry);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) record(run);
}

// With repetitions the median stands for the benchmark; without, its one run does.
void RatioReporter::record(const Run& run) {
  const auto entry = entries_.find(run.run_name.function_name);
  const auto factor = run.counters.find(kRealTimeFactor);
  if (run.error_occurred || entry == entries_.end() || factor == run.counters.end()) return;
  const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
  // Repeated iterations overwrite one another, and the median replaces them because the library
  // reports aggregates after the runs they summarise.
  if (run.run_type == Run::RT_Iteration || median) {
    factors_[entry->second.scenario][entry->second.engine] = factor->second.value;
  }
}

const double* RatioReporter::factor(const std::string& scenario, const std::string& engine) const {
  const auto by_engine = factors_.find(scenario);
  if (by_engine == factors_.end()) return nullptr;
  const auto found = by_engine->second.find(engine);
  return found == by_engine->second.end() ? nullptr : &found->second;
}

void RatioReporter::print_ratios(std::ostream& out) const {
  // The list of engines must not be empty.
  const std::string& reference = engines_.front();
  out << "\nReal-time factor of " << reference << " over each peer's, in this run:\n";
  for (const std::string& scenario : scenarios_) {
    out << "  " << scenario;
    const double* ours = factor(scenario, reference);
    for (size_t i = 1; i < engines_.size(); ++i) {
      const double* theirs = factor(scenario, engines_[i]);
      char ratio[32] = "n/a";
      // A missing factor on either side or a zero divisor leaves "n/a"; 300 over 100 prints 3.00x.
      if (ours != nullptr && theirs != nullptr && *theirs > 0.0) {
        std::snprintf(ratio, sizeof ratio, "%.2fx", *ours / *theirs);
      }
      out << "  " << reference << "/" << engines_[i] << " " << ratio;
    }
    out << '\n';
  }
}

}  // namespace bench
