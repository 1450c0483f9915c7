/*
 * Builds a fresh map view from the scene on each call, marks first and arrow goals after them;
 * without a main camera the centre keeps its default.
 */
#include "app/Minimap.h"

#include "platform/media/Camera.h"
#include "presentation/MinimapMark.h"
#include "presentation/arrow.h"

namespace wl::app {

MapView minimapView() {
    MapView view;
    if (Camera* camera = Camera::main()) view.centre = camera->transform().position();
    for (MinimapMark* mark : FindObjectsOfType<MinimapMark>())
        if (mark->isActiveAndEnabled()) view.marks.push_back({mark->transform().position(), mark->gameObject().color(), false});
    // A guide without a target is left out, as its position is read here.
    for (arrow* guide : FindObjectsOfType<arrow>())
        if (guide->isActiveAndEnabled() && guide->target) view.marks.push_back({guide->target->position(), kArrowGoal, true});
    return view;
}

}  // namespace wl::app
