#pragma once
// A second game on the same data folder: a process of its own that opens a store file and keeps it
// open until this ends, as a game left running would.
#include <sys/types.h>

#include <string>

namespace wl::test {

class AnotherGame {
public:
    // Returns once the other process has opened the store.
    explicit AnotherGame(const std::string& storePath);
    // Ends the other process and waits for it.
    ~AnotherGame();
    AnotherGame(const AnotherGame&) = delete;
    AnotherGame& operator=(const AnotherGame&) = delete;

private:
    pid_t child_ = -1;
    int toChild_ = -1;
};

}  // namespace wl::test
