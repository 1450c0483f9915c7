// The storyboard: the camera flies through each scene's waypoints by a fixed step per frame,
// holds for two seconds between scenes, while the two characters walk along world +z.
#include "level/Storyboard.h"

#include "level/ScriptWorld.h"
#include "platform/physics/CharacterController.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

// Builds a board with two characters, a camera at {0, 5, -10} and one mark per character. Tests
// add their scenes through the callback of buildBoard, because addScene needs the board to exist
// and creates its waypoint objects in the world being built.
class StoryboardTest : public WorldTest {
protected:
    GameObject& character(const std::string& name, Vec3 at, float yaw) {
        GameObject& o = objectAt(name, at);
        o.transform().setEulerAngles({0, yaw, 0});
        o.AddComponent<CharacterController>();
        return o;
    }
    // Adds a scene of waypoints; each waypoint is a new object at the given place.
    void addScene(std::vector<Vec3> waypoints, float camSpeed) {
        Storyboard::Scene s;
        // Taken from the size before the push, so the first scene is "scene 0" and its number
        // equals its index in the list.
        s.name = "scene " + std::to_string(board->allScenes.size());
        for (Vec3 at : waypoints) s.positions.push_back(&objectAt(s.name + " waypoint", at));
        s.camSpeed = camSpeed;
        board->allScenes.push_back(s);
    }
    void buildBoard(const std::function<void()>& scenes) {
        build([&] {
            player = &character("player", {0, 0, 0}, 90);  // facing +x: the walk ignores it
            mate = &character("mate", {3, 0, 0}, 0);
            camera = &objectAt("Camera1", {0, 5, -10});
            board = &object("storyboard").AddComponent<Storyboard>();
            board->player = player;
            board->mate = mate;
            board->Camera1 = camera;
            // Starts from an empty list, so that scene index 0 is the first scene the test adds.
            board->allScenes.clear();
            board->playerPosition.push_back(&objectAt("playerPosition", {-5, 0, 20}));
            // Forward is +z at yaw 0, so this mark faces -z and the mate's, at -90, faces -x. Both
            // differ from the yaws the characters start with, which makes a missed turn visible.
            board->playerPosition[0]->transform().setEulerAngles({0, 180, 0});
            board->matePosition.push_back(&objectAt("matePosition", {5, 0, 20}));
            board->matePosition[0]->transform().setEulerAngles({0, -90, 0});
            // Runs last, once the board is there for addScene to fill.
            scenes();
        });
    }
    Vec3 cameraAt() const { return camera->transform().position(); }

    GameObject* player = nullptr;
    GameObject* mate = nullptr;
    GameObject* camera = nullptr;
    Storyboard* board = nullptr;
};

// The first waypoint is 2 units from the camera, so at 0.5 per frame it takes four frames: z goes
// -9.5, -9, -8.5, -8. The first two frames last 0.1 s and 0.02 s yet cover the same distance.
TEST_F(StoryboardTest, TheCameraStepsAFixedDistancePerFrameWhateverTheFrameTime) {
    buildBoard([&] { addScene({{0, 5, -8}, {2, 5, -8}}, 0.5f); });
    Engine::frame(0.1f);
    EXPECT_TRUE(approximately(cameraAt(), {0, 5, -9.5f}, 1e-5f));
    Engine::frame(0.02f);
    EXPECT_TRUE(approximately(cameraAt(), {0, 5, -9.0f}, 1e-5f));
    // The tolerance is loose because the player walks during the same frame, so the direction
    // measured afterwards can differ slightly from the one the camera was aimed along.
    Vec3 toPlayer = (player->transform().position() - cameraAt()).normalized();
    EXPECT_TRUE(approximately(camera->transform().forward(), toPlayer, 0.02f)) << "it looks at the player";
    step(2);
    EXPECT_EQ(cameraAt(), (Vec3{0, 5, -8})) << "lands exactly on the waypoint";
    // Landing does not advance the index. The arrival is noticed in the following frame, which
    // moves nothing, so each waypoint costs one frame more than its distance.
    EXPECT_EQ(board->point, 0);
    step();
    EXPECT_EQ(board->point, 1) << "standing on it, it goes on to the next";
    EXPECT_EQ(cameraAt(), (Vec3{0, 5, -8}));
}

TEST_F(StoryboardTest, AFirstWaypointWhereTheCameraStandsIsPassedOnTheFirstFrame) {
    // The waypoint equals the camera's starting place in buildBoard, so there is no flight before
    // the arrival frame.
    buildBoard([&] { addScene({{0, 5, -10}, {0, 5, 0}}, 1); });
    step();
    EXPECT_EQ(board->point, 1);
    EXPECT_EQ(cameraAt(), (Vec3{0, 5, -10}));
}

TEST_F(StoryboardTest, BothCharactersWalkTwoUnitsASecondAlongWorldForward) {
    // The waypoint is 110 units away at 0.01 per frame, so the flight cannot end and no scene
    // change can move the characters during this second.
    buildBoard([&] { addScene({{0, 5, 100}}, 0.01f); });
    runFor(1);
    EXPECT_TRUE(approximately(player->transform().position(), {0, 0, 2}, 1e-3f));
    EXPECT_TRUE(approximately(mate->transform().position(), {3, 0, 2}, 1e-3f));
}

TEST_F(StoryboardTest, NothingMovesWhileNotAllowed) {
    buildBoard([&] { addScene({{0, 5, 100}}, 1); });
    // Cleared after the build and before the first frame, so not even one step is taken.
    board->allow = false;
    runFor(1);
    EXPECT_EQ(cameraAt(), (Vec3{0, 5, -10}));
    EXPECT_EQ(player->transform().position(), (Vec3{0, 0, 0}));
}

// Scene 0: 4 frames to its first waypoint, 1 to arrive, 4 to the next, 1 to arrive (frame 10),
// then the hold of 2 seconds (120 frames).
TEST_F(StoryboardTest, AfterTheLastWaypointTheFlightHoldsTwoSecondsAndTheNextSceneBegins) {
    buildBoard([&] {
        addScene({{0, 5, -8}, {2, 5, -8}}, 0.5f);
        addScene({{10, 10, 10}, {10, 10, 11}}, 1);
    });
    step(10);
    EXPECT_FALSE(board->scenePlay);
    EXPECT_EQ(board->point, 0);
    EXPECT_EQ(board->scene, 0);
    // Now at frame 125, five short of the 130 at which the hold ends. The characters have walked
    // about 2.08 s at 2 units a second, so z is near 4.17.
    step(115);
    EXPECT_EQ(cameraAt(), (Vec3{2, 5, -8})) << "held";
    EXPECT_EQ(board->scene, 0);
    EXPECT_GT(player->transform().position().z, 4.0f) << "the characters walk through the hold";

    step(5);
    EXPECT_EQ(board->scene, 1);
    EXPECT_TRUE(board->scenePlay);
    EXPECT_EQ(cameraAt(), (Vec3{10, 10, 10})) << "the new scene starts at its first waypoint";
    // One walking step is about 0.033 units, far over this tolerance, so the characters must be
    // placed in the very last of these frames with no step after it.
    EXPECT_TRUE(approximately(player->transform().position(), {-5, 0, 20}, 1e-3f));
    EXPECT_TRUE(approximately(player->transform().forward(), {0, 0, -1}, 1e-4f));
    EXPECT_TRUE(approximately(mate->transform().position(), {5, 0, 20}, 1e-3f));
    EXPECT_TRUE(approximately(mate->transform().forward(), {-1, 0, 0}, 1e-4f));
}

TEST_F(StoryboardTest, OnlyTheSecondScenePlacesTheCharactersAndTheSequenceStopsAfterTheLastScene) {
    buildBoard([&] {
        // The camera already stands on this waypoint, so the scene takes one frame to arrive plus
        // the 2 second hold, and 2.2 s is enough to pass into the next.
        addScene({{0, 5, -10}}, 1);
        addScene({{0, 5, -10}}, 1);
        addScene({{7, 7, 7}}, 1);
    });
    runFor(2.2f);
    ASSERT_EQ(board->scene, 1);
    runFor(2.2f);
    ASSERT_EQ(board->scene, 2);
    EXPECT_EQ(cameraAt(), (Vec3{7, 7, 7}));
    // The player was put at z 20 when scene 1 began and has walked about 2.4 s since, to nearly
    // 25. Placed again at the start of scene 2, it would be below 21.
    EXPECT_GT(player->transform().position().z, 23.0f) << "not put back at its mark";

    runFor(2.2f);  // the last scene's flight and hold are over
    EXPECT_FALSE(board->allow);
    EXPECT_FALSE(board->scenePlay);
    EXPECT_EQ(board->scene, 2);
    // Both positions are kept after allow went false and compared exactly a second later, so a
    // single further walking step would fail.
    Vec3 playerStopped = player->transform().position();
    Vec3 mateStopped = mate->transform().position();
    runFor(1);
    EXPECT_EQ(player->transform().position(), playerStopped);
    EXPECT_EQ(mate->transform().position(), mateStopped);
    EXPECT_EQ(cameraAt(), (Vec3{7, 7, 7}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(StoryboardTest, ACharacterWithoutAControllerIsAnErrorLineAndStopsTheWalkOfThatFrame) {
    buildBoard([&] { addScene({{0, 5, 100}}, 1); });
    // The component is removed only when the frame ends, so the first step still walks normally
    // and the error belongs to the second.
    Destroy(*player->GetComponent<CharacterController>());
    step();  // gone at the end of this frame
    Vec3 mateAt = mate->transform().position();
    step();
    EXPECT_TRUE(loggedError("Storyboard on \"storyboard\": Update: empty reference to CharacterController"));
    // The player is moved before the mate, so the empty reference ends the update before the
    // mate's turn and the mate stays where it was.
    EXPECT_EQ(mate->transform().position(), mateAt);
}

}  // namespace
