#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The opening shot of a kitten or owner level: the camera starts at the quest's start point and
// creeps forward while looking at the quest's actor, then switches itself off.
class CutsceneManager : public Component {
    WL_COMPONENT(CutsceneManager)
public:
    // The shot of one quest.
    struct Scenes {
        Ref<GameObject> actor;         // what the camera looks at
        Ref<GameObject> initialPoint;  // where the camera starts
        template <class V>
        void visit(V& v) { FIELD(actor); FIELD(initialPoint); }
    };

    bool started = false;  // the camera moves while set
    int questNo = 0;
    float speed = 0;  // forward speed, units per second
    List<Scenes> scene;  // indexed by quest id

    template <class V>
    void visit(V& v) { FIELD(started); FIELD(questNo); FIELD(speed); FIELD(scene); }

    void Update() override;

    void StartCutscene(int quest, float time);
    Routine startScene(float time);
};

}  // namespace wl
