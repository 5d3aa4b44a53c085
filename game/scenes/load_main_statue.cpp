// The statue swap.
#include "game/scenes/load_main_statue.h"

#include "engine/engine.h"

namespace kv::game {

// Swaps one statue for another: awake() looks up the audio source that LoadStatue() plays through,
// and LoadStatue() starts the old statue's tween before it builds the replacement. The old statue
// is destroyed only when its tween completes, so both can exist for a while.
void LoadMainStatue::awake() {
  source = object().getComponent<AudioSource>();
}

void LoadMainStatue::LoadStatue(std::string_view statue) {
  Engine& e = engine();
  if (Object* old = currentMainStatue.get()) {
    effectMainStatue = old;
    e.tweens().scaleTo(*old, {1, 1, 1},
                       TweenOptions{.duration = 0.5f, .onComplete = [this, gone = ObjRef(old)] {
                                      if (Object* o = gone.get()) o->world().destroy(*o);
                                      // Another swap within the half second puts a newer statue in
                                      // `effectMainStatue`; the comparison leaves that one in
                                      // place.
                                      if (effectMainStatue == gone) effectMainStatue = nullptr;
                                    }});
  }
  if (source && snd) source->playOneShot(snd);

  Object* copy = e.resources().instantiate(statue);
  if (!copy) return;  // the resources have said so
  copy->setWorldPosition({0, 1.3f, 2.5f});
  e.tweens().scaleTo(*copy, {7, 7, 7}, TweenOptions{.duration = 1});
  copy->setParent(&object(), true);
  currentMainStatue = copy;
}

}  // namespace kv::game
