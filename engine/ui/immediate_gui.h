// An immediate-mode overlay for tools: code describes the controls it wants every frame
// (a label, a button, a toggle at a rectangle in pixels) and a button says whether it was
// pressed. The controls are drawn by the ordinary interface renderer on a canvas of the
// overlay's own, above every other, one pixel to a unit; the widgets behind them are made
// once and reused, so a steady frame allocates nothing.
//
//   gui.begin();
//   gui.label({10, 10, 200, 30}, "Hello");
//   if (gui.button({10, 50, 80, 30}, "Next")) ++page;
//   gui.end();
//
// Rectangles are (x, y, width, height) with y counted down from the top of the screen, as
// such overlays are usually laid out. A press counts once its finger lifts over the same
// control it went down on; it is reported by the call made for that control in the frame
// after (the controls are matched by the order of the calls, so a frame's layout should
// follow the last one's, as immediate-mode layouts do).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kv {

class World;

class ImmediateGui {
 public:
  ImmediateGui(World& world, std::string canvasName = "immediateGui", int sortingOrder = 1000);
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  void begin();
  // Hides what this frame did not draw again.
  void end();
  // Hides every control (the overlay is switched off).
  void hide();

  void label(Rect r, std::string_view text, Color color = {1, 1, 1, 1});
  // True in the frame after a tap on it.
  bool button(Rect r, std::string_view text, Color color = {1, 1, 1, 1});
  // A check box with its caption; returns the value after this frame's taps.
  bool toggle(Rect r, bool value, std::string_view text, Color color = {1, 1, 1, 1});

  // The overlay's canvas (made on the first begin), for tests and look-ups.
  Object* canvas() const { return canvas_.get(); }
  // How many controls the last frame drew.
  size_t drawn() const { return used_; }

 private:
  enum class Kind { Label, Button, Toggle };
  struct Slot {
    ObjRef root;  // the control's rectangle, with its face (image) and its tap (button)
    ObjRef box;   // a toggle's check box
    ObjRef mark;  // the tick inside it
    ObjRef text;  // the caption
    bool pressed = false;
  };
  Slot& next(Kind kind, Rect r, std::string_view text, Color color);
  void ensureCanvas();

  World& world_;
  std::string canvasName_;
  int sortingOrder_;
  ObjRef canvas_;
  std::vector<Slot> slots_;  // a slot's `pressed` is set by its button's listener
  size_t used_ = 0;
};

}  // namespace kv
