#pragma once
#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/standalone/audio_backend.h"
#include "framework/standalone/standalone_processor.h"

namespace framework {

// A JACK client with two output ports. It joins a running server (the one JACK_DEFAULT_SERVER
// names, else the default) and never starts one; the plug-in runs at the server's rate, in the
// blocks the server asks for, whatever their size. When the server shuts down the backend counts
// as lost, and stop closes its client without waiting more than a second for the close.
class JackBackend final : public AudioBackend {
 public:
  // Null, with `error` set, when no server runs or the client cannot register its ports; libjack's
  // messages of a search that finds no server are dropped (jack_messages). `processor` outlives the
  // backend.
  static std::unique_ptr<JackBackend> connect(const std::string& client_name, StandaloneProcessor& processor,
                                              std::string& error);
  ~JackBackend() override;
  JackBackend(const JackBackend&) = delete;
  JackBackend& operator=(const JackBackend&) = delete;

  float sample_rate() const override { return sample_rate_; }
  bool start(std::string& error) override;
  void stop() override;
  bool lost() const override { return lost_.load(); }
  std::string description() const override;

 private:
  JackBackend(jack_client_t* client, StandaloneProcessor& processor);
  bool register_ports(std::string& error);

  // The server's threads.
  static int process(jack_nframes_t frames, void* self);
  static int buffer_size_changed(jack_nframes_t frames, void* self);
  static void server_shut_down(void* self);
  static void close_lost_client(jack_client_t* client);

  jack_client_t* client_;  // null once closed
  StandaloneProcessor& processor_;
  jack_port_t* left_ = nullptr;
  jack_port_t* right_ = nullptr;
  float sample_rate_ = 0.0f;
  std::atomic<uint32_t> block_frames_{0};
  std::atomic<bool> lost_{false};
  bool active_ = false;
};

}  // namespace framework
