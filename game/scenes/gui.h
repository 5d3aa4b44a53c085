// A development overlay for trying sky materials: the name of the sky in use at the top,
// Prev and Next at the corners, or with "Toogle buttons" on one button per material down
// both sides. Choosing one puts it on every object of `models`. It is no part of play:
// the component stays off until a developer switches it on (the program's --sky-overlay).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace kv {
class ImmediateGui;
}

namespace kv::game {

// A sky to try, by the name the overlay shows.
struct SkyMaterial {
  std::string name;
  Material material;
};

class Gui : public Component {
 public:
  Gui();
  ~Gui() override;

  std::vector<SkyMaterial> mats;
  std::vector<ObjRef> models;  // receive the chosen material
  bool toggle = false;         // one button per material instead of Prev and Next
  int currentSky = 0;          // index into mats

  // Makes `sky` the current material and puts it on the models (wrapping round the list).
  void setSky(int sky);
  const std::string& currentName() const;

  void update() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Gui"; }

 private:
  std::unique_ptr<ImmediateGui> gui_;
  std::string caption_;  // "Skysphere : " and the name, made again only when it changes
};

}  // namespace kv::game
