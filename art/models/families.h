// Each family of altar models adds its builders to the kit by resource name.
#pragma once

#include "art/models/kit/model_kit.h"

namespace kv::art::models {

void addTables(ModelKit& kit);     // "inst_table1a" ... "inst_table8e"
void addStatues(ModelKit& kit);    // the main statues and the small figure extras
void addExtras(ModelKit& kit);     // the lucky cat, frog, lion, buffalo, laughing figure, Hanuman
void addFrames(ModelKit& kit);     // "inst_picture_1", "inst_extra_picture_1"
void addPlates(ModelKit& kit);     // "inst_dish1" ... "inst_dish34"
void addCups(ModelKit& kit);       // "inst_cup1" ... "inst_cup23"
void addCensers(ModelKit& kit);    // "inst_censer1" ... "inst_censer22"
void addOfferings(ModelKit& kit);  // fruit and flowers
void addIncense(ModelKit& kit);    // "inst_incense1" ... "inst_incense23"
void addCandles(ModelKit& kit);    // "inst_candle1" ... "inst_candle38"

}  // namespace kv::art::models
