// editor-snapshots: writes every review image as PNG, once per scale.
//   editor-snapshots <output directory> [scale ...]      (scales default to 1 and 1.75)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/text/embedded_fonts.h"
#include "tools/editor-snapshots/snapshot.h"

namespace {

// Gathers the snapshots of all the galleries into one list, paints each at every requested scale
// and writes the results as PNG files. The arguments are checked before anything is created, so a
// bad scale leaves no output behind. A failed write is reported and counted while the remaining
// images are still made. The exit code is 2 for bad arguments, 1 for a directory or write failure
// and 0 otherwise. A file's name comes only from the snapshot's name and the scale, so two
// snapshots with one name would share a file.
std::string file_name(const std::string& name, float scale) {
  if (scale == 1.0f) return name + ".png";
  char suffix[32];
  // %g drops trailing zeros: 1.75 gives "@1.75x.png" and 2 gives "@2x.png".
  std::snprintf(suffix, sizeof suffix, "@%gx.png", double(scale));
  return name + suffix;
}

bool parse_scale(const char* text, float& scale) {
  char* end = nullptr;
  scale = std::strtof(text, &end);
  // The whole text must be a number, so "" and "2x" are refused. Zero is refused and 8 accepted;
  // NaN and infinity fail the comparisons.
  return end != text && *end == '\0' && scale > 0.0f && scale <= 8.0f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor-snapshots <output directory> [scale ...]\n");
    return 2;
  }
  std::vector<float> scales;
  for (int i = 2; i < argc; ++i) {
    float scale = 0.0f;
    if (!parse_scale(argv[i], scale)) {
      std::fprintf(stderr, "editor-snapshots: \"%s\" is not a scale between 0 and 8\n", argv[i]);
      return 2;
    }
    scales.push_back(scale);
  }
  if (scales.empty()) scales = {1.0f, 1.75f};

  const std::filesystem::path directory = argv[1];
  std::error_code error;
  // With an error_code the call reports failure without throwing, and a directory that already
  // exists is no error.
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::fprintf(stderr, "editor-snapshots: cannot create %s: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  const toolkit::TextEngine text({toolkit::embedded_fonts(), toolkit::Font{"Geist", toolkit::FontWeight::Normal}, 16.0f});
  toolkit::CanvasCaches caches;
  int failures = 0;
  std::vector<snapshots::Snapshot> all = snapshots::canvas_snapshots();
  // The elements are moved out of a temporary vector that the loop keeps alive until it ends.
  for (snapshots::Snapshot& snapshot : snapshots::theme_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::controls_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::builtin_widget_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::keyboard_strip_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::display_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::handle_display_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::tap_tail_pad_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::effect_panel_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::editor_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::organ_page_snapshots()) all.push_back(std::move(snapshot));
  for (snapshots::Snapshot& snapshot : snapshots::fx_page_snapshots()) all.push_back(std::move(snapshot));
  for (const snapshots::Snapshot& snapshot : all) {
    for (float scale : scales) {
      // Each scale gets a new image and runs the draw function again, so a draw function must be
      // able to run repeatedly with the same result.
      toolkit::OffscreenImage image(snapshot.size, scale, snapshot.background);
      image.paint(text, caches, snapshot.draw);
      const std::string path = (directory / file_name(snapshot.name, scale)).string();
      const std::string problem = image.write_png(path);
      // An empty string means that the file was written; otherwise the string holds the message to
      // print.
      if (problem.empty()) {
        std::printf("%s\n", path.c_str());
      } else {
        std::fprintf(stderr, "editor-snapshots: %s\n", problem.c_str());
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
