// The music switch, the click sound, the chosen character's texture and the analytics events.
#include <memory>
#include <string>
#include <vector>

#include "ads/GameAnalytics.h"
#include "frontend/AudioManager.h"
#include "frontend/FrontendWorld.h"
#include "frontend/clicksound.h"
#include "frontend/gameplay.h"
#include "frontend/texturebtn.h"
#include "level/SavedKeys.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Image.h"

using namespace wl;
using namespace wl::test;

namespace {

// The object is filled while it can still be changed and then handed over as const. Each call
// makes a new object, so code that needs the same asset in two places has to keep the returned
// reference, as the coat material does below.
template <class T>
AssetRef<T> asset(const std::string& name) {
    auto a = std::make_shared<T>();
    a->name = name;
    return AssetRef<T>(std::shared_ptr<const T>(a));
}

class MusicSwitchTest : public FrontendWorld {
protected:
    AudioManager& startMenu() {
        build([&] {
            GameObject& music = GameObject::create("MenuMusic");
            source = &music.AddComponent<AudioSource>();
            source->clip = asset<AudioClip>("menuMusic");
            source->loop = true;
            GameObject& button = GameObject::create("musicButton");
            switcher = &button.AddComponent<AudioManager>();
            switcher->musicBtn = &button.AddComponent<Image>();
            // A third picture, neither on nor off, lets a test tell a start that chose a picture
            // from one that left the scene alone.
            switcher->musicBtn->sprite = built;
            switcher->musicon = on;
            switcher->musicoff = off;
            switcher->musicsource = source;
        });
        step();
        return *switcher;
    }

    // Both conditions count, because the switch silences the music by disabling the source.
    bool playing() const { return source->enabled() && source->isPlaying(); }
    const AssetRef<Sprite>& picture() const { return switcher->musicBtn->sprite; }

    AssetRef<Sprite> built = asset<Sprite>("asBuilt"), on = asset<Sprite>("on"), off = asset<Sprite>("off");
    AudioSource* source = nullptr;
    AudioManager* switcher = nullptr;
};

TEST_F(MusicSwitchTest, AFreshInstallPlaysAndEachPressSwitches) {
    startMenu();
    EXPECT_TRUE(playing());
    EXPECT_EQ(picture(), on);
    switcher->MusicOn();
    // The stored number is 1 for music off and 0 for on, and a missing key reads as 0, which is
    // why a fresh install plays.
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::va), 1);
    EXPECT_FALSE(playing());
    EXPECT_EQ(picture(), off);
    switcher->MusicOn();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::va), 0);
    EXPECT_TRUE(playing());
    EXPECT_EQ(picture(), on);
}

TEST_F(MusicSwitchTest, TheStoredChoiceHoldsAtTheNextStart) {
    StoredSettings::SetInt(SavedKeys::va, 1);
    startMenu();
    EXPECT_FALSE(source->enabled());
    EXPECT_EQ(picture(), off);
}

// A value the game never writes: the start leaves the scene as built, a press turns the music off.
TEST_F(MusicSwitchTest, AStrangeStoredValueCountsAsOnForThePress) {
    StoredSettings::SetInt(SavedKeys::va, 5);
    startMenu();
    EXPECT_TRUE(playing());
    EXPECT_EQ(picture(), built);
    // The press does not simply swap 0 and 1: 5 is treated like 0, so the result is 1 and the
    // music stops.
    switcher->MusicOn();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::va), 1);
    EXPECT_FALSE(playing());
    EXPECT_EQ(picture(), off);
}

using SmallUITest = FrontendWorld;

TEST_F(SmallUITest, AClickPlaysItsClipOnceAtFullScale) {
    StoredSettings::SetFloat(SavedKeys::Sound, 0.2f);
    clicksound* click = nullptr;
    build([&] {
        GameObject& object = GameObject::create("clickSound");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.volume = 0.8f;
        click = &object.AddComponent<clicksound>();
        click->asss = &source;
        click->acc = asset<AudioClip>("click");
    });
    step();
    click->clickss();
    // The single entry carries the source's own volume. Had the stored effect volume been applied
    // on top, it would read 0.8 * 0.2 = 0.16.
    EXPECT_EQ(click->asss->history(), (std::vector<AudioPlay>{{"click", 0.8f, true, false}}));
}

class TextureTest : public FrontendWorld {
protected:
    // A model drawn with the shared coat material in two places and a collar of its own.
    void startLevel(int character) {
        // The choice is static and outlives a test, so it is set on each start, before the step in
        // which the model is dressed.
        gameplay::count = character;
        build([&] {
            GameObject& model = GameObject::create("kittenModel");
            texturebtn& dress = model.AddComponent<texturebtn>();
            dress.mat = coat;
            dress.textlist = {asset<Texture>("ginger"), asset<Texture>("snowball"), asset<Texture>("midnight")};
            head = &GameObject::create("head", &model).AddComponent<MeshRenderer>();
            head->sharedMaterials = {coat};
            tail = &GameObject::create("tail", &model).AddComponent<MeshRenderer>();
            // The coat sits in slot 1 here but in slot 0 on the head, so a replacement that went
            // by slot instead of by material would dress the collar.
            tail->sharedMaterials = {collar, coat};
        });
        step();
    }

    AssetRef<Material> coat = asset<Material>("coat"), collar = asset<Material>("collar");
    MeshRenderer* head = nullptr;
    MeshRenderer* tail = nullptr;
};

TEST_F(TextureTest, TheChosenCharactersTextureDressesEveryPartDrawnWithTheMaterial) {
    // Index 1 picks the second entry of textlist, "snowball"; the collar's texture name has to
    // stay empty.
    startLevel(1);
    EXPECT_EQ(head->shownMaterial(0).mainTexture, "snowball");
    EXPECT_EQ(tail->shownMaterial(1).mainTexture, "snowball");
    EXPECT_EQ(tail->shownMaterial(0).mainTexture, "");
}

TEST_F(TextureTest, ACharacterWithoutATextureLeavesTheModelAsItIs) {
    // The list has entries 0 to 2, so 5 lies past its end. The material keeps its empty texture
    // name and no error is logged.
    startLevel(5);
    EXPECT_EQ(head->shownMaterial(0).mainTexture, "");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SmallUITest, TheAnalyticsButtonSendsItsEventsInOrder) {
    gameplay::count = 2;
    StoredSettings::SetInt(SavedKeys::SavedQuest, 3);
    GameAnalytics* analytics = nullptr;
    build([&] { analytics = &GameObject::create("analytics").AddComponent<GameAnalytics>(); });
    analytics->functiontesting();
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : Analytics::events()) names.push_back(event.name);
    // The numbers at the end of two names come from the state set above: 2 from the chosen
    // character and 3 from the saved quest. The comparison covers order as well as content, so an
    // extra or repeated event fails too.
    EXPECT_EQ(names, (std::vector<std::string>{"Level Failed", "Level Success", "Player Selected2", "Level Play3",
                                               "Game Play", "Game Exit"}));
}

}  // namespace
