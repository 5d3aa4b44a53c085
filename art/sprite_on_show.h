// Gives an icon widget its sprite the first time the widget shows. Icons are painted on
// the CPU when first asked for, and most of them sit in menus and dialogs that start
// closed: those wait until their menu opens, so the first frame paints only what it shows.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace kv::art {

class SpriteOnShow final : public Component {
 public:
  // The sprite to ask the resources for; emptied once asked.
  std::string sprite;

  // A picture the widget was given meanwhile (by the game) is left as it is.
  void onEnable() override;
  std::string_view typeName() const override { return "SpriteOnShow"; }
};

}  // namespace kv::art
