// Any stream bytes either load (every value then finite and inside its range) or change nothing;
// never a crash, a hang or an allocation beyond the state limit.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/params/parameter_services.h"
#include "framework/state/state_stream.h"
#include "src/params/vornikel_params.h"

namespace {

// Hands the bytes out in chunks of the first byte's size, as a host with short reads would.
class ChunkedReader final : public framework::StateReader {
 public:
  ChunkedReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int64_t read(uint8_t* out, uint64_t wanted) override {
    if (size_ == 0) return 0;
    const size_t chunk = std::max<size_t>(1, data_[0]);
    const size_t n = std::min<uint64_t>({wanted, chunk, size_});
    std::memcpy(out, data_, n);
    data_ += n;
    size_ -= n;
    return static_cast<int64_t>(n);
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

std::vector<uint32_t> plain_bits(const framework::ParameterServices& services) {
  std::vector<uint32_t> bits;
  for (const framework::ParameterRow& row : services.rows()) bits.push_back(std::bit_cast<uint32_t>(row.ref->plain()));
  return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vornikel::VornikelParams params;
  framework::ParameterServices services(params);
  const std::vector<uint32_t> before = plain_bits(services);
  ChunkedReader reader(data, size);
  const bool loaded = framework::load_state_from_stream(services, reader);
  if (!loaded && plain_bits(services) != before) std::abort();
  for (const framework::ParameterRow& row : services.rows()) {
    const float plain = row.ref->plain();
    if (!std::isfinite(plain) || plain < row.ref->min_plain() || plain > row.ref->max_plain()) std::abort();
  }
  return 0;
}
