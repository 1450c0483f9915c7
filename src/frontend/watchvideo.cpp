#include "frontend/watchvideo.h"

#include "frontend/gameplay.h"
#include "level/QuestManager.h"
#include "platform/core/ProcessState.h"

namespace wl {

// Every launch starts with no level skip pending.
static const ProcessField resetProcessFields([] { watchvideo::skiplevel = false; });

namespace {
QuestManager& levelController(const Component& on) {
    if (QuestManager* level = on.GetComponent<QuestManager>()) return *level;
    throw EmptyReference("QuestManager");
}
}  // namespace

// One video, one reward: a coin request left over from a video that never came does not also
// pay with this skip.
void watchvideo::watchVideo() {
    skiplevel = true;
    gameplay::coinvideo = false;
}

void watchvideo::ifVideoWatched() { levelController(*this).skipProgression(); }

void watchvideo::ifVideoNotWatched() { levelController(*this).NoSkip(); }

WL_REGISTER_COMPONENT(watchvideo);

}  // namespace wl
