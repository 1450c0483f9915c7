#pragma once
// Two characters of the input kit and the touch controls that can serve either of them, for the
// components that route the controls at level start.
#include <string>

#include "platform/kits/OnScreenControls.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/kits/ThirdPersonInputState.h"
#include "platform/kits/TouchControlsAdapter.h"
#include "support/WorldTest.h"

namespace wl::test {

struct Character {
    ThirdPersonController* receiver = nullptr;
    ThirdPersonInputState* state = nullptr;
    Transform& transform() const { return receiver->transform(); }
};

class ControlsRig : public WorldTest {
protected:
    static Character character(const std::string& name) {
        GameObject& object = GameObject::create(name);
        Character made{&object.AddComponent<ThirdPersonController>(), &object.AddComponent<ThirdPersonInputState>()};
        made.receiver->input = made.state;
        return made;
    }

    // Builds both characters and the controls; call inside build().
    void buildControls() {
        characters[0] = character("character 0");
        characters[1] = character("character 1");
        touch = &GameObject::create("touch").AddComponent<TouchControlsAdapter>();
        joystick = &GameObject::create("joystick").AddComponent<OnScreenControls>();
    }

    // Which character the touch controls and the joystick serve: 0, 1, or -1 for neither or a mix.
    int served() const {
        for (int i = 0; i < 2; ++i)
            if (touch->receiver == characters[i].receiver && joystick->output == characters[i].state) return i;
        return -1;
    }

    Character characters[2];
    TouchControlsAdapter* touch = nullptr;
    OnScreenControls* joystick = nullptr;
};

}  // namespace wl::test
