// Small helpers for the widgets the rules drive: finding them by name once (a missing one
// is reported once and then quietly skipped), and setting text, fill, visibility and taps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace kv {
class World;
class Log;
}  // namespace kv

namespace kv::game {

// Looks widgets up by name or path and remembers the ones the scene does not have, so the
// whole list can be reported in one log line.
class WidgetFinder {
 public:
  WidgetFinder(World& world, std::string_view who) : world_(world), who_(who) {}
  ObjRef find(std::string_view name);
  // Logs the missing names once; nothing when the scene had them all.
  void report(Log& log);

 private:
  World& world_;
  std::string who_;
  std::vector<std::string> missing_;
};

// Each does nothing when the widget is missing (a smaller scene, or a test's fixture).
void setText(const ObjRef& widget, std::string_view text);
void setFill(const ObjRef& widget, float fill);
void setShown(const ObjRef& widget, bool shown);
void setInteractable(const ObjRef& widget, bool on);
bool isShown(const ObjRef& widget);

}  // namespace kv::game
