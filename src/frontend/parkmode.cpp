#include "frontend/parkmode.h"

namespace wl {

WL_REGISTER_COMPONENT(parkmode);

}  // namespace wl
