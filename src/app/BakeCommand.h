#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wl::app {

// `whisker bake`: loads every scene of the content folder and writes the navigation mesh built
// from its static colliders into the bake folder, where scene loads read it. Scenes whose bake
// is up to date are left as they are. Returns the exit code: 0 when every bake could be written
// (a scene whose mesh cannot be built counts as one that could not).
int runBake(const std::string& contentDir, std::ostream& out);

// Loads each of `scenes` (names in the content folder's scenes folder) as play does, and writes one
// line in `errors` for each whose static colliders give no navigation mesh, or whose bake was made
// from other colliders than the scene has now.
void checkNavigation(const std::string& contentDir, const std::vector<std::string>& scenes,
                     std::vector<std::string>& errors);

}  // namespace wl::app
