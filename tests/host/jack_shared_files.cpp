#include "tests/host/jack_shared_files.h"

#include <sys/sem.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {
namespace {

constexpr char kRegistry[] = "/dev/shm/jack-shm-registry";

std::string metadata_folder() { return "/dev/shm/jack_db-" + std::to_string(::getuid()); }

// The System V semaphore of a fixed key that JACK takes while a server makes or joins its registry
// and while a client joins it. Not held when there is none (no server ran since the machine
// started) or it is not free within seconds.
class JackRegistryLock {
 public:
  JackRegistryLock() : id_(::semget(kKey, 0, 0)) {
    sembuf take{0, -1, SEM_UNDO};
    timespec limit{5, 0};
    held_ = id_ >= 0 && ::semtimedop(id_, &take, 1, &limit) == 0;
  }
  ~JackRegistryLock() {
    sembuf give{0, 1, SEM_UNDO};
    if (held_) ::semop(id_, &give, 1);
  }
  JackRegistryLock(const JackRegistryLock&) = delete;
  JackRegistryLock& operator=(const JackRegistryLock&) = delete;

  bool held() const { return held_; }

 private:
  static constexpr key_t kKey = 0x282929;
  int id_;
  bool held_ = false;
};

// True when a line of /proc/<pid>/maps maps the file `path` or one beneath it.
bool maps_file(const std::string& line, const std::string& path) {
  const size_t start = line.find('/');
  if (start == std::string::npos) return false;
  const std::string_view file = std::string_view(line).substr(start);
  return file == path || (file.starts_with(path) && file[path.size()] == '/');
}

// True when a process maps the file `path` or one beneath it, or a JACK server runs: another user's
// process may keep its maps from us, not its name.
bool in_use(const std::string& path) {
  std::error_code error;
  for (const std::filesystem::directory_entry& process : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string name;
    std::getline(std::ifstream(process.path() / "comm"), name);
    if (name == "jackd" || name == "jackdbus") return true;
    std::ifstream maps(process.path() / "maps");
    for (std::string line; std::getline(maps, line);) {
      if (maps_file(line, path)) return true;
    }
  }
  return false;
}

}  // namespace

JackSharedFiles::JackSharedFiles()
    : registry_was_there_(std::filesystem::exists(kRegistry)),
      metadata_was_there_(std::filesystem::exists(metadata_folder())) {}

JackSharedFiles::~JackSharedFiles() {
  const JackRegistryLock lock;
  std::error_code error;
  if (!registry_was_there_ && lock.held() && !in_use(kRegistry)) std::filesystem::remove(kRegistry, error);
  if (!metadata_was_there_ && !in_use(metadata_folder())) std::filesystem::remove_all(metadata_folder(), error);
}

}  // namespace test_support
