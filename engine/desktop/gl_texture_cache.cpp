// Uploading RGBA8 textures with their filtering, wrapping and mipmaps (made on the CPU).
#include "engine/desktop/gl_texture_cache.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mip_chain.h"

namespace kv {

void uploadCoverage(GLuint& texture, int& uploadedSize, int size, const uint8_t* pixels) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (size != uploadedSize) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RED, GL_UNSIGNED_BYTE, pixels);
  }
  uploadedSize = size;
}

GlTextureCache::~GlTextureCache() {
  for (Slot& s : slots_) release(s);
  if (white_) glDeleteTextures(1, &white_);
}

void GlTextureCache::release(Slot& slot) {
  if (slot.id) glDeleteTextures(1, &slot.id);
  slot = Slot{};
}

GLuint GlTextureCache::white() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

GlTextureCache::Slot* GlTextureCache::slotFor(const TexturePtr& texture) {
  uint32_t id = texture->backendId;
  if (id > 0 && id <= slots_.size() && slots_[id - 1].texture == texture.get() &&
      !slots_[id - 1].owner.expired())
    return &slots_[id - 1];
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    id = static_cast<uint32_t>(slots_.size());
  }
  Slot* slot = &slots_[id - 1];
  slot->texture = texture.get();
  slot->owner = texture;
  slot->version = texture->version - 1;  // forces an upload
  texture->backendId = id;
  return slot;
}

GLuint GlTextureCache::get(const TexturePtr& texture) {
  if (!texture) return 0;
  Slot* slot = slotFor(texture);
  if (slot->version != texture->version) {
    slot->version = texture->version;
    slot->broken = !upload(*slot, *texture, false);
    texture->backendVersion = texture->version;
  }
  return slot->broken ? 0 : slot->id;
}

GLuint GlTextureCache::getTarget(const TexturePtr& texture) {
  if (!texture) return 0;
  Slot* slot = slotFor(texture);
  if (slot->version != texture->version || slot->width != texture->width ||
      slot->height != texture->height) {
    slot->version = texture->version;
    slot->broken = !upload(*slot, *texture, true);
    texture->backendVersion = texture->version;
  }
  return slot->broken ? 0 : slot->id;
}

void GlTextureCache::collect() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.texture && s.owner.expired()) {
      release(s);
      free_.push_back(static_cast<uint32_t>(i + 1));
    }
  }
}

bool GlTextureCache::upload(Slot& slot, const Texture& texture, bool storageOnly) {
  const int w = texture.width, h = texture.height;
  if (w <= 0 || h <= 0) {
    if (storageOnly)
      log_.warn("renderer: texture \"" + texture.name +
                "\" has no size; a camera cannot draw into it");
    return false;
  }
  const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  const bool havePixels = !storageOnly && texture.pixels.size() == expected;
  if (!storageOnly && !texture.pixels.empty() && !havePixels) {
    // Half a picture would show garbage: the surface is drawn in its plain colour instead.
    log_.warn("renderer: texture \"" + texture.name + "\" holds " +
              std::to_string(texture.pixels.size()) + " bytes for " + std::to_string(w) + "x" +
              std::to_string(h) + " pixels; surfaces are drawn without it");
    return false;
  }
  if (!slot.id) glGenTextures(1, &slot.id);
  glBindTexture(GL_TEXTURE_2D, slot.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored bottom to top, which is how GL counts them too.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               havePixels ? texture.pixels.data() : nullptr);
  const bool mips = texture.mipmaps && havePixels;
  int levels = 1;
  if (mips && texture.levelsVersion == texture.version && !texture.levels.empty()) {
    // Made ahead with the pixels (an icon painted on a helper thread).
    for (int lw = nextMipSize(w), lh = nextMipSize(h);
         levels <= static_cast<int>(texture.levels.size());
         lw = nextMipSize(lw), lh = nextMipSize(lh), ++levels)
      glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture.levels[static_cast<size_t>(levels - 1)].data());
  } else if (mips) {
    // Each level from the one above, the two scratch buffers taking turns.
    const uint8_t* above = texture.pixels.data();
    for (int lw = w, lh = h; lw > 1 || lh > 1; ++levels) {
      std::vector<uint8_t>& level = levels % 2 ? mipScratch_[0] : mipScratch_[1];
      halveRgba(above, lw, lh, level);
      lw = nextMipSize(lw), lh = nextMipSize(lh);
      glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.data());
      above = level.data();
    }
  }
  // Levels left from an earlier, larger upload must not count.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  GLint minFilter = texture.linearFilter ? (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                                         : (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  texture.linearFilter ? GL_LINEAR : GL_NEAREST);
  GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (maxAnisotropy_ < 0) {
    maxAnisotropy_ = 0;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
  }
  // Wood grain and floor tiles seen at a slant stay sharp. Only textures that tile get it:
  // they are the ones spread over surfaces seen edge-on, while icons and sprites face the
  // viewer, gain nothing from it and cost a software rasteriser several taps a pixel.
  if (maxAnisotropy_ > 1)
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    mips && texture.repeat ? std::min(8.f, maxAnisotropy_) : 1.f);
  slot.width = w;
  slot.height = h;
  return true;
}

}  // namespace kv
