/*
 * Sets the game mode, builds the controls with a camera and a cameradistancset wired to them, runs
 * one frame, then checks which character is followed and served and how the camera is framed. The
 * mode is set before the build and the step, so the component finds it in place when it starts.
 */
#include "presentation/cameradistancset.h"

#include "frontend/modeon.h"
#include "presentation/ControlsRig.h"

using namespace wl;
using wl::test::ControlsRig;

namespace {

struct FramingCase {
    int mode;
    int character;  // 0 the mother, 1 the cat
    float distance;
    float height;
    float angle;
};

class cameradistancsetTest : public ControlsRig, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(cameradistancsetTest, TheModesCharacterGetsTheCameraAndTheControls) {
    const FramingCase& c = GetParam();
    modeon::mod = c.mode;
    VehicleCamera* camera = nullptr;
    build([&] {
        buildControls();
        camera = &GameObject::create("camera").AddComponent<VehicleCamera>();
        camera->Angle = 17;  // as authored; only the cat's framing sets its own
        auto& setUp = GameObject::create("camera set-up").AddComponent<cameradistancset>();
        // pa and pa1 are filled side by side, so one index means the same character in both.
        for (const auto& ch : characters) {
            setUp.pa.push_back(ch.receiver);
            setUp.pa1.push_back(ch.state);
        }
        setUp.mb = touch;
        setUp.uc = joystick;
        setUp.vc = camera;
        setUp.mom = &characters[0].transform();
        setUp.cat = &characters[1].transform();
    });
    step();
    EXPECT_EQ(served(), c.character);
    EXPECT_EQ(camera->target.get(), &characters[c.character].transform());
    EXPECT_FLOAT_EQ(camera->distance, c.distance);
    EXPECT_FLOAT_EQ(camera->height, c.height);
    EXPECT_FLOAT_EQ(camera->Angle, c.angle);
    EXPECT_TRUE(errorLines().empty());
}

// Modes 0 and 2 pick the cat with angle 23; mode 1 picks the mother and leaves the authored 17.
INSTANTIATE_TEST_SUITE_P(Modes, cameradistancsetTest,
                         ::testing::Values(FramingCase{0, 1, 3.0f, 1.2f, 23}, FramingCase{1, 0, 3.8f, 2.1f, 17},
                                           FramingCase{2, 1, 3.0f, 1.2f, 23}));

}  // namespace
