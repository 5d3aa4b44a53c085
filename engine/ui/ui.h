// Interface widgets. A widget is an object with a RectTransform: a rectangle laid out
// relative to its parent's by anchors, pivot and size, offset by the object's local
// position (so position tweens move widgets too) and scaled by its local scale around the
// pivot. A Canvas at the top scales a reference resolution to the window in landscape or
// portrait. Children draw after their parent, in sibling order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace kv {

class Object;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // size added to the anchored span, canvas units

  // Places the widget: a fixed-size box at an anchor point of the parent.
  void place(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}, Vec2 pivotAt = {0.5f, 0.5f});
  // Stretches over the parent's rectangle, inset by margins (left, bottom, right, top).
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in the parent's canvas units (before this widget's scale).
  Rect localRect(const Rect& parent) const;
  // The rectangle on screen in pixels (origin lower left), scale included.
  Rect screenRect() const;
  std::string_view typeName() const override { return "RectTransform"; }
};

// Root of an interface tree; maps canvas units to pixels.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  // 0 matches the width, 1 the height, in between blends (logarithmically).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases draw in increasing order
  // How much larger than their fontSize the labels below draw (1.25 for 125 percent), for
  // players who read better with larger type. A label keeps its rectangle: one whose text
  // outgrows it shrinks back to fit when it allows that, so nothing is clipped or covered.
  float textScale = 1;

  float scaleFactor() const;
  // The canvas rectangle in canvas units (the screen divided by the scale factor).
  Rect canvasRect() const;
  std::string_view typeName() const override { return "Canvas"; }
};

// Something drawn in a widget's rectangle; receives pointer hits when raycastTarget.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };
  SpritePtr sprite;  // none: a plain rectangle of the colour
  Fill fillMethod = Fill::None;
  bool preserveAspect = false;
  float cornerRadius = 0;  // rounded panels, canvas units
  // A framed panel (plain, not filling): frameFill inside, the image's colour showing only
  // as a rim frameWidth canvas units wide, as a rim panel with the fill over it would look
  // but drawn once.
  Color frameFill{0, 0, 0, 0};
  float frameWidth = 0;

  float fillAmount() const { return fill_; }
  void setFillAmount(float f);  // clamped to 0..1
  std::string_view typeName() const override { return "Image"; }

 private:
  float fill_ = 1.f;
};

class Label : public Graphic {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  std::string text;     // UTF-8; "\n" breaks lines
  float fontSize = 24;  // canvas units
  Align align = Align::Center;
  bool wrap = true;
  bool bold = false;
  bool shrinkToFit = false;  // smaller type when the text overflows the rectangle
  Color outline{0, 0, 0, 0};
  Label() { raycastTarget = false; }
  std::string_view typeName() const override { return "Label"; }
};

// A tappable widget. `interactable` greys it and ignores taps; disabling the component
// ignores taps too without the grey look.
class Button : public Component {
 public:
  bool interactable = true;
  Color normalTint{1, 1, 1, 1}, pressedTint{0.8f, 0.8f, 0.8f, 1},
      disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  using Listener = std::function<void()>;
  void addListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void clearListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // Runs the listeners (a copy, so a listener may clear or add listeners).
  void click();
  // A tap reaches this button: interactable and the component enabled and active.
  bool acceptsTaps() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }
  std::string_view typeName() const override { return "Button"; }

 private:
  friend class UiSystem;
  std::vector<Listener> listeners_;
  bool pressed_ = false;
};

// Lays out its children in rows of fixed cells (selection panels).
class GridLayout : public Component {
 public:
  Vec2 cellSize{200, 200};
  Vec2 spacing{10, 10};
  float padding = 10;
  int columns = 0;  // 0: as many as fit the width
  // The columns stand in the middle of the width, the room left over shared on both sides
  // (never less than the padding); otherwise they start at the left padding.
  bool centred = false;
  // A list instead of a grid: each child a full-width row as tall as its own height
  // (its RectTransform's sizeDelta.y), one under the other (the action panel).
  bool rows = false;
  // Lays the children out now (the engine also does it before each draw and hit test),
  // and makes the grid's own height contentHeight() so a scroll view around it can scroll.
  void layout();
  // The height the children need, canvas units.
  float contentHeight() const;
  std::string_view typeName() const override { return "GridLayout"; }
};

// Clips its children to its rectangle and scrolls the first child vertically by drag.
class ScrollView : public Component {
 public:
  float scroll = 0;  // canvas units the content is moved up
  float maxScroll() const;
  // Clamps `scroll` and moves the first child's local y by it (the engine calls this with
  // the layout, so setting `scroll` from code shows in the next frame).
  void applyScroll();
  std::string_view typeName() const override { return "ScrollView"; }

 private:
  ObjRef content_;     // the child the offset was applied to
  float applied_ = 0;  // how far that child is moved now
};

// Clips children to this widget's rectangle.
class Mask : public Component {
 public:
  std::string_view typeName() const override { return "Mask"; }
};

// About how tall a block of wrapped text is in a column of the given width, canvas units,
// without fonts: Latin text averages half an em per character, a paragraph is at least a
// line. Long texts in scroll views are made this tall (with room to spare), so the view
// can scroll through all of it wherever the fonts are.
float estimateTextHeight(std::string_view text, float width, float fontSize);

// Finds the first label on an object or below it (captions live on child labels).
Label* findLabel(Object& o);
// Sets the text of the first label on the object or below it; false when there is none.
bool setLabelText(Object* o, std::string_view text);

// Pointer routing for the interface: hit tests and button presses.
class UiSystem {
 public:
  explicit UiSystem(class World& world) : world_(world) {}
  // The top-most raycast target under a screen point (pixels, origin lower left).
  Object* hitTest(Vec2 screen) const;
  bool overUi(Vec2 screen) const { return hitTest(screen) != nullptr; }
  // The engine's input step: press, drag-scroll and release on buttons.
  void pointer(bool pressed, bool held, bool released, Vec2 pos, Vec2 delta);
  // Lays out every grid (cheap; before drawing and hit tests).
  void layoutAll();

 private:
  class World& world_;
  ObjRef pressedOn_;  // the button a press began on
  ObjRef scrolling_;  // the scroll view a drag began in
  float dragDistance_ = 0;
  Vec2 pressAt_;             // where the press began, pixels
  float scrollAtPress_ = 0;  // the scroll view's scroll when it began
  bool dragging_ = false;    // past the tap threshold: scrolling, no click
};

}  // namespace kv
