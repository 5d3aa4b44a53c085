// Every item icon drawn by the renderer from its model (or painted): none is empty, none
// is one flat colour, each keeps a clear ground around the item. With KOVALUNA_PREVIEW_DIR
// set, the icons are also written there as PNG files to look at.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "art/art.h"
#include "game/altar/catalogue.h"
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using ItemIconRender = RenderTest;

// Icons side by side on a dark ground, eight to a row, for looking at a family at once.
class Sheet {
 public:
  void add(const Texture& t) { icons_.push_back(&t); }
  void write(const fs::path& file) const {
    if (icons_.empty()) return;
    const int cell = icons_[0]->width, cols = 8;
    const int rows = static_cast<int>((icons_.size() + cols - 1) / cols);
    const int w = cols * cell, h = rows * cell;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4)
      px[i] = 46, px[i + 1] = 36, px[i + 2] = 40, px[i + 3] = 255;
    for (size_t k = 0; k < icons_.size(); ++k) {
      const Texture& t = *icons_[k];
      const int ox = static_cast<int>(k % cols) * cell,
                oy = (rows - 1 - static_cast<int>(k / cols)) * cell;
      for (int y = 0; y < std::min(cell, t.height); ++y)
        for (int x = 0; x < std::min(cell, t.width); ++x) {
          const uint8_t* s = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
          uint8_t* d = &px[(static_cast<size_t>(oy + y) * w + ox + x) * 4];
          const float a = s[3] / 255.f;
          for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(s[c] * a + d[c] * (1 - a));
        }
    }
    writePng(file, w, h, px);
  }

 private:
  std::vector<const Texture*> icons_;
};

TEST_F(ItemIconRender, EveryIconShowsItsItem) {
  art::registerAll(*engine);
  game::Catalogues c;
  c.build();
  const char* preview = std::getenv("KOVALUNA_PREVIEW_DIR");
  std::set<std::string> seen;
  std::map<std::string, Sheet> sheets;
  std::vector<SpritePtr> keep;
  for (const std::string& name : game::catalogueIconNames(c)) {
    if (name.starts_with("icons_upg/ms_scene") || !seen.insert(name).second) continue;
    SCOPED_TRACE(name);
    SpritePtr s = engine->resources().sprite(name);
    ASSERT_NE(s, nullptr);
    const Texture& t = *s->texture;
    int opaque = 0;
    long sum = 0, sumSq = 0;
    for (size_t i = 0; i + 3 < t.pixels.size(); i += 4) {
      if (t.pixels[i + 3] < 128) continue;
      ++opaque;
      int b = t.pixels[i] + t.pixels[i + 1] + t.pixels[i + 2];
      sum += b;
      sumSq += static_cast<long>(b) * b;
    }
    // A single incense stick is a thin thing: a few hundredths of the square at least.
    ASSERT_GT(opaque, t.width * t.height / 30) << "the icon is (nearly) empty";
    const double mean = static_cast<double>(sum) / opaque;
    const double spread =
        std::sqrt(std::max(0.0, static_cast<double>(sumSq) / opaque - mean * mean));
    EXPECT_GT(spread, 12) << "one flat colour: no light, no shape";
    EXPECT_LT(mean, 3 * 250) << "blown out to white";
    EXPECT_EQ(t.pixels[3], 0) << "no clear ground";
    if (preview) {
      std::string prefab = name.substr(name.find('/') + 1);
      std::string family = "statues";
      for (const char* f :
           {"inst_offering_", "inst_table", "inst_dish", "inst_cup", "inst_censer", "inst_incense",
            "inst_candle", "inst_extra", "inst_picture", "inst_drink", "dbox"})
        if (prefab.starts_with(f)) {
          family = f;
          break;
        }
      sheets[family].add(t);
      keep.push_back(s);
    }
  }
  for (const auto& [family, sheet] : sheets)
    sheet.write(fs::path(preview) / ("icons_" + family + ".png"));
}

}  // namespace
}  // namespace kv::rendertest
