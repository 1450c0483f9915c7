#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when
// this goes out of scope: scripted play and the demo keep their store there, never in the
// player's own, and the store reads a copy of a file it may not change there.
#include <string>

namespace wl {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace wl
