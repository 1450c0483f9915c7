#pragma once

namespace wl {

// The shape of a promotion view, which decides the picture it shows.
enum class AdType { Banner = 0, Intersitital = 1, Native = 2 };

}  // namespace wl
