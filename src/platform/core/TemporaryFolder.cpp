/*
 * Creates a uniquely named folder and deletes it with its contents on destruction; a failed
 * creation leaves the path empty, and errors while deleting are ignored.
 */
#include "platform/core/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace wl {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the unique letters over the X's in place, so it needs a writable buffer.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace wl
