#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

// A scripted sequence of camera flights: the camera flies through the waypoints of one scene
// after another while two characters walk forward. It runs while its object is active.
class Storyboard : public Component {
    WL_COMPONENT(Storyboard)
public:
    struct Scene {
        std::string name;
        List<Ref<GameObject>> positions;  // the waypoints
        float camSpeed = 0;               // the camera's step per frame, units
        template <class V>
        void visit(V& v) { FIELD(name); FIELD(positions); FIELD(camSpeed); }
    };

    Ref<GameObject> player;
    Ref<GameObject> mate;
    Ref<GameObject> Camera1;
    Ref<GameObject> Camera2;
    float cameraSpeed = 0.5f;
    List<Scene> allScenes = List<Scene>(1);
    int scene = 0;  // the running scene
    int point = 0;  // the waypoint the camera flies to
    bool allow = true;
    bool scenePlay = true;
    List<Ref<GameObject>> playerPosition;
    List<Ref<GameObject>> matePosition;

    template <class V>
    void visit(V& v) {
        FIELD(player); FIELD(mate); FIELD(Camera1); FIELD(Camera2); FIELD(cameraSpeed); FIELD(allScenes);
        FIELD(scene); FIELD(point); FIELD(allow); FIELD(scenePlay); FIELD(playerPosition); FIELD(matePosition);
    }

    void Update() override;

private:
    void sceneFunction();
    Routine wait();
    void sceneChange();
    void readyScenes();
};

}  // namespace wl
