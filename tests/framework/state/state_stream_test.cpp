/*
 * Checks the framing that carries a saved state through a host stream: an 8-byte little-endian
 * length, then the text. MemoryStream plays the host, passing on a few bytes per call and failing
 * on demand, so the writer and reader must loop over short transfers. The last two tests send real
 * parameters through save_state_to_stream and load_state_from_stream, once whole and once cut
 * short.
 */
#include "framework/state/state_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/state/saved_state.h"
#include "tests/framework/params/parameter_fixture.h"

namespace framework {
namespace {

using testing::LogCapture;
using testing::TestParams;

// A host stream that moves at most `chunk` bytes per call and may fail after `fail_after` bytes.
class MemoryStream final : public StateWriter, public StateReader {
 public:
  explicit MemoryStream(size_t chunk, size_t fail_after = SIZE_MAX) : chunk_(chunk), fail_after_(fail_after) {}
  int64_t write(const uint8_t* data, uint64_t size) override {
    // The limit is looked at only when a call begins, so a call may run past it. With a chunk of 4
    // and a limit of 6, two calls store 8 bytes and the third returns -1.
    if (bytes.size() >= fail_after_) return -1;
    const size_t n = std::min<uint64_t>(size, chunk_);
    bytes.insert(bytes.end(), data, data + n);
    return static_cast<int64_t>(n);
  }
  // Returns 0 once all bytes have been read, which stands for the end of the stream. Reading keeps
  // its own position, so a stream that was just written can be read back from its start.
  int64_t read(uint8_t* data, uint64_t size) override {
    if (position_ >= fail_after_) return -1;
    const size_t n = std::min<uint64_t>({size, chunk_, bytes.size() - position_});
    if (n > 0) std::memcpy(data, bytes.data() + position_, n);
    position_ += n;
    return static_cast<int64_t>(n);
  }
  std::vector<uint8_t> bytes;

 private:
  size_t chunk_;
  size_t fail_after_;
  size_t position_ = 0;
};

// The declared length is independent of the text, so a frame can promise more than it holds. The
// low byte comes first: 300 becomes 2C 01 in hex, followed by six zero bytes.
std::vector<uint8_t> framed(uint64_t declared_length, std::string_view text) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(declared_length >> (8 * i)));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

TEST(StateStreamTest, WritesALittleEndianLengthThenTheText) {
  // With 3 bytes per call, even the length alone needs several writes.
  MemoryStream stream(3);
  ASSERT_TRUE(write_state_stream(stream, "{\"a\":1}"));
  EXPECT_EQ(stream.bytes, framed(7, "{\"a\":1}"));
}

TEST(StateStreamTest, ReadsBackOverShortTransfers) {
  // Chunks of 1 and 5 split the length field itself, while 4096 is more than the whole 308 bytes.
  for (size_t chunk : {1u, 5u, 4096u}) {
    SCOPED_TRACE(chunk);
    MemoryStream stream(chunk);
    stream.bytes = framed(300, std::string(300, 'x'));
    EXPECT_EQ(read_state_stream(stream), std::string(300, 'x'));
  }
}

TEST(StateStreamTest, EarlyEndsAndFailuresGiveNoText) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t fail_after;
  };
  // The read error begins at byte 8, right after the length, so it strikes the text. The two
  // oversized lengths must be turned down although only two bytes of text follow.
  const std::vector<Case> cases = {
      {"empty stream", {}, SIZE_MAX},
      {"length cut short", {5, 0, 0}, SIZE_MAX},
      {"text cut short", framed(10, "{\"a\""), SIZE_MAX},
      {"read error", framed(4, "null"), 8},
      {"declared length above the limit", framed(kMaxStateBytes + 1, "{}"), SIZE_MAX},
      {"declared length absurd", framed(UINT64_MAX, "{}"), SIZE_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStream stream(64, c.fail_after);
    stream.bytes = c.bytes;
    LogCapture log;
    EXPECT_EQ(read_state_stream(stream), std::nullopt);
    EXPECT_EQ(log.count(log::Level::Warn), 1u);
  }
}

TEST(StateStreamTest, AFailingWriterReportsFailure) {
  MemoryStream stream(4, 6);
  LogCapture log;
  EXPECT_FALSE(write_state_stream(stream, "0123456789"));
  EXPECT_EQ(log.count(log::Level::Warn), 1u);
}

TEST(StateStreamTest, ParametersRoundTripThroughAStream) {
  TestParams params;
  ParameterServices services(params);
  params.gain.set_plain(2.5f);
  params.slot.src.set_plain(0.0f);
  MemoryStream stream(7);
  ASSERT_TRUE(save_state_to_stream(services, "0.1.0", stream));

  TestParams fresh_params;
  ParameterServices fresh(fresh_params);
  ASSERT_TRUE(load_state_from_stream(fresh, stream));
  EXPECT_EQ(fresh_params.gain.plain(), 2.5f);
  EXPECT_EQ(fresh_params.slot.src.value(), 0);
}

TEST(StateStreamTest, ATruncatedStateChangesNothing) {
  TestParams params;
  ParameterServices services(params);
  params.gain.set_plain(2.5f);
  MemoryStream full(64);
  ASSERT_TRUE(save_state_to_stream(services, "0.1.0", full));

  TestParams fresh_params;
  ParameterServices fresh(fresh_params);
  MemoryStream cut(64);
  // One missing byte is enough: the declared length is no longer met, so gain must keep its
  // initial 1.0.
  cut.bytes.assign(full.bytes.begin(), full.bytes.end() - 1);
  LogCapture log;
  EXPECT_FALSE(load_state_from_stream(fresh, cut));
  EXPECT_EQ(fresh_params.gain.plain(), 1.0f);
}

}  // namespace
}  // namespace framework
