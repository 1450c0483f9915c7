#include "presentation/cameraswit.h"

#include <climits>

#include "frontend/modeon.h"
#include "level/SavedKeys.h"
#include "platform/store/StoredSettings.h"
#include "platform/kits/VirtualCamera.h"
#include "presentation/ControlsRig.h"

using namespace wl;
using wl::test::ControlsRig;

namespace {

struct QuestCase {
    int storedQuest;
    int mode;
    int questId;
    int index;  // 0 the kitten quests' entries, 1 the others'
};

class cameraswitTest : public ControlsRig, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(cameraswitTest, TheQuestPicksTheRigsTargetsAndTheControlledCharacter) {
    const QuestCase& c = GetParam();
    StoredSettings::SetInt(SavedKeys::Quest, c.storedQuest);
    modeon::mod = c.mode;
    VirtualCamera* rig = nullptr;
    cameraswit* setUp = nullptr;
    Transform* followPoints[2] = {};
    build([&] {
        buildControls();
        rig = &GameObject::create("virtual camera").AddComponent<VirtualCamera>();
        setUp = &GameObject::create("camera switch").AddComponent<cameraswit>();
        setUp->cmv = rig;
        for (int i = 0; i < 2; ++i) {
            followPoints[i] = &GameObject::create("follow point").transform();
            setUp->folowposes.push_back(followPoints[i]);
            setUp->pa.push_back(characters[i].receiver);
            setUp->pa1.push_back(characters[i].state);
        }
        setUp->mb = touch;
        setUp->uc = joystick;
    });
    step();
    EXPECT_EQ(setUp->questId, c.questId);
    EXPECT_EQ(rig->follow.get(), followPoints[c.index]);
    EXPECT_EQ(rig->lookAt.get(), &characters[c.index].transform());
    EXPECT_EQ(served(), c.index);
    EXPECT_TRUE(errorLines().empty());
}

// The park mode reads the stored level without an offset, so its levels use the kitten's entries.
// A stored level at the integer's top does not wrap round to a kitten quest in the owner's mode.
INSTANTIATE_TEST_SUITE_P(Quests, cameraswitTest,
                         ::testing::Values(QuestCase{0, 0, 0, 0}, QuestCase{4, 0, 4, 0}, QuestCase{0, 1, 5, 1},
                                           QuestCase{4, 1, 9, 1}, QuestCase{3, 2, 3, 0}, QuestCase{5, 0, 5, 1},
                                           QuestCase{-1, 0, -1, 1}, QuestCase{INT_MAX, 1, INT_MAX, 1}));

}  // namespace
