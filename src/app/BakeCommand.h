#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wl::app {

// `whisker bake`: loads every scene of the content folder and writes the navigation mesh built
// from its static colliders into the bake folder, where scene loads read it. Scenes whose bake
// is up to date are left as they are. Returns the exit code: 0 when every bake could be written.
int runBake(const std::string& contentDir, std::ostream& out);

// The scenes whose bake exists but was made from other colliders than the scene has now.
// Appends one line per such scene to `errors`.
void checkBakes(const std::string& contentDir, std::vector<std::string>& errors);

}  // namespace wl::app
