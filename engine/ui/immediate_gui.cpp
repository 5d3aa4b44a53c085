// The overlay's controls: a pool of widgets on its own canvas, laid out afresh each frame.
#include "engine/ui/immediate_gui.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace kv {

namespace {

constexpr Color kFace{0.16f, 0.16f, 0.19f, 0.88f};
constexpr Color kBox{0.06f, 0.06f, 0.08f, 0.9f};

// Multiplies channel by channel, alpha included, so a caption colour with alpha 0.5 takes the face
// from 0.88 to 0.44.
Color tinted(Color base, Color tint) {
  return {base.x * tint.x, base.y * tint.y, base.z * tint.z, base.w * tint.w};
}

RectTransform& rectOn(Object& o) {
  auto* rt = o.getComponent<RectTransform>();
  return rt ? *rt : o.addComponent<RectTransform>();
}

void show(const ObjRef& o, bool on) {
  if (Object* p = o.get(); p && p->activeSelf() != on) p->setActive(on);
}

}  // namespace

ImmediateGui::ImmediateGui(World& world, std::string canvasName, int sortingOrder)
    : world_(world), canvasName_(std::move(canvasName)), sortingOrder_(sortingOrder) {}

// The button listeners hold `this`, so the canvas and its widgets must not outlive the overlay.
// The canvas may already be gone, hence the check.
ImmediateGui::~ImmediateGui() {
  if (Object* c = canvas_.get(); c && !c->destroyed()) world_.destroy(*c);
}

void ImmediateGui::ensureCanvas() {
  if (!canvas_) {
    Object& c = world_.create(canvasName_);
    c.setPersistent(true);
    auto& canvas = c.addComponent<Canvas>();
    canvas.sortingOrder = sortingOrder_;
    c.addComponent<RectTransform>();
    canvas_ = &c;
    slots_.clear();  // their widgets went with the old canvas
  }
  // One unit to a pixel, whatever the screen: the layout is given in pixels.
  if (world_.hasEngine()) {
    // With the reference equal to the screen, both ratios in Canvas::scaleFactor() are 1 and the
    // scale comes out as 1.
    Vec2 screen = world_.engine().screenSize();
    if (screen.x > 0 && screen.y > 0) canvas_->getComponent<Canvas>()->referenceResolution = screen;
  }
}

void ImmediateGui::begin() {
  ensureCanvas();
  used_ = 0;
}

void ImmediateGui::end() {
  for (size_t i = used_; i < slots_.size(); ++i) show(slots_[i].root, false);
  // A press no control asked about this frame is not kept for a later one.
  for (Slot& s : slots_) s.pressed = false;
}

// With used_ at zero, end() treats every slot as not drawn.
void ImmediateGui::hide() {
  used_ = 0;
  end();
}

// Hands out the slot at used_, growing the pool by one when it runs out. A slot may have been
// another kind last frame, so everything that depends on the kind is set again on each call.
ImmediateGui::Slot& ImmediateGui::next(Kind kind, Rect r, std::string_view text, Color color) {
  if (used_ == slots_.size()) {
    const size_t index = slots_.size();
    Slot s;
    Object& root = world_.create("control" + std::to_string(index), canvas_.get());
    rectOn(root);
    root.addComponent<Image>();
    // The listener keeps an index because slots_ may move its elements when it grows. The bound
    // check covers a pool that was cleared since.
    root.addComponent<Button>().addListener([this, index] {
      if (index < slots_.size()) slots_[index].pressed = true;
    });
    Object& box = world_.create("box", &root);
    rectOn(box).place({0, 0.5f}, {16, 16}, {4, 0}, {0, 0.5f});
    box.addComponent<Image>().raycastTarget = false;
    Object& mark = world_.create("mark", &box);
    rectOn(mark).stretch(4, 4, 4, 4);
    mark.addComponent<Image>().raycastTarget = false;
    Object& caption = world_.create("text", &root);
    rectOn(caption);
    caption.addComponent<Label>().wrap = false;
    s.root = &root;
    s.box = &box;
    s.mark = &mark;
    s.text = &caption;
    slots_.push_back(std::move(s));
  }
  Slot& s = slots_[used_++];
  Object& root = *s.root;
  show(s.root, true);
  RectTransform& rt = rectOn(root);
  // Anchor and pivot are both the top-left corner and canvas y runs up, hence the minus. On a
  // screen 600 high, y = 50 with h = 30 covers 520 to 550.
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.pivot = {0, 1};
  rt.sizeDelta = {r.w, r.h};
  root.setLocalPosition({r.x, -r.y, 0});

  auto* face = root.getComponent<Image>();
  face->color = kind == Kind::Button ? tinted(kFace, color) : Color{0, 0, 0, 0};
  face->cornerRadius = kind == Kind::Button ? 3.f : 0.f;
  // A toggle's face is transparent but still takes hits, so its whole rectangle can be tapped,
  // caption included.
  face->raycastTarget = kind != Kind::Label;
  auto* tap = root.getComponent<Button>();
  if (tap->enabled() != (kind != Kind::Label)) tap->setEnabled(kind != Kind::Label);

  const bool isToggle = kind == Kind::Toggle;
  show(s.box, isToggle);
  const float box = std::clamp(r.h - 10, 8.f, 24.f);
  if (isToggle) {
    s.box->getComponent<RectTransform>()->sizeDelta = {box, box};
    s.box->getComponent<Image>()->color = tinted(kBox, {1, 1, 1, color.w});
    s.mark->getComponent<Image>()->color = color;
  }

  Object& caption = *s.text;
  RectTransform& trt = rectOn(caption);
  // A toggle 30 high has a box of 20, so its caption starts at 30: the margin of 4, the box, then
  // a gap of 6.
  trt.stretch(isToggle ? box + 10 : 4, 0, 4, 0);
  auto* label = caption.getComponent<Label>();
  if (label->text != text) label->text.assign(text);
  label->color = color;
  label->fontSize = std::clamp(r.h * 0.62f, 10.f, 20.f);
  label->align = kind == Kind::Button ? Label::Align::Center : Label::Align::Left;
  return s;
}

void ImmediateGui::label(Rect r, std::string_view text, Color color) {
  next(Kind::Label, r, text, color);
}

// Taking the flag clears it, so one tap is reported once.
bool ImmediateGui::button(Rect r, std::string_view text, Color color) {
  Slot& s = next(Kind::Button, r, text, color);
  bool pressed = s.pressed;
  s.pressed = false;
  return pressed;
}

bool ImmediateGui::toggle(Rect r, bool value, std::string_view text, Color color) {
  Slot& s = next(Kind::Toggle, r, text, color);
  if (s.pressed) value = !value;
  s.pressed = false;
  // The mark follows the flipped value, so it changes in the same frame the tap is reported.
  show(s.mark, value);
  return value;
}

}  // namespace kv
