#pragma once
// Plain objects updated through a virtual call that the compiler cannot see through: they are
// made in another translation unit, of several types, so the loop over them really calls.
#include <memory>
#include <vector>

namespace wl::bench {

struct PlainObject {
    virtual ~PlainObject() = default;
    // The same work as the engine benchmark's component: adds the frame time to a value.
    virtual void update() = 0;
};

std::vector<std::unique_ptr<PlainObject>> makePlainObjects(int count);

}  // namespace wl::bench
