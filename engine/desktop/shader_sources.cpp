// The GLSL sources. Colours arrive as the artists chose them (sRGB); lighting happens in
// linear light and goes back to sRGB through a soft shoulder so flames and glints roll off
// instead of clipping.
#include "engine/desktop/shader_sources.h"

#include <epoxy/gl.h>

namespace kv::shaders {

// Holds the GLSL bodies of the passes as constant strings and picks the version prefix that has to
// stand in front of each before it compiles. The bodies work in pairs, a vertex stage naming its
// outputs exactly as the fragment stage names its inputs, so both must change together. The depth
// pair records what the light sees, and the surface pair compares against that record while it
// shades. Additive surfaces and particles leave with colour already multiplied by alpha, while
// alpha-blended ones leave it unmultiplied, so the blend state has to follow the same split. The
// light arrays' sizes repeat the header's limits as literals.
const char* header() {
  // OpenGL ES has no default precision for floats in fragment shaders nor for shadow
  // samplers anywhere; high precision everywhere keeps both profiles' pictures alike.
  return epoxy_is_desktop_gl() ? "#version 330 core\n"
                               : "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2D;\n"
                                 "precision highp sampler2DShadow;\n";
}

// A normal flattened to nothing by the matrix becomes straight up, since dividing by its length
// would spread NaN through the lighting. The normal is brought to unit length before the shadow
// offset, so uShadowNormalOffset is a distance in world units whatever the model's scale. Only the
// shadow lookup is shifted; the drawn position is not. uShadowMatrix must end in 0 to 1 after the
// divide by w, because the fragment stage uses the result directly as texture coordinates and
// depth. Example for uUvTransform: scale 2 and offset 0.5 take u = 0.25 to 1.0.
const char* const kSurfaceVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = uNormalMatrix * aNormal;
  float len = length(n);
  n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  // Looking the shadow up a little off the surface keeps it from shadowing itself.
  vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// uDirCount may be at most 4 and uPointCount at most 8, or the loops index past their arrays.
// Points outside the shadow map count as lit, and uShadowLight -1 skips the lookup. The shoulder
// leaves values up to 0.72 alone and bends the rest towards 1: 1.0 becomes 0.72 + 0.28 * (1 -
// 1/e), about 0.90. A point light at a quarter of its range has q = 1 and fade near 0.996, giving
// about 0.496. Roughness is held at 0.04 or more so the highlight's denominator stays above zero.
// Back faces flip their normal, so both sides of a sheet are lit.
const char* const kSurfaceFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
out vec4 fragColor;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uMetallic;
uniform float uRoughness;
uniform vec3 uEmission;     // linear, strength applied
uniform int uUnlit;
uniform int uBlend;         // 0 opaque, 1 alpha, 2 additive
uniform vec3 uCameraPos;
uniform vec3 uViewDir;      // orthographic views: the direction the camera looks
uniform int uOrtho;

uniform int uDirCount;
uniform vec3 uDirDirection[4];  // the way the light travels
uniform vec3 uDirColor[4];      // linear, intensity applied
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uSky;
uniform vec3 uGround;

uniform int uShadowLight;   // which directional light casts the shadow map, -1 none
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;

const float PI = 3.14159265;

vec3 toLinear(vec3 c) { return pow(max(c, 0.0), vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(max(c, 0.0), vec3(1.0 / 2.2)); }
vec3 shoulder(vec3 c) {
  const float knee = 0.72;
  vec3 over = max(c - knee, 0.0);
  return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

float shadowFactor() {
  if (uShadowLight < 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // 4x4 bilinear comparisons: a soft edge a few texels wide. Most of the screen lies wholly
  // in light or wholly in shadow: when the kernel's four corners agree, so does the rest.
  vec2 step = uShadowTexel * 1.25;
  float corners = texture(uShadowMap, vec3(p.xy + vec2(-1.5, -1.5) * step, p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(1.5, -1.5) * step, p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(-1.5, 1.5) * step, p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(1.5, 1.5) * step, p.z));
  if (corners == 0.0 || corners == 4.0) return corners * 0.25;
  float sum = 0.0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 1.5) * step, p.z));
  return sum / 16.0;
}

// A painted room around the altar for reflections: a lit ceiling, a warm band at eye
// level with two soft window panels, a dark floor. Rough surfaces see its average.
vec3 environment(vec3 r, float rough) {
  float y = r.y;
  vec3 top = uSky * 1.25;
  vec3 horizon = mix(uSky, uGround, 0.4) * 1.1 + vec3(0.05, 0.04, 0.025);
  vec3 bottom = uGround * 0.55;
  vec3 c = y >= 0.0 ? mix(horizon, top, sqrt(y)) : mix(horizon, bottom, sqrt(-y));
  float width = mix(0.10, 0.8, rough);
  float band = exp(-pow((y - 0.42) / width, 2.0));
  float side = smoothstep(-0.5, 0.4, r.x) * smoothstep(1.0, 0.1, r.z);
  float side2 = smoothstep(0.5, -0.4, r.x) * smoothstep(0.8, -0.2, r.z);
  c += vec3(1.0, 0.9, 0.75) * band * (side * 1.6 + side2 * 0.7) * mix(1.0, 0.15, rough);
  vec3 average = mix(uGround, uSky, 0.55);
  return mix(c, average, rough * rough);
}

// The split-sum environment term, as fitted for mobile renderers.
vec3 environmentBrdf(vec3 f0, float rough, float nv) {
  const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
  const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
  vec4 r = rough * c0 + c1;
  float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
  vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
  return f0 * ab.x + ab.y;
}

vec3 lightContribution(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 albedo, vec3 f0, float metal, float a) {
  float nl = dot(n, l);
  if (nl <= 0.0) return vec3(0.0);
  vec3 h = normalize(v + l);
  float nh = max(dot(n, h), 0.0);
  float nv = max(dot(n, v), 1e-3);
  float vh = max(dot(v, h), 0.0);
  float a2 = a * a;
  float d = nh * nh * (a2 - 1.0) + 1.0;
  float distribution = a2 / (PI * d * d);
  float k = a * 0.5;
  float visibility = 0.25 / ((nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
  vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
  vec3 specular = distribution * visibility * fresnel;
  vec3 diffuse = (1.0 - fresnel) * (1.0 - metal) * albedo / PI;
  // Lights are given so that intensity 1 shows a white wall at its own colour.
  return (diffuse + specular) * radiance * nl * PI;
}

void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  if (uBlend != 0 && base.a <= 0.002) discard;
  if (uUnlit != 0) {
    vec3 c = base.rgb + toSrgb(uEmission);
    fragColor = uBlend == 2 ? vec4(c * base.a, base.a) : vec4(c, uBlend == 0 ? 1.0 : base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = uOrtho != 0 ? -uViewDir : normalize(uCameraPos - vWorld);
  float nv = max(dot(n, v), 1e-3);
  vec3 albedo = toLinear(base.rgb);
  float metal = clamp(uMetallic, 0.0, 1.0);
  float rough = clamp(uRoughness, 0.04, 1.0);
  float a = max(rough * rough, 0.002);
  vec3 f0 = mix(vec3(0.04), albedo, metal);

  float shadow = shadowFactor();
  vec3 direct = vec3(0.0);
  for (int i = 0; i < uDirCount; ++i) {
    vec3 radiance = uDirColor[i] * (i == uShadowLight ? shadow : 1.0);
    direct += lightContribution(n, v, -uDirDirection[i], radiance, albedo, f0, metal, a);
  }
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosRange[i].xyz - vWorld;
    float dist = length(toLight);
    float range = max(uPointPosRange[i].w, 1e-3);
    float fade = clamp(1.0 - pow(dist / range, 4.0), 0.0, 1.0);
    // Half strength a quarter of the way out, falling off like a real bulb, and faded to
    // nothing at the range so lights never end in a visible circle.
    float q = 4.0 * dist / range;
    float falloff = fade * fade / (1.0 + q * q);
    direct += lightContribution(n, v, toLight / max(dist, 1e-4), uPointColor[i] * falloff, albedo, f0, metal, a);
  }

  // Shadowed ground loses some of the room's light too, so objects sit on the table.
  float occlusion = mix(0.55, 1.0, shadow);
  vec3 hemisphere = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 ambient = hemisphere * albedo * (1.0 - metal);
  vec3 r = reflect(-v, n);
  vec3 reflection = environment(r, rough) * environmentBrdf(f0, rough, nv);
  vec3 color = (ambient + reflection) * occlusion + direct + uEmission;
  color = toSrgb(shoulder(color));
  if (uBlend == 2) fragColor = vec4(color * base.a, base.a);
  else fragColor = vec4(color, uBlend == 0 ? 1.0 : base.a);
}
)";

// Reads just the position, at the same location as the surface shader, so a mesh's vertex layout
// serves both passes. uLightMvp already contains the model matrix and must be set anew for each
// object, whereas the surface pass's uShadowMatrix starts from world positions. The two have to
// describe the same light view, or shadows land away from their casters.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

// Empty because depth is written from the position without any help, and no colour is wanted; ES
// still needs a fragment stage for the program to link. Nothing is discarded here, so the
// transparent parts of a texture cast as solid a shadow as the rest.
const char* const kShadowFragment = R"(void main() {}
)";

// There is no model matrix, so the corners must already be in the space uViewProj starts from.
// Locations 1 and 2 carry uv and colour here but normal and uv in the surface shader, so the two
// vertex layouts are not interchangeable.
const char* const kParticleVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Colours are multiplied as given, with no lighting or conversion to linear light. In additive
// mode (1, 0.5, 0, 0.5) leaves as (0.5, 0.25, 0, 0.5), so the blend function must not multiply by
// source alpha again. The discard threshold is about half of one 8-bit step, so what it drops
// would hardly show.
const char* const kParticleFragment = R"(in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uAdditive;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  if (c.a <= 0.002) discard;
  fragColor = uAdditive != 0 ? vec4(c.rgb * c.a, c.a) : c;
}
)";

// Pixel 0 maps to -1 and uScreen to +1, with y growing upwards: on a 1920 wide screen x = 480
// gives -0.5. uScreen must not be zero. vParams is flat because it carries the kind and fill
// method, which the fragment stage rounds to integers; each corner of a quad should hold the same
// values.
const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;   // pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;      // xy: pixels inside the widget, zw: its size (text: the glyph's atlas box)
layout(location = 4) in vec4 aParams;     // corner radius or outline width, fill method, fill amount, kind
layout(location = 5) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
flat out vec4 vParams;
out vec4 vOutline;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vParams = aParams;
  vOutline = aOutline;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fill tests run before the kind is looked at and read vLocal as pixels and vParams.z as an
// amount. Text, whose vLocal is an atlas box, and framed panels, whose vParams.z is the rim width,
// therefore need fill method 0. Rounded corners use a signed distance with a one pixel ramp: in a
// 100 by 40 quad with radius 10, the point (3, 3) has q = (7, 7), distance about -0.1 and coverage
// 0.6. The radius is capped at half the shorter side. Layered colours are divided by their
// combined alpha, so the result is unmultiplied, and zero alpha skips that division.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
flat in vec4 vParams;
in vec4 vOutline;
out vec4 fragColor;
uniform sampler2D uSprite;
uniform sampler2D uAtlas;
uniform sampler2D uOutlines;
uniform vec2 uOutlineTexel;
const float TAU = 6.28318531;

float glyphCoverage(vec2 uv, vec4 box) {
  vec2 lo = min(box.xy, box.zw), hi = max(box.xy, box.zw);
  if (uv.x < lo.x || uv.y < lo.y || uv.x > hi.x || uv.y > hi.y) return 0.0;
  return texture(uAtlas, uv).r;
}

// Kinds: 0 plain colour, 1 sprite, 2 text, 3 text with an outline, 4 a framed panel.
void main() {
  int kind = int(vParams.w + 0.5);
  int fill = int(vParams.y + 0.5);
  vec2 p = vLocal.xy;
  vec2 size = vLocal.zw;
  if (fill == 1 && p.x > vParams.z * size.x) discard;
  if (fill == 2 && p.y > vParams.z * size.y) discard;
  if (fill == 3) {
    // Clockwise from twelve o'clock, like a clock hand sweeping the time left.
    vec2 d = p - size * 0.5;
    float angle = atan(d.x, d.y);
    if (angle < 0.0) angle += TAU;
    if (angle > vParams.z * TAU) discard;
  }
  vec4 c;
  if (kind <= 1 || kind == 4) {
    c = kind == 1 ? vColor * texture(uSprite, vUv) : vColor;
    float radius = min(vParams.x, 0.5 * min(size.x, size.y));
    if (radius > 0.0) {
      vec2 q = abs(p - size * 0.5) - (size * 0.5 - radius);
      float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
      c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (kind == 4) {
      // A framed panel: the fill (in vOutline) inside a rounded rectangle vParams.z in from
      // the edge, laid over the rim (vColor) as a second quad over the first would be.
      float w = vParams.z;
      vec2 halfSize = size * 0.5 - w;
      float inner = min(max(radius - w, 0.0), max(min(halfSize.x, halfSize.y), 0.0));
      vec2 q = abs(p - size * 0.5) - (halfSize - inner);
      float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - inner;
      float fillA = vOutline.a * clamp(0.5 - dist, 0.0, 1.0);
      float a = fillA + c.a * (1.0 - fillA);
      c = vec4(a > 0.0 ? (vOutline.rgb * fillA + c.rgb * c.a * (1.0 - fillA)) / a : c.rgb, a);
    }
  } else {
    // Text: vLocal holds the glyph's own rectangle in the atlas; nothing outside it counts,
    // so a neighbouring glyph never bleeds in.
    float coverage = glyphCoverage(vUv, vLocal);
    c = vec4(vColor.rgb, vColor.a * coverage);
    if (kind == 3) {
      // Outlined glyphs come from the outline atlas: the glyph's coverage, padded, and
      // vParams.x to the right of it its outline (the coverage spread by the outline's
      // width), both worked out once on the CPU. Two texels, where spreading it here took
      // sixteen around every pixel (a software rasteriser pays them for every pixel of the
      // interface, outlined or not).
      vec2 at = vUv * uOutlineTexel;  // the outline atlas is addressed in pixels
      coverage = texture(uOutlines, at).r;
      float spread = max(coverage, texture(uOutlines, at + vec2(vParams.x * uOutlineTexel.x, 0.0)).r);
      float fillA = coverage * vColor.a;
      float outlineA = vOutline.a * spread * (1.0 - fillA);
      float a = fillA + outlineA;
      c = vec4(a > 0.0 ? (vColor.rgb * fillA + vOutline.rgb * outlineA) / a : vColor.rgb, a);
    }
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Draw it as three vertices. Number 1 gives p = (2, 0) and number 2 gives (0, 2), because the
// shift moves the low bit into the place the mask keeps. The overhang is clipped away, and a
// single triangle has no diagonal seam across the target. Core profile still wants a vertex array
// object bound, even with no attributes.
const char* const kFrameVertex =
    R"(// Corners (-1,-1), (3,-1), (-1,3) from the vertex number alone: no buffers to bind.
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The lookup uses window coordinates without scaling: a fragment centred at (10.5, 20.5) reads
// texel (10, 20). The kept frame must therefore cover the drawn area and share its lower left
// corner.
const char* const kShowFrameFragment =
    R"(// A kept frame onto the window pixel for pixel, opaque whatever coverage blending left in
// alpha.
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
  fragColor = vec4(texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0).rgb, 1.0);
}
)";

// uSamples must equal the texture's sample count: a smaller number leaves samples out, a larger
// one fetches ones that do not exist, and zero divides by zero. Alpha is averaged too, so one
// opaque white sample among four otherwise empty ones gives 0.25 in every channel.
const char* const kResolveFragment = R"(uniform sampler2DMS uFrame;
uniform int uSamples;
out vec4 fragColor;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < uSamples; ++i) sum += texelFetch(uFrame, p, i);
  fragColor = sum / float(uSamples);
}
)";

}  // namespace kv::shaders
