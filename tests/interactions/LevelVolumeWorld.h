#pragma once
// The level trigger volumes in a running level: the level scene of LevelWorld with the volumes
// placed in it and the player character that walks into them through the engine's physics.
#include <functional>

#include "interactions/VolumeWorld.h"
#include "level/LevelWorld.h"

namespace wl::test {

class LevelVolumeWorld : public VolumesIn<LevelWorld> {
protected:
    void SetUp() override {
        VolumesIn<LevelWorld>::SetUp();
        place([] {});
    }

    // Adds `more` to the level scene, beside the player character.
    void place(std::function<void()> more) {
        author = [this, more](QuestManager&) {
            cat = &walker("kitten", "Player");
            more();
        };
    }

    Ref<CharacterController> cat;
};

}  // namespace wl::test
