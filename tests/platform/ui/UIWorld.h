/*
 * Supplies the builders that UI tests use to make canvases, placed rects, buttons and button
 * bindings. Objects are returned by reference, so a test nests them by passing one result as the
 * parent of the next.
 */
#pragma once
// A fixture for UI tests: canvases and objects placed on the screen, built in code.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"
#include "support/WorldTest.h"

namespace wl::test {

class UIWorld : public WorldTest {
protected:
    static GameObject& canvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = GameObject::create(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A child of `parent` whose rect is centred on `centre`.
    static GameObject& placed(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size = {100, 40}) {
        GameObject& object = GameObject::create(name, &parent);
        auto& rect = object.AddComponent<UIRect>();
        // The centre is in screen coordinates even for a nested object: a 200 by 80 rect at
        // 640,400 inside a panel centred on the same point covers 540..740 by 360..440.
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return object;
    }

    // Adds no graphic, only the default 100 by 40 rect and the Button.
    static Button& button(const std::string& name, GameObject& parent, Vec2 centre = {640, 360}) {
        return placed(name, parent, centre).AddComponent<Button>();
    }

    static ButtonBinding call(GameObject* target, const std::string& component, const std::string& method,
                              const std::string& argument = "none") {
        ButtonBinding b;
        b.target = target;
        b.component = component;
        b.method = method;
        b.argument = argument;
        return b;
    }
};

}  // namespace wl::test
