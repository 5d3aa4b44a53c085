// The textures the environment scenes are painted with: one atlas of small material
// swatches (stone, wood, leaves, cloth, roof, metal, glow and haze) that nearly all the
// scenery shares, so a whole scene of one material draws in one call; a few tiling
// ground textures for the large surfaces; and a painted sky for each kind of weather.
// Each is made the first time a scene asks for it and kept by the resources.
#pragma once

#include <string_view>

#include "engine/render/texture.h"

namespace kv {
class Resources;
}

namespace kv::art::scenes {

// The atlas's swatches, eight to a row; neighbours are alike so the smallest mip levels,
// where swatches run into each other, keep their colours.
enum class Tile : int {
  // stone
  StoneGrey,
  StoneMoss,
  Laterite,
  Brick,
  Sandstone,
  Whitewash,
  Plaster,
  Basalt,
  // rock and earth
  RockGrey,
  RockBrown,
  RockDark,
  Snow,
  Ice,
  Sand,
  Dirt,
  Clay,
  // wood
  WoodRed,
  WoodDark,
  WoodWarm,
  WoodGrey,
  Bark,
  BarkPale,
  BambooGreen,
  BambooYellow,
  // leaves
  LeafGreen,
  LeafDark,
  LeafLight,
  LeafOlive,
  Pine,
  Palm,
  Moss,
  Grass,
  // blossom and flowers
  SakuraPink,
  SakuraPale,
  Frangipani,
  FlowerRed,
  FlowerYellow,
  LotusPink,
  BodhiLeaf,
  Autumn,
  // cloth
  ClothRed,
  ClothYellow,
  ClothBlue,
  ClothWhite,
  ClothGreen,
  ClothSaffron,
  Poleng,
  ClothMaroon,
  // roofs and metal
  Thatch,
  RoofGrey,
  RoofGreen,
  RoofTerracotta,
  Gold,
  Bronze,
  Lacquer,
  Paper,
  // light and distance (drawn unlit)
  LanternGlow,
  FireGlow,
  MoonGlow,
  HazeBlue,
  HazeSnow,
  HazeDusk,
  HazeGreen,
  HazeSand,
  Count
};
inline constexpr int kAtlasColumns = 8;
inline constexpr int kAtlasTileSize = 64;  // pixels

// Where a swatch lies in the atlas, inset by a few pixels so filtering stays inside it.
struct TileRect {
  float u0, v0, u1, v1;
};
TileRect tileRect(Tile t);

// The tiling textures of large surfaces; one repeat covers `metres` of ground.
enum class Ground { Grass, Meadow, ForestFloor, Sand, Snow, Flagstone, Planks, Gravel, PetalGrass };

// Painted skies: a gradient from the horizon up, the sun or moon where the key light
// comes from, and clouds or stars.
enum class Sky { Morning, Day, Sunset, Night, Snowy, Desert, Golden };

// The direction of the sun (or moon) each sky is painted with, as the key light's
// Euler angles (pitch down, yaw): the scenes light themselves from the same place.
struct SunPose {
  float pitch, yaw;
};
SunPose sunOf(Sky sky);

TexturePtr atlasTexture(Resources& resources);
TexturePtr groundTexture(Resources& resources, Ground ground);
TexturePtr skyTexture(Resources& resources, Sky sky);
// A soft round light for particles (petals, fireflies, snow, spray).
TexturePtr particleTexture(Resources& resources, std::string_view kind);

// Registers every texture above as a sprite ("scenes/atlas", "scenes/ground/...",
// "scenes/sky/...", "scenes/particle/...").
void registerSceneTextures(Resources& resources);

}  // namespace kv::art::scenes
