#pragma once
#include "level/QuestManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace wl {

class Animation;
class Camera;

// The cat's pounce: the paw button arms it and marks the enemies, a tap on one sends the cat at
// it in slow motion under a circling action camera, two bites, then the normal view and a bite
// picture. Presentation only: the prey is neither hurt nor told.
class FuriousAttack : public Component {
    WL_COMPONENT(FuriousAttack)
public:
    Ref<GameObject> mainModel;  // carries the legacy clips; the action camera circles it
    List<Ref<GameObject>> Enemies;

private:
    Ref<GameObject> ActionCamera;

public:
    // Each character's main camera, index for index with `players`.
    List<Ref<GameObject>> Cams = List<Ref<GameObject>>(3);
    List<Ref<GameObject>> players = List<Ref<GameObject>>(3);
    Ref<GameObject> player;
    AssetRef<AnimationClip> running;
    AssetRef<AnimationClip> attack;
    Ref<GameObject> MainCam;
    Ref<Image> biteImage;

private:
    Ref<GameObject> PreyObject;
    bool enableAttack = false;
    // The cat had to close in since the last combo began; only then may a combo begin.
    bool run = true;
    bool rotate = false;  // an attack is in progress
    bool startFollow = true;
    Ref<QuestManager> questM;

public:
    template <class V>
    void visit(V& v) {
        FIELD(mainModel); FIELD(Enemies); FIELD(Cams); FIELD(players); FIELD(player); FIELD(running);
        FIELD(attack); FIELD(MainCam); FIELD(biteImage);
    }
    template <class M>
    static void methods(M& m) { METHOD(showTargets); }

    void Start() override;
    void Update() override;

    // Arms the attack and shows a marker over every active enemy.
    void showTargets();

private:
    void chooseActiveCharacter();
    void choosePreyUnderPointer();
    void circleActionCamera();
    void disableTargets();
    void AttackCompilation();
    void MoveTowardsTarget(Ref<GameObject> target);
    void cancelCompilation();
    Routine AttackCombo();
    Routine BiteImageStay();

    Animation& clips() const;
    Camera& actionCamera() const;
    void stopRunning();
};

}  // namespace wl
