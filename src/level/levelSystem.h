#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"
#include "presentation/arrow.h"

namespace wl {

// The scripted moments of single levels (cooking, dressing, medicine, spray bottle), the first
// arrow targets of each quest, the player model of the mode, and the delayed "Pass" report that
// errands end with. Lives on the level controller's object.
class levelSystem : public Component {
    WL_COMPONENT(levelSystem)
public:
    // The level scripts of the current level scene; empty once that scene is gone.
    static inline Ref<levelSystem> instance;
    Ref<GameObject> playerposition;
    List<Ref<GameObject>> PlayerModels;  // 0 the cat's model, 1 the owner's
    Ref<GameObject> Player;
    Ref<GameObject> mainCam;  // carries the follow camera
    Ref<arrow> PlayerArrow;
    List<Ref<GameObject>> envPortion;
    Ref<GameObject> dummyPlayerLvl1;
    Ref<GameObject> fireParticle;
    Ref<GameObject> cookingPoint;
    Ref<GameObject> level1FocusPoint;
    Ref<GameObject> cookBtn;
    Ref<GameObject> Pan;
    Ref<GameObject> dummycat;
    Ref<GameObject> dummyteachingMom;
    Ref<GameObject> dressChangePoint;
    Ref<GameObject> cupboardDoor;
    Ref<GameObject> chnageDressBtn;
    Ref<GameObject> panelWithDresses;
    Ref<GameObject> Focuspoint;
    Ref<GameObject> arrowTargetlvl3;
    Ref<GameObject> arrowTargetlvl4;
    Ref<GameObject> focusPoint;
    Ref<GameObject> parkingArea;
    Ref<GameObject> lvl4Parking;
    Ref<GameObject> Lvl4Cartarget;
    Ref<GameObject> carArrow;
    Ref<GameObject> arrowTargetlvl5;
    Ref<GameObject> sandParticles;
    Ref<GameObject> CastlingPoint;
    Ref<GameObject> focusPointLvl6;
    Ref<GameObject> MainCanvas;
    Ref<GameObject> lvl6Parking;
    Ref<GameObject> toyOnGround;
    Ref<GameObject> toyInHandOfGirl;
    Ref<GameObject> ToyingPoint;
    Ref<Animator> lvl7PlayerAnimator;
    Ref<GameObject> toyingPointEnd;
    List<Ref<GameObject>> lvl7ArrowTargets;
    Ref<GameObject> lvl8FocusPoint;
    int questId = 0;
    Ref<GameObject> MedOnGround;
    Ref<GameObject> MedInHandOfGirl;
    Ref<GameObject> MedPoint;
    Ref<GameObject> MedBtn;
    Ref<GameObject> MedPointEnd;
    List<Ref<GameObject>> lvl8ArrowTargets;
    Ref<GameObject> SprayBottleOnGround;
    Ref<GameObject> SprayBottleInHandOfGirl;
    Ref<GameObject> SprayBottlePoint;
    Ref<GameObject> SprayBottleBtn;
    Ref<GameObject> SprayBottlePointEnd;
    List<Ref<GameObject>> lvl9ArrowTargets;
    Ref<GameObject> CleanOnGround;
    Ref<GameObject> CleanPoint;
    Ref<Animator> lvl10PlayerAnimator;
    Ref<GameObject> CleanPointEnd;
    List<Ref<GameObject>> lvl10ArrowTargets;
    Ref<arrow> kittenarow;

    template <class V>
    void visit(V& v) {
        FIELD(playerposition); FIELD(PlayerModels); FIELD(Player); FIELD(mainCam); FIELD(PlayerArrow);
        FIELD(envPortion); FIELD(dummyPlayerLvl1); FIELD(fireParticle); FIELD(cookingPoint);
        FIELD(level1FocusPoint); FIELD(cookBtn); FIELD(Pan); FIELD(dummycat); FIELD(dummyteachingMom);
        FIELD(dressChangePoint); FIELD(cupboardDoor); FIELD(chnageDressBtn); FIELD(panelWithDresses);
        FIELD(Focuspoint); FIELD(arrowTargetlvl3); FIELD(arrowTargetlvl4); FIELD(focusPoint);
        FIELD(parkingArea); FIELD(lvl4Parking); FIELD(Lvl4Cartarget); FIELD(carArrow); FIELD(arrowTargetlvl5);
        FIELD(sandParticles); FIELD(CastlingPoint); FIELD(focusPointLvl6); FIELD(MainCanvas);
        FIELD(lvl6Parking); FIELD(toyOnGround); FIELD(toyInHandOfGirl); FIELD(ToyingPoint);
        FIELD(lvl7PlayerAnimator); FIELD(toyingPointEnd); FIELD(lvl7ArrowTargets); FIELD(lvl8FocusPoint);
        FIELD(questId); FIELD(MedOnGround); FIELD(MedInHandOfGirl); FIELD(MedPoint); FIELD(MedBtn);
        FIELD(MedPointEnd); FIELD(lvl8ArrowTargets); FIELD(SprayBottleOnGround);
        FIELD(SprayBottleInHandOfGirl); FIELD(SprayBottlePoint); FIELD(SprayBottleBtn);
        FIELD(SprayBottlePointEnd); FIELD(lvl9ArrowTargets); FIELD(CleanOnGround); FIELD(CleanPoint);
        FIELD(lvl10PlayerAnimator); FIELD(CleanPointEnd); FIELD(lvl10ArrowTargets); FIELD(kittenarow);
    }
    template <class M>
    static void methods(M& m) { METHOD(Cook); METHOD(ChangeDress); METHOD(exchangeMed); METHOD(exchangeSprayBottle); }

    void Start() override;

    void Cook();
    void ChangeDress();
    void exchangeMed();
    void exchangeSprayBottle();
    // After `delay` seconds: the player's guide arrow off and one "Pass" reported to the controller.
    // Other components start it as their own routine.
    Routine lvlOver(float delay);

private:
    Routine litFire();
    Routine changeMed();
    Routine changeSprayBottle();
};

}  // namespace wl
