#pragma once
// `whisker check`: validates a content folder — the asset list, then each kind of content in
// turn — writing one error line per problem and a closing line "checked N scenes: M errors".
#include <string>

namespace wl::app {

// 0 when all the content loads cleanly, 1 otherwise.
int runCheck(const std::string& contentDir);

}  // namespace wl::app
