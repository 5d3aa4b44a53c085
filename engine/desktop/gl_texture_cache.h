// Textures on the GPU. A texture is uploaded from its CPU pixels the first time it is drawn
// and again whenever its version moves on; render targets get storage without pixels.
// Textures nobody holds any more are freed by collect().
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace kv {

class Log;

// A square single-channel coverage texture (the glyph and outline atlases): storage made
// the first time and whenever the size changes, else the pixels replaced.
void uploadCoverage(GLuint& texture, int& uploadedSize, int size, const uint8_t* pixels);

class GlTextureCache {
 public:
  explicit GlTextureCache(Log& log) : log_(log) {}
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for a texture, uploading first if needed; 0 for none or a broken one.
  GLuint get(const TexturePtr& texture);
  // A texture a camera draws into: storage of its size, its CPU pixels left alone.
  GLuint getTarget(const TexturePtr& texture);
  // A 1x1 white texture, for materials and images without one.
  GLuint white();
  void collect();

 private:
  struct Slot {
    GLuint id = 0;
    int width = 0, height = 0;
    const Texture* texture = nullptr;
    std::weak_ptr<Texture> owner;
    uint32_t version = 0;
    bool broken = false;
  };
  Slot* slotFor(const TexturePtr& texture);
  bool upload(Slot& slot, const Texture& texture, bool storageOnly);
  void release(Slot& slot);

  Log& log_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  GLuint white_ = 0;
  float maxAnisotropy_ = -1;            // < 0: not asked yet
  std::vector<uint8_t> mipScratch_[2];  // the level being made and the one above it
};

}  // namespace kv
