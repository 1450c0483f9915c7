// Carrying items in a running level: the pick volumes and the drop place offer the buttons, the
// pick-up and drop presses switch the item's three copies on their timings, and the third
// delivery reports "Pass". Each press keeps its own item and drop number, a drop needs an item in
// hand, and only an item that lies on the ground can be taken.
#include <string>
#include <vector>

#include "interactions/DropPlaceTrigger.h"
#include "interactions/LevelVolumeWorld.h"
#include "interactions/PickTrigger.h"
#include "interactions/PickUpSystem.h"
#include "platform/ui/Text.h"

using namespace wl;
using namespace wl::test;

namespace {

// Holds a level with three toys, each with a ground, a held and a delivered copy. The tests press
// by calling Pickup and Drop directly and then move the clock around the expected delays.
class PickUpTest : public LevelVolumeWorld {
protected:
    static constexpr int kItems = 3;
    // Toys stand 6 units apart along x, so toy 2 is at x = 12 and a spare fourth one at x = 18.
    // The drop place lies on the other side, at z = -6.
    static Vec3 itemSpot(int item) { return {6.0f * static_cast<float>(item), 0, 6}; }
    static constexpr Vec3 kDropPlace{0, 0, -6};

    void SetUp() override {
        LevelVolumeWorld::SetUp();
        place([this] {
            GameObject& model = prop("kittenModel", true);
            animator = &model.AddComponent<Animator>();
            pickUpButton = &prop("pickUpButton", false);
            dropButton = &prop("DropButton", false);
            dropPlace = &volume("toyBoxDrop", "Untagged", kDropPlace);
            dropPlace->AddComponent<DropPlaceTrigger>().DropButton = dropButton;
            system = &gameManager->AddComponent<PickUpSystem>();
            system->pickUpButton = pickUpButton;
            system->DropButton = dropButton;
            system->ParkAndExit = dropPlace;
            system->joystick = joyStick;
            system->playerAnimatorComponent = animator;
            // Has to come after the system and the pick-up button are made, because addItem writes
            // to both.
            for (int i = 0; i < kItems; ++i) addItem("toy" + std::to_string(i), itemSpot(i));
            firePoint = &prop("firePoint", false);
            dropMarker = &prop("particleofDropPoint", true);
            infoPanel = &prop("InfoPanel", false);
            infoText = &GameObject::create("infoText", &*infoPanel).AddComponent<Text>();
            system->firePoint = firePoint;
            system->particleofDropPoint = dropMarker;
            system->InfoPanel = infoPanel;
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest1, 2);
    }

    // A ground copy carrying its pick volume, a held copy and a delivered copy.
    void addItem(const std::string& name, Vec3 spot) {
        GameObject& ground = volume(name, "Untagged", spot);
        ground.AddComponent<PickTrigger>().pickUpButton = pickUpButton;
        ground_.push_back(&ground);
        hand_.push_back(&prop(name + "InHand", false));
        delivered_.push_back(&prop(name + "InBox", false));
        // The three lists run in parallel: one index must mean the same toy in each of them, so a
        // copy is always added to all three together.
        system->itemsOnGround.push_back(ground_.back());
        system->itemsInHand.push_back(hand_.back());
        system->itemsOnVan.push_back(delivered_.back());
    }

    // Walks to the item, presses pick up, and waits until it is in hand.
    void fetch(int item) {
        walkIn(*cat, itemSpot(item));
        system->Pickup();
        // The toy changes to the held copy one second after the press, so 1.05 s is just enough.
        runFor(1.05f);
    }
    void carryToTheDropPlace() { walkIn(*cat, kDropPlace); }
    enum Copy { Ground, Hand, Delivered };
    std::vector<Copy> where() const {
        std::vector<Copy> copies;
        // Delivered is checked first, then Hand. Ground is what remains, so it is also the answer
        // for a toy whose ground copy is switched off and whose other copies are hidden.
        for (int i = 0; i < static_cast<int>(ground_.size()); ++i)
            copies.push_back(on(delivered_[i]) ? Delivered : on(hand_[i]) ? Hand : Ground);
        return copies;
    }
    // Amount[0] counts down: a reported "Pass" takes it from 1 to 0 in these levels.
    int passLeft() { return controller().Amount[0]; }

    Ref<PickUpSystem> system;
    Ref<Animator> animator;
    Ref<GameObject> pickUpButton, dropButton, dropPlace, firePoint, dropMarker, infoPanel;
    Ref<Text> infoText;
    std::vector<Ref<GameObject>> ground_, hand_, delivered_;
};

TEST_F(PickUpTest, ThreeToysCarriedOneByOneAreDeliveredAndTheThirdReportsPassAndWins) {
    playLevel(0, 2);
    // Drops the lines written while the level started, so the exact log comparison below sees only
    // the pick-up.
    clearLog();
    walkIn(*cat, itemSpot(0));
    EXPECT_TRUE(on(pickUpButton));
    EXPECT_EQ(system->ObjName, "toy0");
    EXPECT_TRUE(logged("toy0"));

    system->Pickup();
    EXPECT_TRUE(system->picking);
    EXPECT_FALSE(on(pickUpButton));
    EXPECT_EQ(animator->currentState(), "Giant2HandGrab");
    EXPECT_EQ(logLines(), (std::vector<std::string>{"toy0", "toy0", "1"})) << "entry, press, clips playing";
    runFor(0.95f);
    EXPECT_EQ(where(), (std::vector<Copy>{Ground, Ground, Ground})) << "the grab takes a second";
    runFor(0.1f);
    EXPECT_EQ(where(), (std::vector<Copy>{Hand, Ground, Ground}));
    EXPECT_FALSE(animator->triggerSet("PickingIdle"));
    // Brings the time since the press to 2.05 s; the idle trigger comes about a second after the
    // toy reaches the hand.
    runFor(1);
    EXPECT_TRUE(animator->triggerSet("PickingIdle"));

    carryToTheDropPlace();
    EXPECT_TRUE(on(dropButton));
    system->Drop();
    EXPECT_FALSE(system->picking);
    EXPECT_EQ(system->counter, 1);
    EXPECT_FALSE(on(dropButton));
    EXPECT_FALSE(on(joyStick));
    EXPECT_TRUE(animator->triggerSet("BackToNormal"));
    // The delivery is due 1.2 s after the press: 1.15 s is short of it and 1.25 s is past it.
    runFor(1.15f);
    EXPECT_EQ(where(), (std::vector<Copy>{Hand, Ground, Ground}));
    runFor(0.1f);
    EXPECT_EQ(where(), (std::vector<Copy>{Delivered, Ground, Ground}));
    EXPECT_TRUE(on(dropPlace)) << "the first delivery only moves the toy";
    EXPECT_FALSE(on(joyStick));
    // 1.25 + 0.8 = 2.05 s since the drop, just past the two seconds.
    runFor(0.8f);
    EXPECT_TRUE(on(joyStick)) << "back two seconds after the drop";

    for (int item : {1, 2}) {
        fetch(item);
        carryToTheDropPlace();
        system->Drop();
    }
    // The clock now counts from the third press: 1.25 s covers the delivery, 1.25 + 1.9 = 3.15 s
    // is just before the pass and 3.25 s just after it.
    runFor(1.25f);
    EXPECT_EQ(where(), (std::vector<Copy>{Delivered, Delivered, Delivered}));
    EXPECT_FALSE(on(dropPlace)) << "the third delivery puts the drop place away";
    runFor(1.9f);
    EXPECT_EQ(passLeft(), 1);
    runFor(0.1f);
    EXPECT_EQ(passLeft(), 0) << "3.2 seconds after the third press";
    runFor(5.5f);
    expectWonOnce(2);
    EXPECT_TRUE(errorLines().empty());
}

// A pick-up pressed while a delivery waits no longer changes which toy that delivery moves.
TEST_F(PickUpTest, APickUpRightAfterADropLeavesTheDroppedToyToItsDelivery) {
    playLevel(0, 2);
    fetch(0);
    carryToTheDropPlace();
    system->Drop();
    // The walk and the second press must fit into the 1.2 s the first delivery waits, or the two
    // would not overlap.
    walkIn(*cat, itemSpot(1));
    system->Pickup();
    EXPECT_EQ(system->index, 1);
    runFor(1.3f);
    // 1.3 s covers both the 1.2 s delivery of toy 0 and the 1 s grab of toy 1. A delivery that
    // read the current index would have moved toy 1 instead.
    EXPECT_EQ(where(), (std::vector<Copy>{Delivered, Hand, Ground}));
}

TEST_F(PickUpTest, DropsWithoutAToyInHandDoNothing) {
    playLevel(0, 2);
    clearLog();
    carryToTheDropPlace();
    EXPECT_FALSE(on(dropButton)) << "nothing to drop, no button";
    system->Drop();
    EXPECT_EQ(system->counter, 0);
    EXPECT_TRUE(on(joyStick));

    fetch(0);
    carryToTheDropPlace();
    // The first press empties the hand, so the two after it find nothing to drop: the counter
    // stays at 1 and the animation trigger fires once.
    for (int press = 0; press < 3; ++press) system->Drop();
    EXPECT_EQ(system->counter, 1);
    // Past the 3.2 s after which a third delivery would report its pass.
    runFor(4);
    EXPECT_EQ(where(), (std::vector<Copy>{Delivered, Ground, Ground}));
    EXPECT_TRUE(on(dropPlace));
    EXPECT_EQ(passLeft(), 1) << "one toy is not three deliveries";
    EXPECT_EQ(animator->triggerCount("BackToNormal"), 1);
}

TEST_F(PickUpTest, OnlyAToyLyingOnTheGroundCanBeTaken) {
    playLevel(0, 2);
    clearLog();
    system->Pickup();
    EXPECT_FALSE(system->picking) << "outside every pick volume";

    // Sets the name by hand, as entering the volume would, so the refusal can only come from the
    // missing ground copy.
    system->ObjName = "toy0";
    ground_[0]->SetActive(false);
    system->Pickup();
    EXPECT_FALSE(system->picking);
    runFor(1.1f);
    EXPECT_EQ(where(), (std::vector<Copy>{Ground, Ground, Ground}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Nothing to pick up: no toy0 lies here"}));
    EXPECT_EQ(animator->currentState(), "") << "no grab";

    // Two ground copies of one name: the later one that still lies there is taken.
    ground_[0]->SetActive(true);
    // Toys 0 and 2 now share a name. With both on the ground, index 2 is taken; once that copy is
    // hidden, the search settles on index 0.
    ground_[2]->setName("toy0");
    system->ObjName = "toy0";
    system->Pickup();
    EXPECT_EQ(system->index, 2);
    // Clears the flag the last press set, so that the next press starts with empty hands.
    system->picking = false;
    ground_[2]->SetActive(false);
    system->Pickup();
    EXPECT_EQ(system->index, 0);
}

TEST_F(PickUpTest, ADeliveredToyCannotBeTakenAndCountedAgain) {
    playLevel(0, 2);
    fetch(0);
    carryToTheDropPlace();
    system->Drop();
    runFor(1.3f);
    walkIn(*cat, itemSpot(0));
    EXPECT_FALSE(on(pickUpButton)) << "its volume went with the ground copy";
    // Writing the name directly goes round the volume, which no longer reacts, and tests the check
    // inside Pickup itself.
    system->ObjName = "toy0";
    system->Pickup();
    EXPECT_FALSE(system->picking);
    EXPECT_EQ(system->counter, 1);
}

TEST_F(PickUpTest, CarryingAToyOtherPickVolumesOfferNothingAndLeavingOneForgetsIt) {
    playLevel(0, 2);
    fetch(0);
    // Leaving the volume clears the name even while the toy is being carried.
    walkOut(*cat);
    EXPECT_EQ(system->ObjName, "");
    walkIn(*cat, itemSpot(1));
    EXPECT_FALSE(on(pickUpButton));
    EXPECT_EQ(system->ObjName, "");

    system->picking = false;  // the next pick-up press needs a volume entered again
    system->Pickup();
    EXPECT_FALSE(system->picking);
}

TEST_F(PickUpTest, TheJoystickComesBackTwoSecondsAfterEveryDropEvenIfItWasHidden) {
    playLevel(0, 2);
    fetch(0);
    carryToTheDropPlace();
    // Hidden before the drop, so code that put back the earlier state instead of switching the
    // joystick on would leave it hidden.
    joyStick->SetActive(false);
    system->Drop();
    runFor(1.95f);
    EXPECT_FALSE(on(joyStick));
    runFor(0.1f);
    EXPECT_TRUE(on(joyStick));
}

TEST_F(PickUpTest, AFourthDropOnlyMovesTheToy) {
    playLevel(0, 2);
    for (int item = 0; item < kItems; ++item) {
        fetch(item);
        carryToTheDropPlace();
        system->Drop();
    }
    // Long enough for the third delivery, its pass at 3.2 s and the success box that follows.
    runFor(10);
    ASSERT_TRUE(on(successBox));
    // Appends a fourth toy to the running level; it gets index 3 in each of the three lists.
    build([&] { addItem("spare", itemSpot(3)); });
    system->ObjName = "spare";
    system->Pickup();
    runFor(1.1f);
    system->Drop();
    clearLog();
    // Runs beyond 3.2 s, when a pass would be reported, so a fourth report would have had time to
    // show.
    runFor(4);
    EXPECT_EQ(where().back(), Delivered);
    EXPECT_EQ(system->counter, 4);
    EXPECT_EQ(passLeft(), 0);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(PickUpTest, InTheFireQuestTheSecondDeliveryOpensTheFireStep) {
    playLevel(1, 3);
    // Two toys are enough in this quest: the second delivery, not the third, puts the drop place
    // away and leads on to the next step.
    for (int item : {0, 1}) {
        fetch(item);
        carryToTheDropPlace();
        system->Drop();
    }
    runFor(1.25f);
    EXPECT_FALSE(on(dropPlace));
    runFor(1.9f);
    EXPECT_FALSE(on(firePoint));
    runFor(0.1f);
    EXPECT_TRUE(on(firePoint)) << "1.2 + 2 seconds after the press";
    EXPECT_FALSE(on(dropMarker));
    EXPECT_FALSE(on(infoPanel));
    // The panel follows the fire point by up to two seconds: 3.25 + 2 = 5.25 s after the second
    // press.
    runFor(2);
    EXPECT_TRUE(on(infoPanel));
    EXPECT_EQ(infoText->text, "Now go and lit the fire.");
    // The deliveries do not use up the pass here; it is still open once the fire step begins.
    EXPECT_EQ(passLeft(), 1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(PickUpTest, SceneContentPutsTheDeliveredCopiesOutAndSwapsThemForTheLevelObjects) {
    playLevel(0, 2);
    Ref<GameObject> levelObject;
    build([&] { levelObject = &prop("fireWood", false); });
    system->level3Objects = {levelObject};
    system->OnVanLuggage();
    EXPECT_EQ(where(), (std::vector<Copy>{Delivered, Delivered, Delivered}));
    system->OnAndOffLevel3Objects();
    // The swap happens between 0.25 and 0.35 s after the call, not at once.
    runFor(0.25f);
    EXPECT_FALSE(on(levelObject));
    runFor(0.1f);
    EXPECT_TRUE(on(levelObject));
    // Checks the copies one by one, because where() would call a toy with no visible copy Ground.
    for (const Ref<GameObject>& copy : delivered_) EXPECT_FALSE(on(copy));
}

TEST_F(PickUpTest, OnlyThePlayerIsOfferedTheButtons) {
    playLevel(0, 2);
    CharacterController* rat = nullptr;
    build([&] { rat = &walker("rat", "Rat", {-6, 0, 3}); });
    visit(*rat, itemSpot(0));
    EXPECT_EQ(system->ObjName, "");
    // Pretends that a toy is in hand, since the drop place offers no button without one. That
    // leaves the visitor's tag as the reason the button stays hidden.
    system->picking = true;
    visit(*rat, kDropPlace);
    EXPECT_FALSE(on(pickUpButton));
    EXPECT_FALSE(on(dropButton));
}

}  // namespace
