// Widget helpers for the interface builders.
#include "art/hud_kit.h"

#include "art/icons.h"
#include "art/sprite_on_show.h"
#include "engine/engine.h"

namespace kv::art::hud {

// Builds interface widgets in layers: widget() makes the bare object, panel(), icon() and label()
// each add one graphic to it, and framedPanel(), button() and bar() build on panel(). Placing a
// finished widget is left to the caller, through free functions that overwrite anchors, pivot,
// size and position together, so the last call wins. popup() joins the two halves and returns a
// Window, whose own placing methods turn positions within the window into offsets from one anchor
// on the backdrop. A Kit holds references into the engine, which must outlive it.
Kit::Kit(Engine& engine)
    : engine_(engine), world_(engine.world()), resources_(engine.resources()) {}

Object& Kit::widget(std::string name, Object& parent) {
  Object& o = world_.create(std::move(name), &parent);
  o.setLayer("UI");
  o.addComponent<RectTransform>();
  return o;
}

Object& Kit::panel(std::string name, Object& parent, Color colour, float cornerRadius) {
  Object& o = widget(std::move(name), parent);
  auto& img = o.addComponent<Image>();
  img.color = colour;
  img.cornerRadius = cornerRadius;
  return o;
}

Object& Kit::framedPanel(std::string name, Object& parent, Color fill, float cornerRadius,
                         float rimAlpha) {
  Object& o = panel(name, parent, palette::withAlpha(palette::rim, rimAlpha), cornerRadius);
  // The rim and the panel inside it, two units in, drawn as one.
  auto* image = o.getComponent<Image>();
  // One Image carries both colours: its color is the rim and frameFill the inside, so changing
  // color leaves the fill alone.
  image->frameFill = fill;
  image->frameWidth = 2;
  return o;
}

Object& Kit::icon(std::string name, Object& parent, std::string_view sprite, Color tint) {
  Object& o = widget(std::move(name), parent);
  auto& img = o.addComponent<Image>();
  img.color = tint;
  img.preserveAspect = true;
  img.raycastTarget = false;
  if (resources_.hasSprite(sprite))
    o.addComponent<SpriteOnShow>().sprite = std::string(sprite);
  else
    resources_.sprite(sprite);  // reported now, with the scene, not when a menu opens
  return o;
}

Label& Kit::label(std::string name, Object& parent, std::string text, float fontSize,
                  Label::Align align, Color colour) {
  Object& o = widget(std::move(name), parent);
  auto& l = o.addComponent<Label>();
  l.text = std::move(text);
  l.fontSize = fontSize;
  l.align = align;
  l.color = colour;
  // Text that scrolls instead of shrinking must turn this off afterwards, as the help pages do.
  l.shrinkToFit = true;
  return l;
}

Object& Kit::button(std::string name, Object& parent, Color face, float cornerRadius) {
  Object& o = panel(std::move(name), parent, face, cornerRadius);
  auto& b = o.addComponent<Button>();
  b.pressedTint = {0.82f, 0.78f, 0.74f, 1};
  b.disabledTint = {0.55f, 0.5f, 0.5f, 0.55f};
  // Drawn first, so the icon and the caption sit on top of it.
  Object& light = widget("sheen", o);
  stretch(light);
  auto& img = light.addComponent<Image>();
  img.sprite = resources_.sprite(kSheenSprite);
  img.cornerRadius = cornerRadius;
  // Taps must land on the face, which carries the Button.
  img.raycastTarget = false;
  return o;
}

Object& Kit::bar(std::string troughName, std::string fillName, Object& parent, Color fill) {
  Object& trough = panel(std::move(troughName), parent, palette::panelSoft, 8);
  Object& o = panel(std::move(fillName), trough, fill, 8);
  // Keeps a two-unit edge of trough visible around even a full bar.
  stretch(o, 2, 2, 2, 2);
  auto& img = *o.getComponent<Image>();
  img.fillMethod = Image::Fill::Horizontal;
  img.raycastTarget = false;
  return o;
}

void Window::place(Object& o, Vec2 at, Vec2 s, Vec2 off) const {
  placePivot(o, at, at, s, off);
}

void Window::placePivot(Object& o, Vec2 at, Vec2 pivot, Vec2 s, Vec2 off) const {
  RectTransform& rt = rectOf(o);
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.sizeDelta = s;
  // Converts a point of the window to an offset from the shared anchor. With size {600, 320},
  // offset {0, 269}, at {0.5, 1} and off {0, -18}, p is {0, 269 + 160 - 18} = {0, 411}.
  const Vec2 p = offset + Vec2{(at.x - 0.5f) * size.x, (at.y - 0.5f) * size.y} + off;
  o.setLocalPosition({p.x, p.y, 0});
}

void Window::stretch(Object& o, float left, float bottom, float right, float top) const {
  // The size is computed once from the window's fixed size: a 660 x 560 window with margins 20,
  // 20, 20, 112 gives 620 x 428, centred 46 units below the middle.
  placePivot(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {size.x - left - right, size.y - bottom - top},
             {(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void Window::stretchWide(Object& o, float anchorY, float height, float offsetY, float left,
                         float right) const {
  placePivot(o, {0.5f, anchorY}, {0.5f, anchorY}, {size.x - left - right, height},
             {(left - right) * 0.5f, offsetY});
}

Window popup(Kit& kit, std::string name, Object& canvas, Covers covers, Vec2 size, Vec2 anchor,
             Vec2 offset, bool blocksTaps) {
  Object& back = kit.panel(std::move(name), canvas, palette::backdrop, 0);
  // Sparing the menu bar shortens the backdrop, so anchor fractions measure a smaller height;
  // bandOffset() makes up for that.
  stretch(back, 0, covers == Covers::AllButTheMenuBar ? kMenuBarTop : 0, 0, 0);
  back.getComponent<Image>()->raycastTarget = blocksTaps;
  Window w{back, anchor, offset, size};
  // Created before the pop-up's other widgets, so they draw over it.
  Object& frame = kit.framedPanel("window", back, palette::panelDeep, 26);
  w.stretch(frame);
  return w;
}

RectTransform& rectOf(Object& o) {
  auto* rt = o.getComponent<RectTransform>();
  return rt ? *rt : o.addComponent<RectTransform>();
}

void place(Object& o, Vec2 anchor, Vec2 size, Vec2 offset) {
  placePivot(o, anchor, anchor, size, offset);
}

void placePivot(Object& o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 offset) {
  RectTransform& rt = rectOf(o);
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  o.setLocalPosition({offset.x, offset.y, 0});
}

void stretch(Object& o, float left, float bottom, float right, float top) {
  RectTransform& rt = rectOf(o);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 0.5f};
  // With the anchors on opposite corners, sizeDelta is added to the parent's size. Left 80 and
  // right 12 make the box 92 narrower and move its centre 34 to the right.
  rt.sizeDelta = {-(left + right), -(bottom + top)};
  o.setLocalPosition({(left - right) * 0.5f, (bottom - top) * 0.5f, 0});
}

void stretchWide(Object& o, float anchorY, float height, float offsetY, float left, float right) {
  RectTransform& rt = rectOf(o);
  rt.anchorMin = {0, anchorY};
  rt.anchorMax = {1, anchorY};
  rt.pivot = {0.5f, anchorY};
  rt.sizeDelta = {-(left + right), height};
  o.setLocalPosition({(left - right) * 0.5f, offsetY, 0});
}

}  // namespace kv::art::hud
