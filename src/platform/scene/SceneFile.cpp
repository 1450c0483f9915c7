#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/core/internal/EngineState.h"
#include "platform/core/internal/ErrorLines.h"
#include "platform/core/internal/JsonValues.h"
#include "platform/scene/internal/SceneFieldReader.h"

namespace wl {
namespace {

// Indexed by PrimitiveShape.
constexpr const char* kShapeNames[] = {"none", "cube", "sphere", "capsule", "cylinder", "plane", "quad"};

std::string readShape(const Json& value, PrimitiveShape& shape) {
    std::string name;
    if (readJson(value, name).empty())
        for (std::size_t i = 0; i < std::size(kShapeNames); ++i)
            if (name == kShapeNames[i]) {
                shape = static_cast<PrimitiveShape>(i);
                return {};
            }
    return "expected none, cube, sphere, capsule, cylinder, plane or quad, found " +
           (value.is_string() ? value.dump() : describeJson(value));
}

std::string keyed(const std::string& key, const std::string& error) { return error.empty() ? error : key + ": " + error; }

// Position, rotation and scale relative to the parent.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();

    // This pose, given inside `outer`, seen from the space `outer` is given in.
    Pose within(const Pose& outer) const {
        return {outer.position + outer.rotation * position.scaled(outer.scale), outer.rotation * rotation,
                outer.scale.scaled(scale)};
    }
};

// Reads "position", "rotation" (Euler degrees) or "scale"; false for another key.
bool readPoseKey(const std::string& key, const Json& value, Pose& pose, std::string& error) {
    if (key == "position") {
        error = readJson(value, pose.position);
    } else if (key == "scale") {
        error = readJson(value, pose.scale);
    } else if (key == "rotation") {
        Vec3 degrees;
        error = readJson(value, degrees);
        if (error.empty()) pose.rotation = Quat::euler(degrees);
    } else {
        return false;
    }
    error = keyed(key, error);
    return true;
}

// One file's values for a component's fields: its own entry first, then each override over it.
struct FieldLayer {
    const Json* fields;
    std::string scope;  // the id prefix of the file they are written in
    std::string file;
};

struct PendingComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldLayer> layers;
    Component* component = nullptr;
};

// An object as read from its file (and the overrides of the placements around it).
struct PendingObject {
    std::string id;  // full scene id
    std::string file;
    std::optional<std::string> parent;  // full id; none for a root of the file being read
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Pose pose;
    PrimitiveShape shape = PrimitiveShape::None;
    Color color = Color::white();
    std::vector<PendingComponent> components;
    GameObject* object = nullptr;

    std::string label() const { return "object \"" + name + "\" (id \"" + id + "\")"; }
};

// Reads a key that an object and an override may both give; false for another key.
bool readOwnKey(const std::string& key, const Json& value, PendingObject& o, std::string& error) {
    if (readPoseKey(key, value, o.pose, error)) return true;
    if (key == "name") {
        error = readJson(value, o.name);
    } else if (key == "tag") {
        error = readJson(value, o.tag);
    } else if (key == "layer") {
        error = readJson(value, o.layer);
    } else if (key == "active") {
        error = readJson(value, o.active);
    } else if (key == "shape") {
        error = readShape(value, o.shape);
    } else if (key == "color") {
        error = readJson(value, o.color);
    } else {
        return false;
    }
    error = keyed(key, error);
    return true;
}

std::string unknownKey(const std::string& key) { return "unknown key \"" + key + "\""; }

// Scene and prefab files as parsed, kept while the file on disk keeps its size and modification
// time: every level start reads the same few dozen files again. A new process starts without.
struct ParsedFile {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const Json> document;
};

std::map<std::string, ParsedFile>& parsedFiles() {
    static std::map<std::string, ParsedFile> files;
    return files;
}

const ProcessField forgetParsedFiles([] { parsedFiles().clear(); });

std::shared_ptr<const Json> parsedFile(const std::string& path, std::string& error) {
    std::error_code ec;
    ParsedFile now;
    now.written = std::filesystem::last_write_time(path, ec);
    if (!ec) now.size = std::filesystem::file_size(path, ec);
    auto& files = parsedFiles();
    auto kept = files.find(path);
    if (!ec && kept != files.end() && kept->second.written == now.written && kept->second.size == now.size)
        return kept->second.document;
    auto document = std::make_shared<Json>();
    if (!parseJsonFile(path, *document, error)) {
        if (kept != files.end()) files.erase(kept);
        return nullptr;
    }
    now.document = std::move(document);
    if (!ec) files.insert_or_assign(path, now);
    return now.document;
}

struct Prefab {
    bool exists = false;
    bool usable = false;
    std::shared_ptr<const Json> document;
};

// Bounds of one scene: prefabs placing prefabs grow the object count as a power of the depth, so
// a runaway chain is stopped with an error naming the file instead of eating the memory.
constexpr std::size_t kDeepestPrefabNesting = 16;
constexpr std::size_t kMostObjectsInAScene = 100000;

// Reads a scene file and the prefabs it places into pending objects, then builds them: all
// objects first, then parents, components, fields and references, then active and enabled flags.
class SceneReader {
public:
    explicit SceneReader(ErrorLines& errors) : errors_(errors) {}

    void read(const std::string& path) {
        prefabFolder_ = std::filesystem::path(path).parent_path().parent_path() / "prefabs";
        std::string error;
        scene_ = parsedFile(path, error);
        if (!scene_) return errors_.add(path + ": " + error);
        if (!isSceneDocument(*scene_, path)) return;
        std::vector<std::string> placing;
        readEntries(scene_->at("objects"), path, "", placing);
    }

    void build() {
        createObjects();
        setParents();
        addComponents();
        setFields();
        setFlags();
    }

private:
    bool isSceneDocument(const Json& document, const std::string& file) {
        if (!document.is_object() || !document.contains("objects") || !document.at("objects").is_array()) {
            errors_.add(file + ": expected {\"objects\": [...]}");
            return false;
        }
        for (const auto& [key, value] : document.items())
            if (key != "objects") errors_.add(file + ": " + unknownKey(key));
        return true;
    }

    // `scope` is the id prefix of this file's objects; `placing` the prefabs being placed around it.
    void readEntries(const Json& entries, const std::string& file, const std::string& scope,
                     std::vector<std::string>& placing) {
        for (std::size_t i = 0; i < entries.size() && !abandoned_; ++i) {
            const Json& entry = entries[i];
            if (!entry.is_object())
                errors_.add(file + ": object #" + std::to_string(i + 1) + ": expected an object, found " +
                            describeJson(entry));
            else if (entry.contains("prefab"))
                readPlacement(entry, i, file, scope, placing);
            else
                readObject(entry, i, file, scope);
        }
    }

    bool readEntryId(const Json& entry, const std::string& file, const std::string& label, std::string& id) {
        std::string error = entry.contains("id") ? keyed("id", readId(entry.at("id"), id)) : "no \"id\"";
        if (!error.empty()) errors_.add(file + ": " + label + ": " + error);
        return error.empty();
    }

    void readObject(const Json& entry, std::size_t index, const std::string& file, const std::string& scope) {
        std::string localId;
        if (!readEntryId(entry, file, "object #" + std::to_string(index + 1), localId)) return;
        if (objects_.size() >= kMostObjectsInAScene) {
            abandoned_ = true;
            return errors_.add(file + ": the scene would hold more than " + std::to_string(kMostObjectsInAScene) +
                               " objects; the rest is left out");
        }
        PendingObject o;
        o.id = scope + localId;
        o.file = file;
        o.name = localId;
        if (entry.contains("name")) readJson(entry.at("name"), o.name);  // a bad name is reported below
        for (const auto& [key, value] : entry.items()) {
            std::string error;
            if (key == "id") continue;
            if (key == "parent")
                error = readParent(value, scope, o.parent);
            else if (key == "components")
                readComponents(value, scope, o);
            else if (!readOwnKey(key, value, o, error))
                error = unknownKey(key);
            if (!error.empty()) report(o, error);
        }
        objects_.push_back(std::move(o));
    }

    static std::string readParent(const Json& value, const std::string& scope, std::optional<std::string>& parent) {
        std::string id;
        std::string error = readId(value, id);
        if (error.empty()) parent = sceneId(scope, id);
        return keyed("parent", error);
    }

    void readComponents(const Json& list, const std::string& scope, PendingObject& o) {
        if (!list.is_array()) return report(o, "components: expected a list, found " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            std::string typeName;
            if (!entry.is_object() || !entry.contains("type") || !readJson(entry.at("type"), typeName).empty()) {
                report(o, "components[" + std::to_string(i) + "]: expected {\"type\": name, \"fields\": {...}}");
                continue;
            }
            const ComponentType* type = ComponentRegistry::find(typeName);
            if (!type) {
                report(o, "unknown component type \"" + typeName + "\"");
                continue;
            }
            o.components.push_back(readComponent(entry, *type, scope, o));
        }
    }

    PendingComponent readComponent(const Json& entry, const ComponentType& type, const std::string& scope,
                                   const PendingObject& o) {
        PendingComponent component;
        component.type = &type;
        for (const auto& [key, value] : entry.items()) {
            std::string error;
            if (key == "type") continue;
            if (key == "enabled")
                error = keyed(key, readJson(value, component.enabled));
            else if (key == "fields" && value.is_object())
                component.layers.push_back({&value, scope, o.file});
            else if (key == "fields")
                error = "fields: expected an object, found " + describeJson(value);
            else
                error = unknownKey(key);
            if (!error.empty()) report(o, type.name + ": " + error);
        }
        return component;
    }

    void readPlacement(const Json& entry, std::size_t index, const std::string& file, const std::string& scope,
                       std::vector<std::string>& placing) {
        std::string localId, prefabName;
        if (!readEntryId(entry, file, "placement #" + std::to_string(index + 1), localId)) return;
        std::string id = scope + localId;
        std::string label = "placement \"" + id + "\"";
        if (std::string error = readJson(entry.at("prefab"), prefabName); !error.empty())
            return errors_.add(file + ": " + label + ": prefab: " + error);
        label += " (prefab \"" + prefabName + "\")";

        std::optional<std::string> parent;
        Pose pose;
        const Json* overrides = nullptr;
        for (const auto& [key, value] : entry.items()) {
            std::string error;
            if (key == "id" || key == "prefab") continue;
            if (key == "parent")
                error = readParent(value, scope, parent);
            else if (key == "overrides" && value.is_object())
                overrides = &value;
            else if (key == "overrides")
                error = "overrides: expected an object, found " + describeJson(value);
            else if (!readPoseKey(key, value, pose, error))
                error = unknownKey(key);
            if (!error.empty()) errors_.add(file + ": " + label + ": " + error);
        }
        if (std::find(placing.begin(), placing.end(), prefabName) != placing.end())
            return errors_.add(file + ": " + label + ": the prefab would contain itself");
        if (placing.size() >= kDeepestPrefabNesting) {
            abandoned_ = true;
            return errors_.add(file + ": " + label + ": prefabs nested more than " +
                               std::to_string(kDeepestPrefabNesting) + " deep; the rest is left out");
        }
        const Json* prefab = loadPrefab(prefabName, file, label);
        if (!prefab) return;

        std::size_t first = objects_.size();
        placing.push_back(prefabName);
        readEntries(prefab->at("objects"), prefabPath(prefabName), id + ".", placing);
        placing.pop_back();
        if (overrides) applyOverrides(*overrides, id + ".", first, file, scope, label);
        // The placement's pose and parent apply to the prefab's roots.
        for (std::size_t i = first; i < objects_.size(); ++i) {
            PendingObject& o = objects_[i];
            if (o.parent) continue;
            o.pose = o.pose.within(pose);
            o.parent = parent;
        }
    }

    std::string prefabPath(const std::string& name) const { return (prefabFolder_ / (name + ".json")).string(); }

    const Json* loadPrefab(const std::string& name, const std::string& file, const std::string& label) {
        std::string path = prefabPath(name);
        auto it = prefabs_.find(name);
        if (it == prefabs_.end()) {
            Prefab prefab;
            std::error_code ec;
            prefab.exists = std::filesystem::is_regular_file(path, ec);
            std::string error;
            if (prefab.exists) prefab.document = parsedFile(path, error);
            if (prefab.exists && !prefab.document)
                errors_.add(path + ": " + error);
            else if (prefab.exists)
                prefab.usable = isSceneDocument(*prefab.document, path);
            it = prefabs_.emplace(name, std::move(prefab)).first;
        }
        if (!it->second.exists) errors_.add(file + ": " + label + ": no prefab file " + path);
        return it->second.usable ? it->second.document.get() : nullptr;
    }

    // Overrides are keyed by the prefab's own ids; their values are written in the placing file.
    void applyOverrides(const Json& overrides, const std::string& innerScope, std::size_t first,
                        const std::string& file, const std::string& scope, const std::string& label) {
        for (const auto& [localId, changes] : overrides.items()) {
            auto begin = objects_.begin() + static_cast<std::ptrdiff_t>(first);
            const std::string id = innerScope + localId;
            auto target = std::find_if(begin, objects_.end(), [&id](const PendingObject& o) { return o.id == id; });
            if (target == objects_.end()) {
                errors_.add(file + ": " + label + ": overrides: the prefab has no object with id \"" + localId + "\"");
                continue;
            }
            if (!changes.is_object()) {
                errors_.add(file + ": " + target->label() + ": override: expected an object, found " +
                            describeJson(changes));
                continue;
            }
            for (const auto& [key, value] : changes.items()) {
                std::string error;
                if (key == "components")
                    overrideComponents(value, file, scope, *target);
                else if (!readOwnKey(key, value, *target, error))
                    error = unknownKey(key);
                if (!error.empty()) errors_.add(file + ": " + target->label() + ": override: " + error);
            }
        }
    }

    void overrideComponents(const Json& changes, const std::string& file, const std::string& scope,
                            PendingObject& target) {
        auto fail = [&](const std::string& problem) {
            errors_.add(file + ": " + target.label() + ": override: " + problem);
        };
        if (!changes.is_object()) return fail("components: expected an object, found " + describeJson(changes));
        for (const auto& [typeName, fields] : changes.items()) {
            auto component = std::find_if(target.components.begin(), target.components.end(),
                                          [&name = typeName](const PendingComponent& c) { return c.type->name == name; });
            if (component == target.components.end())
                fail("the object has no " + typeName);
            else if (!fields.is_object())
                fail(typeName + ": expected an object, found " + describeJson(fields));
            else
                component->layers.push_back({&fields, scope, file});
        }
    }

    void report(const PendingObject& o, const std::string& problem) {
        errors_.add(o.file + ": " + o.label() + ": " + problem);
    }

    // ---- building ----

    void createObjects() {
        for (PendingObject& o : objects_) {
            GameObject& object = GameObject::create(o.name);
            object.setTag(o.tag);
            object.setLayer(o.layer);
            object.setShape(o.shape, o.color);
            o.object = &object;
            auto [it, added] = objectsById_.emplace(o.id, &object);
            if (!added) report(o, "the id is used by an earlier object, \"" + it->second->name() + "\"");
        }
    }

    // In file order, so that children keep the file's order among their siblings.
    void setParents() {
        for (PendingObject& o : objects_) {
            Transform& transform = o.object->transform();
            if (o.parent) setParent(o, *o.parent);
            transform.setLocalPosition(o.pose.position);
            transform.setLocalRotation(o.pose.rotation);
            transform.setLocalScale(o.pose.scale);
        }
    }

    void setParent(PendingObject& o, const std::string& parentId) {
        auto it = objectsById_.find(parentId);
        if (it == objectsById_.end()) return report(o, "parent: no object with id \"" + parentId + "\"");
        try {
            o.object->transform().SetParent(&it->second->transform(), false);
        } catch (const std::exception&) {
            report(o, "parent: \"" + parentId + "\" is the object itself or inside it");
        }
    }

    void addComponents() {
        for (PendingObject& o : objects_)
            for (PendingComponent& c : o.components) c.component = &c.type->add(*o.object);
    }

    void setFields() {
        std::vector<std::string> problems;
        for (PendingObject& o : objects_)
            for (PendingComponent& c : o.components)
                for (const FieldLayer& layer : c.layers) {
                    SceneFieldReader reader(*layer.fields, c.type->name, layer.scope, objectsById_, problems);
                    c.component->visitFields(reader);
                    reader.reportUnknownFields();
                    for (const std::string& problem : problems) errors_.add(layer.file + ": " + o.label() + ": " + problem);
                    problems.clear();
                }
    }

    void setFlags() {
        for (PendingObject& o : objects_) {
            for (PendingComponent& c : o.components)
                if (!c.enabled) c.component->setEnabled(false);
            if (!o.active) o.object->SetActive(false);
        }
    }

    ErrorLines& errors_;
    std::filesystem::path prefabFolder_;
    std::shared_ptr<const Json> scene_;
    std::map<std::string, Prefab> prefabs_;  // by name; nodes stay put, field layers point into them
    std::vector<PendingObject> objects_;
    std::unordered_map<std::string, GameObject*> objectsById_;
    bool abandoned_ = false;  // a bound was passed: nothing more is read
};

bool loadScene(const std::string& path, std::vector<std::string>* collected, bool wake) {
    ErrorLines errors(collected);
    SceneReader reader(errors);
    Engine::buildTogether([&] {
        reader.read(path);
        reader.build();
        // A checked scene never wakes: the components' own code must not run (it may write the
        // store or the log), and the reset that follows ends the objects without callbacks.
        if (!wake) engineState().batchCreated.clear();
    });
    return !errors.any();
}

const bool installed = (SceneManager::setFileLoader(&SceneFile::load), true);

}  // namespace

bool SceneFile::load(const std::string& path) { return loadScene(path, nullptr, true); }

// Besides what loading reports, every button's bindings must name a method that exists.
bool SceneFile::check(const std::string& path, std::vector<std::string>& errors) {
    bool ok = loadScene(path, &errors, false);
    std::size_t before = errors.size();
    for (Button* button : FindObjectsOfType<Button>(true)) {
        std::vector<std::string> problems;
        validateBindings(*button, problems);
        for (const std::string& problem : problems) errors.push_back(path + ": " + problem);
    }
    ProcessState::resetAll();
    return ok && errors.size() == before;
}

}  // namespace wl
