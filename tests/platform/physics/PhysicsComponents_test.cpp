// Colliders, rigid bodies, the character controller and the kits on top of the physics world,
// driven through the engine's frame.
#include "platform/media/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/kits/CarController.h"
#include "platform/physics/CharacterController.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/kits/OnScreenControls.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/kits/ThirdPersonInputState.h"
#include "support/WorldTest.h"

#include <set>

using namespace wl;
using wl::test::WorldTest;

namespace {

// Counts the trigger and controller events its object hears.
class Listener : public Component {
    WL_COMPONENT(Listener)
public:
    // Keeps order and repeats, so comparing the whole vector also catches an event raised twice.
    std::vector<std::string> heard;
    // A set, because a controller that keeps pressing on the same collider can report it on many
    // frames and the tests ask only which objects were met.
    std::set<std::string> hits;
    void OnTriggerEnter(Collider& other) override { heard.push_back("enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.name()); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.insert(hit.gameObject().name()); }
};

// The position is the centre of the box: a floor of height 1 placed at y -0.5 has its top at y 0.
// Collider fields are set after AddComponent, on the live component.
GameObject& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(position);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

class PhysicsComponentsTest : public WorldTest {
protected:
    // The axes are static state of Input, so a test that left Vertical at 1 would make the next
    // test's character walk. They are cleared before the base class takes the world down.
    void TearDown() override {
        Input::setAxis("Horizontal", 0);
        Input::setAxis("Vertical", 0);
        WorldTest::TearDown();
    }

    // A floor, a main camera looking along +Z, and a kitten driven by the on-screen joystick.
    void buildWalkingWorld() {
        // The top face lies at y 0, which the resting heights in the tests count from.
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& cam = GameObject::create("camera");
        cam.setTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.transform().setPosition({0, 3, -12});
        GameObject& kitten = GameObject::create("kitten");
        // The kitten starts half a unit above its resting height and has to settle onto the floor
        // while it walks.
        kitten.transform().setPosition({0, 1.0f, -6});
        auto& controller = kitten.AddComponent<CharacterController>();
        // With height 1 the pivot rests at y 0.5 on the floor, and the radius of 0.3 decides how
        // far from a wall the pivot stops.
        controller.height = 1;
        controller.radius = 0.3f;
        state = &kitten.AddComponent<ThirdPersonInputState>();
        mover = &kitten.AddComponent<ThirdPersonController>();
        // The controls and the mover never refer to each other. They meet in this one state
        // object: the on-screen controls write to it through output and the mover reads it through
        // input, so both must point at the same component.
        mover->input = state;
        mover->walkSpeed = 3;
        listener = &kitten.AddComponent<Listener>();
        GameObject& hud = GameObject::create("hud");
        hud.AddComponent<Canvas>();
        // The joystick is made a child of the object that carries the Canvas, as a HUD control
        // would be.
        GameObject& joystick = GameObject::create("joystick", &hud);
        controls = &joystick.AddComponent<OnScreenControls>();
        controls->output = state;
        // The local reference hides the member of the same name, hence the explicit this.
        this->kitten = &kitten;
    }

    // These point into the scene without owning anything. They are set by buildWalkingWorld and
    // stay null in tests that do not call it, and they must not be used once their object is
    // destroyed.
    GameObject* kitten = nullptr;
    ThirdPersonInputState* state = nullptr;
    ThirdPersonController* mover = nullptr;
    OnScreenControls* controls = nullptr;
    Listener* listener = nullptr;
};

TEST_F(PhysicsComponentsTest, JoystickWalksTheCharacterIntoATriggerAndOutWithOneEnterAndOneExit) {
    Listener* volume = nullptr;
    build([&] {
        buildWalkingWorld();
        // The volume covers z -1 to 1, right across the kitten's straight path along x 0.
        volume = &box("stove", {0, 0.5f, 0}, {2, 1, 2}, true).AddComponent<Listener>();
    });
    Input::setAxis("Vertical", 1);
    runFor(4);  // 12 units: from z -6 through the volume at 0 to z 6
    // The bound is looser than the ideal 6, so time spent settling or gathering speed does not
    // fail the test.
    EXPECT_GT(kitten->transform().position().z, 4);
    // Both sides of the pair are told, each with the other's name, and the exact vectors leave no
    // room for a second enter while the kitten is inside.
    EXPECT_EQ(volume->heard, (std::vector<std::string>{"enter kitten", "exit kitten"}));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter stove", "exit stove"}));
}

TEST_F(PhysicsComponentsTest, TheCharacterStaysOnTheFloorAndIsStoppedByAWall) {
    build([&] {
        buildWalkingWorld();
        // The wall is 1 deep around z -2, so its near face is at -2.5. Unobstructed, three seconds
        // at speed 3 would carry the kitten from -6 to 3.
        box("wall", {0, 1, -2}, {10, 2, 1});
    });
    Input::setAxis("Vertical", 1);
    runFor(3);
    Vec3 p = kitten->transform().position();
    // The capsule's radius keeps the pivot about 0.3 short of the face, near -2.8. The upper bound
    // fails if it enters the wall and the lower one if it stops too early or never arrives.
    EXPECT_LT(p.z, -2.5f);
    EXPECT_GT(p.z, -3.2f);
    EXPECT_NEAR(p.y, 0.5f, 0.1f);
    EXPECT_TRUE(kitten->GetComponent<CharacterController>()->isGrounded());
    // The floor counts as a hit as well, since the character is pressed onto it while it walks.
    EXPECT_EQ(listener->hits, (std::set<std::string>{"floor", "wall"}));
}

TEST_F(PhysicsComponentsTest, SwitchingAColliderOffOrDestroyingItRaisesTheExitAtOnce) {
    Listener* volume = nullptr;
    GameObject* ball = nullptr;
    build([&] {
        volume = &box("zone", {0, 0, 0}, {4, 4, 4}, true).AddComponent<Listener>();
        ball = &GameObject::create("ball");
        ball->AddComponent<SphereCollider>();
        auto& rb = ball->AddComponent<Rigidbody>();
        // Without gravity the ball stays at the centre of the zone, so the exits come from
        // switching it off or destroying it and not from falling out.
        rb.useGravity = false;
    });
    step(3);
    ASSERT_EQ(volume->heard, (std::vector<std::string>{"enter ball"}));
    ball->SetActive(false);
    // No frame runs between SetActive and this check: the exit has to be raised inside the call,
    // not at the next step.
    EXPECT_EQ(volume->heard.back(), "exit ball");
    step(3);
    ball->SetActive(true);
    step(3);
    // Coming back on inside the zone counts as a fresh entry, although the ball never moved.
    EXPECT_EQ(volume->heard.back(), "enter ball");
    Destroy(*ball);
    step(3);
    // The full history shows that destroying the ball raised one exit and that the frames after
    // each change added no duplicates. The ball pointer is not touched after Destroy.
    EXPECT_EQ(volume->heard, (std::vector<std::string>{"enter ball", "exit ball", "enter ball", "exit ball"}));
}

// Hides a button when a body leaves its volume, as a level's exit zone does.
class ButtonHider : public Component {
    WL_COMPONENT(ButtonHider)
public:
    Ref<GameObject> button;
    int exits = 0;
    void OnTriggerExit(Collider&) override {
        ++exits;
        // Goes through the reference during the exit, so the button has to exist still when a
        // scene end raises that exit.
        button->SetActive(false);
    }
};

// A scene ends as a whole: the exits its end raises find the rest of the scene still there, so a
// volume's reference into an earlier tree (a button on the HUD) is not an empty reference.
TEST_F(PhysicsComponentsTest, TheEndOfASceneRaisesItsExitsWhileTheWholeSceneIsStillThere) {
    SceneManager::registerScene("Lot", [] {
        // The HUD tree is created before the zone, so a teardown that destroyed one tree after
        // another in this order would lose the button before the zone's exit was heard.
        GameObject& hud = GameObject::create("hud");
        GameObject& button = GameObject::create("exitButton", &hud);
        GameObject& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
        zone.AddComponent<ButtonHider>().button = &button;
        GameObject& car = GameObject::create("car");
        car.AddComponent<BoxCollider>();
        car.AddComponent<Rigidbody>().useGravity = false;
    });
    SceneManager::registerScene("Street", [] {});
    ASSERT_TRUE(SceneManager::loadNow("Lot"));
    // These frames let the zone register the car. Without an enter there would be no exit for the
    // scene's end to raise.
    step(3);
    ASSERT_TRUE(SceneManager::loadNow("Street"));
    // An exit that found its button already gone would show up here as an error line.
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
    EXPECT_EQ(FindObjectOfType<ButtonHider>(), nullptr);
}

TEST_F(PhysicsComponentsTest, ARigidBodyFallsAndItsTransformFollowsUntilFrozen) {
    Rigidbody* rb = nullptr;
    build([&] {
        GameObject& crate = GameObject::create("crate");
        crate.transform().setPosition({0, 10, 0});
        crate.AddComponent<BoxCollider>();
        rb = &crate.AddComponent<Rigidbody>();
    });
    runFor(0.5f);
    float y = rb->transform().position().y;
    // Free fall over half a second is about 9.81 * 0.25 / 2 = 1.2 units, so the crate should be
    // near 8.8.
    EXPECT_LT(y, 9.0f);
    // The constraint is set on a body already falling, so freezing has to cancel the speed it has
    // gathered as well as hold its place.
    rb->constraints = RigidbodyConstraints::FreezeAll;
    runFor(0.5f);
    EXPECT_NEAR(rb->transform().position().y, y, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-3f);
}

// A rigid body on an object without a collider still moves: it falls, takes forces, and is met
// by nothing; a collider added later takes over the body.
TEST_F(PhysicsComponentsTest, ARigidBodyWithoutAColliderMovesAndMeetsNothing) {
    Rigidbody* falling = nullptr;
    Rigidbody* pushed = nullptr;
    Listener* volume = nullptr;
    build([&] {
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        volume = &box("volume", {0, 2, 0}, {4, 2, 4}, true).AddComponent<Listener>();
        GameObject& a = GameObject::create("falling");
        a.transform().setPosition({0, 5, 0});
        falling = &a.AddComponent<Rigidbody>();
        GameObject& b = GameObject::create("pushed");
        b.transform().setPosition({10, 5, 0});
        pushed = &b.AddComponent<Rigidbody>();
        pushed->useGravity = false;
    });
    // The centre is one unit behind the body along z and level with it, so the push has no x or y
    // part. With gravity off, y must stay at 5.
    pushed->AddExplosionForce(40, {10, 5, -1}, 5);
    runFor(1.5f);
    // In 1.5 seconds a free fall covers about 11 units, from 5 to roughly -6, passing the trigger
    // volume and the floor on the way.
    EXPECT_LT(falling->transform().position().y, -1.0f) << "fell through the floor, touching nothing";
    EXPECT_TRUE(volume->heard.empty());
    EXPECT_GT(pushed->transform().position().z, 0.05f) << "pushed away from the centre";
    EXPECT_NEAR(pushed->transform().position().y, 5, 1e-3f);

    falling->gameObject().AddComponent<SphereCollider>();
    // The object is below the floor by now, so it has to be lifted above it again before the new
    // collider can land.
    falling->transform().setPosition({0, 5, 0});
    runFor(2);
    EXPECT_NEAR(falling->transform().position().y, 0.5f, 0.1f) << "with a collider it lands on the floor";
}

TEST_F(PhysicsComponentsTest, ARayFromTheMainCameraThroughAScreenPointHitsTheColliderDrawnThere) {
    GameObject *left = nullptr, *right = nullptr;
    build([&] {
        GameObject& cam = GameObject::create("camera");
        cam.setTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.transform().setPosition({0, 1, -10});
        left = &box("left", {-3, 1, 0}, {1, 1, 1});
        right = &box("right", {3, 1, 0}, {1, 1, 1});
    });
    step();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // A round trip: the box's centre is projected to the screen and the ray cast back through that
    // point must meet the same box. Having one box on each side would expose a mirrored x axis.
    for (GameObject* target : {left, right}) {
        Vec3 screen = camera->WorldToScreenPoint(target->transform().position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit)) << target->name();
        EXPECT_EQ(&hit.collider->gameObject(), target);
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({640, 700}), miss));
}

TEST_F(PhysicsComponentsTest, ANavigationAgentWalksAroundAWallBuiltIntoTheMeshAtSceneLoad) {
    SceneManager::registerScene("Yard", [] {
        box("ground", {0, -0.5f, 0}, {30, 1, 30});
        // The fence covers x -13 to 7 on ground that reaches 15, so the opening on the right is 8
        // wide and the shorter way round from x 0.
        box("fence", {-3, 1, 0}, {20, 2, 0.5f});  // leaves a gap on the +X side
        GameObject& dog = GameObject::create("dog");
        dog.transform().setPosition({0, 0, -5});
        dog.AddComponent<NavMeshAgent>().speed = 4;
    });
    ASSERT_TRUE(SceneManager::loadNow("Yard"));
    ASSERT_TRUE(Navigation::hasMesh());
    auto* agent = FindObjectOfType<NavMeshAgent>();
    // Start and goal face each other across the fence, so a straight walk would be blocked.
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    float furthestRight = 0;
    // The frame limit ends the loop if the agent never arrives, and the position check below then
    // reports it.
    for (int i = 0; i < 600 && agent->hasPath(); ++i) {
        step();
        // The agent returns to x 0 at the goal, so the detour shows only in the largest x seen on
        // the way.
        furthestRight = std::max(furthestRight, agent->transform().position().x);
    }
    EXPECT_NEAR(agent->transform().position().z, 5, 0.2f);
    EXPECT_GT(furthestRight, 7);  // it went through the gap
}

TEST_F(PhysicsComponentsTest, TheCarDrivesOnThrottleOnlyWhileItsControlsAreShown) {
    CarController* car = nullptr;
    Canvas* canvas = nullptr;
    build([&] {
        box("road", {0, -0.5f, 0}, {50, 1, 200});
        GameObject& body = GameObject::create("car");
        body.setTag("Car");
        body.transform().setPosition({0, 0.6f, 0});
        body.AddComponent<BoxCollider>().size = {2, 1, 4};
        auto& rb = body.AddComponent<Rigidbody>();
        rb.mass = 1000;
        car = &body.AddComponent<CarController>();
        GameObject& ui = GameObject::create("driving");
        canvas = &ui.AddComponent<Canvas>();
        car->controls = &ui.AddComponent<DrivingControls>();
    });
    canvas->setEnabled(false);
    // The pedal is pressed while the canvas is off and is not pressed again later. The first check
    // shows the press is ignored while hidden, the second that it takes effect once the canvas is
    // shown.
    car->controls->Accelerate();
    runFor(1);
    EXPECT_NEAR(car->transform().position().z, 0, 0.05f);
    canvas->setEnabled(true);
    runFor(2);
    EXPECT_GT(car->transform().position().z, 3);
    EXPECT_GT(car->speed(), 2);
}

}  // namespace
