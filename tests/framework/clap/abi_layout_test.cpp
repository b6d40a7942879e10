// The record layouts of the public CLAP ABI, as a host compiled against it lays them out.
#include <cstddef>

#include "framework/clap/abi/audio_ports.h"
#include "framework/clap/abi/entry.h"
#include "framework/clap/abi/events.h"
#include "framework/clap/abi/factory.h"
#include "framework/clap/abi/note_ports.h"
#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"

namespace framework::clap {

// These checks run at compile time, so a wrong layout stops the build. The sizes assume 8-byte
// pointers: the entry is a 12-byte version, 4 bytes of padding and three pointers, which makes 40.
static_assert(sizeof(clap_version) == 12);
static_assert(sizeof(clap_plugin_entry) == 40);
static_assert(sizeof(clap_plugin_descriptor) == 88 && offsetof(clap_plugin_descriptor, features) == 80);
static_assert(sizeof(clap_host) == 88 && offsetof(clap_host, get_extension) == 56);
static_assert(sizeof(clap_plugin) == 96 && offsetof(clap_plugin, process) == 72);
static_assert(sizeof(clap_plugin_factory) == 24);
static_assert(sizeof(clap_event_header) == 16 && offsetof(clap_event_header, type) == 10);
// The key ends at 26, and the double after it is aligned up to 32.
static_assert(sizeof(clap_event_note) == 40 && offsetof(clap_event_note, key) == 24 &&
              offsetof(clap_event_note, velocity) == 32);
// Three data bytes from 18 end at 21; the 4-byte alignment of the header rounds the size up to 24.
static_assert(sizeof(clap_event_midi) == 24 && offsetof(clap_event_midi, data) == 18);
static_assert(sizeof(clap_event_param_value) == 56 && offsetof(clap_event_param_value, value) == 48);
static_assert(sizeof(clap_event_transport) == 104 && offsetof(clap_event_transport, tempo) == 40 &&
              offsetof(clap_event_transport, tsig_denom) == 102);
static_assert(sizeof(clap_audio_buffer) == 32 && offsetof(clap_audio_buffer, constant_mask) == 24);
static_assert(sizeof(clap_process) == 64 && offsetof(clap_process, in_events) == 48);
static_assert(sizeof(clap_audio_port_info) == 288 && offsetof(clap_audio_port_info, port_type) == 272);
static_assert(sizeof(clap_note_port_info) == 268 && offsetof(clap_note_port_info, name) == 12);
// Two 4-byte fields, a pointer and texts of 256 and 1024 bytes put min_value at 1296; three
// doubles follow, up to 1320.
static_assert(sizeof(clap_param_info) == 1320 && offsetof(clap_param_info, min_value) == 1296);

}  // namespace framework::clap
