#pragma once
// Scene files (content/scenes/NAME.json) and the prefabs they place (NAME.json in the `prefabs`
// folder beside the scenes folder); content/README.md describes the format. Every object of the
// file and its prefabs is created first, then fields and references are set, so order in the
// file does not matter. This reader is SceneManager's file loader.
#include <string>
#include <vector>

namespace wl::SceneFile {

// Builds the file's objects; they wake together once everything is set. Each problem is one
// error line naming the file and the object; what can be loaded is loaded. False when anything
// was wrong. Asset names are looked up in the loaded AssetDatabase.
bool load(const std::string& path);

// Loads the file without waking anything, collects its error lines in `errors`, and then ends
// the process state (ProcessState::resetAll) — for content checks, never while a game runs.
bool check(const std::string& path, std::vector<std::string>& errors);

}  // namespace wl::SceneFile
