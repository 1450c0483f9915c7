#pragma once
// Sets a component's authored fields from the "fields" object of a scene file. Included only
// by platform sources.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/internal/JsonValues.h"

namespace wl {

class Component;

// The scene id that `written` names from a file whose ids carry the prefix `scope`: a leading
// '/' names a scene id as it is. The second form writes it into `out`, reusing its storage.
std::string sceneId(const std::string& scope, const std::string& written);
void sceneId(const std::string& scope, const std::string& written, std::string& out);

// The objects of the scene being built, by full scene id: the first object with an id.
struct SceneObjects {
    const std::unordered_map<std::string_view, std::size_t>& indexById;
    const std::vector<GameObject*>& objects;

    GameObject* find(std::string_view id) const {
        auto it = indexById.find(id);
        return it == indexById.end() ? nullptr : objects[it->second];
    }
};

// A field whose key is absent keeps its value; a value of the wrong type leaves the field as
// it was and adds a problem naming the field's path ("Door.points[2]: expected ..."). References
// are resolved at once, so every object of the scene must exist before fields are read. One
// reader serves every component of a scene in turn.
class SceneFieldReader final : public FieldVisitor {
public:
    SceneFieldReader(SceneObjects objects, std::vector<std::string>& problems) : objects_(objects), problems_(problems) {}

    // Sets `component`'s fields from `fields`, written in a file whose ids carry the prefix `scope`
    // ("house1." in a placed prefab), then adds a problem for every key the component (or a
    // record in it) does not list.
    void read(const Json& fields, const std::string& typeName, const std::string& scope, Component& component);

    void field(const char* name, bool& value) override { readPlain(name, value); }
    void field(const char* name, int& value) override { readPlain(name, value); }
    void field(const char* name, float& value) override { readPlain(name, value); }
    void field(const char* name, double& value) override { readPlain(name, value); }
    void field(const char* name, std::string& value) override { readPlain(name, value); }
    void field(const char* name, Vec2& value) override { readPlain(name, value); }
    void field(const char* name, Vec3& value) override { readPlain(name, value); }
    void field(const char* name, Color& value) override { readPlain(name, value); }
    void field(const char* name, RefSlot& ref) override;
    void field(const char* name, AssetSlot& asset) override;
    void list(const char* name, ListSlot& list) override;
    void record(const char* name, RecordSlot& record) override;
    void length(const char* name, float& value) override { readPlain(name, value, &readLength); }
    void length(const char* name, Vec3& value) override { readPlain(name, value, &readLength); }

private:
    // A member of a JSON object being read, and whether the visitor asked for it. The members of
    // the innermost object are members_[levels_.back()...]: few, so a scan that compares lengths
    // first beats the object's own lookup.
    struct Member {
        std::string_view key;
        const Json* value;
        bool asked;
    };
    // One step of the path to the value being read: a member's name, or a list index when null.
    struct Step {
        const char* name;
        std::size_t index;
    };

    // The value for field `name` (a member of the current object, or the list element being
    // read), with its step on the path; null when absent.
    const Json* enter(const char* name);
    void leave() { path_.pop_back(); }
    // "Type.field[2].inner", built only for a problem.
    std::string pathText() const;
    void problem(const std::string& message) { problems_.push_back(pathText() + ": " + message); }
    void beginLevel(const Json& object);
    // Adds a problem for every member of the level's object that the visitor did not ask for.
    void endLevel();
    void readRef(const Json& value, RefSlot& slot);
    void readAsset(const Json& value, AssetSlot& slot);

    template <class T>
    void readPlain(const char* name, T& value, std::string (*read)(const Json&, T&) = &readJson) {
        if (const Json* json = enter(name)) {
            if (std::string error = read(*json, value); !error.empty()) problem(error);
            leave();
        }
    }

    SceneObjects objects_;
    std::vector<std::string>& problems_;
    const std::string* typeName_ = nullptr;
    const std::string* scope_ = nullptr;
    std::vector<std::size_t> levels_;
    std::vector<Member> members_;
    std::vector<Step> path_;
    const Json* element_ = nullptr;  // set while a list element is visited
    std::size_t elementIndex_ = 0;
    std::string id_, fullId_;  // a reference's id as written and as a scene id
};

}  // namespace wl
