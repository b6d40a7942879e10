// Any typed text for any parameter gives no value or a finite value inside the range whose own
// text parses again and shows itself again (an Off threshold's value shows "Off").
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/params/parameter_services.h"
#include "src/params/vornikel_params.h"
#include "tests/support/text_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vornikel::VornikelParams params;
  static framework::ParameterServices services(params);
  if (size == 0) return 0;
  const size_t index = data[0] % services.count();
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::optional<double> plain = services.text_to_plain(index, text);
  if (!plain) return 0;
  const framework::Parameter& p = services.rows()[index].ref.parameter();
  if (!std::isfinite(*plain) || *plain < p.min_plain() || *plain > p.max_plain()) std::abort();
  const std::string shown = *services.value_text(index, *plain, true);
  const std::string fault = test_support::text_round_trip_fault(services, index, shown);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", std::string(services.rows()[index].id).c_str(), fault.c_str());
    std::abort();
  }
  return 0;
}
