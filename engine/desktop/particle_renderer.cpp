// Expanding particles into quads and streaming them to the GPU.
#include "engine/desktop/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/gl_texture_cache.h"
#include "engine/desktop/shader_sources.h"
#include "engine/render/components.h"

namespace kv {

namespace {

// Turns an emitter's particles into textured quads on the CPU and draws them in one call. init()
// must succeed first, as it builds the shader, the buffers and the fallback texture; until then
// draw() returns at once. Each draw orders the particles by depth, writes four vertices per
// visible one, enlarges the index buffer if needed, uploads and draws. The scratch vectors and the
// index buffer are kept between calls, so one renderer serves many emitters in turn.
constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4

// The default particle: a round dot whose edge fades smoothly, so smoke and glows blend.
TexturePtr makeSoftDot() {
  constexpr int n = 64;
  auto tex = std::make_shared<Texture>();
  tex->name = "particle_soft_dot";
  tex->width = tex->height = n;
  tex->repeat = false;
  tex->mipmaps = true;
  tex->pixels.resize(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Texel centres mapped to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984, so the dot
      // is symmetric.
      float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.f - r, 0.f, 1.f);
      // Smoothstep, flat at both ends: halfway out a = 0.5 stays 0.5 and is stored as 128, while
      // the corners, beyond radius 1, were clamped to 0.
      a = a * a * (3.f - 2.f * a);
      uint8_t* p = &tex->pixels[(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
  return tex;
}

Color mix(Color a, Color b, float t) {
  return a + (b + a * -1.f) * t;
}

}  // namespace

ParticleRenderer::~ParticleRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool ParticleRenderer::init(Log& log) {
  if (!shader_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment, log))
    return false;
  viewProjLocation_ = shader_.location("uViewProj");
  textureLocation_ = shader_.location("uTexture");
  additiveLocation_ = shader_.location("uAdditive");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  static_assert(kFloatsPerVertex == 3 + 2 + 4);
  floatAttributes({3, 2, 4});
  // The vertex array remembers this binding, so it must be made while vao_ is bound; draw() relies
  // on it and never binds ibo_ itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  softDot_ = makeSoftDot();
  return true;
}

void ParticleRenderer::draw(const ParticleItem& item, const ViewSetup& view, const Mat4& viewProj,
                            float sizeScale, GlTextureCache& textures) {
  if (!shader_.valid()) return;
  const ParticleEmitter& e = *item.emitter;
  const auto& particles = e.particles();
  if (particles.empty()) return;

  // Back to front within the emitter, so thick smoke layers correctly.
  order_.clear();
  for (uint32_t i = 0; i < particles.size(); ++i) {
    Vec3 p = item.transform ? item.toTarget.transformPoint(particles[i].position)
                            : particles[i].position;
    order_.push_back({dot(p - view.position, view.forward), i});
  }
  // Added light sums to the same result in any order, so the sort is spared.
  if (!e.additive)
    std::sort(order_.begin(), order_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

  vertices_.clear();
  for (const auto& [depth, index] : order_) {
    const auto& pt = particles[index];
    // A particle with no lifetime counts as finished and takes the end colour, which also avoids
    // dividing by zero. Age 1 of life 4 gives t = 0.25.
    float t = pt.life > 0 ? std::clamp(pt.age / pt.life, 0.f, 1.f) : 1.f;
    Color c = mix(e.startColor, e.endColor, t);
    float half = 0.5f * pt.size * sizeScale;
    // Below about half a step of an 8-bit channel nothing would show. Skipped particles add no
    // vertices, so quads are counted from the vertices afterwards.
    if (c.w <= 0.002f || half <= 0) continue;
    Vec3 center = item.transform ? item.toTarget.transformPoint(pt.position) : pt.position;
    float angle = pt.spin * kDegToRad;  // each particle keeps its own turn, so no two look alike
    float cs = std::cos(angle), sn = std::sin(angle);
    // The camera's right and up axes turned by the particle's angle: at 90 degrees r points up and
    // u points left.
    Vec3 r = (view.right * cs + view.up * sn) * half;
    Vec3 u = (view.up * cs - view.right * sn) * half;
    const Vec3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      vertices_.insert(vertices_.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0],
                                         uv[k][1], c.x, c.y, c.z, c.w});
    }
  }
  const size_t quads = vertices_.size() / (4 * kFloatsPerVertex);
  if (quads == 0) return;

  glBindVertexArray(vao_);
  // The indices depend only on a quad's number, so they are rewritten just when the buffer must
  // grow. Doubling keeps that rare: from 100, a need for 101 makes room for 200. Quad 1 gets 4, 5,
  // 6, 4, 6, 7.
  if (quads > quadCapacity_) {
    quadCapacity_ = std::max<size_t>(quads, quadCapacity_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(quadCapacity_ * 6);
    for (uint32_t q = 0; q < quadCapacity_; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);

  shader_.use();
  glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, viewProj.m);
  glUniform1i(textureLocation_, 0);
  glUniform1i(additiveLocation_, e.additive ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  GLuint tex = textures.get(e.texture ? e.texture : softDot_);
  glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.white());
  glEnable(GL_BLEND);
  // Added light leaves the target's alpha alone. Blended particles build alpha up as coverage: 0.5
  // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  if (e.additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Particles must not hide one another through the depth buffer. Depth writes and culling stay
  // off on return, so later drawing that needs them must turn them on.
  glDepthMask(GL_FALSE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

}  // namespace kv
