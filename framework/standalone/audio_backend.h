#pragma once
#include <string>

namespace framework {

// Where the standalone host's sound goes: a backend calls the processor from its own audio
// thread between start and stop. Main thread, but the audio thread's own calls.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // The rate the plug-in is to be activated at, known before start.
  virtual float sample_rate() const = 0;
  // Begins the calls; false, with `error` set, when they cannot begin.
  virtual bool start(std::string& error) = 0;
  // Ends the calls: once it returns, process is called no more. Safe to repeat.
  virtual void stop() = 0;
  // True once the backend stopped on its own (a JACK server that shut down).
  virtual bool lost() const { return false; }
  // For the user: which backend at which rate.
  virtual std::string description() const = 0;
};

}  // namespace framework
