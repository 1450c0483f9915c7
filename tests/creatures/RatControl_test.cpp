// Rats in a running level: a paw strike opens a one-second window in which the cat's entry into
// the rat's volume kills it; each rat counts one "Pass" however often it is struck again.
#include "creatures/RatControl.h"

#include <string>
#include <vector>

#include "interactions/LevelVolumeWorld.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

// The body's renderer is expected on the child with index 5, so a complete rat needs six children,
// 0 to 5.
constexpr int kBodyChild = 5;

class RatControlTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        // The quest asks for three, so miceLeft() starts at 3 and drops by one for each rat
        // counted.
        quests[1] = quest("Catch the mice", {{"Pass", 3}});
        // The volume is stored before a level is played, so the rats find it when they start.
        StoredSettings::SetFloat(SavedKeys::Sound, 0.4f);
        place([this] { placeRats(); });
    }

    // Two rats and the death puff's template, kept under an inactive holder.
    void placeRats() {
        GameObject& holder = GameObject::create("templates");
        // The inactive holder keeps the template out of the tag search in puffs(), which therefore
        // counts just the copies made by deaths.
        holder.SetActive(false);
        puff = &GameObject::create("RatDeath", &holder);
        puff->setTag("Puff");
        puff->AddComponent<AudioSource>();
        rat = &makeRat("rat", {0, 0, 0}, true);
        otherRat = &makeRat("other rat", {0, 0, 8}, true);
    }

    RatControl& makeRat(const std::string& name, Vec3 position, bool withBody) {
        GameObject& object = volume(name, "Enemy", position);
        object.AddComponent<AudioSource>().playOnAwake = false;
        auto& control = object.AddComponent<RatControl>();
        control.GameMangr = gameManager;
        control.anim = &object.AddComponent<Animator>();
        control.RatDeath = puff;
        control.clip = AssetRef<AudioClip>(std::make_shared<AudioClip>());
        // With withBody false the loop ends at once and the rat has no children at all. Otherwise
        // the last of the six parts carries the renderer.
        for (int i = 0; withBody && i <= kBodyChild; ++i) {
            GameObject& part = GameObject::create(name + " part " + std::to_string(i), &object);
            if (i == kBodyChild) part.AddComponent<SkinnedMeshRenderer>();
        }
        return control;
    }

    int miceLeft() { return controller().Amount.at(0); }
    // Use this only on a rat made with its body, since it reads child 5 without checking that it
    // exists.
    bool bodyShown(RatControl& r) {
        return r.transform().GetChild(kBodyChild).gameObject().GetComponent<SkinnedMeshRenderer>()->enabled();
    }
    static int puffs() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Puff").size()); }

    Ref<GameObject> puff;
    Ref<RatControl> rat, otherRat;
};

TEST_F(RatControlTest, AStrikeThenTheCatsEntryKillsTheRatOnceAndCountsOnePass) {
    playLevel(0, 1);
    rat->CatPnch();
    EXPECT_TRUE(rat->attack);
    EXPECT_TRUE(rat->anim->triggerSet("attack"));
    EXPECT_EQ(rat->GetComponent<AudioSource>()->history().back().volume, 0.4f) << "the stored effects volume";
    walkIn(*cat);
    EXPECT_FALSE(bodyShown(*rat));
    EXPECT_EQ(puffs(), 1);
    EXPECT_EQ(miceLeft(), 2);
    // The rat keeps its own tally of kills, separate from the quest's count.
    EXPECT_EQ(rat->kills(), 1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RatControlTest, TheDeathPuffSoundsAtTheStoredEffectsVolume) {
    playLevel(0, 1);
    // No rat has died yet: the volume is set on the template itself, so puffs copied from it later
    // start out with it.
    EXPECT_EQ(puff->GetComponent<AudioSource>()->volume, 0.4f);
}

// The window lasts one second of game time; outside it an entry kills nothing and reports nothing.
TEST_F(RatControlTest, AnEntryOutsideTheStrikeWindowKillsNothing) {
    playLevel(0, 1);
    // This visit comes before any strike and the walkIn below comes after the window has closed,
    // so both sides of the window are covered.
    visit(*cat);
    rat->CatPnch();
    // The two waits bracket the limit: the window is still open at 0.95 seconds and shut at 1.05.
    runFor(0.95f);
    EXPECT_TRUE(rat->attack);
    runFor(0.1f);
    EXPECT_FALSE(rat->attack);
    walkIn(*cat);
    EXPECT_TRUE(bodyShown(*rat));
    EXPECT_EQ(puffs(), 0);
    EXPECT_EQ(miceLeft(), 3);
}

TEST_F(RatControlTest, APressDuringAStrikeStartsNoSecondStrike) {
    playLevel(0, 1);
    rat->CatPnch();
    runFor(0.5f);
    // If this press restarted the window, it would stay open until 1.5 seconds. The check at 1.05
    // seconds finds it closed, and the sound history still holds one entry.
    rat->CatPnch();
    EXPECT_EQ(rat->GetComponent<AudioSource>()->history().size(), 1u);
    runFor(0.55f);
    EXPECT_FALSE(rat->attack) << "the first window still ends one second after the first press";
    rat->CatPnch();
    EXPECT_TRUE(rat->attack);
}

// A dead rat struck again, or a second collider of the player in the same entry, counts nothing more.
TEST_F(RatControlTest, ADeadRatCountsNoMore) {
    // The tail is a second controller tagged as the player, standing in for a player with more
    // than one collider.
    CharacterController* tail = nullptr;
    place([this, &tail] {
        placeRats();
        cat = &walker("kitten", "Player");
        tail = &walker("kitten tail", "Player", {-6, 0, 3});
    });
    playLevel(0, 1);
    rat->CatPnch();
    // The two controllers enter the same volume 0.8 apart along z, both inside one strike window,
    // which makes two kills on one rat.
    walkIn(*cat, {0, 0, -0.4f});
    walkIn(*tail, {0, 0, 0.4f});
    EXPECT_EQ(miceLeft(), 2);
    walkOut(*cat);
    // The cat has left so that it can enter again, and 1.1 seconds let the first window run out,
    // because a press during a strike is ignored. The third entry brings kills() to 3 while the
    // quest stays at 2 and no second puff appears.
    runFor(1.1f);
    rat->CatPnch();
    walkIn(*cat);
    EXPECT_EQ(rat->kills(), 3) << "every entry in a window is a kill on the rat";
    EXPECT_EQ(miceLeft(), 2);
    EXPECT_EQ(puffs(), 1);
}

TEST_F(RatControlTest, OnlyThePlayerKills) {
    CharacterController* owner = nullptr;
    place([this, &owner] {
        placeRats();
        cat = &walker("kitten", "Player");
        owner = &walker("owner", "Untagged", {-6, 0, 3});
    });
    playLevel(0, 1);
    rat->CatPnch();
    // The owner enters while the window is open, so the missing "Player" tag is the only thing
    // that spares the rat.
    walkIn(*owner);
    EXPECT_EQ(miceLeft(), 3);
    EXPECT_TRUE(bodyShown(*rat));
}

// A rat authored without its body model, or without a death puff, still dies and counts.
TEST_F(RatControlTest, ARatWithoutItsBodyOrPuffStillCounts) {
    place([this] {
        rat = &makeRat("bare rat", {0, 0, 0}, false);
        rat->RatDeath = nullptr;
        cat = &walker("kitten", "Player");
    });
    playLevel(0, 1);
    rat->CatPnch();
    walkIn(*cat);
    EXPECT_EQ(miceLeft(), 2);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RatControlTest, ThreeRatsWinTheMiceQuest) {
    RatControl* third = nullptr;
    place([this, &third] {
        placeRats();
        third = &makeRat("third rat", {0, 0, -8}, true);
        cat = &walker("kitten", "Player");
    });
    playLevel(0, 1);
    clearLog();
    // Each strike arms one rat, so the cat must go to the position that rat was placed at. Walking
    // out again before the next round gives each rat one entry of its own.
    for (auto [target, where] : {std::pair<RatControl*, Vec3>{&*rat, {0, 0, 0}}, {&*otherRat, {0, 0, 8}}, {third, {0, 0, -8}}}) {
        target->CatPnch();
        walkIn(*cat, where);
        walkOut(*cat);
    }
    runFor(5.5f);
    expectWonOnce(1);
}

}  // namespace
