// libFuzzer target for the gallery picture path: any bytes at all go through the checks
// and, when they pass, SDL2_image's decoding, the fit to a maximum size and the mipmaps,
// as a picked or restored photo does. A crash, a leak, undefined behaviour or an
// allocation past libFuzzer's limit is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/desktop/sdl_image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  kv::inspectPicture(std::span<const uint8_t>(data, size), &why);
  kv::TexturePtr t = kv::SdlImageLoader::decode(std::span<const uint8_t>(data, size), "fuzz",
                                                {.maxSize = 256, .mipmaps = true}, &why);
  if (t && (t->width > 256 || t->height > 256 ||
            t->pixels.size() != size_t(t->width) * size_t(t->height) * 4))
    __builtin_trap();  // a picture that does not fit what was asked
  return 0;
}
