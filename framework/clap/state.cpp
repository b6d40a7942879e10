/*
 * Saves and restores an instance's parameters through a stream the host lends for one call. Each
 * callback has wrapper_for find the instance and refuse unusable calls, then wraps the host's C
 * stream in an adapter and hands it to the framework's stream functions together with the
 * parameters.
 */
#include "framework/clap/state.h"

#include <cassert>
#include <exception>

#include "framework/clap/plugin_wrapper.h"
#include "framework/logging/logger.h"
#include "framework/state/state_stream.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

// Keeps a reference, not a copy, because the host's function expects the address of its own
// stream. The adapter lives on the stack of one state_save call and must not outlast it.
class HostStreamWriter final : public StateWriter {
 public:
  explicit HostStreamWriter(const clap_ostream& stream) : stream_(stream) {}
  int64_t write(const uint8_t* data, uint64_t size) override { return stream_.write(&stream_, data, size); }

 private:
  const clap_ostream& stream_;
};

class HostStreamReader final : public StateReader {
 public:
  explicit HostStreamReader(const clap_istream& stream) : stream_(stream) {}
  // The host's result goes back unchanged, so a short read or an error is left for the caller to
  // handle.
  int64_t read(uint8_t* data, uint64_t size) override { return stream_.read(&stream_, data, size); }

 private:
  const clap_istream& stream_;
};

// The instance for a state call, or null (logged) before init or without a usable stream.
PluginWrapper* wrapper_for(const clap_plugin* plugin, const char* call, bool has_stream) {
  PluginWrapper* wrapper = PluginWrapper::from(plugin, call);
  if (wrapper == nullptr) return nullptr;
  assert(wrapper->threads().is_main_thread());
  // Both callbacks dereference parameters() without another test, so a null must end here.
  if (wrapper->parameters() == nullptr) {
    log::writef(log::Level::Warn, kTarget, "%s: not initialised", call);
    return nullptr;
  }
  if (!has_stream) {
    log::writef(log::Level::Warn, kTarget, "%s: null stream", call);
    return nullptr;
  }
  return wrapper;
}

bool state_save(const clap_plugin* plugin, const clap_ostream* stream) noexcept {
  // The test is made here because the two stream types differ; wrapper_for needs only the answer.
  PluginWrapper* wrapper = wrapper_for(plugin, "state.save", stream != nullptr && stream->write != nullptr);
  if (wrapper == nullptr) return false;
  // The callback is noexcept: an exception that got out would end the host's process.
  try {
    HostStreamWriter writer(*stream);
    return save_state_to_stream(*wrapper->parameters(), wrapper->descriptor().version, writer);
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "state.save failed: %s", e.what());
    return false;
  }
}

bool state_load(const clap_plugin* plugin, const clap_istream* stream) noexcept {
  PluginWrapper* wrapper = wrapper_for(plugin, "state.load", stream != nullptr && stream->read != nullptr);
  if (wrapper == nullptr) return false;
  try {
    HostStreamReader reader(*stream);
    // A failed load returns before the rescan request.
    if (!load_state_from_stream(*wrapper->parameters(), reader)) return false;
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "state.load failed: %s", e.what());
    return false;
  }
  wrapper->ask_host_to_rescan_values();
  return true;
}

}  // namespace

const clap_plugin_state kState{.save = state_save, .load = state_load};

}  // namespace framework::clap
