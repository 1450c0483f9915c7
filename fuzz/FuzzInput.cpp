/*
 * Helpers shared by the fuzz targets; the scratch folder is the only object kept here between
 * calls.
 */
#include "FuzzInput.h"

#include <fstream>

#include "platform/core/TemporaryFolder.h"
#include "platform/core/Log.h"

namespace wl::fuzz {

void silenceLog() {
    LogSinks::setConsole(false);
    LogSinks::setCapture(false);
}

const std::string& scratchFolder() {
    // Made on the first call; its destructor runs at normal exit.
    static const TemporaryFolder folder("whisker-fuzz");
    return folder.path();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string contentFolder() { return WHISKER_CONTENT_DIR; }

}  // namespace wl::fuzz
