// Small creature and prop components: a fire that catches once, and the selected character's model.
#include "creatures/CatchFireC.h"

#include "creatures/PlayerDeathModel.h"
#include "frontend/gameplay.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

using CatchFireCTest = WorldTest;

// A lighter is spent by its first target: the barrel keeps one fire, and later calls for the crate
// or the same barrel add nothing.
TEST_F(CatchFireCTest, TheTargetCatchesFireOnceAndTheFireRidesWithIt) {
    CatchFireC* lighter = nullptr;
    GameObject* barrel = nullptr;
    GameObject* crate = nullptr;
    build([&] {
        GameObject& templates = GameObject::create("templates");
        templates.SetActive(false);
        GameObject& fire = GameObject::create("fire", &templates);
        fire.transform().setEulerAngles({-90, 0, 0});
        barrel = &GameObject::create("barrel");
        barrel->transform().setPosition({3, 0, 2});
        barrel->transform().setLocalScale({2, 2, 2});
        crate = &GameObject::create("crate");
        lighter = &GameObject::create("lighter").AddComponent<CatchFireC>();
        lighter->fire = &fire;
    });
    lighter->catchFire(barrel);
    ASSERT_EQ(barrel->transform().childCount(), 1);
    Transform& flames = barrel->transform().GetChild(0);
    // The fire sits exactly on the barrel's position with no offset, which is why moving the
    // barrel to x 5 later puts the fire at exactly x 5 as well.
    EXPECT_EQ(flames.position(), (Vec3{3, 0, 2}));
    // The template was set to -90 degrees about x, and the angle reads back as 270.
    EXPECT_NEAR(flames.eulerAngles().x, 270, 1e-3f) << "the template's own rotation";
    barrel->transform().setPosition({5, 0, 2});
    EXPECT_EQ(flames.position(), (Vec3{5, 0, 2}));

    lighter->catchFire(crate);
    lighter->catchFire(barrel);
    EXPECT_EQ(crate->transform().childCount(), 0);
    EXPECT_EQ(barrel->transform().childCount(), 1);
}

using PlayerDeathModelTest = WorldTest;

TEST_F(PlayerDeathModelTest, OnlyTheSelectedCharactersModelShows) {
    struct Case {
        int selected;
        std::vector<bool> shown;
    };
    // The models are authored on, off, on. Selecting 1 must both switch on the middle one and
    // switch off its neighbours, while 3 and -1 fall outside the indices 0 to 2 and change
    // nothing.
    const Case cases[] = {
        {1, {false, true, false}},
        {0, {true, false, false}},
        {3, {true, false, true}},   // no model for that character: as authored
        {-1, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // The selection is a global that outlives each case, so it is set again before the models
        // and the component are built.
        gameplay::count = c.selected;
        std::vector<GameObject*> models;
        build([&] {
            for (bool on : {true, false, true}) {
                models.push_back(&GameObject::create("model"));
                models.back()->SetActive(on);
            }
            GameObject::create("death").AddComponent<PlayerDeathModel>().models = {models[0], models[1], models[2]};
        });
        step();
        std::vector<bool> shown;
        for (GameObject* m : models) shown.push_back(m->activeSelf());
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(errorLines().empty());
    }
}

}  // namespace
