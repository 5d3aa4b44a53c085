// One stage of the tutorial as the avatar presents it: which picture of the avatar shows,
// what (if anything) glows to say "touch this", and whether the player moves on with the
// Next button or by doing what the stage asks.
#pragma once

#include <string>
#include <vector>

namespace kv::game {

struct Tutorial {
  Tutorial(std::string a, std::string l, std::string hl, bool hnb)
      : avatar(std::move(a)),
        layer(std::move(l)),
        highlightObject(std::move(hl)),
        hasNextBtn(hnb) {}

  std::string avatar;           // picture resource on the avatar image ("avatar1" to "avatar5")
  std::string layer;            // display layer of the highlight effect ("Default" when empty)
  std::string highlightObject;  // the object to highlight; empty for none
  bool hasNextBtn;              // the Next button shows
};

// How many stages the player goes through (0 to 35); reaching this one ends the tutorial.
inline constexpr int kTutorialEndStage = 36;

// Appends the records of every stage in stage order: 0 to 35 are played, 36 shows for the
// one frame in which the tutorial ends, 37 and 38 are never shown.
void appendTutorialRecords(std::vector<Tutorial>& tuto);

}  // namespace kv::game
