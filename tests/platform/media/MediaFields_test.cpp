// The animation, audio and rendering components as the content names them: registered, with
// their authored fields in declaration order.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Collects field names in the order visitFields reports them. It overrides the overload for every
// kind of field it may meet and ignores the value, so one list can describe any component. A list
// or a record adds its own name only, and its contents are not visited.
class FieldNames final : public FieldVisitor {
public:
    std::vector<std::string> names;
    void field(const char* n, bool&) override { names.push_back(n); }
    void field(const char* n, int&) override { names.push_back(n); }
    void field(const char* n, float&) override { names.push_back(n); }
    void field(const char* n, double&) override { names.push_back(n); }
    void field(const char* n, std::string&) override { names.push_back(n); }
    void field(const char* n, Vec2&) override { names.push_back(n); }
    void field(const char* n, Vec3&) override { names.push_back(n); }
    void field(const char* n, Color&) override { names.push_back(n); }
    void field(const char* n, RefSlot&) override { names.push_back(n); }
    void field(const char* n, AssetSlot&) override { names.push_back(n); }
    void list(const char* n, ListSlot&) override { names.push_back(n); }
    void record(const char* n, RecordSlot&) override { names.push_back(n); }
};

using MediaFieldsTest = WorldTest;

TEST_F(MediaFieldsTest, EveryTypeIsRegisteredWithItsAuthoredFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // The order inside each row matters, because the vectors are compared element by element.
    // Adding, renaming or moving an authored field means changing its row here.
    const Case cases[] = {
        {"Animator", {"runtimeAnimatorController", "speed", "applyRootMotion"}},
        {"Animation", {"clips", "clip", "playAutomatically"}},
        {"AudioSource", {"clip", "volume", "loop", "playOnAwake", "mute"}},
        {"MeshRenderer", {"sharedMaterials"}},
        {"SkinnedMeshRenderer", {"sharedMaterials", "sharedMesh"}},
        {"MeshFilter", {"sharedMesh"}},
        {"Light", {"type", "color", "intensity", "range"}},
        {"Camera", {"fieldOfView", "nearClipPlane", "farClipPlane", "depth"}},
    };
    // One object receives every type in turn.
    GameObject& holder = GameObject::create("holder");
    for (const Case& c : cases) {
        const ComponentType* type = ComponentRegistry::find(c.type);
        // Stops before the null pointer is used when a type is not registered, and names the type.
        ASSERT_TRUE(type) << c.type;
        // Adds the component through its registry entry, without naming the C++ class.
        Component& made = type->add(holder);
        EXPECT_STREQ(made.typeName(), c.type);
        // A new visitor for each type, as names would otherwise pile up across rows.
        FieldNames names;
        made.visitFields(names);
        EXPECT_EQ(names.names, c.fields) << c.type;
    }
}

}  // namespace
