/*
 * Checks the clipboard on a virtual X display against xclip processes that act as the other
 * programs, both reading our copies and owning text for us to paste. Clipboard handles share a
 * service that outlives them, so copied text stays available until shutdown_clipboard() runs. That
 * call has to come before the X server goes, and a later Clipboard::open() starts the service
 * afresh. The remaining tests cover slow or silent owners, a lost display and a display that
 * cannot be reached.
 */
#include "framework/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "tests/framework/clipboard/stalling_incr_owner.h"
#include "tests/framework/clipboard/xclip_client.h"
#include "tests/support/xvfb_fixture.h"

namespace framework {
namespace {

using namespace std::chrono_literals;
using test_support::xclip_paste;
using test_support::XclipOwner;

struct TextCase {
  const char* name;
  std::string text;
};

// Large enough that both we and xclip send it in pieces (INCR).
std::string large_text() {
  std::string text;
  // Numbered lines make each piece distinct, so a lost, repeated or swapped piece changes the
  // text. The first is "slider0 = 0.125" with its newline, 16 bytes, and the loop ends with the
  // line that reaches 2.5 million.
  for (int line = 0; text.size() < 2'500'000; ++line) text += "slider" + std::to_string(line) + " = 0.125\n";
  return text;
}

std::vector<TextCase> text_cases() {
  // The literal is split before "e" because e is a hex digit and would otherwise be read as part
  // of the escape.
  return {{"preset text", "vornikel-preset v1\nmodel = Continental\nslider1 = 0\n"},
          {"non-ASCII", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE2\x99\xAB"},
          {"large", large_text()}};
}

class ClipboardOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_.running()) << xvfb_.failure();
    ClipboardOpening opening = Clipboard::open();
    ASSERT_TRUE(opening.clipboard.has_value()) << opening.error;
    clipboard_ = std::move(opening.clipboard);
  }
  // Before the X server goes, so no test leaves a service connected to a dead display.
  void TearDown() override { shutdown_clipboard(); }

  test_support::XvfbServer xvfb_;
  // Declared after the server, so the handle is destroyed before it.
  std::optional<Clipboard> clipboard_;
};

TEST_F(ClipboardOnX, CopyStaysReadableByAnotherProgramWithNoHandleLeft) {
  // Drops the fixture's handle, so that the one opened in the loop is the only one and none is
  // left at the paste.
  clipboard_.reset();
  for (const TextCase& item : text_cases()) {
    SCOPED_TRACE(item.name);
    {
      ClipboardOpening opening = Clipboard::open();
      ASSERT_TRUE(opening.clipboard.has_value()) << opening.error;
      ASSERT_EQ(opening.clipboard->set_text(item.text).error, "");
    }
    const test_support::XclipPaste paste = xclip_paste();
    ASSERT_TRUE(paste.succeeded);
    // Sizes are compared first, and the texts only as a bool, so a failure does not print
    // megabytes.
    EXPECT_EQ(paste.text.size(), item.text.size());
    EXPECT_TRUE(paste.text == item.text);
  }
}

TEST_F(ClipboardOnX, AnotherProgramsTextPastes) {
  for (const TextCase& item : text_cases()) {
    SCOPED_TRACE(item.name);
    XclipOwner owner(item.text);
    // The read must not start before xclip owns the clipboard, or it would find the previous
    // state.
    ASSERT_TRUE(owner.serving());
    const ClipboardText pasted = clipboard_->get_text();
    ASSERT_EQ(pasted.error, "");
    EXPECT_EQ(pasted.text.size(), item.text.size());
    EXPECT_TRUE(pasted.text == item.text);
  }
}

TEST_F(ClipboardOnX, OwnCopyReadsBack) {
  ASSERT_TRUE(clipboard_->set_text("first").ok());
  ASSERT_TRUE(clipboard_->set_text("second").ok());
  const ClipboardText pasted = clipboard_->get_text();
  EXPECT_EQ(pasted.error, "");
  EXPECT_EQ(pasted.text, "second");
}

TEST_F(ClipboardOnX, AnotherProgramsCopyReplacesOurs) {
  ASSERT_TRUE(clipboard_->set_text("ours").ok());
  XclipOwner owner("theirs");
  ASSERT_TRUE(owner.serving());
  // The text we copied earlier must not be returned from memory once another program has taken
  // ownership.
  EXPECT_EQ(clipboard_->get_text().text, "theirs");
}

TEST_F(ClipboardOnX, EmptyClipboardGivesEmptyText) {
  {
    SCOPED_TRACE("nobody owns the clipboard");
    // Having no owner is not an error. Opening the clipboard in SetUp does not claim it either.
    const ClipboardText pasted = clipboard_->get_text();
    EXPECT_EQ(pasted.error, "");
    EXPECT_EQ(pasted.text, "");
  }
  {
    SCOPED_TRACE("another program holds an empty text");
    XclipOwner owner("");
    ASSERT_TRUE(owner.serving());
    const ClipboardText pasted = clipboard_->get_text();
    EXPECT_EQ(pasted.error, "");
    EXPECT_EQ(pasted.text, "");
  }
}

TEST_F(ClipboardOnX, OwnerWithoutTextGivesAnError) {
  XclipOwner owner("\x89PNG", "image/png");
  ASSERT_TRUE(owner.serving());
  const ClipboardText pasted = clipboard_->get_text();
  // An owner that offers only an image differs from an empty clipboard: here the error is set as
  // well.
  EXPECT_EQ(pasted.error, "the clipboard holds no text");
  EXPECT_EQ(pasted.text, "");
}

TEST_F(ClipboardOnX, AnswersEveryTargetItOffers) {
  ASSERT_TRUE(clipboard_->set_text("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC").ok());
  const test_support::XclipPaste targets = xclip_paste("TARGETS");
  ASSERT_TRUE(targets.succeeded);
  EXPECT_EQ(targets.text, "TARGETS\nTIMESTAMP\nUTF8_STRING\nSTRING\n");
  // STRING is Latin-1: the euro sign has no place in it.
  const test_support::XclipPaste latin1 = xclip_paste("STRING");
  ASSERT_TRUE(latin1.succeeded);
  // The two umlaut-range letters become one byte each, FC and DF, and the euro sign is replaced by
  // a question mark instead of failing the whole request.
  EXPECT_EQ(latin1.text, "Gr\xFC\xDF" "e ?");
  const test_support::XclipPaste timestamp = xclip_paste("TIMESTAMP");
  ASSERT_TRUE(timestamp.succeeded);
  EXPECT_FALSE(timestamp.text.empty());
  // A target that was not in the list is refused.
  EXPECT_FALSE(xclip_paste("image/png").succeeded);
}

TEST_F(ClipboardOnX, HungOwnerTimesOutAndTheServiceRecovers) {
  XclipOwner owner("never delivered");
  ASSERT_TRUE(owner.serving());
  // Hangs only after ownership is established, so the request goes to an owner that exists but
  // never replies.
  owner.hang();
  const auto started = std::chrono::steady_clock::now();
  const ClipboardText pasted = clipboard_->get_text(150ms);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(pasted.error, "the program holding the clipboard did not answer within 150 ms");
  // The lower bound shows that the full timeout was granted; the loose upper bound leaves room for
  // a slow machine.
  EXPECT_GE(waited, 150ms);
  EXPECT_LT(waited, 5s) << "the read blocked instead of timing out";

  // The new copy takes ownership from the hung program, and both directions must work again
  // afterwards.
  ASSERT_TRUE(clipboard_->set_text("after the hang").ok());
  EXPECT_EQ(xclip_paste().text, "after the hang");
  EXPECT_EQ(clipboard_->get_text().text, "after the hang");
}

TEST_F(ClipboardOnX, OwnerThatStopsSendingMidTransferTimesOut) {
  test_support::StallingIncrOwner owner;
  ASSERT_EQ(owner.error(), "");
  // get_text blocks while this thread plays the owner, so it needs a thread of its own. Without
  // the async policy it could be deferred until get(), and the owner would have nobody to serve.
  std::future<ClipboardText> pasted = std::async(std::launch::async, [&] { return clipboard_->get_text(150ms); });
  ASSERT_TRUE(owner.announce_and_stall(10s));
  // The wording differs from that of an owner that never answers: here the transfer had begun.
  EXPECT_EQ(pasted.get().error, "the program holding the clipboard stopped sending for 150 ms");
}

TEST_F(ClipboardOnX, ShutdownReleasesTheClipboardAndOpenStartsAgain) {
  ASSERT_TRUE(clipboard_->set_text("gone at shutdown").ok());
  shutdown_clipboard();
  EXPECT_FALSE(xclip_paste().succeeded);
  // The old handle survives the shutdown and reports an error instead of restarting the service.
  EXPECT_EQ(clipboard_->set_text("too late").error, "the clipboard service has stopped");
  EXPECT_EQ(clipboard_->get_text().error, "the clipboard service has stopped");

  ClipboardOpening reopened = Clipboard::open();
  ASSERT_TRUE(reopened.clipboard.has_value()) << reopened.error;
  ASSERT_TRUE(reopened.clipboard->set_text("back again").ok());
  EXPECT_EQ(xclip_paste().text, "back again");
}

TEST(ClipboardDisplayLoss, LostDisplayGivesAnErrorAndTheNextOpenConnectsAnew) {
  // Held by pointer so that the server can be ended in mid-test while a handle is still open.
  auto first = std::make_unique<test_support::XvfbServer>();
  ASSERT_TRUE(first->running()) << first->failure();
  ClipboardOpening opening = Clipboard::open();
  ASSERT_TRUE(opening.clipboard.has_value()) << opening.error;
  ASSERT_TRUE(opening.clipboard->set_text("on the first display").ok());
  first.reset();
  EXPECT_EQ(opening.clipboard->get_text().error, "the connection to the X display was lost");

  test_support::XvfbServer second;
  ASSERT_TRUE(second.running()) << second.failure();
  // The first handle still exists here, yet open must not reuse its dead connection.
  ClipboardOpening reopened = Clipboard::open();
  ASSERT_TRUE(reopened.clipboard.has_value()) << reopened.error;
  ASSERT_TRUE(reopened.clipboard->set_text("on the second display").ok());
  EXPECT_EQ(xclip_paste().text, "on the second display");
  // Runs before the second server is destroyed at the end of the scope.
  shutdown_clipboard();
}

// DISPLAY as a test sets it, restored afterwards.
class DisplayVariable {
 public:
  // A null value unsets the variable, while an empty string sets it to empty. The old value is
  // copied first because setenv may invalidate the pointer from getenv.
  explicit DisplayVariable(const char* value) {
    if (const char* old = std::getenv("DISPLAY")) previous_ = old;
    if (value != nullptr) {
      setenv("DISPLAY", value, 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  ~DisplayVariable() {
    if (previous_) {
      setenv("DISPLAY", previous_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  // Empty when DISPLAY was not set, which the destructor restores by unsetting it.
  std::optional<std::string> previous_;
};

TEST(ClipboardWithoutX, OpenFailsWithTheReason) {
  struct Case {
    const char* display;
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, "no X display (DISPLAY is not set)"},
      {"", "no X display (DISPLAY is not set)"},
      // No server listens there: the fixture's displays start far below.
      {":9999", "cannot connect to X display :9999: the connection was refused or broke"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.display != nullptr ? item.display : "unset");
    // Lives for one pass of the loop, so each case starts from the original DISPLAY.
    DisplayVariable display(item.display);
    const ClipboardOpening opening = Clipboard::open();
    EXPECT_FALSE(opening.clipboard.has_value());
    EXPECT_EQ(opening.error, item.reason);
  }
}

}  // namespace
}  // namespace framework
