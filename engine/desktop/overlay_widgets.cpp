// Building the device screens' widgets.
#include "engine/desktop/overlay_widgets.h"

#include "engine/core/world.h"

namespace kv::overlay {

// Builds small widget trees for screens drawn over the game. Each helper creates an object on the
// UI layer, gives it its components and returns a reference, while the object itself is created
// through the World. canvas() makes the root and its backdrop; panel() and text() fill their
// parent, and button() combines the two. Callers who want another size or spot call place()
// afterwards.
Object& canvas(World& world, std::string name, int sortingOrder, Color shade) {
  Object& root = world.create(std::move(name));
  root.setLayer("UI");
  root.setPersistent(true);  // a scene loading underneath must not take it away
  auto& c = root.addComponent<Canvas>();
  c.referenceResolution = {1280, 720};
  c.matchWidthOrHeight = 0.5f;
  c.sortingOrder = sortingOrder;
  Object& backdrop = panel(world, "backdrop", root, shade);
  (void)backdrop;
  return root;
}

Object& panel(World& world, std::string name, Object& parent, Color color, float radius) {
  Object& o = world.create(std::move(name), &parent);
  o.setLayer("UI");
  o.addComponent<RectTransform>().stretch();
  auto& img = o.addComponent<Image>();
  img.color = color;
  img.cornerRadius = radius;
  return o;
}

Label& text(World& world, std::string name, Object& parent, std::string text, float size,
            Label::Align align) {
  Object& o = world.create(std::move(name), &parent);
  o.setLayer("UI");
  o.addComponent<RectTransform>().stretch();
  auto& l = o.addComponent<Label>();
  l.text = std::move(text);
  l.fontSize = size;
  l.align = align;
  l.shrinkToFit = true;
  return l;
}

Object& button(World& world, std::string name, Object& parent, std::string caption,
               std::function<void()> onClick) {
  Object& b = panel(world, std::move(name), parent, {0.16f, 0.16f, 0.18f, 0.92f}, 14);
  b.addComponent<Button>().addListener(std::move(onClick));
  // `name` was moved into the panel above, so the caption's name is built from b.name(): "skip"
  // gives "skipText".
  Label& l = text(world, b.name() + "Text", b, std::move(caption), 24);
  // Replaces the full stretch that text() set with one inset by margins.
  l.object().getComponent<RectTransform>()->stretch(12, 4, 12, 4);
  return b;
}

// Needs an object that already has a RectTransform, as those from panel(), text() and button() do.
void place(Object& o, Vec2 anchor, Vec2 size, Vec2 position) {
  o.getComponent<RectTransform>()->place(anchor, size, position, anchor);
}

}  // namespace kv::overlay
