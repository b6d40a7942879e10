// vornikel-standalone as a JACK client: a dummy JACK server of the test's own, at 44.1 kHz, gives
// it its rate; jack_rec records its ports. Skipped, saying why, when jackd cannot start here. And
// the program looking for a server that does not run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/host/jack_shared_files.h"
#include "tests/host/standalone_run.h"
#include "tests/support/child_process.h"
#include "tests/support/eventually.h"
#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/signal_measure.h"
#include "tests/support/temp_file.h"
#include "tests/support/xvfb_fixture.h"

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::eventually;
using test_support::kMiddleC;
using test_support::run_program;
using test_support::Standalone;

constexpr double kServerRate = 44100.0;

// A recording as jack_rec writes it (libsndfile's WAV: integer PCM or float, maybe extensible).
struct Recording {
  double rate = 0.0;
  size_t channels = 0;
  std::vector<float> interleaved;
};

std::optional<Recording> read_recording(const std::string& path) {
  const std::vector<char> bytes = test_support::file_bytes(path);
  Recording recording;
  uint16_t format = 0;
  uint16_t bits = 0;
  for (const test_support::RiffChunk& chunk : test_support::riff_chunks(bytes)) {
    const size_t body = chunk.offset;
    if (chunk.id == "fmt ") {
      format = test_support::u16_at(bytes, body);
      recording.channels = test_support::u16_at(bytes, body + 2);
      recording.rate = test_support::u32_at(bytes, body + 4);
      bits = test_support::u16_at(bytes, body + 14);
      if (format == 0xFFFE) format = test_support::u16_at(bytes, body + 24);  // the extensible sub-format
    } else if (chunk.id == "data") {
      const size_t width = bits / 8;
      for (size_t i = body; width > 0 && i + width <= body + chunk.size; i += width) {
        if (format == 3 && bits == 32) {
          float value = 0.0f;
          std::memcpy(&value, bytes.data() + i, 4);
          recording.interleaved.push_back(value);
        } else if (format == 1) {
          int32_t value = 0;
          std::memcpy(reinterpret_cast<char*>(&value) + (4 - width), bytes.data() + i, width);
          recording.interleaved.push_back(static_cast<float>(value / 2147483648.0));
        }
      }
    }
  }
  if (recording.channels == 0 || recording.interleaved.empty()) return std::nullopt;
  return recording;
}

// A JACK server with the dummy driver under a name of its own, and JACK_DEFAULT_SERVER naming it
// for every client the test starts.
class DummyJackServer {
 public:
  explicit DummyJackServer(std::chrono::milliseconds client_timeout)
      : name_("vornikel-test-" + std::to_string(::getpid())) {
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    // Neither jack_wait nor jack_lsp may start a server of their own.
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    // Synchronous: each cycle waits for every client (up to `client_timeout`), so on a loaded
    // machine a cycle runs late instead of going on without a client, and jack_rec records every
    // block it played.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "jackd", "--no-realtime", "--sync", "-t", std::to_string(client_timeout.count()), "-n", name_, "-d", "dummy",
        "-r", std::to_string(static_cast<int>(kServerRate)), "-p", "256"});
    if (!server_->started()) {
      failure_ = "jackd could not be started";
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // jack_wait's status is 0 either way; its output says whether the server runs.
    for (std::string state; !run_program({"jack_wait", "-s", name_, "-c"}, &state) || !state.starts_with("running");) {
      if (std::chrono::steady_clock::now() > deadline) {
        failure_ = "jackd did not come up within 10 s";
        return;
      }
      std::this_thread::sleep_for(50ms);
    }
    running_ = true;
  }
  ~DummyJackServer() {
    stop();
    remove_shared_memory();
    for (const char* variable : {"JACK_DEFAULT_SERVER", "JACK_NO_START_SERVER", "JACK_NO_AUDIO_RESERVATION"}) {
      unsetenv(variable);
    }
  }

  // Stops the server's process (SIGSTOP): it keeps its socket, and answers no more.
  void freeze() {
    if (server_ != nullptr) server_->send_signal(SIGSTOP);
  }
  // Shuts the server down, as its user may at any time; a frozen one goes on first to see the signal.
  void stop() {
    if (server_ == nullptr || !server_->started()) return;
    server_->send_signal(SIGCONT);
    server_->send_signal(SIGTERM);
    server_->wait_for_exit();
    server_.reset();
  }

  bool running() const { return running_; }
  const std::string& failure() const { return failure_; }
  const std::string& name() const { return name_; }
  // The server's ports whose names start with `prefix`.
  std::vector<std::string> ports(const std::string& prefix) const {
    std::string listing;
    run_program({"jack_lsp", "-s", name_}, &listing);
    std::vector<std::string> found;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
  }

 private:
  // jackd leaves the semaphore of a client still connected when it stops, in /dev/shm under the
  // server's name: those of this server go, and no other server's.
  void remove_shared_memory() const {
    const std::string prefixes[] = {"jack_" + name_ + "_",
                                    "jack_sem." + std::to_string(::getuid()) + "_" + name_ + "_"};
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
      const std::string file = entry.path().filename().string();
      for (const std::string& prefix : prefixes) {
        if (file.starts_with(prefix)) std::filesystem::remove(entry.path(), error);
      }
    }
  }

  std::string name_;
  // Made before the server starts; gone after it stopped, with what it left of libjack's shared files.
  test_support::JackSharedFiles shared_files_;
  std::unique_ptr<ChildProcess> server_;
  bool running_ = false;
  std::string failure_;
};

class StandaloneJack : public ::testing::Test {
 protected:
  explicit StandaloneJack(std::chrono::milliseconds client_timeout = 5s) : client_timeout_(client_timeout) {}
  void SetUp() override {
    if (!display_.running()) GTEST_SKIP() << display_.failure();
    jack_ = std::make_unique<DummyJackServer>(client_timeout_);
    if (!jack_->running()) GTEST_SKIP() << "no JACK test on this machine: " << jack_->failure();
  }
  void TearDown() override { jack_.reset(); }

  const std::chrono::milliseconds client_timeout_;
  test_support::XvfbServer display_{"1280x1024x24"};
  std::unique_ptr<DummyJackServer> jack_;
};

// A server frozen under the program keeps its socket and answers nothing. Let go on, it waits a
// dozen client timeouts for a client that vanished while it was frozen before it exits, so its
// timeout is short; nothing here plays in real time.
class StandaloneFrozenJack : public StandaloneJack {
 protected:
  StandaloneFrozenJack() : StandaloneJack(200ms) {}

  // The program says that it waits two seconds into a call the server holds; the rest is for its
  // start up to that call.
  static constexpr std::chrono::seconds kSaysItWaitsWithin{3};
};

// The longest stretch with no run of 32 exact zeros: should a client still miss a cycle (one stalled
// past the server's timeout), the server fills that cycle with silence, which would shift a pitch
// measured across it.
std::span<const float> longest_unbroken(std::span<const float> signal) {
  constexpr size_t kGap = 32;
  size_t best_start = 0, best_length = 0, start = 0, zeros = 0;
  for (size_t i = 0; i <= signal.size(); ++i) {
    const bool end = i == signal.size();
    zeros = !end && signal[i] == 0.0f ? zeros + 1 : 0;
    if (end || zeros == kGap) {
      const size_t stop = end ? i : i + 1 - kGap;
      if (stop > start && stop - start > best_length) best_start = start, best_length = stop - start;
    }
    if (!end && zeros >= kGap) start = i + 1;
  }
  return signal.subspan(best_start, best_length);
}

// Reads the program's lines up to one starting with `prefix`; every line read, that one included.
std::string read_until(ChildProcess& program, const std::string& prefix) {
  std::string output;
  for (std::string line; program.read_line(line, 20s);) {
    output += line + "\n";
    if (line.starts_with("vornikel-standalone: " + prefix)) break;
  }
  return output;
}

TEST_F(StandaloneJack, TwoOutputPortsPlayAtTheServersRateAndGoWithTheProgram) {
  ChildProcess standalone({VORNIKEL_STANDALONE});
  const std::string output = read_until(standalone, "running");
  ASSERT_NE(output.find("vornikel-standalone: JACK at 44100 Hz"), std::string::npos) << output;
  EXPECT_EQ(jack_->ports("Vornikel:"), (std::vector<std::string>{"Vornikel:out_left", "Vornikel:out_right"}));

  std::string window;
  ASSERT_TRUE(
      run_program({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vornikel$"}, &window));
  ASSERT_TRUE(run_program({"xdotool", "windowfocus", "--sync", std::to_string(std::stoul(window))}));
  ASSERT_TRUE(run_program({"xdotool", "keydown", "a"}));
  const std::string path = test_support::temp_file("standalone-jack.wav");
  const bool recorded = run_program({"jack_rec", "-f", path, "-d", "1", "Vornikel:out_left", "Vornikel:out_right"});
  ASSERT_TRUE(run_program({"xdotool", "keyup", "a"}));
  standalone.send_signal(SIGTERM);
  EXPECT_EQ(standalone.wait_for_exit(), 0);
  ASSERT_TRUE(recorded);

  const std::optional<Recording> recording = read_recording(path);
  ASSERT_TRUE(recording.has_value());
  EXPECT_EQ(recording->rate, kServerRate);
  ASSERT_EQ(recording->channels, 2u);
  std::vector<float> left;
  for (size_t i = 0; i < recording->interleaved.size(); i += 2) left.push_back(recording->interleaved[i]);
  ASSERT_GT(left.size(), static_cast<size_t>(0.5 * kServerRate));
  // The key was down through the whole recording; its first 100 ms may still hold the onset.
  const std::span<const float> held = std::span<const float>(left).subspan(static_cast<size_t>(0.1 * kServerRate));
  EXPECT_GT(test_support::rms(held), 1e-3);
  const std::span<const float> unbroken = longest_unbroken(held);
  ASSERT_GT(unbroken.size(), static_cast<size_t>(0.25 * kServerRate)) << "too many missed cycles to measure";
  EXPECT_NEAR(test_support::partial_frequency_hz(unbroken, kServerRate, kMiddleC), kMiddleC, kMiddleC * 0.005);
  EXPECT_TRUE(jack_->ports("Vornikel:").empty());
  std::filesystem::remove(path);
}

// True once the process holds SIGINT and SIGTERM blocked, so that either, sent now, waits for it
// to take it instead of ending it.
bool holds_stop_signals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("SigBlk:")) continue;
    const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
    const unsigned long long held = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
    return (blocked & held) == held;
  }
  return false;
}

TEST_F(StandaloneFrozenJack, AStopSignalEndsItWhileTheServerHoldsItsStart) {
  jack_->freeze();
  Standalone standalone({});
  ASSERT_TRUE(eventually([&] { return holds_stop_signals(standalone.pid()); }));
  standalone.send_signal(SIGINT);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_EQ(standalone.lines(), "vornikel-standalone: stopping: SIGINT while waiting for the JACK server\n");
  EXPECT_EQ(standalone.errors(), "");
}

// Nothing else shows while the server holds its start: the program says once that it waits, within
// a few seconds of asking, and a stop signal then ends it as before.
TEST_F(StandaloneFrozenJack, ItSaysThatItWaitsWhileTheServerHoldsItsStart) {
  jack_->freeze();
  Standalone standalone({});
  ASSERT_TRUE(eventually([&] { return holds_stop_signals(standalone.pid()); }));
  EXPECT_TRUE(standalone.wait_for("waiting for the JACK server", kSaysItWaitsWithin)) << standalone.lines();
  EXPECT_FALSE(standalone.wait_for("", 1s)) << "said once: " << standalone.lines();
  standalone.send_signal(SIGINT);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_EQ(standalone.lines(),
            "vornikel-standalone: waiting for the JACK server to answer (Ctrl-C stops)\n"
            "vornikel-standalone: stopping: SIGINT while waiting for the JACK server\n");
  EXPECT_EQ(standalone.errors(), "");
}

TEST_F(StandaloneFrozenJack, ASecondStopSignalEndsItWhileTheServerHoldsItsStop) {
  Standalone standalone({});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  jack_->freeze();
  standalone.send_signal(SIGTERM);
  ASSERT_TRUE(standalone.wait_for("stopping: SIGTERM")) << standalone.lines();
  standalone.send_signal(SIGINT);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_TRUE(standalone.lines().ends_with("vornikel-standalone: stopping: SIGTERM\n"
                                           "vornikel-standalone: stopping: SIGINT while waiting for the JACK server\n"))
      << standalone.lines();
  EXPECT_EQ(standalone.errors(), "");
}

// The lines of `text`.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(StandaloneJack, AServerShutdownLeavesItPlayingOnTheDummyBackend) {
  Standalone standalone({});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  ASSERT_NE(standalone.lines().find("vornikel-standalone: JACK at 44100 Hz"), std::string::npos);
  jack_->stop();
  ASSERT_TRUE(standalone.wait_for("dummy backend at 48000 Hz")) << standalone.lines();
  EXPECT_NE(standalone.lines().find("vornikel-standalone: the JACK server shut down: using the dummy backend"),
            std::string::npos)
      << standalone.lines();
  standalone.send_signal(SIGTERM);
  EXPECT_EQ(standalone.exit_status(), 0);

  // libjack's word on the lost server comes as the program's lines, each said once.
  const std::vector<std::string> errors = lines_of(standalone.errors());
  EXPECT_FALSE(errors.empty());
  for (const std::string& line : errors) {
    EXPECT_TRUE(line.starts_with("vornikel-standalone: ")) << line;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 1) << line;
  }
}

// No server runs under the name the program looks for: under `JACK_DEFAULT_SERVER`, no socket at
// all, or one left behind that refuses every connection, as a server killed outright leaves it.
class StandaloneWithoutJack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.running()) GTEST_SKIP() << display_.failure();
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("JACK_DEFAULT_SERVER");
    std::filesystem::remove(socket_path_);
  }
  void leave_a_refusing_socket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path_.c_str(), sizeof(address.sun_path) - 1);
    // Bound and never listening: a connection is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
    ::close(fd);
  }

  test_support::XvfbServer display_{"1280x1024x24"};
  // The program finding no server leaves libjack's metadata folder.
  test_support::JackSharedFiles shared_files_;
  const std::string name_ = "vornikel-test-none-" + std::to_string(::getpid());
  // Where libjack looks for the server's socket.
  const std::string socket_path_ = "/dev/shm/jack_" + name_ + "_" + std::to_string(::getuid()) + "_0";
};

// libjack has its own lines on finding no server; the program's one line says it all.
TEST_F(StandaloneWithoutJack, ItSaysSoInItsOwnLineAloneAndPlaysOnTheDummyBackend) {
  for (const bool refusing : {false, true}) {
    SCOPED_TRACE(refusing ? "a socket that refuses" : "no socket");
    if (refusing) leave_a_refusing_socket();
    Standalone standalone({});
    ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
    standalone.send_signal(SIGTERM);
    EXPECT_EQ(standalone.exit_status(), 0);
    EXPECT_EQ(standalone.lines(),
              "vornikel-standalone: no JACK server is running: using the dummy backend\n"
              "vornikel-standalone: dummy backend at 48000 Hz\n"
              "vornikel-standalone: running\n"
              "vornikel-standalone: stopping: SIGTERM\n"
              "vornikel-standalone: stopped\n");
    EXPECT_EQ(standalone.errors(), "");
  }
}

}  // namespace
