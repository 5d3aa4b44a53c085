// The game's fields by their names, for the script driver's `print field` and `expect
// field`: the state record first, then the controllers.
#include <charconv>
#include <variant>

#include "game/ads/ad_handler.h"
#include "game/care/care_handler.h"
#include "game/core/game.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/economy/fervor_bar_handler.h"
#include "game/interaction/click_event_handler.h"
#include "game/sharing/share_screenshot.h"

namespace kv::game {

namespace {

using FieldValue = std::variant<float, int64_t, bool, std::string>;

// Looks a field up by name and gives its value as text. Each lookup function compares the name
// with those its holder knows and returns a typed value, or nothing so that the next holder is
// asked. Game::field sets the order, and the first match wins, so a name used twice shows only the
// earlier holder's value. text() turns whichever type was found into words, which keeps formatting
// out of the lookups. Integers are widened to int64_t, the variant's one integer type.
std::optional<FieldValue> stateField(const GameState& s, std::string_view n) {
  if (n == "fervor") return s.fervor;
  if (n == "permFervor") return s.permFervor;
  if (n == "tempFervor") return s.tempFervor;
  if (n == "bonusFervor") return s.bonusFervor;
  if (n == "bonusFervorMultiply") return s.bonusFervorMultiply;
  if (n == "player_fervor_level") return int64_t{s.player_fervor_level};
  if (n == "coinsTC") return s.coinsTC;
  if (n == "coinsTCMAX") return s.coinsTCMAX;
  if (n == "coinsAV") return s.coinsAV;
  if (n == "game_bonus_donation") return s.game_bonus_donation;
  if (n == "game_bonus_donation_time") return int64_t{s.game_bonus_donation_time};
  if (n == "game_bonus_prayfervor") return s.game_bonus_prayfervor;
  if (n == "game_bonus_prayfervor_time") return int64_t{s.game_bonus_prayfervor_time};
  if (n == "player_fervor_last_collect") return int64_t{s.player_fervor_last_collect};
  if (n == "player_last_oracle") return int64_t{s.player_last_oracle};
  if (n == "game_last_donation") return int64_t{s.game_last_donation};
  if (n == "game_last_ad") return int64_t{s.game_last_ad};
  if (n == "game_last_oracle_id") return int64_t{s.game_last_oracle_id};
  if (n == "oracle_interval") return int64_t{s.oracle_interval};
  if (n == "last_action") return s.last_action;
  if (n == "tutorial_stage") return int64_t{s.tutorial_stage};
  if (n == "tutorial_active") return s.tutorial_active;
  if (n == "table_prefab") return s.table_prefab;
  if (n == "table_size") return int64_t{s.table_size};
  if (n == "language") return s.language;
  constexpr std::string_view kGems = "game_nbgem_ms_scene";
  // The scene number is read from the end of the name: "game_nbgem_ms_scene3" gives game_nbgem[3].
  if (n.starts_with(kGems)) {
    std::string_view digits = n.substr(kGems.size());
    size_t k = 0;
    // Parsing into an unsigned type refuses a minus sign, and p must reach the end, so "3x" is no
    // match.
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // k is checked against the array before it is used; a scene past the end falls through to
    // nothing, like an unknown name.
    if (ec == std::errc{} && p == digits.data() + digits.size() && !digits.empty() &&
        k < s.game_nbgem.size())
      return int64_t{s.game_nbgem[k]};
  }
  return std::nullopt;
}

// These live on the handler and not in the state record, so they can be read only while a main
// handler exists.
std::optional<FieldValue> mainHandlerField(const MainHandler& m, std::string_view n) {
  if (n == "prayer_interval") return int64_t{m.prayer_interval};
  if (n == "donation_time") return int64_t{m.donation_time};
  if (n == "ad_interval") return int64_t{m.ad_interval};
  if (n == "noActionTimer") return int64_t{m.noActionTimer};
  return std::nullopt;
}

// "speed" is a general name: a field called that in the state record or main handler lookups would
// hide this one.
std::optional<FieldValue> barField(const FervorBarHandler& b, std::string_view n) {
  if (n == "currentscale") return b.currentscale;
  if (n == "currentscale2") return b.currentscale2;
  if (n == "speed") return b.speed;
  return std::nullopt;
}

std::optional<FieldValue> adField(const AdHandler& a, std::string_view n) {
  if (n == "showAd") return a.showAd;
  if (n == "_adUnitId") return a._adUnitId;
  if (n == "_androidAdUnitId") return a._androidAdUnitId;
  if (n == "_iOSAdUnitId") return a._iOSAdUnitId;
  return std::nullopt;
}

// Takes pointers because its two names belong to different objects and either may be absent. A
// null one just makes its own name unknown; the other can still answer.
std::optional<FieldValue> pictureField(const ShareScreenshot* s, const ClickEventHandler* c,
                                       std::string_view n) {
  if (s && n == "isProcessing") return s->isProcessing;
  if (c && n == "currentPictureObj") return c->currentPictureObj;
  return std::nullopt;
}

// currentPictureObj is also on this object but is answered by pictureField, which is asked first.
std::optional<FieldValue> clickField(const ClickEventHandler& c, std::string_view n) {
  if (n == "selPanelOpen") return c.selPanelOpen;
  if (n == "actPanelOpen") return c.actPanelOpen;
  if (n == "nbEmptyCells") return int64_t{c.nbEmptyCells};
  return std::nullopt;
}

// These values come from calls, not stored fields, so timeToFull is worked out when asked. Its 0
// means the box is full already, which is why "never" needs -1.
std::optional<FieldValue> careField(const CareHandler& c, std::string_view n) {
  // Seconds until the donation box is full; -1 when it never fills at this rate.
  if (n == "timeToFull") return int64_t{c.timeToFull().value_or(-1)};
  if (n == "textScale") return int64_t{c.textScale()};
  if (n == "reducedMotion") return c.reducedMotion();
  if (n == "welcomeBackPending") return c.welcomeBackPending();
  if (n == "awaySeconds") return c.away().awaySeconds();
  return std::nullopt;
}

// A type added to FieldValue needs a branch here: whatever is not float, integer or bool is taken
// as a string, and std::get would throw on anything else.
std::string text(const FieldValue& v) {
  if (auto* f = std::get_if<float>(&v)) return numberText(*f);
  if (auto* i = std::get_if<int64_t>(&v)) return numberText(*i);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::get<std::string>(v);
}

}  // namespace

// Each test asks whether a field was found, not whether its value is true, so a false flag prints
// "false" and a zero is still printed. Nothing comes back both for an unknown name and for a field
// whose controller does not exist at the moment.
std::optional<std::string> Game::field(std::string_view name) const {
  if (auto v = stateField(state_, name)) return text(*v);
  // Each controller is fetched anew on every call and skipped when null, so state fields can be
  // read before any controller exists.
  if (const MainHandler* m = mainHandler())
    if (auto v = mainHandlerField(*m, name)) return text(*v);
  if (const FervorBarHandler* b = fervorBar())
    if (auto v = barField(*b, name)) return text(*v);
  if (const AdHandler* a = adHandler())
    if (auto v = adField(*a, name)) return text(*v);
  // No null test is needed here, as pictureField checks both pointers itself.
  if (auto v = pictureField(shareScreenshot(), clickEventHandler(), name)) return text(*v);
  if (const ClickEventHandler* c = clickEventHandler())
    if (auto v = clickField(*c, name)) return text(*v);
  if (const CareHandler* c = careHandler())
    if (auto v = careField(*c, name)) return text(*v);
  return std::nullopt;
}

}  // namespace kv::game
