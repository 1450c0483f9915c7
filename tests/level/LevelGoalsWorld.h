#pragma once
// The level scene with its level scripts, and volumes that characters walk into through the
// engine's physics.
#include <functional>

#include "interactions/VolumeWorld.h"
#include "level/LevelScriptsWorld.h"

namespace wl::test {

class LevelGoalsWorld : public VolumesIn<LevelScriptsWorld> {
protected:
    // Adds to the level scene, after its level scripts.
    void alsoPlace(std::function<void()> place) {
        author = [this, place](QuestManager&) {
            addLevelScripts(*gameManager);
            wireArrows();
            place();
        };
    }
};

}  // namespace wl::test
