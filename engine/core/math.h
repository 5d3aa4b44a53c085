// Small vector, quaternion and matrix types for a left-handed, y-up world: +x right,
// +y up, +z forward (the way the altar scenes are laid out). Euler angles are degrees and
// apply z first, then x, then y, so (pitch, yaw, roll) read as a camera operator says them.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

// Value types for positions, colours, rotations and transforms, with the short operations inline.
// Angles enter and leave in degrees and are turned into radians only where a sine, cosine or
// tangent is taken. Quaternions and matrices both compose right to left, so the right-hand factor
// acts on a point first. Default values are neutral: vectors are zero, while rotations and
// matrices are the identity, which the matrix builders rely on.
inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
inline constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Multiplies component by component, for scaling each axis separately; it is not a dot product.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Compares exactly, so two results that differ only by rounding are unequal.
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float l = length();
    // A vector too short to have a usable direction gives zero instead of dividing by almost
    // nothing. Callers that need a direction must check for that, as lookRotation does.
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
inline constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: right x up is forward, and up x forward is right.
// Swapping them flips the result.
inline constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// t is not clamped. Between 2 and 6, t = 0.25 gives 3 and t = 1.5 runs on to 8.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Colour or any four floats; colours are 0..1 per channel.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator*(Vec4 o) const { return {x * o.x, y * o.y, z * o.z, w * o.w}; }
  constexpr bool operator==(const Vec4&) const = default;
};
using Color = Vec4;
// Takes channels as 0 to 255, so 51 becomes 0.2 and 255 becomes 1. Values outside that range are
// not clamped, and leaving out the alpha gives an opaque colour.
inline constexpr Color rgba(int r, int g, int b, int a = 255) {
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {}; }

  // The axis may have any length that is not zero. A quaternion holds half the angle, so 90
  // degrees about y gives roughly (0, 0.707, 0, 0.707).
  static Quat axisAngle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Rotation about z, then x, then y (degrees).
  static Quat euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, which gives the order z, x, y. eulerAngles undoes exactly
    // this order, so the two must change together.
    return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
  }
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }

  // (a * b) * v equals a * (b * v), so b turns the vector first. The order matters: swapping the
  // factors generally gives a different rotation.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Gives the same result as q * v * conjugate(q) with fewer multiplications, and holds only for a
  // unit quaternion. For 90 degrees about y and v = +z, t * w is (1, 0, 0) and the last cross
  // product is (0, 0, -1), so the sum is +x.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
  }
  // This is the inverse rotation only when the quaternion has unit length.
  constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  // Euler angles in degrees, each in [0, 360), matching euler() above.
  Vec3 eulerAngles() const;
  // A rotation whose forward (+z) looks along dir with up as close to up as possible.
  static Quat lookRotation(Vec3 dir, Vec3 up = Vec3::up());
  // Expects unit quaternions and takes the shorter way between them; t is not clamped.
  static Quat slerp(Quat a, Quat b, float t);
  // Compares components, so q and -q are unequal although they rotate alike.
  constexpr bool operator==(const Quat&) const = default;
};

inline float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Column-major 4x4 matrix: m[col*4+row].
struct Mat4 {
  // Starts as the identity. The builders leave elements unwritten that must hold these values,
  // such as the last row in trs.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 identity() { return {}; }
  // The row comes first here although storage runs by column: at(0, 3), the x translation, is
  // m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  // The product applies o first and then this matrix. The result is built in a separate matrix, so
  // either operand may also be the target of the assignment.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  Vec3 transformPoint(Vec3 p) const {
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    Vec3 r{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
           at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
           at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    // Only a projection makes w differ from 1; an affine matrix skips the divide. A point with w =
    // 0 has no finite image and is returned undivided.
    return (w != 0.f && w != 1.f) ? r / w : r;
  }
  // Leaves out the translation and the divide by w, so it suits directions and offsets, not
  // positions. Scale still applies, so a unit vector may not stay unit length.
  Vec3 transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 translation(Vec3 t) { return trs(t, Quat{}, Vec3::one()); }
  // Perspective for a left-handed view space (+z into the screen) onto OpenGL clip space.
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  // halfHeight is half the visible height in view units; the half width is that times aspect. With
  // 5 and 2 the view spans 10 high and 20 wide.
  static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);
  Mat4 inverse() const;
  Mat4 transposed() const;
};

// Because the direction has unit length, the parameter t is the distance from the origin.
struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float t) const { return origin + direction * t; }
};

// A screen or canvas rectangle: x, y of the lower-left corner, y up.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace kv
