// Time sources. The wall clock (seconds since the Unix epoch) is injected so tests and
// the script driver can move it; the play clock is scaled game time owned by the engine;
// the random source is seeded so a whole run can be repeated.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace kv {

// Wall-clock seconds since 1970-01-01 UTC, with fractions.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual double now() const = 0;
};

class SystemClock final : public WallClock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
};

// A clock that only moves when told: tests, the script driver.
class ManualClock final : public WallClock {
 public:
  explicit ManualClock(double start = 1'700'000'000.0) : t_(start) {}
  double now() const override { return t_; }
  void set(double t) { t_ = t; }
  void advance(double seconds) { t_ += seconds; }

 private:
  double t_;
};

// Integer draws include the lower and exclude the upper bound; float draws include both.
class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
  }
  // A float in [lo, hi], both ends reachable.
  float range(float lo, float hi) {
    if (hi <= lo) return lo;
    // 2^24 + 1 evenly spaced values including both ends.
    uint32_t k = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(gen_);
    return lo + (hi - lo) * (static_cast<float>(k) / static_cast<float>(1u << 24));
  }
  // A fraction in [0, 1].
  float value() { return range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace kv
