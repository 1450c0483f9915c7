#include "interactions/ToyBaby.h"

#include <limits>

#include "frontend/modeon.h"
#include "level/SavedKeys.h"
#include "platform/store/StoredSettings.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

constexpr int kTop = std::numeric_limits<int>::max();

struct QuestCase {
    int storedQuest;
    int mode;
    int questId;
};

class ToyBabyQuestTest : public WorldTest, public ::testing::WithParamInterface<QuestCase> {};

// Only the owner mode's levels are offset; a park level reads as its stored number. A stored level
// at the top of the range stays there rather than wrapping to a negative id.
TEST_P(ToyBabyQuestTest, TheQuestIsTheStoredLevelOffsetByTheOwnerMode) {
    const QuestCase& c = GetParam();
    StoredSettings::SetInt(SavedKeys::Quest, c.storedQuest);
    modeon::mod = c.mode;
    ToyBaby* toy = nullptr;
    build([&] { toy = &GameObject::create("handover").AddComponent<ToyBaby>(); });
    step();
    EXPECT_EQ(toy->questId, c.questId);
}

INSTANTIATE_TEST_SUITE_P(Modes, ToyBabyQuestTest,
                         ::testing::Values(QuestCase{3, 0, 3}, QuestCase{4, 1, 9}, QuestCase{0, 1, 5},
                                           QuestCase{4, 2, 4},
                                           QuestCase{kTop, 1, kTop}));

}  // namespace
