/*
 * Checks how a list of arguments becomes standalone options. Each test walks a table through
 * parse_standalone_options: accepted lists are compared field by field, while refused ones must
 * give no options and an exact error text.
 */
#include "framework/standalone/standalone_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

TEST(StandaloneOptions, TheBackendAndTheWavFileFromTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    bool dummy;
    std::string wav;
    bool help;
  };
  // A file name given with --wav switches dummy on as well, so "--wav out.wav" alone must already
  // give dummy true.
  const Case cases[] = {
      {{}, false, "", false},
      {{"--dummy"}, true, "", false},
      {{"--wav", "out.wav"}, true, "out.wav", false},
      {{"--dummy", "--wav", "a.wav"}, true, "a.wav", false},
      {{"--help"}, false, "", true},
      {{"-h"}, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    std::string error;
    const std::optional<StandaloneOptions> options = parse_standalone_options(c.arguments, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dummy, c.dummy);
    EXPECT_EQ(options->wav_path, c.wav);
    EXPECT_EQ(options->help, c.help);
  }
}

TEST(StandaloneOptions, UnknownOptionsAndAWavWithoutItsFileAreRefused) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // An empty file name counts as a missing one and gets the same text, and a bare word such as
  // extra is refused like an unknown option.
  const Case cases[] = {
      {{"--wav"}, "--wav needs a file name"},
      {{"--wav", ""}, "--wav needs a file name"},
      {{"--jack"}, "unknown option: --jack"},
      {{"--dummy", "extra"}, "unknown option: extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    std::string error;
    EXPECT_FALSE(parse_standalone_options(c.arguments, error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace framework
