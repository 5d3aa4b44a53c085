// CPU particles: emission rate and duration, lifetimes, world or local space, the cap,
// frozen time, and a steady state that never reallocates.
#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "engine/render/components.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// One emitter object serves the whole test, and make() can be called again on it once the previous
// emitter is removed.
class ParticlesTest : public EngineTest {
 protected:
  Object& o = e.world().create("smoke");
  // Built in a scope, as prefabs are, so the settings are in place when it wakes.
  ParticleEmitter& make(const std::function<void(ParticleEmitter&)>& setUp) {
    World::BuildScope scope(e.world());
    auto& p = o.addComponent<ParticleEmitter>();
    // Jitter is cleared so that counts and positions can be predicted exactly; setUp runs
    // afterwards, so a test can still turn it back on.
    p.lifetimeJitter = 0;
    p.velocityJitter = {};
    setUp(p);
    return p;
  }
};

TEST_F(ParticlesTest, EmitsAtItsRateAndEachParticleLivesItsLifetime) {
  auto& p = make([](ParticleEmitter& p) {
    p.rate = 10;
    p.lifetime = 0.5f;
  });
  EXPECT_TRUE(p.isEmitting()) << "plays on awake";
  // Sixty frames make one second here, so 30 frames at 10 a second bring 5 births, the steady
  // count of rate times lifetime.
  frames(30);
  EXPECT_EQ(p.particles().size(), 5u);
  frames(60);
  EXPECT_EQ(p.particles().size(), 5u) << "as many die as are born";
  for (const auto& q : p.particles()) EXPECT_LT(q.age, q.life);
}

TEST_F(ParticlesTest, ANonLoopingEmitterStopsAfterItsDurationAndDiesOut) {
  auto& p = make([](ParticleEmitter& p) {
    p.rate = 20;
    p.lifetime = 1;
    p.looping = false;
    p.duration = 0.5f;
  });
  // At 0.75 s the emitter is past its duration, yet even the oldest particle is younger than 1 s,
  // so all 20 × 0.5 = 10 remain.
  frames(45);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_EQ(p.particles().size(), 10u) << "twenty a second for half a second";
  EXPECT_TRUE(p.isAlive());
  frames(60);
  EXPECT_FALSE(p.isAlive());
  p.play();
  frames(6);
  EXPECT_EQ(p.particles().size(), 2u) << "play starts it over";
}

TEST_F(ParticlesTest, WorldSpaceParticlesStayBehindLocalOnesTravelWithTheEmitter) {
  for (bool world : {true, false}) {
    o.setLocalPosition({1, 0, 0});
    auto& p = make([world](ParticleEmitter& p) {
      p.rate = 0;
      p.startVelocity = {};
      p.worldSpace = world;
    });
    p.emit(1);
    // The emitter moves after the birth but before the next frame, so only the choice of space
    // decides where the particle is seen.
    o.setLocalPosition({5, 0, 0});
    frames(1);
    ASSERT_EQ(p.particles().size(), 1u);
    // Local particles are stored relative to the emitter; either way, where it is seen:
    Vec3 seen = world ? p.particles()[0].position
                      : o.worldMatrix().transformPoint(p.particles()[0].position);
    EXPECT_NEAR(seen.x, world ? 1.f : 5.f, 1e-5f) << (world ? "world" : "local");
    o.removeComponent(p);
  }
}

TEST_F(ParticlesTest, VelocityAndGravityMoveParticlesAndTimeScaleZeroFreezesThem) {
  auto& p = make([](ParticleEmitter& p) {
    p.rate = 0;
    p.lifetime = 10;
    p.startVelocity = {1, 0, 0};
    p.gravity = {0, -2, 0};
  });
  o.setLocalEulerAngles({0, 90, 0});  // world-space velocity follows the emitter's facing
  p.emit(1);
  frames(60);
  Vec3 at = p.particles()[0].position;
  // A yaw of 90 degrees turns +x into -z, so one second at speed 1 ends at z = -1.
  EXPECT_NEAR(at.z, -1.f, 1e-3f);
  // The exact fall is 2 × 1² / 2 = 1; first-order stepping in 60 slices is off by about 0.017,
  // hence the wider tolerance.
  EXPECT_NEAR(at.y, -1.f, 0.05f) << "about half g t squared";
  e.setTimeScale(0);
  frames(30);
  EXPECT_EQ(p.particles()[0].position, at);
}

TEST_F(ParticlesTest, NeverMoreThanMaxParticlesAndStopLetsThemLiveOut) {
  auto& p = make([](ParticleEmitter& p) {
    p.rate = 1000;
    p.maxParticles = 50;
  });
  // Ten frames at 1000 a second ask for about 166 births, well over the cap.
  frames(10);
  EXPECT_EQ(p.particles().size(), 50u);
  p.emit(100);
  EXPECT_EQ(p.particles().size(), 50u);
  p.stop();
  frames(1);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_EQ(p.particles().size(), 50u);
  p.clear();
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticlesTest, AFullEmitterRunsWithoutReallocating) {
  auto& p = make([](ParticleEmitter& p) {
    p.rate = 200;
    p.lifetime = 0.5f;
    p.lifetimeJitter = 0.3f;
    p.maxParticles = 128;
  });
  // Two lifetimes of warm-up come first, so growth on the way to the steady state is not counted.
  frames(60);
  const auto* storage = p.particles().data();
  const size_t capacity = p.particles().capacity();
  EXPECT_GE(capacity, 128u);
  for (int i = 0; i < 300; ++i) {
    frames(1);
    ASSERT_EQ(p.particles().data(), storage) << "frame " << i;
  }
  EXPECT_EQ(p.particles().capacity(), capacity);
}

}  // namespace
}  // namespace kv
