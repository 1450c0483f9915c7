#pragma once
// Sets a component's authored fields from the "fields" object of a scene file. Included only
// by platform sources.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/internal/JsonValues.h"

namespace wl {

// The scene id that `written` names from a file whose ids carry the prefix `scope`: a leading
// '/' names a scene id as it is.
std::string sceneId(const std::string& scope, const std::string& written);

// A field whose key is absent keeps its value; a value of the wrong type leaves the field as
// it was and adds a problem naming the field's path ("Door.points[2]: expected ..."). References
// are resolved at once, so every object of the scene must exist before fields are read.
class SceneFieldReader final : public FieldVisitor {
public:
    // `scope` is the id prefix of the file the fields are written in ("house1." in a placed prefab).
    SceneFieldReader(const Json& fields, const std::string& typeName, const std::string& scope,
                     const std::unordered_map<std::string, GameObject*>& objects, std::vector<std::string>& problems);

    // Adds a problem for every key the component (or a record in it) does not list. Call after
    // the component's visitFields.
    void reportUnknownFields();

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
    // The members of one JSON object being read, and the keys the visitor asked for.
    struct Level {
        const Json* object;
        std::set<std::string> listed;
    };

    // The value for field `name` (a member of the current object, or the list element being
    // read), with path_ set to its path; null when absent.
    const Json* enter(const char* name);
    void leave();
    void problem(const std::string& message) { problems_.push_back(path_ + ": " + message); }
    void reportUnknownFields(const Level& level);
    void readRef(const Json& value, RefSlot& slot);
    void readAsset(const Json& value, AssetSlot& slot);

    template <class T>
    void readPlain(const char* name, T& value, std::string (*read)(const Json&, T&) = &readJson) {
        if (const Json* json = enter(name)) {
            if (std::string error = read(*json, value); !error.empty()) problem(error);
            leave();
        }
    }

    std::vector<Level> levels_;
    const Json* element_ = nullptr;  // set while a list element is visited
    std::string path_;
    std::vector<std::size_t> pathMarks_;
    const std::string& scope_;
    const std::unordered_map<std::string, GameObject*>& objects_;
    std::vector<std::string>& problems_;
};

}  // namespace wl
