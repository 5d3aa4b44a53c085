// The values a brand-new game starts from: every key written in a fixed order, and the
// state record set to match. The caller holds the store transaction that makes the whole
// set land at once ("game_scene", the mark of an initialised store, is among them).
#pragma once

namespace kv::game {

class Prefs;
struct GameState;

void writeFirstRunValues(Prefs& prefs, GameState& state);

}  // namespace kv::game
