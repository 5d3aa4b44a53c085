// Small helpers that build the interface's widgets: every widget is an object on the "UI"
// layer with a RectTransform, placed by anchor, pivot, size and offset. The helpers set
// the rectangle fields directly so a reader sees exactly where a widget sits.
#pragma once

#include <string>
#include <string_view>

#include "art/palette.h"
#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace kv {
class Engine;
class Object;
class Resources;
class World;
}  // namespace kv

namespace kv::art::hud {

// Anchor points of a parent rectangle.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f},
    kCentre{0.5f, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// The margin kept between widgets and from the screen edge, canvas units.
inline constexpr float kGap = 12;
// The smallest side of anything a finger must hit on a phone.
inline constexpr float kTouch = 88;

class Kit {
 public:
  explicit Kit(Engine& engine);

  World& world() { return world_; }
  Resources& resources() { return resources_; }

  // A bare widget: an object on the "UI" layer with a RectTransform.
  Object& widget(std::string name, Object& parent);

  // A rounded panel: a widget with a plain Image of the colour.
  Object& panel(std::string name, Object& parent, Color colour, float cornerRadius);
  // A panel with a thin gold rim: the rim is the panel's own image, the fill a child.
  Object& framedPanel(std::string name, Object& parent, Color fill, float cornerRadius,
                      float rimAlpha = 0.85f);
  // A widget showing a sprite, aspect kept; it never takes taps. The sprite is painted
  // when the widget first shows (see SpriteOnShow).
  Object& icon(std::string name, Object& parent, std::string_view sprite,
               Color tint = palette::white);
  // A text label widget.
  Label& label(std::string name, Object& parent, std::string text, float fontSize,
               Label::Align align = Label::Align::Center, Color colour = palette::text);
  // A tappable rounded button: an Image for its face and a Button.
  Object& button(std::string name, Object& parent, Color face, float cornerRadius = 18);
  // A bar that fills from the left, over a darker trough that shows the empty part.
  // Returns the fill image's object; the trough is its parent.
  Object& bar(std::string troughName, std::string fillName, Object& parent, Color fill);

 private:
  Engine& engine_;
  World& world_;
  Resources& resources_;
};

// A pop-up: a backdrop over the screen (or over all of it but the menu bar, which stays
// within reach) that dims what lies behind, and the window the pop-up's widgets stand in.
// The widgets stay children of the backdrop, where the game finds them by path; they are
// placed by the window's edges all the same. The window's centre sits at `anchor` of the
// backdrop, moved by `offset`.
struct Window {
  Object& backdrop;
  Vec2 anchor, offset, size;

  // As place() and its kin below, but by the window's rectangle.
  void place(Object& o, Vec2 at, Vec2 size, Vec2 off = {0, 0}) const;
  void placePivot(Object& o, Vec2 at, Vec2 pivot, Vec2 size, Vec2 off = {0, 0}) const;
  void stretch(Object& o, float left = 0, float bottom = 0, float right = 0, float top = 0) const;
  void stretchWide(Object& o, float anchorY, float height, float offsetY, float left = 0,
                   float right = 0) const;
};

// Where a pop-up's backdrop ends at the bottom.
enum class Covers { Everything, AllButTheMenuBar };
// The backdrop (named as the pop-up, so showing it shows all) and the framed window in it.
// A backdrop that does not block lets a tap beside the window reach what lies behind.
Window popup(Kit& kit, std::string name, Object& canvas, Covers covers, Vec2 size,
             Vec2 anchor = {0.5f, 0.5f}, Vec2 offset = {0, 0}, bool blocksTaps = true);
// The middle of the band between the top columns and the bottom buttons, as an anchor
// and offset for a window: it moves with the screen's height so the window clears both in
// either orientation.
inline constexpr float kBandAnchorY = 0.293f;
inline constexpr float kBandOffsetY = 269.f;  // from the screen's bottom edge
inline constexpr float kMenuBarTop = 124.f;   // what a backdrop that spares the menu bar leaves
// The window offset that puts a window in that band over a backdrop of the given kind.
inline constexpr float bandOffset(Covers covers) {
  return covers == Covers::Everything ? kBandOffsetY
                                      : kBandOffsetY - kMenuBarTop * (1 - kBandAnchorY);
}

RectTransform& rectOf(Object& o);

// Fixed-size box whose matching corner or edge sits at the same point of the parent
// (a box anchored top-left hangs from the parent's top-left corner), moved by offset.
void place(Object& o, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
// The same with a pivot of its own (a coin that spins about its centre).
void placePivot(Object& o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 offset = {0, 0});
// Fills the parent's rectangle, inset by margins.
void stretch(Object& o, float left = 0, float bottom = 0, float right = 0, float top = 0);
// Spans the parent's width (inset by margins) at a fixed height, pivot at the anchor's y.
void stretchWide(Object& o, float anchorY, float height, float offsetY, float left = 0,
                 float right = 0);

}  // namespace kv::art::hud
