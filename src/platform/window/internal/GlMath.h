/*
 * Builds model, view and projection matrices as plain values to be combined with operator*.
 * Vectors are columns, so the rightmost matrix of a product acts first. A default Mat4 is the
 * identity, and the builders overwrite only the cells they need.
 */
#pragma once
// Column-major 4x4 matrices for the window's shaders. Platform sources only.
#include <array>

#include "platform/core/Math.h"

namespace wl::gl {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // at(0, 3), the x of a translation, is m[12], the layout OpenGL takes without transposing.
    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
                r.at(row, column) = sum;
            }
        return r;
    }
};

// The rotation's columns are the turned axes, so the matrix turns exactly as Quat does.
inline Mat4 rotation(const Quat& q) {
    Mat4 r;
    const Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    for (int column = 0; column < 3; ++column) {
        r.at(0, column) = axes[column].x;
        r.at(1, column) = axes[column].y;
        r.at(2, column) = axes[column].z;
    }
    return r;
}

inline Mat4 translation(const Vec3& p) {
    Mat4 r;
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

inline Mat4 scale(const Vec3& s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// The engine's cameras look along +z; OpenGL's eye looks along -z.
inline Mat4 view(const Vec3& eye, const Quat& turn) {
    // Moves the eye to the origin, undoes its turn, then flips z: a point 5 ahead of the camera
    // ends at z = -5.
    return scale({1, 1, -1}) * rotation(turn.inverse()) * translation(-eye);
}

inline Mat4 perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    const float f = 1.0f / std::tan(verticalFovDegrees * kDegToRad * 0.5f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // After the division by w, which is -z, the near plane lands on -1 and the far plane on 1. The
    // planes must differ, or this divides by zero.
    r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.at(3, 2) = -1;
    // Clears the identity's 1, so that w is -z alone.
    r.at(3, 3) = 0;
    return r;
}

}  // namespace wl::gl
