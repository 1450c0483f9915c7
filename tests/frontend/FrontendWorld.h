#pragma once
// Helpers for worlds of the menus and the start scene, built in code.
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "support/WorldTest.h"

namespace wl::test {

class FrontendWorld : public WorldTest {
protected:
    static GameObject& panel(const std::string& name, bool active = false, GameObject* parent = nullptr) {
        GameObject& object = GameObject::create(name, parent);
        object.SetActive(active);
        return object;
    }

    static AssetRef<Sprite> sprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return AssetRef<Sprite>(std::shared_ptr<const Sprite>(s));
    }

    // The error line of an advert request made while the process has no advert facade.
    static std::string noFacade(const std::string& component, const std::string& object, const std::string& request) {
        return component + " on \"" + object + "\": " + request + ": empty reference to MediationManager";
    }

    static bool active(const std::string& name) {
        for (GameObject* o : GameObject::all())
            if (o->name() == name) return o->activeSelf();
        ADD_FAILURE() << "no object " << name;
        return false;
    }
};

}  // namespace wl::test
