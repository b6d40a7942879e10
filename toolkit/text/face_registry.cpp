#include "toolkit/text/face_registry.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstdlib>

#include "toolkit/text/embedded_fonts.h"

namespace toolkit {
namespace {

// FreeType's allocator for our libraries. It lives for the process, because a library is released
// by whichever holder lets go last, which may be a cairo cache after the registry is gone.
void* allocate(FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); }
void release(FT_Memory, void* block) { std::free(block); }
void* reallocate(FT_Memory, long, long new_size, void* block) {
  return std::realloc(block, static_cast<std::size_t>(new_size));
}
FT_MemoryRec_ heap_memory{nullptr, allocate, release, reallocate};

}  // namespace

FaceRegistry::FaceRegistry(const EditorWindowSettings& settings) : default_font_(settings.default_font) {
  // A reference-counted library: cairo may release its faces after this registry is gone.
  FT_New_Library(&heap_memory, &library_);
  FT_Add_Default_Modules(library_);
  for (const FontSource& source : settings.fonts) {
    std::string error;
    auto face = FontFace::load(library_, source.bytes, error);
    if (face) {
      entries_.push_back({Font{source.family, source.weight}, std::move(face)});
    } else {
      errors_.push_back("font \"" + source.family + "\" not registered: " + error);
    }
  }
  std::string error;
  fallback_ = FontFace::load(library_, fallback_font_bytes(), error);
}

FaceRegistry::~FaceRegistry() {
  entries_.clear();
  fallback_.reset();
  FT_Done_Library(library_);
}

const FontFace* FaceRegistry::find(const Font& font) const {
  for (const Entry& entry : entries_) {
    if (entry.font == font) return entry.face.get();
  }
  return nullptr;
}

const FontFace& FaceRegistry::resolve(const Font& font) const {
  if (const FontFace* face = find(font)) return *face;
  if (const FontFace* face = find(default_font_)) return *face;
  return *fallback_;
}

}  // namespace toolkit
