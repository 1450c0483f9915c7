#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// Follows the level controller from another object: mirrors its time and circles an orbit camera
// around the player while the controller's `timeDeath` is set.
class QuestProgress : public Component {
    WL_COMPONENT(QuestProgress)
public:
    Ref<GameObject> questPanel;
    Ref<Image> QuestDirection;
    List<Vec3> questPosition = List<Vec3>(3);
    Ref<GameObject> questPrefab;  // carries the level controller
    Ref<GameObject> RotCam;
    List<Ref<GameObject>> playerList = List<Ref<GameObject>>(3);
    List<Ref<GameObject>> rotCamTarget;
    Ref<GameObject> player;
    Ref<GameObject> model;
    bool goToArea = true;
    double time = 100;
    bool startFollow = true;  // until the player character has been picked

    template <class V>
    void visit(V& v) {
        FIELD(questPanel); FIELD(QuestDirection); FIELD(questPosition); FIELD(questPrefab); FIELD(RotCam);
        FIELD(playerList); FIELD(rotCamTarget); FIELD(player); FIELD(model); FIELD(goToArea); FIELD(time);
        FIELD(startFollow);
    }
    template <class M>
    static void methods(M& m) { METHOD(startQuest); }

    void Start() override;
    void Update() override;

    void startQuest(int questId);
    int GetQuestID() const;
    double getTime() const;
};

}  // namespace wl
