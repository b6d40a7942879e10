#pragma once
// A test fixture that loads the built VST3 bundle as a host does, for tests that look at it from outside.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "framework/vst3/text.h"
#include "tools/plugin-host/vst3/instance.h"
#include "tools/plugin-host/vst3/module.h"

namespace plugin_host {

inline constexpr char kClassId[] = "quistrane_vornik";  // 16 bytes, the terminator is not part of it

inline std::string utf8(const char16_t* text, size_t capacity) { return framework::vst3::utf8_text(text, capacity); }

class Vst3BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    module_ = Vst3Module::load(VORNIKEL_VST3_BUNDLE, error);
    ASSERT_NE(module_, nullptr) << error;
  }
  std::unique_ptr<Vst3Instance> create_instance() {
    std::string error;
    auto instance = Vst3Instance::create(*module_, kClassId, error);
    EXPECT_NE(instance, nullptr) << error;
    return instance;
  }
  std::unique_ptr<Vst3Module> module_;
};

}  // namespace plugin_host
