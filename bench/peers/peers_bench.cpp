// Vornikel side by side with the two organ engines packaged in Debian, foo-yc20 and setBfree,
// each driven through its own interface (Vornikel's process, the peers' LV2 run) with the same
// held keys. The last scenarios put Vornikel's worst steady sound against the peers playing the
// same keys. A shared machine's load comes and goes, so the engines of a scenario are built side
// by side and take turns in rounds, and every figure is a median over the rounds: one run gives
// ratios to trust where separate runs would each catch another load.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "bench/peers/alternating_rounds.h"
#include "bench/peers/contenders.h"
#include "bench/peers/lv2_world.h"
#include "bench/peers/peer_report.h"
#include "bench/peers/peer_scenarios.h"
#include "bench/peers/run_options.h"
#include "bench/peers/scenario_ratios.h"
#include "src/denormals_off.h"

int main(int argc, char** argv) {
  std::optional<bench::RunOptions> options;
  try {
    options = bench::parse_run_options(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n%s", error.what(), bench::kRunUsage);
    return 2;
  }
  if (!options) {
    std::printf("%s", bench::kRunUsage);
    return 0;
  }
  const std::vector<bench::PeerScenario> scenarios = bench::peer_scenarios(options->only);
  if (scenarios.empty()) {
    std::fprintf(stderr, "no scenario's name holds \"%s\"\n", options->only.c_str());
    return 2;
  }
  // Flush-to-zero on the benchmark thread for every engine, as a DAW sets it on its audio
  // threads: the peers are not slowed by subnormals that a real host would flush.
  const vornikel::DenormalsOff denormals_off;
  const bench::Lv2World world;
  const std::vector<bench::EngineKind> kinds = bench::engine_kinds(world);
  bench::print_run_header(options->plan);
  std::vector<bench::ScenarioRatios> table;
  bool every_engine_timed = true;
  for (const bench::PeerScenario& scenario : scenarios) {
    std::vector<bench::Contender> contenders = bench::ready_contenders(kinds, scenario);
    bench::render_alternating(contenders, options->plan);
    table.push_back(bench::scenario_ratios(scenario.name, contenders));
    bench::print_scenario(scenario, contenders, table.back(), options->plan);
    for (const bench::Contender& contender : contenders) every_engine_timed = every_engine_timed && contender.engine;
  }
  bench::print_ratio_table(table, options->plan);
  return every_engine_timed ? 0 : 1;
}
