/*
 * Loads libxcb with dlopen and fills the function pointers of XcbLibrary, so callers use its
 * members like the library's own functions. load returns an object only when every listed symbol
 * was found. The pointers lead into the loaded library and must not be called after the object is
 * destroyed.
 */
#include "framework/clipboard/xcb_library.h"

#include <dlfcn.h>

namespace framework {
namespace {

// Function is deduced from the member, whose type comes from the xcb header, so the cast needs no
// signature written out here.
template <class Function>
bool resolve(void* handle, const char* symbol, Function& target, std::string& missing) {
  void* address = dlsym(handle, symbol);
  if (address == nullptr) {
    missing = symbol;
    return false;
  }
  target = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace

std::unique_ptr<XcbLibrary> XcbLibrary::load(std::string& reason, const char* soname) {
  std::unique_ptr<XcbLibrary> library(new XcbLibrary);
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps the
  // library's symbols from resolving references in libraries loaded afterwards.
  library->handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library->handle_ == nullptr) {
    const char* detail = dlerror();
    reason = std::string(soname) + " cannot be loaded: " + (detail != nullptr ? detail : "unknown error");
    return nullptr;
  }
  std::string missing;
// The member name doubles as the symbol name: connect looks up "xcb_connect" and stores it in
// library->connect. A new function needs a member named this way and a line in the chain, which
// stops at the first failure, so missing holds that one symbol.
#define VORNIKEL_RESOLVE(name) resolve(library->handle_, "xcb_" #name, library->name, missing)
  const bool complete = VORNIKEL_RESOLVE(connect) &&
                        VORNIKEL_RESOLVE(disconnect) &&
                        VORNIKEL_RESOLVE(connection_has_error) &&
                        VORNIKEL_RESOLVE(get_file_descriptor) &&
                        VORNIKEL_RESOLVE(flush) &&
                        VORNIKEL_RESOLVE(generate_id) &&
                        VORNIKEL_RESOLVE(get_setup) &&
                        VORNIKEL_RESOLVE(setup_roots_iterator) &&
                        VORNIKEL_RESOLVE(screen_next) &&
                        VORNIKEL_RESOLVE(poll_for_event) &&
                        VORNIKEL_RESOLVE(wait_for_event) &&
                        VORNIKEL_RESOLVE(create_window) &&
                        VORNIKEL_RESOLVE(change_window_attributes) &&
                        VORNIKEL_RESOLVE(intern_atom) &&
                        VORNIKEL_RESOLVE(intern_atom_reply) &&
                        VORNIKEL_RESOLVE(change_property) &&
                        VORNIKEL_RESOLVE(delete_property) &&
                        VORNIKEL_RESOLVE(get_property) &&
                        VORNIKEL_RESOLVE(get_property_reply) &&
                        VORNIKEL_RESOLVE(get_property_value) &&
                        VORNIKEL_RESOLVE(get_property_value_length) &&
                        VORNIKEL_RESOLVE(set_selection_owner) &&
                        VORNIKEL_RESOLVE(get_selection_owner) &&
                        VORNIKEL_RESOLVE(get_selection_owner_reply) &&
                        VORNIKEL_RESOLVE(convert_selection) &&
                        VORNIKEL_RESOLVE(send_event);
#undef VORNIKEL_RESOLVE
  if (!complete) {
    reason = std::string(soname) + " lacks " + missing;
    // Dropping library here runs its destructor, which closes the handle.
    return nullptr;
  }
  return library;
}

XcbLibrary::~XcbLibrary() {
  // The handle is null when dlopen failed in load.
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace framework
