#include "platform/scene/SceneFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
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

using namespace std::string_view_literals;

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
    if (key == "position"sv) {
        error = readJson(value, pose.position);
    } else if (key == "scale"sv) {
        error = readJson(value, pose.scale);
    } else if (key == "rotation"sv) {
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
// The scope (the id prefix of the file they are written in) and the file name are held by the read.
struct FieldLayer {
    const Json* fields;
    const std::string* scope;
    const std::string* file;
};

struct PendingComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    FieldLayer own{};  // the entry's own "fields"; null when it has none
    std::vector<FieldLayer> overrides;

    template <class F>
    void forEachLayer(F&& visit) const {
        if (own.fields) visit(own);
        for (const FieldLayer& layer : overrides) visit(layer);
    }
};

constexpr std::size_t kNoObject = static_cast<std::size_t>(-1);

// An object as read from its file (and the overrides of the placements around it).
struct PendingObject {
    std::string id;  // full scene id
    const std::string* file = nullptr;
    std::optional<std::string> parent;  // full id; none for a root of the file being read
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Pose pose;
    PrimitiveShape shape = PrimitiveShape::None;
    Color color = Color::white();
    std::vector<PendingComponent> components;
    std::size_t parentIndex = kNoObject;  // the first object with the parent's id
    std::size_t earlierIndex = kNoObject;  // the first object with this id, when that is another

    std::string label() const { return "object \"" + name + "\" (id \"" + id + "\")"; }
    // An error line about this object, written in `in`.
    std::string line(const std::string& in, const std::string& problem) const { return in + ": " + label() + ": " + problem; }
};

// Reads a key that an object and an override may both give; false for another key.
bool readOwnKey(const std::string& key, const Json& value, PendingObject& o, std::string& error) {
    if (readPoseKey(key, value, o.pose, error)) return true;
    if (key == "name"sv) {
        error = readJson(value, o.name);
    } else if (key == "tag"sv) {
        error = readJson(value, o.tag);
    } else if (key == "layer"sv) {
        error = readJson(value, o.layer);
    } else if (key == "active"sv) {
        error = readJson(value, o.active);
    } else if (key == "shape"sv) {
        error = readShape(value, o.shape);
    } else if (key == "color"sv) {
        error = readJson(value, o.color);
    } else {
        return false;
    }
    error = keyed(key, error);
    return true;
}

std::string unknownKey(const std::string& key) { return "unknown key \"" + key + "\""; }

// What one stat of a file says: whether it is there and a regular file, and enough to see it changed.
struct FileStamp {
    bool exists = false;
    bool regular = false;
    std::int64_t writtenSeconds = 0;
    std::int64_t writtenNanoseconds = 0;
    std::int64_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return {true, S_ISREG(status.st_mode), status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size};
}

// Scene and prefab files as parsed, kept while the file on disk keeps its size and modification
// time: every level start reads the same few dozen files again. A new process starts without.
struct ParsedFile {
    FileStamp stamp;
    std::shared_ptr<const Json> document;
};

std::map<std::string, ParsedFile>& parsedFiles() {
    static std::map<std::string, ParsedFile> files;
    return files;
}

const ProcessField forgetParsedFiles([] { parsedFiles().clear(); });

// `stamp` is the file's as taken just before; only a regular file is kept.
std::shared_ptr<const Json> parsedFile(const std::string& path, const FileStamp& stamp, std::string& error) {
    auto& files = parsedFiles();
    auto kept = files.find(path);
    if (stamp.regular && kept != files.end() && kept->second.stamp == stamp) return kept->second.document;
    auto document = std::make_shared<Json>();
    if (!parseJsonFile(path, *document, error)) {
        if (kept != files.end()) files.erase(kept);
        return nullptr;
    }
    if (stamp.regular) files.insert_or_assign(path, ParsedFile{stamp, document});
    return document;
}

// One read of a scene file and the prefabs it places: its objects as pending and the lines the
// read reported, kept for the next load of the scene while none of the files changed.
struct SceneRead {
    std::vector<std::pair<std::string, FileStamp>> files;  // each file read or looked for, as it was
    bool keepable = false;  // the scene file is a regular file that parsed
    std::vector<std::shared_ptr<const Json>> documents;  // the field layers point into them
    std::deque<std::string> texts;  // file names and id scopes that objects and layers point to
    std::vector<PendingObject> objects;
    std::unordered_map<std::string_view, std::size_t> indexById;  // the first object with each id
    std::vector<std::string> errors;

    bool unchanged() const {
        for (const auto& [path, stamp] : files)
            if (stampOf(path) != stamp) return false;
        return true;
    }
};

// By scene file path; forgotten with the parsed files.
std::map<std::string, std::shared_ptr<const SceneRead>>& keptReads() {
    static std::map<std::string, std::shared_ptr<const SceneRead>> reads;
    return reads;
}

const ProcessField forgetKeptReads([] { keptReads().clear(); });

struct Prefab {
    const std::string* path = nullptr;
    bool exists = false;
    const Json* document = nullptr;  // null unless it is a usable scene document
};

// Bounds of one scene: prefabs placing prefabs grow the object count as a power of the depth, so
// a runaway chain is stopped with an error naming the file instead of eating the memory.
constexpr std::size_t kDeepestPrefabNesting = 16;
constexpr std::size_t kMostObjectsInAScene = 100000;

std::string entryLabel(const char* kind, std::size_t index) { return std::string(kind) + " #" + std::to_string(index + 1); }

std::string placementLabel(const std::string& id, const std::string* prefabName) {
    std::string label = "placement \"" + id + "\"";
    if (prefabName) label += " (prefab \"" + *prefabName + "\")";
    return label;
}

// Reads a scene file and the prefabs it places into pending objects.
class SceneReader {
public:
    explicit SceneReader(SceneRead& read) : read_(read) {}

    void read(const std::string& path) {
        const std::string& file = text(path);
        prefabFolder_ = std::filesystem::path(path).parent_path().parent_path() / "prefabs";
        FileStamp stamp = stampOf(path);
        read_.files.emplace_back(path, stamp);
        std::string error;
        std::shared_ptr<const Json> scene = parsedFile(path, stamp, error);
        if (!scene) return addError(file + ": " + error);
        read_.documents.push_back(scene);
        read_.keepable = stamp.regular;
        if (!isSceneDocument(*scene, file)) return;
        std::vector<std::string> placing;
        readEntries(scene->at("objects"), file, text(""), placing);
        indexIds();
    }

private:
    const std::string& text(std::string value) { return read_.texts.emplace_back(std::move(value)); }
    void addError(std::string line) { read_.errors.push_back(std::move(line)); }

    bool isSceneDocument(const Json& document, const std::string& file) {
        if (!document.is_object() || !document.contains("objects") || !document.at("objects").is_array()) {
            addError(file + ": expected {\"objects\": [...]}");
            return false;
        }
        for (const auto& [key, value] : document.items())
            if (key != "objects"sv) addError(file + ": " + unknownKey(key));
        return true;
    }

    // `file` and `scope` (the id prefix of this file's objects) are held by the read; `placing`
    // names the prefabs being placed around this file.
    void readEntries(const Json& entries, const std::string& file, const std::string& scope,
                     std::vector<std::string>& placing) {
        for (std::size_t i = 0; i < entries.size() && !abandoned_; ++i) {
            const Json& entry = entries[i];
            if (!entry.is_object())
                addError(file + ": " + entryLabel("object", i) + ": expected an object, found " + describeJson(entry));
            else if (entry.contains("prefab"sv))
                readPlacement(entry, i, file, scope, placing);
            else
                readObject(entry, i, file, scope);
        }
    }

    bool readEntryId(const Json& entry, const std::string& file, const char* kind, std::size_t index, std::string& id) {
        auto it = entry.find("id"sv);
        std::string error = it != entry.end() ? keyed("id", readId(*it, id)) : "no \"id\"";
        if (!error.empty()) addError(file + ": " + entryLabel(kind, index) + ": " + error);
        return error.empty();
    }

    void readObject(const Json& entry, std::size_t index, const std::string& file, const std::string& scope) {
        std::string localId;
        if (!readEntryId(entry, file, "object", index, localId)) return;
        if (read_.objects.size() >= kMostObjectsInAScene) {
            abandoned_ = true;
            return addError(file + ": the scene would hold more than " + std::to_string(kMostObjectsInAScene) +
                            " objects; the rest is left out");
        }
        PendingObject& o = read_.objects.emplace_back();
        o.id = scope + localId;
        o.file = &file;
        if (auto name = entry.find("name"sv); name == entry.end() || !readJson(*name, o.name).empty())
            o.name = localId;  // a bad name is reported below
        for (const auto& [key, value] : entry.items()) {
            std::string error;
            if (key == "id"sv) continue;
            if (key == "parent"sv)
                error = readParent(value, scope, o.parent);
            else if (key == "components"sv)
                readComponents(value, scope, file, o);
            else if (!readOwnKey(key, value, o, error))
                error = unknownKey(key);
            if (!error.empty()) report(o, error);
        }
    }

    static std::string readParent(const Json& value, const std::string& scope, std::optional<std::string>& parent) {
        std::string id;
        std::string error = readId(value, id);
        if (error.empty()) parent = sceneId(scope, id);
        return keyed("parent", error);
    }

    void readComponents(const Json& list, const std::string& scope, const std::string& file, PendingObject& o) {
        if (!list.is_array()) return report(o, "components: expected a list, found " + describeJson(list));
        o.components.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            auto type = entry.is_object() ? entry.find("type"sv) : entry.end();
            const std::string* typeName = type == entry.end() ? nullptr : type->get_ptr<const std::string*>();
            if (!typeName) {
                report(o, "components[" + std::to_string(i) + "]: expected {\"type\": name, \"fields\": {...}}");
                continue;
            }
            const ComponentType* registered = ComponentRegistry::find(*typeName);
            if (!registered) {
                report(o, "unknown component type \"" + *typeName + "\"");
                continue;
            }
            readComponent(entry, *registered, scope, file, o);
        }
    }

    void readComponent(const Json& entry, const ComponentType& type, const std::string& scope, const std::string& file,
                       PendingObject& o) {
        PendingComponent component;
        component.type = &type;
        for (const auto& [key, value] : entry.items()) {
            std::string error;
            if (key == "type"sv) continue;
            if (key == "enabled"sv)
                error = keyed(key, readJson(value, component.enabled));
            else if (key == "fields"sv && value.is_object())
                component.own = {&value, &scope, &file};
            else if (key == "fields"sv)
                error = "fields: expected an object, found " + describeJson(value);
            else
                error = unknownKey(key);
            if (!error.empty()) report(o, type.name + ": " + error);
        }
        o.components.push_back(std::move(component));
    }

    void readPlacement(const Json& entry, std::size_t index, const std::string& file, const std::string& scope,
                       std::vector<std::string>& placing) {
        std::string localId, prefabName;
        if (!readEntryId(entry, file, "placement", index, localId)) return;
        std::string id = scope + localId;
        if (std::string error = readJson(entry.at("prefab"), prefabName); !error.empty())
            return addError(file + ": " + placementLabel(id, nullptr) + ": prefab: " + error);
        auto fail = [&](const std::string& problem) {
            addError(file + ": " + placementLabel(id, &prefabName) + ": " + problem);
        };

        std::optional<std::string> parent;
        Pose pose;
        const Json* overrides = nullptr;
        for (const auto& [key, value] : entry.items()) {
            std::string error;
            if (key == "id"sv || key == "prefab"sv) continue;
            if (key == "parent"sv)
                error = readParent(value, scope, parent);
            else if (key == "overrides"sv && value.is_object())
                overrides = &value;
            else if (key == "overrides"sv)
                error = "overrides: expected an object, found " + describeJson(value);
            else if (!readPoseKey(key, value, pose, error))
                error = unknownKey(key);
            if (!error.empty()) fail(error);
        }
        if (std::find(placing.begin(), placing.end(), prefabName) != placing.end())
            return fail("the prefab would contain itself");
        if (placing.size() >= kDeepestPrefabNesting) {
            abandoned_ = true;
            return fail("prefabs nested more than " + std::to_string(kDeepestPrefabNesting) + " deep; the rest is left out");
        }
        const Prefab& prefab = loadPrefab(prefabName);
        if (!prefab.exists) fail("no prefab file " + *prefab.path);
        if (!prefab.document) return;

        std::size_t first = read_.objects.size();
        const std::string& innerScope = text(id + ".");
        placing.push_back(prefabName);
        readEntries(prefab.document->at("objects"), *prefab.path, innerScope, placing);
        placing.pop_back();
        if (overrides) applyOverrides(*overrides, innerScope, first, file, scope, fail);
        // The placement's pose and parent apply to the prefab's roots.
        for (std::size_t i = first; i < read_.objects.size(); ++i) {
            PendingObject& o = read_.objects[i];
            if (o.parent) continue;
            o.pose = o.pose.within(pose);
            o.parent = parent;
        }
    }

    // Each prefab is looked for and parsed once per read.
    const Prefab& loadPrefab(const std::string& name) {
        auto it = prefabs_.find(name);
        if (it != prefabs_.end()) return it->second;
        Prefab prefab;
        const std::string& path = text((prefabFolder_ / (name + ".json")).string());
        prefab.path = &path;
        FileStamp stamp = stampOf(path);
        read_.files.emplace_back(path, stamp);
        prefab.exists = stamp.regular;
        if (prefab.exists) {
            std::string error;
            std::shared_ptr<const Json> document = parsedFile(path, stamp, error);
            if (!document) {
                addError(path + ": " + error);
            } else if (isSceneDocument(*document, path)) {
                prefab.document = document.get();
                read_.documents.push_back(std::move(document));
            }
        }
        return prefabs_.emplace(name, prefab).first->second;
    }

    // Overrides are keyed by the prefab's own ids; their values are written in the placing file.
    template <class Fail>
    void applyOverrides(const Json& overrides, const std::string& innerScope, std::size_t first,
                        const std::string& file, const std::string& scope, const Fail& failPlacement) {
        for (const auto& [localId, changes] : overrides.items()) {
            auto begin = read_.objects.begin() + static_cast<std::ptrdiff_t>(first);
            const std::string id = innerScope + localId;
            auto target = std::find_if(begin, read_.objects.end(), [&id](const PendingObject& o) { return o.id == id; });
            if (target == read_.objects.end()) {
                failPlacement("overrides: the prefab has no object with id \"" + localId + "\"");
                continue;
            }
            if (!changes.is_object()) {
                addError(target->line(file, "override: expected an object, found " + describeJson(changes)));
                continue;
            }
            for (const auto& [key, value] : changes.items()) {
                std::string error;
                if (key == "components"sv)
                    overrideComponents(value, file, scope, *target);
                else if (!readOwnKey(key, value, *target, error))
                    error = unknownKey(key);
                if (!error.empty()) addError(target->line(file, "override: " + error));
            }
        }
    }

    void overrideComponents(const Json& changes, const std::string& file, const std::string& scope,
                            PendingObject& target) {
        auto fail = [&](const std::string& problem) { addError(target.line(file, "override: " + problem)); };
        if (!changes.is_object()) return fail("components: expected an object, found " + describeJson(changes));
        for (const auto& [typeName, fields] : changes.items()) {
            auto component = std::find_if(target.components.begin(), target.components.end(),
                                          [&name = typeName](const PendingComponent& c) { return c.type->name == name; });
            if (component == target.components.end())
                fail("the object has no " + typeName);
            else if (!fields.is_object())
                fail(typeName + ": expected an object, found " + describeJson(fields));
            else
                component->overrides.push_back({&fields, &scope, &file});
        }
    }

    void report(const PendingObject& o, const std::string& problem) {
        addError(o.line(*o.file, problem));
    }

    // The first object with each id, and where each object's parent is; the builder reports
    // a repeated id and a missing parent.
    void indexIds() {
        read_.indexById.reserve(read_.objects.size());
        for (std::size_t i = 0; i < read_.objects.size(); ++i) {
            auto [it, added] = read_.indexById.emplace(read_.objects[i].id, i);
            if (!added) read_.objects[i].earlierIndex = it->second;
        }
        for (PendingObject& o : read_.objects)
            if (o.parent)
                if (auto it = read_.indexById.find(*o.parent); it != read_.indexById.end()) o.parentIndex = it->second;
    }

    SceneRead& read_;
    std::filesystem::path prefabFolder_;
    std::map<std::string, Prefab> prefabs_;  // by name
    bool abandoned_ = false;  // a bound was passed: nothing more is read
};

// Builds a read's objects: all objects first, then parents, components, fields and references,
// then active and enabled flags.
class SceneBuilder {
public:
    SceneBuilder(const SceneRead& read, ErrorLines& errors) : read_(read), errors_(errors) {}

    void build() {
        createObjects();
        setParents();
        addComponents();
        setFields();
        setFlags();
    }

private:
    void report(const PendingObject& o, const std::string& problem) {
        errors_.add(o.line(*o.file, problem));
    }

    void createObjects() {
        objects_.reserve(read_.objects.size());
        for (const PendingObject& o : read_.objects) {
            GameObject& object = GameObject::create(o.name);
            object.setTag(o.tag);
            object.setLayer(o.layer);
            object.setShape(o.shape, o.color);
            objects_.push_back(&object);
            if (o.earlierIndex != kNoObject)
                report(o, "the id is used by an earlier object, \"" + objects_[o.earlierIndex]->name() + "\"");
        }
    }

    // In file order, so that children keep the file's order among their siblings.
    void setParents() {
        for (std::size_t i = 0; i < read_.objects.size(); ++i) {
            const PendingObject& o = read_.objects[i];
            Transform& transform = objects_[i]->transform();
            if (o.parent) setParent(o, transform);
            transform.setLocalPosition(o.pose.position);
            transform.setLocalRotation(o.pose.rotation);
            transform.setLocalScale(o.pose.scale);
        }
    }

    void setParent(const PendingObject& o, Transform& transform) {
        if (o.parentIndex == kNoObject) return report(o, "parent: no object with id \"" + *o.parent + "\"");
        try {
            transform.SetParent(&objects_[o.parentIndex]->transform(), false);
        } catch (const std::exception&) {
            report(o, "parent: \"" + *o.parent + "\" is the object itself or inside it");
        }
    }

    // In object order; setFields and setFlags walk them in the same order.
    void addComponents() {
        for (std::size_t i = 0; i < read_.objects.size(); ++i)
            for (const PendingComponent& c : read_.objects[i].components) components_.push_back(&c.type->add(*objects_[i]));
    }

    void setFields() {
        std::vector<std::string> problems;
        SceneFieldReader reader(SceneObjects{read_.indexById, objects_}, problems);
        std::size_t next = 0;
        for (const PendingObject& o : read_.objects)
            for (const PendingComponent& c : o.components) {
                Component& component = *components_[next++];
                c.forEachLayer([&](const FieldLayer& layer) {
                    reader.read(*layer.fields, c.type->name, *layer.scope, component);
                    for (const std::string& problem : problems) errors_.add(o.line(*layer.file, problem));
                    problems.clear();
                });
            }
    }

    void setFlags() {
        std::size_t next = 0;
        for (std::size_t i = 0; i < read_.objects.size(); ++i) {
            const PendingObject& o = read_.objects[i];
            for (const PendingComponent& c : o.components) {
                Component& component = *components_[next++];
                if (!c.enabled) component.setEnabled(false);
            }
            if (!o.active) objects_[i]->SetActive(false);
        }
    }

    const SceneRead& read_;
    ErrorLines& errors_;
    std::vector<GameObject*> objects_;       // by index of the read's objects
    std::vector<Component*> components_;     // the read's components in object order
};

// The read of the scene file at `path`: the kept one while its files are unchanged, else a new one.
std::shared_ptr<const SceneRead> readScene(const std::string& path) {
    auto& kept = keptReads();
    if (auto it = kept.find(path); it != kept.end()) {
        if (it->second->unchanged()) return it->second;
        kept.erase(it);
    }
    auto read = std::make_shared<SceneRead>();
    SceneReader(*read).read(path);
    if (read->keepable) kept.emplace(path, read);
    return read;
}

bool loadScene(const std::string& path, std::vector<std::string>* collected, bool wake) {
    ErrorLines errors(collected);
    Engine::buildTogether([&] {
        std::shared_ptr<const SceneRead> read = readScene(path);
        for (const std::string& line : read->errors) errors.add(line);
        SceneBuilder(*read, errors).build();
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
