// kovaluna-paint-icons: paints the desktop icon of the game at the sizes the package
// installs, with the game's own art code, as PNG files named <size>.png in a folder.
// Run by the build (the package carries what the code draws, never a copied picture).
//   kovaluna-paint-icons OUTPUT_DIR 64 128 256
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "art/icons.h"
#include "engine/render/texture.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  for (int i = 2; i < argc; ++i) {
    std::string_view arg = argv[i];
    int size = 0;
    auto [p, e] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (e != std::errc{} || p != arg.data() + arg.size() || size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: a size is a whole number of pixels from 16 to 1024, not \"%s\"\n",
                   argv[0], argv[i]);
      return 2;
    }
    // Rows bottom to top, as both the texture and the PNG writer take them.
    const kv::TexturePtr icon = kv::art::appIcon(size).toTexture("kovaluna", false);
    const std::filesystem::path file = out / (std::to_string(size) + ".png");
    std::string why;
    if (!kv::writePng(file, size, size, icon->pixels, &why)) {
      std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], file.c_str(), why.c_str());
      return 1;
    }
  }
  return 0;
}
