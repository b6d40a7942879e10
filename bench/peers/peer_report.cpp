/*
 * Prints the benchmark's results as aligned text on standard output. print_scenario() turns each
 * contender's rounds into nanoseconds per sample, takes medians and then lists the ratios it is
 * given; print_ratio_table() gathers the wall clock ratios of the scenarios in one table. Ratios
 * arrive already computed, and an absent one prints as n/a.
 */
#include "bench/peers/peer_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/peers/round_figures.h"

namespace bench {
namespace {

// "median [lower quartile-upper quartile] (lowest-highest)", "n/a" where there is none.
std::string spread_text(const std::optional<Spread>& ratio) {
  if (!ratio) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, "%5.2fx [%.2f-%.2f] (%.2f-%.2f)", ratio->median, ratio->lower_quartile,
                ratio->upper_quartile, ratio->lowest, ratio->highest);
  return text;
}

std::string median_text(const std::optional<Spread>& ratio) {
  if (!ratio) return "n/a";
  char text[16];
  std::snprintf(text, sizeof text, "%.2fx", ratio->median);
  return text;
}

void print_contender(const Contender& contender, const PeerScenario& scenario, uint32_t samples) {
  // A contender without an engine has no rounds to take a median of, only the reason.
  if (!contender.engine) {
    std::printf("  %-9s not timed: %s\n", contender.name.c_str(), contender.error.c_str());
    return;
  }
  // `samples` is the count of one round, so each round gives one figure and the median is taken
  // over the rounds.
  const double wall_ns = spread_of(ns_per_sample(contender.rounds, &BlockCost::wall, samples)).median;
  const double cpu_ns = spread_of(ns_per_sample(contender.rounds, &BlockCost::cpu, samples)).median;
  std::printf("  %-9s %10.1f %9.1fx %9.1fx", contender.name.c_str(), wall_ns,
              realtime_factor(wall_ns, scenario.sample_rate), realtime_factor(cpu_ns, scenario.sample_rate));
  const std::string label = contender.engine->label();
  if (!label.empty()) std::printf("   %s", label.c_str());
  std::printf("\n");
}

}  // namespace

void print_run_header(RoundPlan plan) {
  std::printf(
      "Each scenario: the engines take turns over %u rounds, each rendering %u blocks of %u samples a\n"
      "round; only their own render calls are timed, on the wall and on the thread's CPU clock.\n"
      "Figures are medians over the rounds. A ratio is Vornikel's speed over the peer's, round by\n"
      "round: median [quartiles] (range).\n",
      plan.rounds, plan.blocks_per_group, kBlockSize);
}

void print_scenario(const PeerScenario& scenario, const std::vector<Contender>& contenders,
                    const ScenarioRatios& ratios, RoundPlan plan) {
  const uint32_t samples = plan.blocks_per_group * kBlockSize;
  std::printf("\n%s at %.0f Hz\n  %-9s %10s %10s %10s\n", scenario.name.c_str(), scenario.sample_rate, "engine",
              "ns/sample", "real time", "CPU clock");
  for (const Contender& contender : contenders) print_contender(contender, scenario, samples);
  for (const PeerRatio& ratio : ratios.peers) {
    // The first contender is named as the numerator, so this relies on the order set by
    // engine_kinds().
    std::printf("  %s/%-9s %s  CPU clock %s\n", contenders.front().name.c_str(), ratio.peer.c_str(),
                spread_text(ratio.wall).c_str(), median_text(ratio.cpu).c_str());
  }
  // Shows a scenario as soon as it is done, even when the output goes to a file or pipe.
  std::fflush(stdout);
}

void print_ratio_table(const std::vector<ScenarioRatios>& table, RoundPlan plan) {
  std::printf("\nVornikel's speed over each peer's, wall clock, %u rounds: median [quartiles] (range)\n", plan.rounds);
  for (const ScenarioRatios& row : table) {
    std::string line = "  " + row.scenario;
    // Rows are padded to 22 characters, indent included, so that the cells line up; a longer name
    // keeps its full length and shifts its row.
    line.resize(std::max<size_t>(line.size(), 22), ' ');
    for (const PeerRatio& ratio : row.peers) {
      char cell[64];
      // Thirty columns just fit a ratio with one digit before each point, such as " 2.50x
      // [2.40-2.60] (2.10-2.90)".
      std::snprintf(cell, sizeof cell, "  %-9s %-30s", ratio.peer.c_str(), spread_text(ratio.wall).c_str());
      line += cell;
    }
    // Cuts the blanks that the padding of the last cell can leave.
    line.erase(line.find_last_not_of(' ') + 1);
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace bench
