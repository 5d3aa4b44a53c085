// The rules of the keys an imported save may hold.
#include "game/care/import_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/care/comfort.h"
#include "game/core/game_state.h"
#include "game/core/level_table.h"
#include "game/text/language.h"

namespace kv::game {

namespace {

// Judges a save in two passes: entry by entry, then as a whole. importEntryProblem asks entryRule
// for the key's rule, and entryRule tries exact names, then numbered families, then slot keys,
// whose endings slotRule decides. A key that matches nothing has no rule and is refused. Kinds are
// compared before a rule's predicate runs, because the predicates read the variant without
// checking it. Both problem functions return the reason for refusal, or nothing when they have no
// objection.
constexpr std::string_view kSlots[] = {
    "table",     "mainStatue1",     "mainStatue2",     "mainStatue3",     "extra1",
    "extra2",    "offering1",       "offering2",       "offering3",       "offering4",
    "offering5", "drink1",          "drink2",          "drink3",          "drink4",
    "drink5",    "incense_holder1", "incense_holder2", "incense_holder3", "candle1",
    "candle2",   "scene",           "donationbox"};
constexpr std::string_view kTimes[] = {"game_last_donation",         "game_last_ad",
                                       "player_last_oracle",         "game_bonus_donation_time",
                                       "game_bonus_prayfervor_time", "player_fervor_last_collect",
                                       "player_coin_last_collect",   "player_time_quit",
                                       "game_last_visitor_time"};
constexpr std::string_view kDrinkColours[] = {"water", "clear", "cognac", "tea", "milk", "soda"};
constexpr int32_t kLastTutorialStage = 36;
constexpr int32_t kMostSmallNumber = 99;  // oracle sticks, visitor ids

// The whole text must be one number: "7a" stops early and is refused, as is empty text. Nine
// characters at most keep the result within int32_t, so overflow never arises.
std::optional<int32_t> digits(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// The scene index of "ms_scene7", or nothing.
std::optional<int32_t> sceneIndex(std::string_view s) {
  if (!s.starts_with("ms_scene")) return std::nullopt;
  auto n = digits(s.substr(8));
  // Printing the number back and comparing it refuses other spellings of the same scene:
  // "ms_scene07" parses as 7 but prints as "7".
  if (!n || *n >= kSceneCount || std::to_string(*n) != s.substr(8)) return std::nullopt;
  return n;
}

ImportRule anyInt() {
  return {ValueKind::Int, [](const StoredValue&) { return true; }};
}
// Both bounds are included. std::get throws on another kind, so the caller must compare kinds
// before calling allows.
ImportRule intIn(int32_t lo, int32_t hi) {
  return {ValueKind::Int, [lo, hi](const StoredValue& v) {
            return std::get<int32_t>(v) >= lo && std::get<int32_t>(v) <= hi;
          }};
}
ImportRule intAtLeast(int32_t lo) {
  return intIn(lo, std::numeric_limits<int32_t>::max());
}
// isfinite refuses infinity and NaN. Zero passes, which a fresh save needs for its fervor and
// bonuses.
ImportRule finiteAtLeastZero() {
  return {ValueKind::Float, [](const StoredValue& v) {
            const float f = std::get<float>(v);
            return std::isfinite(f) && f >= 0;
          }};
}
ImportRule textWhere(std::function<bool(const std::string&)> ok) {
  return {ValueKind::String,
          [ok = std::move(ok)](const StoredValue& v) { return ok(std::get<std::string>(v)); }};
}
ImportRule anyText() {
  return textWhere([](const std::string&) { return true; });
}

// The suffix keeps its leading underscore: "game_drink1_obj_id" arrives here as "_obj_id". The
// same endings are accepted for every slot, whether or not that slot uses them.
std::optional<ImportRule> slotRule(std::string_view suffix) {
  if (suffix == "_obj_prefab" || suffix == "_offering_prefab" || suffix == "_obj_picture")
    return anyText();
  if (suffix == "_obj_ferv" || suffix == "_offering_ferv") return intAtLeast(0);
  if (suffix == "_obj_size") return intIn(0, 5);
  // -1 has to pass: a new save writes it as the offering id of each cup, dish and censer that
  // holds no offering yet.
  if (suffix == "_obj_id" || suffix == "_offering_id") return intAtLeast(-1);
  if (suffix == "_start" || suffix == "_end") return anyInt();
  if (suffix == "_color")
    return textWhere([](const std::string& c) {
      return std::find(std::begin(kDrinkColours), std::end(kDrinkColours), c) !=
             std::end(kDrinkColours);
    });
  // The item number is part of the key and the value is only a flag. "_obj_bought144" passes 144
  // to digits; "_obj_bought" alone passes empty text and gets no rule. Item 0 counts, since the
  // test is whether a number was found, not its value.
  if (suffix.starts_with("_obj_bought") && digits(suffix.substr(11))) return intIn(0, 1);
  return std::nullopt;
}

}  // namespace

// A new saved key needs a rule here, or every export containing it will be refused on import.
// Exact names are compared in full, so "game_scene_obj_id" passes by "game_scene" and reaches the
// slot loop.
std::optional<ImportRule> entryRule(std::string_view key) {
  if (key == kTextScaleKey)
    return ImportRule{ValueKind::Int, [](const StoredValue& v) {
                        return std::find(kTextScales.begin(), kTextScales.end(),
                                         std::get<int32_t>(v)) != kTextScales.end();
                      }};
  if (key == kReducedMotionKey) return intIn(0, 1);
  if (std::find(std::begin(kTimes), std::end(kTimes), key) != std::end(kTimes)) return anyInt();
  if (key == "game_language")
    return textWhere([](const std::string& s) { return isKnownLanguage(s); });
  if (key == "game_tutorial_stage") return intIn(0, kLastTutorialStage);
  // Empty text is allowed for the entry by itself; importDocumentProblem is what then refuses a
  // save with no scene chosen. Scene 0 passes because the optional is tested for presence.
  if (key == "game_scene")
    return textWhere([](const std::string& s) { return s.empty() || sceneIndex(s); });
  if (key == "game_last_oracle_id" || key == "game_last_visitor_id")
    return intIn(0, kMostSmallNumber);
  if (key == "game_last_oracle_date") return anyText();
  if (key == "game_last_visitor_offeringid") return intIn(0, 7);
  if (key == "player_fervor_level") return intIn(0, kTopLevel);
  if (key == "game_bonus_donation" || key == "game_bonus_prayfervor" || key == "player_fervor" ||
      key == "player_coins" || key == "player_coins_tc" || key == "player_coins_tcmax")
    return finiteAtLeastZero();
  if (key == "game_godray")
    return textWhere([](const std::string& s) { return s.empty() || s.starts_with("fx_godrays"); });
  // 23 is the length of the prefix, so the rest must be a number; the bare prefix gets no rule.
  if (key.starts_with("game_last_visitor_count") && digits(key.substr(23))) return intAtLeast(0);
  if (key.starts_with("game_foundgems_") && sceneIndex(key.substr(15))) return intAtLeast(0);
  if (key.starts_with("game_gem_")) {
    // game_gem_<k>_<scene>, k from 1 to the scene's gem count.
    std::string_view rest = key.substr(9);
    // "game_gem_2_ms_scene3" leaves "2_ms_scene3": the first underscore splits it into gem 2 and
    // "ms_scene3". Later underscores stay in the scene name.
    const size_t cut = rest.find('_');
    auto k = digits(rest.substr(0, cut));
    // With no underscore there is no scene part, and cut + 1 would wrap to 0 and read the whole
    // rest as a scene; hence the npos test.
    auto scene = cut == std::string_view::npos ? std::nullopt : sceneIndex(rest.substr(cut + 1));
    // Gems count from 1, matching the keys a new save writes, so the scene's gem count is itself a
    // valid number.
    if (k && scene && *k >= 1 && *k <= kGemCounts[static_cast<size_t>(*scene)]) return intIn(0, 1);
    return std::nullopt;
  }
  if (key.starts_with("game_"))
    for (std::string_view slot : kSlots) {
      std::string_view rest = key.substr(5);
      // The underscore after the slot makes its name match whole: "game_candle12_start" begins
      // with candle1 but is not taken for it. The size test comes first so the index stays inside
      // the text.
      if (rest.starts_with(slot) && rest.size() > slot.size() && rest[slot.size()] == '_')
        if (auto r = slotRule(rest.substr(slot.size()))) return r;
    }
  return std::nullopt;
}

// Checks run from key to kind to value, and the first failure is the one reported. The text is a
// clause without a full stop, because the caller sets it inside its own sentence.
std::optional<std::string> importEntryProblem(const StoreEntry& e) {
  const std::string name = "\"" + e.key + "\"";
  std::optional<ImportRule> rule = entryRule(e.key);
  if (!rule) return "the key " + name + " is not one this game saves";
  // This must come before allows: a predicate handed another kind would throw from std::get
  // instead of giving a reason.
  if (rule->kind != e.kind)
    return "the key " + name + " is " + kindName(e.kind) + " but this game saves it as " +
           kindName(rule->kind);
  if (!rule->allows(e.value)) {
    std::string shown;
    if (auto* s = std::get_if<std::string>(&e.value))
      shown = "\"" + *s + "\"";
    else if (auto* i = std::get_if<int32_t>(&e.value))
      shown = std::to_string(*i);
    else {
      char buf[32];
      // to_chars writes the shortest digits that read back as the same float and adds no
      // terminator, so the text is taken from buf up to p.
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(e.value));
      shown.assign(buf, p);
    }
    return "the key " + name + " holds " + shown + ", a value this game never saves there";
  }
  return std::nullopt;
}

// A missing scene and an empty one are refused alike. std::get throws if the scene is not text, so
// the entries must have passed importEntryProblem first.
std::optional<std::string> importDocumentProblem(const SaveDocument& d) {
  for (const StoreEntry& e : d.entries)
    if (e.key == "game_scene" && !std::get<std::string>(e.value).empty()) return std::nullopt;
  return "it holds no altar (it has no \"game_scene\")";
}

}  // namespace kv::game
