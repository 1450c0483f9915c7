/*
 * Adds a wired park manager and stand-alone objects for its fields to whichever level world is
 * given as World. SetUp hands buildPark to the world's placeFirst hook, so park() and the
 * references are usable only after that hook has run. The tests can then compare what the manager
 * switches on and off with the objects held here.
 */
#pragma once
// The level scene of LevelWorld with the park manager and its park: the environment, the main
// camera, five cutscenes, the quest objects and targets, the skip button and the box counter.
#include <string>
#include <vector>

#include "interactions/parkManager.h"
#include "level/LevelWorld.h"
#include "platform/ui/Text.h"

namespace wl::test {

template <class World>
class ParkIn : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // World is a template parameter, so its member has to be reached through this-> to be
        // found at all.
        this->placeFirst = [this] { buildPark(); };
    }

    parkManager& park() { return *manager; }

    Ref<parkManager> manager;
    Ref<GameObject> parkenv, maincam, skipButton, boxCounter, boxField, colliders, checkpoint, goalTarget;
    Ref<Text> boxText;
    std::vector<Ref<GameObject>> cutscenes, objects;
    Ref<wl::arrow> playerArrow;

private:
    // Makes an object that starts inactive, so a test can tell when it gets switched on.
    static GameObject& hidden(const std::string& name) {
        GameObject& o = GameObject::create(name);
        o.SetActive(false);
        return o;
    }

    void buildPark() {
        parkenv = &GameObject::create("parkenv");
        maincam = &GameObject::create("MainCamera");
        skipButton = &hidden("SkipCutsceneButton");
        boxCounter = &hidden("boxcountobj");
        // The text is a child of the counter, which starts inactive, so it shows only while the
        // counter does.
        boxText = &GameObject::create("boxcounttext", &*boxCounter).AddComponent<Text>();
        boxField = &hidden("lvl11objcts");
        colliders = &hidden("playercolleiders");
        checkpoint = &hidden("checkpoint");
        goalTarget = &GameObject::create("goalTarget");
        playerArrow = &GameObject::create("playerarrow").AddComponent<wl::arrow>();
        // A second build would otherwise append to the old lists, leaving ten entries of which the
        // first five belong to the earlier scene.
        cutscenes.clear();
        objects.clear();
        for (int i = 0; i < 5; ++i) cutscenes.push_back(&hidden("cutscene" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) objects.push_back(&hidden("levelobject" + std::to_string(i)));

        parkManager& pm = GameObject::create("parkManager").AddComponent<parkManager>();
        manager = &pm;
        pm.playerarrow = playerArrow;
        pm.levelobjects = List<Ref<GameObject>>(objects.begin(), objects.end());
        // There is a single target, so index 0 is the only valid one in this list.
        pm.leveltargets = {&goalTarget->transform()};
        pm.cutscene = List<Ref<GameObject>>(cutscenes.begin(), cutscenes.end());
        pm.playercolleiders = colliders;
        pm.boxcounttext = boxText;
        pm.boxcountobj = boxCounter;
        pm.lvl11objcts = boxField;
        pm.maincam = maincam;
        pm.parkenv = parkenv;
        pm.checkpoint = checkpoint;
        pm.SkipCutsceneButton = skipButton;
    }
};

using ParkWorld = ParkIn<LevelWorld>;

}  // namespace wl::test
