// The few widgets the desktop's own screens are made of (the house video, the picture
// list): a canvas drawn over the game's, plain panels, text and buttons. They belong to
// the device, not the game, so they bring their own plain look.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace kv {

class World;
class Object;

namespace overlay {

// A root canvas above every canvas of the game, covering the screen with `shade` and
// taking every tap, so nothing under it reacts.
Object& canvas(World& world, std::string name, int sortingOrder, Color shade);
// A widget stretched over its parent with margins (left, bottom, right, top).
Object& panel(World& world, std::string name, Object& parent, Color color, float radius = 0);
Label& text(World& world, std::string name, Object& parent, std::string text, float size,
            Label::Align align = Label::Align::Center);
// A button with its caption; `onClick` runs on a tap.
Object& button(World& world, std::string name, Object& parent, std::string caption,
               std::function<void()> onClick);
void place(Object& o, Vec2 anchor, Vec2 size, Vec2 position = {0, 0});

}  // namespace overlay

}  // namespace kv
