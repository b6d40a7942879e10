#pragma once
#include <memory>
#include <string>

namespace framework {

// A shared library opened at run time, so that the plug-in itself names no X library in its
// dynamic section and still loads in a host without X. Closed when destroyed.
class SharedObject {
 public:
  // Null with `reason` set ("<soname> cannot be loaded: ...") when the library is missing.
  static std::unique_ptr<SharedObject> open(const char* soname, std::string& reason);
  ~SharedObject();
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;

  // Sets `target` to the function `symbol`; false, with `missing` set to it, when absent.
  template <class Function>
  bool resolve(const char* symbol, Function& target, std::string& missing) const {
    void* address = find(symbol);
    if (address == nullptr) {
      missing = symbol;
      return false;
    }
    target = reinterpret_cast<Function>(address);
    return true;
  }

 private:
  explicit SharedObject(void* handle) : handle_(handle) {}
  void* find(const char* symbol) const;

  void* handle_;
};

// Loads `Library`, whose functions all come from the one shared object `soname`: opens it into the
// library's `object_` and has its `resolve_functions(missing)` set every function from there. Null
// with `reason` set when the object is missing ("<soname> cannot be loaded: ...") or lacks a
// function ("<soname> lacks <symbol>"). A library befriends this and keeps its constructor private.
template <class Library>
std::unique_ptr<Library> load_library(const char* soname, std::string& reason) {
  std::unique_ptr<Library> library(new Library);
  library->object_ = SharedObject::open(soname, reason);
  if (!library->object_) return nullptr;
  std::string missing;
  if (!library->resolve_functions(missing)) {
    reason = std::string(soname) + " lacks " + missing;
    return nullptr;
  }
  return library;
}

}  // namespace framework
