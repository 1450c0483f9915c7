/*
 * Builds the objects for the plain loop: three final types that each add the frame time to a
 * member of their own. The types stay in the unnamed namespace, so callers can reach them only
 * through PlainObject.
 */
#include "PlainObjects.h"

#include "platform/core/Time.h"

namespace wl::bench {
namespace {

struct Spinning final : PlainObject {
    float angle = 0;
    void update() override { angle += Time::deltaTime(); }
};

struct Rolling final : PlainObject {
    float distance = 0;
    int turns = 0;
    void update() override { distance += Time::deltaTime(); }
};

struct Ageing final : PlainObject {
    double age = 0;
    void update() override { age += Time::deltaTime(); }
};

}  // namespace

std::vector<std::unique_ptr<PlainObject>> makePlainObjects(int count) {
    std::vector<std::unique_ptr<PlainObject>> objects;
    // The types alternate by index: 1,000 objects are 334 Spinning, 333 Rolling and 333 Ageing.
    for (int i = 0; i < count; ++i) {
        switch (i % 3) {
            case 0: objects.push_back(std::make_unique<Spinning>()); break;
            case 1: objects.push_back(std::make_unique<Rolling>()); break;
            default: objects.push_back(std::make_unique<Ageing>()); break;
        }
    }
    return objects;
}

}  // namespace wl::bench
