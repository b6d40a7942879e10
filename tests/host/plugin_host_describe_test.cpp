// The listing's texts for a plug-in's identity and ports.
#include <gtest/gtest.h>

#include <string>

#include "tools/plugin-host/describe.h"

namespace plugin_host {
namespace {

// A port's channels are counted in words that agree with the count.
TEST(PluginHostDescribe, APortsChannelCountTakesItsNounInTheSingularForOne) {
  PluginInfo info;
  info.audio_outputs = {{"Mono", 1, true}, {"Stereo", 2, false}};
  const std::string listing = describe(info);
  const std::string ports = "audio outputs: 2\n  \"Mono\", 1 channel, main\n  \"Stereo\", 2 channels\n";
  EXPECT_NE(listing.find(ports), std::string::npos) << listing;
}

}  // namespace
}  // namespace plugin_host
