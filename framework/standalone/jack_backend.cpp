#include "framework/standalone/jack_backend.h"

#include <pthread.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "framework/standalone/jack_messages.h"

namespace framework {

std::unique_ptr<JackBackend> JackBackend::connect(const std::string& client_name, StandaloneProcessor& processor,
                                                  std::string& error) {
  jack_status_t status{};
  jack_messages::begin_probe();
  jack_client_t* client = jack_client_open(client_name.c_str(), JackNoStartServer, &status);
  const bool no_server = client == nullptr && (status & JackServerFailed) != 0;
  // Finding no server is an answer the caller gives its user; libjack's lines about it say no more.
  jack_messages::end_probe(no_server);
  if (client == nullptr) {
    error = no_server ? "no JACK server is running" : "the JACK server refused the client";
    return nullptr;
  }
  std::unique_ptr<JackBackend> backend(new JackBackend(client, processor));
  if (!backend->register_ports(error)) return nullptr;
  return backend;
}

JackBackend::JackBackend(jack_client_t* client, StandaloneProcessor& processor)
    : client_(client),
      processor_(processor),
      sample_rate_(static_cast<float>(jack_get_sample_rate(client))),
      block_frames_(jack_get_buffer_size(client)) {}

JackBackend::~JackBackend() { stop(); }

bool JackBackend::register_ports(std::string& error) {
  left_ = jack_port_register(client_, "out_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  right_ = jack_port_register(client_, "out_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  if (left_ == nullptr || right_ == nullptr) {
    error = "the JACK server refused the output ports";
    return false;
  }
  if (jack_set_process_callback(client_, process, this) != 0 ||
      jack_set_buffer_size_callback(client_, buffer_size_changed, this) != 0) {
    error = "the JACK server refused the callbacks";
    return false;
  }
  jack_on_shutdown(client_, server_shut_down, this);
  return true;
}

bool JackBackend::start(std::string& error) {
  if (active_) return true;
  if (jack_activate(client_) != 0) {
    error = "the JACK server would not activate the client";
    return false;
  }
  active_ = true;
  return true;
}

void JackBackend::stop() {
  if (client_ == nullptr) return;
  if (lost_.load()) {
    close_lost_client(client_);
  } else {
    if (active_) jack_deactivate(client_);
    jack_client_close(client_);
  }
  active_ = false;
  client_ = nullptr;
}

// After a shutdown the server is gone: the client is only closed, which frees what it holds. The
// close runs on a thread of its own, as it has been seen to block for good inside the JACK library
// once the server went away, and the program must still go on to the dummy backend and exit. A
// close that takes longer than a second is left to itself.
void JackBackend::close_lost_client(jack_client_t* client) {
  constexpr std::chrono::seconds kCloseWait{1};
  auto closed = std::make_shared<std::promise<void>>();
  std::future<void> done = closed->get_future();
  std::thread closer([client, closed] {
    jack_client_close(client);
    closed->set_value();
  });
  if (done.wait_for(kCloseWait) == std::future_status::ready) {
    closer.join();
  } else {
    closer.detach();
  }
}

std::string JackBackend::description() const {
  return "JACK at " + std::to_string(static_cast<int>(sample_rate_)) + " Hz, " + std::to_string(block_frames_.load()) +
         " frames per block";
}

// The server's library stops its process thread by cancelling it. A cancellation acted on inside the
// plug-in (at a write that wakes the editor, say) would unwind through code that cannot be unwound, so
// the block runs with cancellation held off: it takes effect at the library's own wait.
int JackBackend::process(jack_nframes_t frames, void* self) {
  int cancel_state = 0;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state);
  auto& backend = *static_cast<JackBackend*>(self);
  auto* left = static_cast<float*>(jack_port_get_buffer(backend.left_, frames));
  auto* right = static_cast<float*>(jack_port_get_buffer(backend.right_, frames));
  backend.processor_.process(frames, left, right);
  pthread_setcancelstate(cancel_state, nullptr);
  return 0;
}

// Every process call takes the block it is given, so a new size needs nothing but noting.
int JackBackend::buffer_size_changed(jack_nframes_t frames, void* self) {
  static_cast<JackBackend*>(self)->block_frames_.store(frames);
  return 0;
}

void JackBackend::server_shut_down(void* self) { static_cast<JackBackend*>(self)->lost_.store(true); }

}  // namespace framework
