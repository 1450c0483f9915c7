#include "platform/media/MeshFilter.h"

namespace wl {

WL_REGISTER_COMPONENT(MeshFilter);

}  // namespace wl
