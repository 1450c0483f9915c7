#pragma once
// A line or block of text drawn in its object's UIRect. Text never catches pointer presses.
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace wl {

class Text final : public Component {
    WL_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;  // pixels
    Color color = Color::black();
    AssetRef<Font> font;
    // 0..8: upper left, upper centre, upper right, middle left, ... lower right (4 is centred).
    int alignment = 0;

    template <class V>
    void visit(V& v) {
        FIELD(text);
        FIELD(fontSize);
        FIELD(color);
        FIELD(font);
        FIELD(alignment);
    }
};

}  // namespace wl
