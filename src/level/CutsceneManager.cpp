#include "level/CutsceneManager.h"

#include "platform/core/Registry.h"

namespace wl {

// A quest without a shot of its own has no cutscene: the opening goes on without one.
void CutsceneManager::StartCutscene(int quest, float time) {
    if (quest < 0 || quest >= scene.Length()) {
        Debug::LogError("no cutscene shot for quest " + std::to_string(quest) + "; the opening goes on without one");
        return;
    }
    gameObject().SetActive(true);
    questNo = quest;
    transform().setPosition(scene[questNo].initialPoint->transform().position());
    StartCoroutine(startScene(time));
}

// The camera creeps for all but the last half second of the opening, then holds for a second.
Routine CutsceneManager::startScene(float time) {
    started = true;
    co_await Seconds(time - 0.5f);
    started = false;
    co_await Seconds(1);
    gameObject().SetActive(false);
}

void CutsceneManager::Update() {
    if (!started) return;
    transform().LookAt(scene[questNo].actor->transform().position());
    transform().Translate(transform().forward() * (speed * Time::deltaTime()));
}

WL_REGISTER_COMPONENT(CutsceneManager);

}  // namespace wl
