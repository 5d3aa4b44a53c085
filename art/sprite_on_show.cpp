// Asking for an icon's sprite when its widget first shows.
#include "art/sprite_on_show.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"

namespace kv::art {

void SpriteOnShow::onEnable() {
  if (sprite.empty()) return;
  Image* image = object().getComponent<Image>();
  if (image && !image->sprite) image->sprite = engine().resources().sprite(sprite);
  sprite.clear();
}

}  // namespace kv::art
