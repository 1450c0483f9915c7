// A character shoves the loose props tagged "Dragable" that it walks into, once per four seconds.
#include "creatures/DestroyObjects.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

class DestroyObjectsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            GameObject& floor = GameObject::create("floor");
            // The floor is 1 unit thick, so a centre at -0.5 puts its top surface at y 0.
            floor.transform().setPosition({0, -0.5f, 0});
            floor.AddComponent<BoxCollider>().size = {40, 1, 40};
            GameObject& kitten = GameObject::create("kitten");
            kitten.transform().setPosition({0, 0.05f, -3});
            cat = &kitten.AddComponent<CharacterController>();
            cat->height = 1;
            cat->radius = 0.3f;
            kitten.AddComponent<DestroyObjects>();
            crate = &makeProp("crate", "Dragable", {0, 0.5f, 0});
            // The spark is a child of the crate and starts switched off, so finding it active
            // later shows that the shove turned it on.
            spark = &GameObject::create("Particle", &*crate);
            spark->SetActive(false);
            rock = &makeProp("rock", "Untagged", {6, 0.5f, 0});
        });
        step(5);
    }

    static GameObject& makeProp(const std::string& name, const std::string& tag, Vec3 at) {
        GameObject& o = GameObject::create(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.AddComponent<BoxCollider>();
        o.AddComponent<Rigidbody>().mass = 5;
        return o;
    }
    // Walks the character forwards (+z) from `from` until it has pressed into what stands ahead.
    void walkInto(Vec3 from) {
        // Move takes an offset rather than a destination, hence the subtraction.
        cat->Move(from - cat->transform().position());
        // Twenty moves of 0.1 add up to 2 units. From z -2 that would reach the prop's centre at z
        // 0 if nothing stood in the way.
        for (int i = 0; i < 20; ++i) {
            cat->Move({0, 0, 0.1f});
            step();
        }
    }

    CharacterController* cat = nullptr;
    Ref<GameObject> crate, spark, rock;
};

TEST_F(DestroyObjectsTest, ADragablePropIsShovedAheadOnceAndCanBeShovedAgainFourSecondsLater) {
    walkInto({0, 0.05f, -2});
    EXPECT_GT(crate->transform().position().z, 0.3f);
    EXPECT_EQ(crate->tag(), "Nothing");
    EXPECT_TRUE(spark->activeSelf());
    // The shove falls somewhere in the 20-frame walk, about a third of a second at 60 frames a
    // second. This check therefore comes less than 4 seconds after it, and the one after another
    // 0.6 seconds comes more than 4 seconds after it.
    runFor(3.5f);
    EXPECT_EQ(crate->tag(), "Nothing");
    runFor(0.6f);
    EXPECT_EQ(crate->tag(), "Dragable");
}

TEST_F(DestroyObjectsTest, OtherPropsAreNotShoved) {
    walkInto({6, 0.05f, -2});
    EXPECT_EQ(rock->tag(), "Untagged");
    // The rock has the crate's mass and gets the same walk, so the tag is what keeps it under the
    // distance the crate must exceed.
    EXPECT_LT(rock->transform().position().z, 0.3f);
}

}  // namespace
