// The GLSL of every pass: lit and unlit surfaces, the shadow depth pass, billboard
// particles, the interface quads and the resolve of a multisampled frame. One set of
// sources for OpenGL 3.3 core and OpenGL ES 3.0: each starts after the version line, and
// header() gives the version and precisions for the current context.
#pragma once

namespace kv::shaders {

// "#version 330 core" on desktop OpenGL; "#version 300 es" and high precision on ES.
// Needs a current context.
const char* header();

// Surfaces: metallic/roughness shading with directional and point lights, a hemisphere
// ambient, a painted environment for reflections, a filtered shadow map and emission.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, from the main directional light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particle quads, already expanded on the CPU.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Interface quads: plain, sprite or glyph coverage, with fills, rounded corners and outlines.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// A kept frame copied onto the window (with kFrameVertex). Apart from the quads' program, so
// a software rasteriser does not read it for every interface pixel of every frame.
extern const char* const kShowFrameFragment;
// A multisampled frame resolved by drawing one triangle over the target: each pixel the
// average of its samples. Desktop only: ES 3.0 has no multisampled textures (its
// multisampled frames are renderbuffers, resolved by a blit).
extern const char* const kFrameVertex;
extern const char* const kResolveFragment;

// How many lights the surface shader takes.
inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxPointLights = 8;

}  // namespace kv::shaders
