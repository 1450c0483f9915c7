#pragma once
// The level scene of LevelWorld with its level scripts: `levelSystem` and an object for each scene
// object it refers to, its guide arrows being the level controller's (the kitten's arrow and the
// owner's, which is the player's arrow of the owner quests).
#include <memory>
#include <string>

#include "level/LevelWorld.h"
#include "level/ScriptWorld.h"
#include "level/levelSystem.h"

namespace wl::test {

class LevelScriptsWorld : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // As the shipped level scene has it: on the level controller's object.
        author = [this](QuestManager&) {
            addLevelScripts(*gameManager);
            wireArrows();
        };
    }

    // Call while the scene is built.
    void addLevelScripts(GameObject& holder) {
        scripts = &holder.AddComponent<levelSystem>();
        scriptObjects = std::make_unique<SceneObjects>(*scripts);
    }
    // The arrows are the level controller's; call once they exist.
    void wireArrows() {
        scripts->kittenarow = arrows[0]->GetComponent<wl::arrow>();
        scripts->PlayerArrow = arrows[1]->GetComponent<wl::arrow>();
        scriptObjects->operator[]("carArrow").AddComponent<wl::arrow>();
    }

    GameObject& scriptObject(const std::string& field) const { return (*scriptObjects)[field]; }
    Transform* transformOf(const std::string& field) const { return &scriptObject(field).transform(); }

    Ref<levelSystem> scripts;
    std::unique_ptr<SceneObjects> scriptObjects;
};

}  // namespace wl::test
