#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wl::app {

// `whisker bake`: loads every scene of the content folder and writes the navigation mesh built
// from its static colliders into the bake folder, where scene loads read it. Scenes whose bake
// is up to date are left as they are. Returns the exit code: 0 when every bake could be written.
int runBake(const std::string& contentDir, std::ostream& out);

// The scenes that have a bake made from other colliders than the scene has now: one line each
// in `errors`. Scenes without a bake are not loaded.
void checkBakes(const std::string& contentDir, std::vector<std::string>& errors);

}  // namespace wl::app
