/*
 * Builds, combines and blends rotations as quaternions, with a few scalar helpers for clamping and
 * angles. Degrees come in and go out, while the trigonometry runs in radians. Rotating a vector,
 * slerp and angle expect unit quaternions, so lookRotation and the linear branch of slerp
 * normalize their results.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace wl {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(const Vec3& d) {
    // The rightmost factor turns a vector first, so reordering these changes the rotation.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = up.cross(f).normalized();
    // A forward parallel to up leaves a zero cross product, so X stands in as the right axis.
    // Looking straight up then gives u = (0, 0, -1).
    if (r.sqrLength() < 1e-12f) r = Vec3::right();
    Vec3 u = f.cross(r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes its root from the largest usable component, which keeps the divisor s away
    // from zero. A half turn about Y has diagonal -1, 1, -1 and trace -1, so the m11 branch runs
    // with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quat to = b;
    // q and -q are the same rotation; flipping one end makes the blend take the shorter arc.
    if (cosTheta < 0) {
        to = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and normalized.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t, a.w + (to.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(cosTheta);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + to.x * sb, a.y * sa + to.y * sb, a.z * sa + to.z * sb, a.w * sa + to.w * sb};
}

float Quat::angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, and the min stops rounding above 1 from making
    // acos return NaN.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 q{x, y, z};
    // For a unit quaternion this equals q * v * inverse(q), at the cost of two cross products.
    Vec3 t = q.cross(v) * 2.0f;
    return v + t * w + q.cross(t);
}

Quat Quat::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return identity();
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): yaw (Y), pitch (X), roll (Z), each in [0, 360).
    float sinPitch = 2 * (w * x - y * z);
    // Rounding can push the sine past 1, where asin gives NaN, so pitch is then pinned to 90
    // degrees either way. A pitch of -90 is reported as 270.
    float pitch = std::abs(sinPitch) >= 1 ? std::copysign(3.14159265f / 2, sinPitch) : std::asin(sinPitch);
    float yaw = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float roll = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    auto wrap = [](float deg) { deg = std::fmod(deg, 360.0f); return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

// std::clamp would hand a NaN straight back, hence the separate test.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float clampf(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float deltaAngle(float current, float target) {
    // fmod leaves d strictly within 360 either way, so one correction is enough: from 350 to 10, d
    // is -340 and becomes 20. Exactly -180 becomes 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool approximately(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }
bool approximately(const Vec3& a, const Vec3& b, float epsilon) {
    return approximately(a.x, b.x, epsilon) && approximately(a.y, b.y, epsilon) && approximately(a.z, b.z, epsilon);
}

}  // namespace wl
