#include "creatures/PlayerDeathModel.h"

#include "platform/core/Registry.h"

#include "frontend/gameplay.h"

namespace wl {

WL_REGISTER_COMPONENT(PlayerDeathModel);

// A selected character without a model here leaves the models as authored, rather than
// switching every one off and then failing to show any.
void PlayerDeathModel::Start() {
    const auto selected = static_cast<std::size_t>(gameplay::count);
    if (gameplay::count < 0 || selected >= models.size()) return;
    for (Ref<GameObject>& model : models) model->SetActive(false);
    models[selected]->SetActive(true);
}

}  // namespace wl
