/*
 * Forks a child process that opens a settings store and holds it until told to end. One pipe
 * carries the result of opening back to the constructor; the other ends the child when the
 * destructor closes its write end.
 */
#include "support/AnotherGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/store/SettingsStore.h"

namespace wl::test {

AnotherGame::AnotherGame(const std::string& storePath) {
    int ready[2];
    int hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) throw std::runtime_error("no pipe for the other game");
    // Empties the stdio buffers, so the child does not inherit a copy of unwritten output.
    std::fflush(nullptr);
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("cannot start the other game");
    if (child_ == 0) {
        close(ready[0]);
        // While the child kept its own copy of the write end, its read below would not see end of
        // file.
        close(hold[1]);
        auto store = SettingsStore::openFile(storePath);
        const char opened = store->path().empty() ? 'n' : 'y';
        (void)!write(ready[1], &opened, 1);
        char ignored = 0;
        while (read(hold[0], &ignored, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    toChild_ = hold[1];
    char opened = 0;
    const bool answered = read(ready[0], &opened, 1) == 1;
    close(ready[0]);
    if (!answered || opened != 'y') throw std::runtime_error("the other game could not open " + storePath);
}

AnotherGame::~AnotherGame() {
    // Has to come before waitpid: the child leaves its read loop on this close.
    close(toChild_);
    int status = 0;
    waitpid(child_, &status, 0);
}

}  // namespace wl::test
