// A statue swap with a little ceremony: the statue shown shrinks away, a sound plays, and
// the new one grows in front of the component's object and is hung under it.
#pragma once

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

class LoadMainStatue : public Component {
 public:
  ObjRef currentMainStatue;       // the statue now shown
  ObjRef effectMainStatue;        // the statue on its way out
  AudioSource* source = nullptr;  // this object's own, found when it wakes
  ClipPtr snd;

  // `statue` names the model to copy.
  void LoadStatue(std::string_view statue);

  void awake() override;
  std::string_view typeName() const override { return "LoadMainStatue"; }
};

}  // namespace kv::game
