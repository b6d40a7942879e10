// Any typed text for any parameter gives no value or a finite value inside the range whose own
// text parses again and shows itself again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/params/parameter_services.h"
#include "src/params/vornikel_params.h"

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
  const std::optional<double> again = services.text_to_plain(index, shown);
  if (!again || !std::isfinite(*again) || *again < p.min_plain() || *again > p.max_plain()) std::abort();
  if (*services.value_text(index, *again, true) != shown) std::abort();
  return 0;
}
