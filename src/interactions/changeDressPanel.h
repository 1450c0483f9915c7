#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// The dress panel: its dress buttons retexture the character's material, its two fruit rows are
// a one-try quiz (the right buttons are named "Apple" and "Banana1"), and its OK closes the
// panel with a "Pass" when both answers are right, or shows the level's game-over panel.
class changeDressPanel : public Component {
    WL_COMPONENT(changeDressPanel)
public:
    List<Ref<Button>> Applebuttons;   // the first three are the apple row
    List<Ref<Button>> Bananabuttons;  // the first three are the banana row
    bool banana = false;
    bool apple = false;
    AssetRef<Material> characterMat;
    List<AssetRef<Texture>> characterTextures;  // the dresses, by number
    Ref<GameObject> gameManager;                 // holds the level controller and the level scripts
    AssetRef<AudioClip> PickUpSound;

    template <class V>
    void visit(V& v) {
        FIELD(Applebuttons); FIELD(Bananabuttons); FIELD(banana); FIELD(apple); FIELD(characterMat);
        FIELD(characterTextures); FIELD(gameManager); FIELD(PickUpSound);
    }
    template <class M>
    static void methods(M& m) { METHOD(changeDressByNumber); METHOD(Apple); METHOD(Banana); METHOD(OkDressPanel); }

    void OnEnable() override;

    void changeDressByNumber(int x);
    void Apple(GameObject* obj);
    void Banana(GameObject* obj);
    void OkDressPanel();

private:
    // One answer of a row: logged, right or not, a sound, the button green, the row closed.
    void choose(GameObject* pressed, const char* rightName, bool& right, List<Ref<Button>>& row);
    Routine closeWithPass();

    bool confirmed = false;  // OK acts once per opening of the panel
};

}  // namespace wl
