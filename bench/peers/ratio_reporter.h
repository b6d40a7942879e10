#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// The name of the counter every side-by-side benchmark reports its real-time factor in.
inline constexpr const char* kRealTimeFactor = "realtime_factor";

// Console output as usual, and each benchmark's real-time factor kept for the closing table
// of Vornikel's factor over each peer's, scenario by scenario.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  struct Entry {
    std::string scenario;
    std::string engine;
  };

  // The reference engine first; `print_ratios` divides its factor by every other's.
  explicit RatioReporter(std::vector<std::string> engines) : engines_(std::move(engines)) {}
  // Which scenario and engine a benchmark of this name renders.
  void add(const std::string& benchmark_name, Entry entry);
  void ReportRuns(const std::vector<Run>& runs) override;
  void print_ratios(std::ostream& out) const;

 private:
  void record(const Run& run);
  // nullptr when that benchmark did not run or failed.
  const double* factor(const std::string& scenario, const std::string& engine) const;

  std::vector<std::string> engines_;
  std::vector<std::string> scenarios_;  // in the order they were added
  std::map<std::string, Entry> entries_;
  std::map<std::string, std::map<std::string, double>> factors_;  // scenario, then engine
};

}  // namespace bench
