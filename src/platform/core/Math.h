#pragma once
// Vectors and rotations of the scene: metres, radians inside, degrees at the authoring surface.
#include <cmath>

namespace wl {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    friend bool operator==(const Vec3&, const Vec3&) = default;

    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(dot(*this)); }
    float sqrLength() const { return dot(*this); }
    Vec3 normalized() const {
        float len = length();
        return len > 1e-6f ? *this / len : Vec3{};
    }
    Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }

    static Vec3 zero() { return {}; }
    static Vec3 one() { return {1, 1, 1}; }
    static Vec3 up() { return {0, 1, 0}; }
    static Vec3 forward() { return {0, 0, 1}; }
    static Vec3 right() { return {1, 0, 0}; }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
};

inline Vec3 operator*(float s, const Vec3& v) { return v * s; }

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// Unit quaternion. Euler angles are in degrees, applied Z, then X, then Y (yaw outermost).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, const Vec3& axis);
    static Quat euler(const Vec3& degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // Rotation that turns forward (+Z) to `forward`, keeping `up` as close to up as it can.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
    static Quat slerp(const Quat& a, const Quat& b, float t);
    static float angle(const Quat& a, const Quat& b);

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 eulerAngles() const;
    friend bool operator==(const Quat&, const Quat&) = default;
};

// NaN, as from a 0/0 ratio in game arithmetic, clamps to 0.
float clamp01(float v);
float clampf(float v, float lo, float hi);
float lerpf(float a, float b, float t);
// Degrees from `current` to `target` along the shorter way, in (-180, 180].
float deltaAngle(float current, float target);
bool approximately(float a, float b, float epsilon = 1e-4f);
bool approximately(const Vec3& a, const Vec3& b, float epsilon = 1e-4f);

}  // namespace wl
