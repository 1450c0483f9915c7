#include "frontend/CLManager.h"

namespace wl {

WL_REGISTER_COMPONENT(CLManager);

}  // namespace wl
