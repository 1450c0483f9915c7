#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "presentation/arrow.h"

namespace wl {

// The park mode's manager: switches the park environment off outside park mode and, in park
// mode, opens the park quest with its own cutscene and objects, then starts it on the level
// controller with the park's 200-second timer. It also counts the park's broken boxes.
class parkManager : public Component {
    WL_COMPONENT(parkManager)
public:
    int questId = 0;
    Ref<arrow> playerarrow;
    // Quest objects: 0 for quest 14, 1 for quest 11, 2 for quest 12, 3 and 4 for quest 13.
    List<Ref<GameObject>> levelobjects;
    List<Ref<Transform>> leveltargets;  // 0: the arrow target of quest 14
    // Opening cutscenes: 0 for quest 14, 1 for 10, 2 for 11, 3 for 12, 4 for 13.
    List<Ref<GameObject>> cutscene;
    Ref<GameObject> playercolleiders;  // extra player colliders that push the ball in quest 14
    int boxcount = 0;
    Ref<Text> boxcounttext;
    Ref<GameObject> boxcountobj;
    // The park manager of the current level scene; empty once that scene is gone.
    static inline Ref<parkManager> instance;
    Ref<GameObject> lvl11objcts;  // the boxes of quest 10, also its arrow target
    Ref<GameObject> maincam;
    Ref<GameObject> parkenv;
    Ref<GameObject> checkpoint;
    bool skipCutscene = false;
    float cutsceneTimer = 22;  // seconds a park cutscene runs
    Ref<GameObject> SkipCutsceneButton;

    template <class V>
    void visit(V& v) {
        FIELD(questId); FIELD(playerarrow); FIELD(levelobjects); FIELD(leveltargets); FIELD(cutscene);
        FIELD(playercolleiders); FIELD(boxcount); FIELD(boxcounttext); FIELD(boxcountobj); FIELD(lvl11objcts);
        FIELD(maincam); FIELD(parkenv); FIELD(checkpoint); FIELD(skipCutscene); FIELD(cutsceneTimer);
        FIELD(SkipCutsceneButton);
    }
    template <class M>
    static void methods(M& m) { METHOD(SkipCutscene); }

    // After the level controller, whose tutorial flag decides whether a park quest opens.
    int executionOrder() const override { return -50; }

    void Start() override;
    // The skip button: the cutscene ends on its next frame.
    void SkipCutscene();
    // One more box broken: the counter shows it, and the tenth wins the level.
    void boxBroken();

private:
    void openQuest();
    void showCutscene(int index);
    void aimArrow(Transform& at);
    Routine cutsceneWait();
    void startQuest();
};

}  // namespace wl
