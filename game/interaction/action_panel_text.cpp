#include "game/interaction/action_panel_text.h"

#include <algorithm>

#include "game/core/number_text.h"

namespace kv::game {

namespace {

constexpr const char* kIndent = "\n   ";  // a line break and three spaces

// A consumable's name and fervor by the family its slot holds; false for an id no row has.
bool consumable(int32_t type, int32_t id, const Catalogues& c, const TextTables& t,
                std::string& name, int32_t& fervor) {
  switch (type) {
    case kTypePlate:
      if (const Offering* r = c.offering(id)) {
        name = lineAt(t.arrofferingsname, id);
        fervor = r->fervorBonus;
        return true;
      }
      return false;
    case kTypeCup:
      if (const Drink* r = c.drink(id)) {
        name = lineAt(t.arrdrinksname, id);
        fervor = r->fervorBonus;
        return true;
      }
      return false;
    case kTypeIncenseHolder:
      if (const Incense* r = c.incense(id)) {
        name = lineAt(t.arrincensesname, id);
        fervor = r->fervorBonus;
        return true;
      }
      return false;
    case kTypeCandle:
      if (const Candle* r = c.candle(id)) {
        name = lineAt(t.arrcandlesname, id);
        fervor = r->fervorBonus;
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

std::string timeLeftText(int32_t end, int32_t now, const Lines& misc) {
  if (now < end) return numberText((static_cast<int64_t>(end) - now) / 60) + " " + line(misc, 3);
  return line(misc, 16);
}

SlotInfo slotInfo(const SlotReading& s, const Catalogues& c, const TextTables& t) {
  const Lines& misc = t.arrmiscname;
  SlotInfo info;
  std::string upgradeName, description;
  int32_t fervor = 0, size = 0;
  if (const Upgrade* u = c.upgrade(s.upgradeId)) {
    upgradeName = lineAt(t.arrupgradesname, s.upgradeId);
    info.icon = u->prefabname;
    fervor = u->fervorBonus;
    size = u->size;
    description = withLineBreaks(lineAt(t.arrdescriptions, u->descriptionId));
  } else {
    info.knownUpgrade = false;
  }
  info.text = upgradeName;
  // A clock set back before the offering was placed shows its whole life, not the years
  // the clock is behind.
  const std::string timeText = timeLeftText(s.end, std::max(s.now, s.start), misc);

  std::string name;
  int32_t consumableFervor = 0;
  if (s.type == kTypeCandle) {
    // A candle slot holds no furnishing: it tells of its candle, even burnt out.
    info.knownOffering = consumable(s.type, s.offeringId, c, t, name, consumableFervor);
    info.text = name + kIndent + line(misc, 5) + ": " + numberText(consumableFervor) + kIndent +
                line(misc, 39) + ": " + timeText + "\n\n";
    const Candle* r = c.candle(s.offeringId);
    info.icon = r ? r->prefabname : std::string();
    fervor = 0;
    size = 0;
    description = withLineBreaks(line(t.arrdescriptions, 16));
  } else if ((s.type == kTypePlate || s.type == kTypeCup || s.type == kTypeIncenseHolder) &&
             s.offeringId >= 0 && s.now < s.end) {
    // What lies in the holder, only while it lasts.
    if (consumable(s.type, s.offeringId, c, t, name, consumableFervor))
      info.text = name + kIndent + line(misc, 5) + ": " + numberText(consumableFervor) + kIndent +
                  line(misc, 39) + ": " + timeText + "\n\n" + upgradeName;
    else
      info.knownOffering = false;
  }
  if (fervor > 0) info.text += kIndent + line(misc, 17) + ": " + numberText(fervor);
  if (size > 0) info.text += kIndent + line(misc, 1) + ": " + numberText(size);
  // The tutorial keeps its panels short: no description while it runs.
  info.text += "\n\n     ";
  if (!s.tutorialActive) info.text += description;
  return info;
}

}  // namespace kv::game
