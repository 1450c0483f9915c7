/*
 * Runs the content check and the navigation bake over small folders of test data, and the check
 * over the shipped content too. The fixture collects the error and log lines, which the tests
 * mostly compare whole, so wording, order and count all matter. The exit code is 1 when a problem
 * was found and 0 otherwise. A component defined here gives the broken scene a known type with an
 * asset field to get wrong.
 */
#include "app/Check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/BakeCommand.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/core/Assets.h"
#include "platform/navigation/Navigation.h"
#include "platform/core/Registry.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Exists so that a scene file can name it: the check walks its fields through visit, and the field
// name passed there appears in the error, as in "TestCheckSpeaker.sound".
class TestCheckSpeaker : public Component {
    WL_COMPONENT(TestCheckSpeaker)
public:
    AssetRef<AudioClip> sound;
    Ref<GameObject> listener;
    template <class V>
    void visit(V& v) {
        FIELD(sound);
        FIELD(listener);
    }
};
// Without the registration the type would be reported as unknown, like "Missing", and the asset
// field would never be looked at.
WL_REGISTER_COMPONENT(TestCheckSpeaker);

std::string dataFolder(const std::string& name) { return std::string(WHISKER_TEST_DATA_DIR) + "/" + name; }

using CheckTest = WorldTest;

TEST_F(CheckTest, EveryProblemOfEverySceneAndScenarioIsALineAndTheCheckFails) {
    const std::string content = dataFolder("check");
    EXPECT_EQ(app::runCheck(content), 1);
    const std::string broken = content + "/scenes/Broken.json: object \"speaker\" (id \"speaker\"): ";
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                broken + "unknown component type \"Missing\"",
                                broken + "TestCheckSpeaker.sound: no asset \"clack\" in " + content + "/assets.json",
                                content + "/scenarios/broken.scenario:4: unknown command \"fly\"",
                            }));
    EXPECT_EQ(logLines(), std::vector<std::string>{"checked 2 scenes, 1 scenarios: 3 errors"});
}

TEST_F(CheckTest, AnEmptySceneFolderPasses) {
    EXPECT_EQ(app::runCheck(dataFolder("check-empty")), 0);
    EXPECT_TRUE(errorLines().empty());
    EXPECT_EQ(logLines(), std::vector<std::string>{"checked 0 scenes, 0 scenarios: 0 errors"});
}

TEST_F(CheckTest, AMissingAssetListIsAnError) {
    EXPECT_EQ(app::runCheck(dataFolder("check-none")), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{dataFolder("check-none") + "/assets.json: cannot be read"});
}

// Four error lines but two counted errors: the mesh builder reports each failure itself, then the
// check adds one line per failed scene, and only the latter are counted. The width limit is 4096
// cells of 0.2 m, about 819 m.
TEST_F(CheckTest, ASceneWhoseNavigationMeshCannotBeBuiltFailsTheCheck) {
    const std::string content = dataFolder("check-navigation");
    const char* tooWide = "the scene is wider than one tile holds (4096 cells of 0.200000 m)";
    EXPECT_EQ(app::runCheck(content), 1);
    const std::string scenes = content + "/scenes/";
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "NavMesh: cannot build the navigation mesh: no walkable surface",
                                "NavMesh: cannot build the navigation mesh: " + std::string(tooWide),
                                scenes + "Fence.json: its navigation mesh cannot be built: no walkable surface",
                                scenes + "Field.json: its navigation mesh cannot be built: " + std::string(tooWide),
                            }));
    EXPECT_EQ(logLines(), std::vector<std::string>{"checked 3 scenes, 0 scenarios: 2 errors"});
}

TEST_F(CheckTest, BakingFailsForASceneWhoseNavigationMeshCannotBeBuiltAndBakesTheOthers) {
    const std::string shippedBakes = Navigation::bakeDirectory();
    TemporaryFolder bakes("whisker-check-bakes");
    // The bake directory is process-wide, so it is pointed at a temporary folder to keep the bake
    // from writing among the shipped files.
    Navigation::setBakeDirectory(bakes.path());
    std::ostringstream out;
    EXPECT_EQ(app::runBake(dataFolder("check-navigation"), out), 1);
    EXPECT_EQ(out.str(), "baked Yard\n");
    EXPECT_TRUE(std::filesystem::exists(bakes.path() + "/Yard.navmesh"));
    EXPECT_FALSE(std::filesystem::exists(bakes.path() + "/Field.navmesh"));
    // Later tests in this process would otherwise look for bakes in the temporary folder. The
    // checks above are EXPECTs, which do not return early, so a failed one still gets here.
    Navigation::setBakeDirectory(shippedBakes);
}

TEST_F(CheckTest, TheShippedContentPasses) {
    EXPECT_EQ(app::runCheck(WHISKER_CONTENT_DIR), 0);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace

namespace {

TEST_F(CheckTest, AButtonBoundToAMethodThatDoesNotExistFailsTheCheck) {
    const std::string content = dataFolder("check-bindings");
    EXPECT_EQ(app::runCheck(content), 1);
    // An ASSERT, because the lines below index the first element and must not run on an empty
    // list.
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find(content + "/scenes/Menu.json: "), std::string::npos) << errorLines()[0];
    EXPECT_NE(errorLines()[0].find("Launch"), std::string::npos) << errorLines()[0];
}

}  // namespace
