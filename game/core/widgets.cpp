// Widget look-up and the guarded setters.
#include "game/core/widgets.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace kv::game {

// A slash anywhere in the name selects the path look-up. A miss still returns an ObjRef, an empty
// one, which the setters below skip, so callers need no check of their own.
ObjRef WidgetFinder::find(std::string_view name) {
  Object* o = name.find('/') != std::string_view::npos ? world_.findPath(name) : world_.find(name);
  // A name looked up twice without success is listed twice.
  if (!o) missing_.emplace_back(name);
  return ObjRef(o);
}

void WidgetFinder::report(Log& log) {
  if (missing_.empty()) return;
  std::string line = who_ + ": the scene has no ";
  for (size_t i = 0; i < missing_.size(); ++i) {
    if (i) line += ", ";
    line += '"' + missing_[i] + '"';
  }
  line += "; the game runs without them";
  log.warn(line);
  // Emptying the list keeps a second call silent until find misses another name.
  missing_.clear();
}

void setText(const ObjRef& widget, std::string_view text) {
  Object* o = widget.get();
  if (!o) return;
  Label* label = findLabel(*o);
  // Assigning only on change keeps the every-second refresh from touching the heap.
  if (label && label->text != text) label->text.assign(text);
}

void setFill(const ObjRef& widget, float fill) {
  if (Object* o = widget.get())
    if (auto* img = o->getComponent<Image>()) img->setFillAmount(fill);
}

void setShown(const ObjRef& widget, bool shown) {
  // An unchanged state never reaches setActive, so a repeated refresh costs one comparison.
  if (Object* o = widget.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

void setInteractable(const ObjRef& widget, bool on) {
  if (Object* o = widget.get())
    if (auto* b = o->getComponent<Button>()) b->interactable = on;
}

// A missing widget reads as hidden.
bool isShown(const ObjRef& widget) {
  Object* o = widget.get();
  return o && o->activeSelf();
}

}  // namespace kv::game
