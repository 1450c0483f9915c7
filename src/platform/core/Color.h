/*
 * Defines a plain colour value, opaque white by default, with named constants for common colours.
 */
#pragma once

namespace wl {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Compares all four channels exactly, without a tolerance, so black() and clear() differ by
    // their alpha alone.
    friend bool operator==(const Color&, const Color&) = default;

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace wl
