// The always-present part of the HUD: the panel that hides when the player is idle
// ("panelUI": coins, donation box, fervor and the three countdowns), the three devotion
// buttons, the menu bar, the found-gems counter and the line of mantra words.
//
// Canvas units, measured from the edges (landscape 1280 x 720, portrait 720 x 1280):
//   top left   coins 336 x 64, donation box 336 x 160 under it, gems counter under that
//   top right  fervor 336 x 176
//   bottom     menu bar 626 x 108 at 12, the devotion buttons 200 x 92 at 128, their
//              countdowns at 226
// Two 336-wide columns and their margins make exactly the 720 units of a portrait
// screen's width, and the bottom stack never reaches the top columns in landscape.
#include "art/hud.h"
#include "engine/render/components.h"
#include "engine/resources/resources.h"

namespace kv::art::hud {

namespace pal = palette;

namespace {

constexpr float kColumn = 336;
constexpr Vec2 kDevotionButton{200, 92};
constexpr float kDevotionY = 128;  // above the menu bar
constexpr float kDevotionStep = 212;
constexpr float kCountdownY = 226;

// A countdown: a bar filling toward the moment and the time left written over it.
void countdown(Kit& kit, Object& parent, std::string stem, Vec2 anchor, Vec2 size, Vec2 offset) {
  Object& fill =
      kit.bar("countdown" + stem, "timeBar" + stem, parent, pal::withAlpha(pal::saffron, 0.85f));
  Object& trough = *fill.parent();
  place(trough, anchor, size, offset);
  Label& left = kit.label("timeLeft" + stem, trough, "", 17, Label::Align::Center, pal::text);
  left.outline = pal::textShadow;
  stretch(left.object(), 4, 0, 4, 0);
}

// A small figure with its meaning drawn beside it, in the fervor panel's bottom row.
void stat(Kit& kit, Object& parent, std::string name, std::string labelName,
          std::string_view sprite, float x) {
  Object& s = kit.widget(std::move(name), parent);
  place(s, kTopLeft, {102, 34}, {x, -106});
  place(kit.icon(labelName + "Icon", s, sprite), kLeft, {30, 30});
  Label& l = kit.label(std::move(labelName), s, "", 22, Label::Align::Left);
  stretch(l.object(), 34, 0, 0, 0);
}

void levelBadge(Kit& kit, Object& parent, std::string labelName, Vec2 anchor, Vec2 offset) {
  Object& badge = kit.panel(labelName + "Badge", parent, pal::maroon, 22);
  place(badge, anchor, {44, 44}, offset);
  Label& l = kit.label(std::move(labelName), badge, "", 22, Label::Align::Center, pal::textGold);
  l.bold = true;
  stretch(l.object(), 2, 2, 2, 2);
}

void coins(Kit& kit, Object& panelUI) {
  Object& box = kit.framedPanel("coinsPanel", panelUI, pal::panel, 20, 0.45f);
  place(box, kTopLeft, {kColumn, 64}, {kGap, -kGap});
  place(kit.icon("coinIcon", box, "ui/coin"), kLeft, {48, 48}, {10, 0});
  Label& n = kit.label("coinsAvailable", box, "", 34, Label::Align::Left, pal::textGold);
  n.bold = true;
  stretch(n.object(), 68, 4, 12, 4);
}

void donations(Kit& kit, Object& panelUI) {
  // A direct child of panelUI: the game shakes it by that path when coins arrive.
  Object& box = kit.framedPanel("donationBox", panelUI, pal::panel, 20, 0.45f);
  place(box, kTopLeft, {kColumn, 160}, {kGap, -(kGap + 64 + 8)});
  place(kit.icon("donationIcon", box, "ui/donation"), kTopLeft, {56, 56}, {10, -10});
  Label& waiting = kit.label("coinsToCollect", box, "", 34, Label::Align::Right, pal::textGold);
  waiting.bold = true;
  place(waiting.object(), kTopLeft, {104, 48}, {72, -14});
  place(kit.label("coinsToCollectMax", box, "", 24, Label::Align::Left, pal::textDim).object(),
        kTopLeft, {84, 48}, {182, -14});
  Label& bonus =
      kit.label("donationBonusMultiplyText", box, "", 20, Label::Align::Right, pal::saffron);
  bonus.bold = true;
  place(bonus.object(), kTopRight, {60, 30}, {-8, -8});

  place(kit.icon("donationClock", box, "ui/clock"), kBottomLeft, {30, 30}, {12, 30});
  countdown(kit, box, "Donation", kBottomLeft, {150, 30}, {48, 30});
  addTimeToFull(kit, box);

  Object& collect =
      captionButton(kit, "btnCollect", box, "", "txtCollect", "Collect", pal::jade, 22);
  place(collect, kBottomRight, {124, kTouch}, {-10, 10});
}

void fervor(Kit& kit, Object& panelUI) {
  Object& box = kit.framedPanel("fervorPanel", panelUI, pal::panel, 20, 0.45f);
  place(box, kTopRight, {kColumn, 176}, {-kGap, -kGap});

  // Top row: the level caption, then the fervor gathered and the fervor the next level needs.
  place(kit.icon("fervorIcon", box, "ui/lotus"), kTopLeft, {44, 44}, {10, -6});
  place(kit.label("txtFervorLevel", box, "Level", 22, Label::Align::Left, pal::textDim).object(),
        kTopLeft, {80, 40}, {60, -8});
  Label& total = kit.label("fervorText", box, "", 24, Label::Align::Right);
  total.bold = true;
  place(total.object(), kTopRight, {104, 40}, {-92, -8});
  place(kit.label("fervorSlash", box, "/", 20, Label::Align::Center, pal::textDim).object(),
        kTopRight, {14, 40}, {-78, -8});
  place(kit.label("nextlvlexpText", box, "", 20, Label::Align::Left, pal::textDim).object(),
        kTopRight, {72, 40}, {-6, -8});

  // The bar between this level and the next: the quick preview layer behind, the slow
  // main layer in front.
  levelBadge(kit, box, "fervorLevel", kTopLeft, {10, -54});
  levelBadge(kit, box, "fervorLevelNext", kTopRight, {-10, -54});
  Object& preview = kit.bar("fervorBarBg", "fervorBar4", box, pal::withAlpha(pal::goldPale, 0.45f));
  Object& trough = *preview.parent();
  place(trough, kTopLeft, {220, 24}, {58, -64});
  Object& main = kit.panel("fervorBar3", trough, pal::gold, 8);
  stretch(main, 2, 2, 2, 2);
  auto& img = *main.getComponent<Image>();
  img.fillMethod = Image::Fill::Horizontal;
  img.raycastTarget = false;
  // The burst of a level gained, played by the game when the bar fills.
  auto& burst = main.addComponent<ParticleEmitter>();
  burst.playOnAwake = false;
  burst.looping = false;
  burst.duration = 0.4f;
  burst.rate = 90;
  burst.lifetime = 1.1f;
  burst.startVelocity = {0, 70, 0};
  burst.velocityJitter = {120, 60, 0};
  burst.gravity = {0, -60, 0};
  burst.startSize = 16;
  burst.endSize = 4;
  burst.spawnRadius = 60;
  burst.startColor = pal::withAlpha(pal::goldPale, 0.95f);
  burst.endColor = pal::withAlpha(pal::saffron, 0);
  burst.additive = true;
  burst.worldSpace = false;
  burst.maxParticles = 64;
  if (SpritePtr spark = kit.resources().sprite("fx/spark")) burst.texture = spark->texture;

  // Bottom rows: temporary fervor (flames of offerings), permanent fervor (the altar),
  // what one prayer gives, and the percent a mantra or blessing adds to it.
  stat(kit, box, "fervorTempStat", "fervorTempText", "ui/flame", 10);
  stat(kit, box, "fervorPermStat", "fervorPermText", "ui/stupa", 118);
  stat(kit, box, "fervorBonusStat", "fervorBonusText", "ui/incense", 226);
  Label& mult =
      kit.label("fervorBonusMultiplyText", box, "", 20, Label::Align::Right, pal::saffron);
  mult.bold = true;
  place(mult.object(), kTopRight, {100, 28}, {-10, -142});
}

}  // namespace

void buildPanelUI(Kit& kit, Object& canvas) {
  // Spans the screen without an image of its own, so taps between its groups reach the altar.
  Object& panelUI = kit.widget("panelUI", canvas);
  stretch(panelUI);
  coins(kit, panelUI);
  donations(kit, panelUI);
  fervor(kit, panelUI);
  countdown(kit, panelUI, "Oracle", kBottom, {kDevotionButton.x, 26},
            {-kDevotionStep, kCountdownY});
  countdown(kit, panelUI, "Pray", kBottom, {kDevotionButton.x, 26}, {0, kCountdownY});
}

void buildActionButtons(Kit& kit, Object& canvas) {
  Object& pray =
      captionButton(kit, "btnPray", canvas, "ui/incense", "txtPray", "Pray", pal::saffron, 30);
  place(pray, kBottom, kDevotionButton, {0, kDevotionY});
  Object& oracle =
      captionButton(kit, "btnOracle", canvas, "ui/oracle", "txtOracle", "Oracle", pal::maroon, 28);
  place(oracle, kBottom, kDevotionButton, {-kDevotionStep, kDevotionY});
  Object& ad =
      captionButton(kit, "btnAd", canvas, "ui/gift", "txtFreeCoins", "Free coins", pal::jade, 24);
  place(ad, kBottom, kDevotionButton, {kDevotionStep, kDevotionY});
}

void buildMenuBar(Kit& kit, Object& canvas) {
  Object& bar = kit.framedPanel("menuBar", canvas, pal::panel, 28, 0.45f);
  place(bar, kBottom, {626, 108}, {0, kGap});
  struct Entry {
    const char* name;
    const char* sprite;
  };
  const Entry entries[] = {{"btnUpgrades", "ui/upgrades"},
                           {"btnCameras", "ui/camera"},
                           {"btnInstruments", "ui/instrument"},
                           {"btnMantras", "ui/mantra"},
                           {"btnHelp", "ui/help"},
                           {"btnOptions", "ui/options"}};
  float x = 12;
  for (const Entry& e : entries) {
    place(iconButton(kit, e.name, bar, e.sprite, pal::maroon), kLeft, {92, 92}, {x, 0});
    x += 102;
  }
}

void buildGemsCounter(Kit& kit, Object& canvas) {
  Object& gems = kit.framedPanel("gemsMenu", canvas, pal::panel, 20, 0.45f);
  place(gems, kTopLeft, {200, 56}, {kGap, -(kGap + 64 + 8 + 160 + 8)});
  place(kit.icon("gemsIcon", gems, "ui/gem"), kLeft, {44, 44}, {8, 0});
  Label& found = kit.label("gemsFound", gems, "", 28, Label::Align::Right, pal::text);
  found.bold = true;
  place(found.object(), kLeft, {60, 48}, {56, 0});
  place(kit.label("gemsSlash", gems, "/", 24, Label::Align::Center, pal::textDim).object(), kLeft,
        {16, 48}, {118, 0});
  place(kit.label("gemsFoundMax", gems, "", 24, Label::Align::Left, pal::textDim).object(), kLeft,
        {60, 48}, {136, 0});
  // Sparkles when a gem is counted.
  auto& sparkle = gems.addComponent<ParticleEmitter>();
  sparkle.playOnAwake = false;
  sparkle.looping = false;
  sparkle.duration = 0.3f;
  sparkle.rate = 80;
  sparkle.lifetime = 0.9f;
  sparkle.startVelocity = {0, 40, 0};
  sparkle.velocityJitter = {90, 50, 0};
  sparkle.startSize = 14;
  sparkle.endSize = 2;
  sparkle.spawnRadius = 40;
  sparkle.startColor = rgba(200, 255, 245, 240);
  sparkle.endColor = rgba(120, 220, 210, 0);
  sparkle.additive = true;
  sparkle.worldSpace = false;
  sparkle.maxParticles = 48;
  if (SpritePtr spark = kit.resources().sprite("fx/spark")) sparkle.texture = spark->texture;
  gems.setActive(false);
}

void buildMantraDisplay(Kit& kit, Object& canvas) {
  // Top centre on a landscape screen, below the top columns on a portrait one: the anchor
  // sits at a fraction of the height, so it moves with the screen's shape.
  Object& mantra = kit.panel("mantra", canvas, pal::withAlpha(pal::panel, 0.8f), 22);
  RectTransform& rt = rectOf(mantra);
  rt.anchorMin = rt.anchorMax = {0.5f, 0.4536f};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {540, 64};
  mantra.setLocalPosition({0, 349.4f, 0});
  Label& words = kit.label("mantraText", mantra, "", 20, Label::Align::Center, pal::textGold);
  words.outline = pal::textShadow;
  stretch(words.object(), 16, 4, 16, 4);
  mantra.setActive(false);
}

}  // namespace kv::art::hud
