#pragma once
// The byte streams a CLAP host hands to state save and load, in memory. The reading side may hand
// out its bytes in short pieces, as some hosts do. Header-only, like clap/event_list.h.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/clap/abi/stream.h"

namespace plugin_host {

class ClapOutStream {
 public:
  ClapOutStream() = default;
  ClapOutStream(const ClapOutStream&) = delete;
  ClapOutStream& operator=(const ClapOutStream&) = delete;

  const framework::clap::clap_ostream* abi() const { return &abi_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  framework::clap::clap_ostream abi_{
      .ctx = this, .write = [](const framework::clap::clap_ostream* stream, const void* buffer, uint64_t size) {
        auto& bytes = static_cast<ClapOutStream*>(stream->ctx)->bytes_;
        const auto* data = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), data, data + size);
        return static_cast<int64_t>(size);
      }};
};

class ClapInStream {
 public:
  // At most `piece` bytes per read (0: as many as asked).
  explicit ClapInStream(std::vector<uint8_t> bytes, uint64_t piece = 0) : bytes_(std::move(bytes)), piece_(piece) {}
  ClapInStream(const ClapInStream&) = delete;
  ClapInStream& operator=(const ClapInStream&) = delete;

  const framework::clap::clap_istream* abi() const { return &abi_; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t piece_;
  size_t position_ = 0;
  framework::clap::clap_istream abi_{
      .ctx = this, .read = [](const framework::clap::clap_istream* stream, void* buffer, uint64_t size) {
        auto& self = *static_cast<ClapInStream*>(stream->ctx);
        uint64_t count = std::min<uint64_t>(size, self.bytes_.size() - self.position_);
        if (self.piece_ > 0) count = std::min(count, self.piece_);
        if (count > 0) std::memcpy(buffer, self.bytes_.data() + self.position_, count);  // data may be null
        self.position_ += count;
        return static_cast<int64_t>(count);
      }};
};

}  // namespace plugin_host
