// The item icons of the selection panels: every catalogue row has one (the scenes bring
// their own), the painted ones are pictures and not blank squares, and drawing one from
// its model leaves the game's scene as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/item_icons.h"
#include "engine/core/tween.h"
#include "game/altar/catalogue.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

std::vector<std::string> iconNames() {
  game::Catalogues c;
  c.build();
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const std::string& n : game::catalogueIconNames(c))
    if (!n.starts_with("icons_upg/ms_scene") && seen.insert(n).second) out.push_back(n);
  return out;
}

// Opaque pixels and how many different colours they show.
struct Look {
  int opaque = 0;
  size_t colours = 0;
};

Look look(const Texture& t) {
  Look l;
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < t.pixels.size(); i += 4) {
    if (t.pixels[i + 3] < 128) continue;
    ++l.opaque;
    colours.insert((t.pixels[i] >> 3) << 10 | (t.pixels[i + 1] >> 3) << 5 | (t.pixels[i + 2] >> 3));
  }
  l.colours = colours.size();
  return l;
}

TEST(ItemIcons, EveryCatalogueRowHasAnIcon) {
  ArtScene s;
  const std::vector<std::string> names = iconNames();
  EXPECT_EQ(names.size(), 259u - 13 + 52 + 10 + 23 + 38) << "drinks share ten icons";
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(s.engine().resources().hasSprite(n));
    SpritePtr sprite = s.engine().resources().sprite(n);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_GT(sprite->texture->width, 0);
  }
  EXPECT_FALSE(s.engine().log().contains("missing"));
}

TEST(ItemIcons, PaintedIconsArePicturesOnAClearGround) {
  ArtScene s;
  for (const std::string& n : iconNames()) {
    if (n.find("inst_drink") == std::string::npos && n.find("dbox") == std::string::npos) continue;
    SCOPED_TRACE(n);
    const Texture& t = *s.engine().resources().sprite(n)->texture;
    Look l = look(t);
    EXPECT_GT(l.opaque, t.width * t.height / 6) << "nearly empty";
    EXPECT_GT(l.colours, 12u) << "a flat shape, not a picture";
    EXPECT_EQ(t.pixels[3], 0) << "the corner is not clear";
  }
}

TEST(ItemIcons, DrawingFromAModelLeavesTheSceneAsItWas) {
  ArtScene s;
  const size_t objects = s.world().objectCount();
  for (const char* n :
       {"icons_upg/inst_extra1", "icons_upg/inst_candle38", "icons_upg/inst_incense4",
        "icons_upg/inst_offering_apple3", "icons_upg/inst_table8e", "icons_upg/inst_cup9"})
    ASSERT_NE(s.engine().resources().sprite(n), nullptr) << n;
  EXPECT_EQ(s.world().objectCount(), objects);
  // Nothing of the models woke: the cat's arm started no swing.
  EXPECT_EQ(s.engine().tweens().count(), 0u);
  // Asked again, the icon is the one already made.
  EXPECT_EQ(s.engine().resources().sprite("icons_upg/inst_extra1"),
            s.engine().resources().sprite("icons_upg/inst_extra1"));
}

}  // namespace
}  // namespace kv::art::test
