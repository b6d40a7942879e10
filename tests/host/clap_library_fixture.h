#pragma once
// A test suite that loads the built .clap once, before its first test, and unloads it after its last,
// as a host keeps a plug-in library open across its instances.
#include <gtest/gtest.h>

#include <string>

#include "tools/plugin-host/clap/library.h"

namespace plugin_host {

inline constexpr char kPluginId[] = "com.quistrane.vornikel";

class ClapLibrarySuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    library_ = ClapLibrary::open(VORNIKEL_CLAP_FILE, error).release();
    ASSERT_NE(library_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }

  static inline ClapLibrary* library_ = nullptr;
};

}  // namespace plugin_host
