#pragma once
// The level scene with its level scripts, a player character that walks through the engine's
// physics, and readers of how the level ended.
#include <algorithm>
#include <string>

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

    int linesSaying(const std::string& text) const {
        const auto lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    // Won once: one success shot, one panel, one payment and one progression step.
    void expectWonOnce(int questId) {
        EXPECT_TRUE(on(successBox));
        EXPECT_EQ(coins(), 500);
        EXPECT_EQ(linesSaying("Level Success" + std::to_string(questId)), 1);
        EXPECT_EQ(linesSaying("Edr ara ha"), 1);
    }
};

}  // namespace wl::test
