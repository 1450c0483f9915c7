#pragma once
// A light as data for a front end to draw with.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace wl {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
    WL_COMPONENT(Light)
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // metres, for point and spot lights
    template <class V>
    void visit(V& v) {
        FIELD(type);
        FIELD(color);
        FIELD(intensity);
        FIELD(range);
    }
};

}  // namespace wl
