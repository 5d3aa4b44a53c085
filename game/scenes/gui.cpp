// The sky overlay's frame: its controls where the layout puts them, in white, the material
// buttons in a warm tint, each press applied at once.
#include "game/scenes/gui.h"

#include <optional>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/immediate_gui.h"

namespace kv::game {

namespace {
// Each frame draws the controls from `mats`, keeps the last choice pressed, and hands it to
// setSky() once drawing has ended. setSky() changes `currentSky`, and currentName() reads it for
// the caption, so a press shows in the caption on the next frame.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMaterialButton{1, 0.75f, 0.5f, 1};
}  // namespace

Gui::Gui() = default;
Gui::~Gui() = default;

const std::string& Gui::currentName() const {
  static const std::string none;
  return currentSky >= 0 && static_cast<size_t>(currentSky) < mats.size()
             ? mats[static_cast<size_t>(currentSky)].name
             : none;
}

void Gui::setSky(int sky) {
  if (mats.empty()) return;
  const int n = static_cast<int>(mats.size());
  // A C++ remainder keeps the sign of its left side, so n is added before the second one: with 5
  // skies, -1 stays -1, then becomes 4, the last; 5 becomes 0.
  currentSky = ((sky % n) + n) % n;
  const Material& m = mats[static_cast<size_t>(currentSky)].material;
  for (const ObjRef& model : models)
    if (Object* o = model.get())
      if (auto* mr = o->getComponent<MeshRenderer>()) mr->material = m;
}

void Gui::update() {
  if (!gui_) gui_ = std::make_unique<ImmediateGui>(engine().world(), "skyOverlay");
  const Vec2 screen = engine().screenSize();
  const float w = screen.x, h = screen.y;
  ImmediateGui& g = *gui_;
  g.begin();
  // The prefix is 12 characters long, so only the name is compared. The size test must come first,
  // because substr(12) throws on a shorter string such as the empty caption of the first frame.
  if (caption_.size() < 12 || std::string_view(caption_).substr(12) != currentName())
    caption_ = "Skysphere : " + currentName();
  g.label({w / 2 - 75, 10, 200, 30}, caption_, kWhite);
  toggle = g.toggle({w / 2 - 50, h - 30, 200, 30}, toggle, "Toogle buttons", kWhite);
  const int count = static_cast<int>(mats.size());
  std::optional<int> chosen;  // Prev from the first wraps round: -1 is a choice
  if (toggle) {
    // An odd count puts the extra button on the right: of 5, two go left and three right.
    const int half = count / 2;
    for (int i = 0; i < count; ++i) {
      const bool left = i < half;
      const float x = left ? 10 : w - 120;
      const float y = 10 + 30 * static_cast<float>(left ? i : i - half);
      if (g.button({x, y, 110, 20}, mats[static_cast<size_t>(i)].name, kMaterialButton)) chosen = i;
    }
  } else {
    if (g.button({5, 5, 50, 30}, "Prev", kWhite)) chosen = currentSky - 1;
    if (g.button({w - 55, 5, 50, 30}, "Next", kWhite)) chosen = currentSky + 1;
  }
  g.end();
  if (chosen) setSky(*chosen);
}

void Gui::onDisable() {
  if (gui_) gui_->hide();
}

}  // namespace kv::game
