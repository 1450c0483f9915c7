#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wl::app {

// `whisker play [--data-dir DIR]`: text play. After each command it shows the screen as text and
// reads the next command (the scenario language; `help` lists it, `quit` ends).
int playInTerminal(const std::vector<std::string>& args, const std::string& contentDir, std::istream& in,
                   std::ostream& out);

}  // namespace wl::app
