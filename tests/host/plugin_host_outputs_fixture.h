#pragma once
// The outputs tests' folder and what they look at in it: render runs of a short script into paths
// there, and what each name in the folder is and holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/plugin_host_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_file.h"

namespace plugin_host::testing {

inline constexpr const char* kOutputFrames = "4800";

inline std::string bytes_of(const std::filesystem::path& path) {
  const std::vector<char> bytes = test_support::file_bytes(path);
  return {bytes.begin(), bytes.end()};
}

// What a folder holds: each name with its kind and what of it a run must keep (a regular file's
// mode, links and bytes, a link's target, a device's number).
inline std::map<std::string, std::string> contents_of(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    struct stat seen {};
    ::lstat(entry.path().c_str(), &seen);
    std::ostringstream what;
    if (S_ISLNK(seen.st_mode)) {
      what << "link to " << std::filesystem::read_symlink(entry.path()).string();
    } else if (S_ISREG(seen.st_mode)) {
      const std::string bytes = bytes_of(entry.path());
      what << "file of mode " << std::oct << (seen.st_mode & 07777) << std::dec << ", " << seen.st_nlink
           << " link(s), " << bytes.size() << " bytes hashed " << std::hash<std::string>{}(bytes);
    } else if (S_ISCHR(seen.st_mode)) {
      what << "character device " << major(seen.st_rdev) << ":" << minor(seen.st_rdev);
    } else if (S_ISFIFO(seen.st_mode)) {
      what << "FIFO";
    } else {
      what << "other, mode " << std::oct << seen.st_mode;
    }
    contents[entry.path().filename().string()] = what.str();
  }
  return contents;
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << bytes;
  ::chmod(path.c_str(), mode);
}

class PluginHostOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_);
    std::ofstream(script_) << "0 on 69 0.8\n2000 off 69\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The script rendered into `out`, with `extra` options after the rest.
  DirectRun render(const std::string& out, const std::vector<std::string>& extra = {},
                   const ChildLimits& limits = {}) const {
    std::vector<std::string> arguments{
        "render", VORNIKEL_CLAP_FILE, "--script", script_.string(), "--frames", kOutputFrames, "--out", out};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run_host_directly(arguments, limits);
  }

  // The bytes the render writes into a new regular file, rendered outside the folder.
  std::string fresh_render() const {
    const std::filesystem::path reference = test_support::temp_file("vornikel-outputs-reference.wav");
    const DirectRun run = render(reference.string());
    EXPECT_EQ(run.status, 0) << run.standard_error;
    std::string bytes = bytes_of(reference);
    std::filesystem::remove(reference);
    EXPECT_GT(bytes.size(), 58u);
    return bytes;
  }

  // The state the render saves, saved outside the folder.
  std::string fresh_state() const {
    const std::string wav = test_support::temp_file("vornikel-outputs-reference.wav");
    const std::string reference = test_support::temp_file("vornikel-outputs-reference.state");
    const DirectRun run = render(wav, {"--save-state", reference});
    EXPECT_EQ(run.status, 0) << run.standard_error;
    std::string bytes = bytes_of(reference);
    std::filesystem::remove(wav);
    std::filesystem::remove(reference);
    EXPECT_FALSE(bytes.empty());
    return bytes;
  }

  std::filesystem::path folder_ = test_support::temp_file("vornikel-outputs");
  std::filesystem::path script_ = folder_ / "a4.txt";
};

}  // namespace plugin_host::testing
