// The house video: the desktop's rewarded "ad" is the game's own short film of the altar.
// A camera of its own flies three slow shots round the altar as it stands (circling it in
// candlelight, drawing close to the offerings, rising over the statues), each with its
// line, then the title card; the ad service plays it full screen under its countdown and
// skip button. The film is drawn into a texture the screen-filling picture shows, so the
// game's own view and interface stay untouched beneath it.
#include "art/house_video.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/hud.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace pal = palette;

namespace {

// One shot: where the camera is at its start and end (degrees round the altar seen from
// the front, distance, height) and the point it looks at; the title card has none.
struct Shot {
  const char* caption;
  bool live;
  float fromAngle, toAngle, fromDistance, toDistance, height;
  Vec3 lookAt;
};

constexpr Shot kShots[] = {
    {"A candle for the evening", true, -40, -10, 4.4f, 4.0f, 2.2f, {0, 1.0f, 0}},
    {"Fruit and flowers for the altar", true, 8, 0, 3.2f, 2.4f, 1.7f, {0, 1.0f, 0}},
    {"Pray once an hour", true, 20, 40, 3.6f, 3.9f, 2.9f, {0, 1.3f, 0}},
    {"Kovaluna", false, 0, 0, 0, 0, 0, {}},
};
constexpr float kShotSeconds = 3.75f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kDegToRadians = 3.14159265f / 180.f;

// Plays the shots in real time (the film runs on while a scene loads underneath): moves
// its camera along the current shot and fades each shot's line and the title card.
class HouseVideoFilm : public Component {
 public:
  std::vector<ObjRef> cards;  // per shot: its line (and for the title, the whole card)
  ObjRef screen;              // the picture showing the camera's texture

  void start() override {
    begun_ = engine().realTime();
    // The film's camera is the scene's own, drawing into a texture shaped like the screen.
    Vec2 size = engine().screenSize();
    const int w = 960, h = size.x > 0 ? std::max(1, int(960 * size.y / size.x)) : 540;
    auto target = std::make_shared<Texture>();
    target->name = "houseAdView";
    target->width = w;
    target->height = h;
    target->pixels.assign(size_t(w) * size_t(h) * 4, 0);
    Object& camObj = engine().world().create("houseAdCamera");
    camObj.setPersistent(true);
    auto& cam = camObj.addComponent<Camera>();
    cam.fieldOfView = 45;
    cam.isMain = false;
    cam.depth = -5;
    cam.clearColor = rgba(28, 16, 22);
    cam.targetTexture = target;
    camera_ = &camObj;
    if (Object* s = screen.get())
      if (auto* img = s->getComponent<Image>()) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "houseAdView";
        sprite->texture = target;
        img->sprite = sprite;
        img->color = pal::white;
      }
    update();
  }

  void update() override {
    const double t = engine().realTime() - begun_;
    const size_t n = cards.size();
    if (n == 0) return;
    const size_t current = static_cast<size_t>(t / kShotSeconds) % n;
    const float into = static_cast<float>(std::fmod(t, double(kShotSeconds)));
    for (size_t i = 0; i < n; ++i) {
      float alpha = i == current ? 1.f : 0.f;
      if (i == (current + 1) % n && into > kShotSeconds - kFadeSeconds)
        alpha = (into - (kShotSeconds - kFadeSeconds)) / kFadeSeconds;
      if (Object* card = cards[i].get()) fade(*card, alpha);
    }
    const Shot& s = kShots[current % std::size(kShots)];
    if (Object* cam = camera_.get(); cam && s.live) {
      const float k = into / kShotSeconds;
      const float ease = k * k * (3 - 2 * k);
      const float angle = (s.fromAngle + (s.toAngle - s.fromAngle) * ease) * kDegToRadians;
      const float distance = s.fromDistance + (s.toDistance - s.fromDistance) * ease;
      // The front of the altar faces the player's camera, which stands at -z.
      cam->setLocalPosition({distance * std::sin(angle), s.height, -distance * std::cos(angle)});
      cam->lookAt(s.lookAt);
    }
  }

  void onDestroy() override {
    if (Object* cam = camera_.get()) engine().world().destroy(*cam);
  }
  std::string_view typeName() const override { return "HouseVideoFilm"; }

 private:
  void fade(Object& card, float alpha) {
    card.setActive(alpha > 0);
    std::vector<Graphic*> graphics;
    card.getComponentsInChildren(graphics);
    for (Graphic* g : graphics) g->color.w = alpha * baseAlpha(*g);
  }
  // Each graphic's own opacity, remembered the first time it is faded.
  float baseAlpha(Graphic& g) {
    for (auto& [graphic, a] : base_)
      if (graphic == &g) return a;
    base_.push_back({&g, g.color.w});
    return g.color.w;
  }

  double begun_ = 0;
  ObjRef camera_;
  std::vector<std::pair<Graphic*, float>> base_;
};

void buildFilm(Engine& engine, Object& root) {
  hud::Kit kit(engine);
  root.setLayer("UI");
  root.addComponent<RectTransform>();
  hud::stretch(root);
  auto& film = root.addComponent<HouseVideoFilm>();

  Object& screen = kit.panel("houseAdScreen", root, rgba(28, 16, 22), 0);
  hud::stretch(screen);
  film.screen = &screen;
  int i = 0;
  for (const Shot& s : kShots) {
    const std::string k = std::to_string(i++);
    Object& card = s.live ? kit.widget("houseAdShot" + k, root)
                          : kit.panel("houseAdShot" + k, root, rgba(24, 12, 16, 255), 0);
    hud::stretch(card);
    if (s.live) {
      // A dark band under the line, so it reads over any scene.
      Object& band = kit.panel("houseAdBand" + k, card, pal::withAlpha(pal::backdrop, 0.55f), 0);
      hud::stretchWide(band, 0, 130, 90);
    } else {
      Object& glow = kit.panel("houseAdGlow" + k, card, pal::withAlpha(pal::candle, 0.1f), 260);
      hud::place(glow, hud::kCentre, {520, 520}, {0, 30});
      Object& logo = kit.icon("houseAdLogo" + k, card, "ui/logo");
      hud::placePivot(logo, hud::kCentre, hud::kCentre, {340, 340}, {0, 40});
    }
    Label& caption =
        kit.label("houseAdCaption" + k, card, s.caption, 44, Label::Align::Center, pal::textGold);
    caption.bold = true;
    caption.outline = pal::textShadow;
    hud::stretchWide(caption.object(), 0, 90, 110, 40, 40);
    film.cards.emplace_back(&card);
    card.setActive(i == 1);
  }
}

}  // namespace

void registerHouseVideo(Engine& engine) {
  engine.resources().registerPrefab("ad_house_video",
                                    [&engine](Object& root) { buildFilm(engine, root); });
}

}  // namespace kv::art
