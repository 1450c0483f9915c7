#pragma once
// The asset list (content/assets.json): every texture, sprite, clip, material, controller and
// font the content names, found by name. It is content, not process state: it stays loaded
// across ProcessState::resetAll(), which only gives retextured materials their authored texture.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace wl::AssetDatabase {

// Replaces the list with the entries of `path`. Each problem is one error line naming the file
// and the entry: a bad value keeps its default, an entry without a name or a known kind (or with
// a name already used) is left out, and the rest loads. False when anything was wrong.
bool load(const std::string& path);
// The same, with the error lines collected in `errors` instead of the log.
bool load(const std::string& path, std::vector<std::string>& errors);

// The asset of that name, or null.
std::shared_ptr<const Asset> find(const std::string& name);
// The file the list was loaded from ("" before the first load), for messages.
const std::string& path();

}  // namespace wl::AssetDatabase
