#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "framework/clipboard/x_session.h"

namespace test_support {

// A program on the test's display that holds the clipboard, answers a request by announcing a
// large transfer in pieces (INCR) and then never sends a piece. Test thread only.
class StallingIncrOwner {
 public:
  // Connects to DISPLAY and takes the clipboard; check error().
  StallingIncrOwner();

  const std::string& error() const { return error_; }
  // Waits up to `limit` for one request and answers it with the announcement alone.
  bool announce_and_stall(std::chrono::milliseconds limit);

 private:
  std::unique_ptr<framework::XSession> session_;
  std::string error_;
};

}  // namespace test_support
