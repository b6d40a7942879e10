/*
 * Fills in the toolkit's window settings with fonts and text defaults; fields not set here keep
 * their initial values.
 */
#include "src/editor/editor_settings.h"

#include "toolkit/text/embedded_fonts.h"

namespace vornikel {

toolkit::EditorWindowSettings editor_settings() {
  toolkit::EditorWindowSettings settings;
  settings.fonts = toolkit::embedded_fonts();
  settings.default_font = {"Geist", toolkit::FontWeight::Normal};
  settings.default_text_size = 16.0f;
  return settings;
}

}  // namespace vornikel
