/*
 * Checks that live instances are counted through construction, copy and destruction, and that the
 * count reaching zero ends the clipboard service. The second test needs a virtual X server and an
 * outside client to see who holds the clipboard.
 */
#include "framework/plugin/live_instance.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/clipboard/clipboard.h"
#include "tests/framework/clipboard/xclip_client.h"
#include "tests/support/xvfb_fixture.h"

namespace framework {
namespace {

using test_support::xclip_paste;

TEST(LiveInstance, CountsEveryInstanceAndCopy) {
  const size_t before = live_instance_count();
  {
    LiveInstance first;
    std::optional<LiveInstance> second(first);
    EXPECT_EQ(live_instance_count(), before + 2);
    // Assigning to an instance that already exists creates none, so the count must not move.
    second = first;
    EXPECT_EQ(live_instance_count(), before + 2);
    second.reset();
    EXPECT_EQ(live_instance_count(), before + 1);
  }
  EXPECT_EQ(live_instance_count(), before);
}

TEST(LiveInstance, TheLastOneToGoStopsTheClipboardService) {
  test_support::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.running()) << xvfb.failure();
  // With another instance alive, dropping the last one here would not bring the count to zero.
  ASSERT_EQ(live_instance_count(), 0u);
  std::optional<LiveInstance> first(std::in_place);
  std::optional<LiveInstance> last(std::in_place);
  {
    // The scope closes this handle before the instances go, leaving the service to hold the text.
    ClipboardOpening opening = Clipboard::open();
    ASSERT_TRUE(opening.clipboard.has_value()) << opening.error;
    ASSERT_TRUE(opening.clipboard->set_text("held by the service").ok());
  }
  first.reset();
  EXPECT_EQ(xclip_paste().text, "held by the service");  // one instance left: still served
  last.reset();
  // The service is gone with its X connection, so nobody holds the clipboard any more.
  EXPECT_EQ(xclip_paste().text, "");
  shutdown_clipboard();
}

}  // namespace
}  // namespace framework
