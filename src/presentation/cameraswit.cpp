#include "presentation/cameraswit.h"

#include "frontend/modeon.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(cameraswit);

namespace {
constexpr int kOwnerMode = 1;
constexpr int kOwnerQuestOffset = 5;
constexpr int kLastKittenQuest = 4;
constexpr int kKitten = 0;  // index into every list of the component
constexpr int kOthers = 1;
}  // namespace

// Only the owner mode offsets the stored level, so a park level 0..4 reads as a kitten quest. A
// stored level near the integer's top stays there rather than wrapping round.
void cameraswit::Start() {
    questId = saturatingAdd(StoredSettings::GetInt(SavedKeys::Quest), modeon::mod == kOwnerMode ? kOwnerQuestOffset : 0);
    if (questId < 0 || questId > kLastKittenQuest) {
        cmv->lookAt = &pa[kOthers]->transform();
        cmv->follow = folowposes[kOthers];
        mb->receiver = pa[kOthers];
        uc->output = pa1[kOthers];
    } else {
        cmv->follow = folowposes[kKitten];
        cmv->lookAt = &pa[kKitten]->transform();
        mb->receiver = pa[kKitten];
        uc->output = pa1[kKitten];
    }
}

}  // namespace wl
