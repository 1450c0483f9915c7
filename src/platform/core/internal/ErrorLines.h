#pragma once
// The error lines of a content reader: written to the debug log while playing, or collected
// for a content check.
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace wl {

class ErrorLines {
public:
    explicit ErrorLines(std::vector<std::string>* collected) : collected_(collected) {}

    void add(const std::string& line) {
        ++count_;
        if (collected_)
            collected_->push_back(line);
        else
            Debug::LogError(line);
    }
    bool any() const { return count_ > 0; }

private:
    std::vector<std::string>* collected_;
    int count_ = 0;
};

}  // namespace wl
