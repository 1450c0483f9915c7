/*
 * Links other components to the level controller on `questPrefab`, which is looked up again on
 * each use. An update copies the controller's time, so `getTime` returns the value of the last
 * update, not the live one.
 */
#include "level/QuestProgress.h"

#include "level/QuestManager.h"
#include "platform/core/Time.h"

namespace wl {

namespace {

constexpr float kOrbitDegreesPerSecond = 100;

QuestManager& controllerOn(GameObject& holder) {
    QuestManager* controller = holder.GetComponent<QuestManager>();
    if (!controller) throw EmptyReference(QuestManager::kTypeName);
    return *controller;
}

// Swings `t` around the vertical line through `pivot`, turning it with the swing.
void rotateAroundUp(Transform& t, const Vec3& pivot, float degrees) {
    const Quat swing = Quat::angleAxis(degrees, Vec3::up());
    // Only the offset from `pivot` is turned, so distance and height stay the same.
    t.setPosition(pivot + swing * (t.position() - pivot));
    t.setRotation(swing * t.rotation());
}

}  // namespace

void QuestProgress::Start() { Time::setTimeScale(1); }

void QuestProgress::Update() {
    QuestManager& controller = controllerOn(*questPrefab);
    time = controller.getTime();
    if (startFollow) {
        // The scan runs on after a match, so the last active candidate wins; with none, `player`
        // keeps its earlier value.
        for (const Ref<GameObject>& candidate : playerList)
            if (candidate && candidate->activeSelf()) player = candidate;
        startFollow = false;
    }
    if (controller.timeDeath) {
        RotCam->SetActive(true);
        Transform& cam = RotCam->transform();
        const Vec3 centre = player->transform().position();
        cam.LookAt(centre);
        // Aiming first matters: the swing turns position and rotation together, which keeps the
        // player in view.
        rotateAroundUp(cam, centre, kOrbitDegreesPerSecond * Time::deltaTime());
    }
}

void QuestProgress::startQuest(int questId) { controllerOn(*questPrefab).getQuest(questId); }

int QuestProgress::GetQuestID() const { return controllerOn(*questPrefab).getQuestID(); }

double QuestProgress::getTime() const { return time; }

WL_REGISTER_COMPONENT(QuestProgress);

}  // namespace wl
