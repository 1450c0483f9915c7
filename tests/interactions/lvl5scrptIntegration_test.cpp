// The kicked prop in a running level: its kicks count on the level controller's `count`, each
// pushes the prop along its forward direction, and the sixth wins and starts the count again.
#include <string>

#include "interactions/LevelVolumeWorld.h"
#include "interactions/lvl5scrpt.h"
#include "platform/physics/Rigidbody.h"
#include "frontend/modeon.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

class KicksInLevelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        place([this] {
            GameObject& prop = volume("kick ball");
            prop.transform().setEulerAngles({0, 90, 0});
            prop.AddComponent<lvl5scrpt>();
            body = &prop.AddComponent<Rigidbody>();
            body->useGravity = false;
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest1, 4);
    }

    // Kicks the prop and reports how fast it went off, then puts it back in place at rest.
    Vec3 kick() {
        walkIn(*cat);
        step(2);
        const Vec3 pushed = body->velocity();
        walkOut(*cat);
        body->setVelocity({});
        body->MovePosition({});
        step();
        return pushed;
    }

    Ref<Rigidbody> body;
};

TEST_F(KicksInLevelTest, FiveKicksCountAndPushTheSixthWinsAndTheCountStartsAgain) {
    playLevel(0, 4);
    clearLog();
    const Vec3 forward = body->transform().forward();
    for (int kicks = 1; kicks <= 6; ++kicks) {
        SCOPED_TRACE("kick " + std::to_string(kicks));
        const Vec3 pushed = kick();
        EXPECT_GT(pushed.length(), 0.5f);
        EXPECT_GT(pushed.normalized().dot(forward), 0.99f);
        EXPECT_EQ(controller().count, kicks == 6 ? 1 : kicks);
        EXPECT_EQ(controller().allowTimer, kicks < 6);
    }
    runFor(5.1f);
    expectWonOnce(4);
    EXPECT_EQ(modeon::mod, 1) << "the kitten mode's last level hands over to the owner mode";
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 0);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
