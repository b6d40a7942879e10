#include "tests/framework/clipboard/xclip_client.h"

#include <signal.h>

#include <chrono>
#include <thread>

namespace test_support {
namespace {

// Generous limits: only a broken clipboard comes near them.
constexpr std::chrono::seconds paste_limit{10};
constexpr std::chrono::seconds takeover_limit{10};

}  // namespace

XclipPaste xclip_paste(const std::string& target) {
  ChildProcess xclip({"xclip", "-o", "-selection", "clipboard", "-t", target});
  XclipPaste paste;
  if (!xclip.started()) return paste;
  xclip.finish_input({});
  const bool ended = xclip.read_all(paste.text, paste_limit);
  paste.succeeded = xclip.wait_for_exit() == 0 && ended;
  return paste;
}

XclipOwner::XclipOwner(const std::string& text, const std::string& target)
    : process_(std::make_unique<ChildProcess>(
          std::vector<std::string>{"xclip", "-i", "-selection", "clipboard", "-t", target, "-quiet"})) {
  if (!process_->started()) return;
  process_->finish_input(text);
  // xclip says nothing reliable about when its ownership reaches the server, so ask for the
  // text until it is what xclip was given.
  const auto deadline = std::chrono::steady_clock::now() + takeover_limit;
  while (std::chrono::steady_clock::now() < deadline) {
    const XclipPaste paste = xclip_paste(target);
    if (paste.succeeded && paste.text == text) {
      serving_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void XclipOwner::hang() { process_->send_signal(SIGSTOP); }

}  // namespace test_support
