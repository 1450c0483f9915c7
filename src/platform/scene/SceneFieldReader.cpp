#include "platform/scene/internal/SceneFieldReader.h"

#include "platform/scene/AssetDatabase.h"
#include "platform/core/GameObject.h"

namespace wl {
namespace {

std::string withArticle(const std::string& typeName) {
    bool vowel = !typeName.empty() && std::string("AEIOUaeiou").find(typeName.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + typeName;
}

// A single-member object {"key": ...}.
bool isTagged(const Json& value, const char* key) { return value.is_object() && value.size() == 1 && value.contains(key); }

}  // namespace

std::string sceneId(const std::string& scope, const std::string& written) {
    return !written.empty() && written.front() == '/' ? written.substr(1) : scope + written;
}

SceneFieldReader::SceneFieldReader(const Json& fields, const std::string& typeName, const std::string& scope,
                                   const std::unordered_map<std::string, GameObject*>& objects,
                                   std::vector<std::string>& problems)
    : levels_{{&fields, {}}}, path_(typeName), scope_(scope), objects_(objects), problems_(problems) {}

const Json* SceneFieldReader::enter(const char* name) {
    if (element_) {
        const Json* element = element_;
        element_ = nullptr;
        pathMarks_.push_back(path_.size());
        return element;
    }
    Level& level = levels_.back();
    level.listed.insert(name);
    auto it = level.object->find(name);
    if (it == level.object->end()) return nullptr;
    pathMarks_.push_back(path_.size());
    path_ += '.';
    path_ += name;
    return &*it;
}

void SceneFieldReader::leave() {
    path_.resize(pathMarks_.back());
    pathMarks_.pop_back();
}

void SceneFieldReader::reportUnknownFields() { reportUnknownFields(levels_.front()); }

void SceneFieldReader::reportUnknownFields(const Level& level) {
    for (const auto& [key, value] : level.object->items())
        if (!level.listed.count(key)) problems_.push_back(path_ + "." + key + ": unknown field");
}

void SceneFieldReader::field(const char* name, RefSlot& ref) {
    if (const Json* json = enter(name)) {
        readRef(*json, ref);
        leave();
    }
}

void SceneFieldReader::field(const char* name, AssetSlot& asset) {
    if (const Json* json = enter(name)) {
        readAsset(*json, asset);
        leave();
    }
}

void SceneFieldReader::readRef(const Json& value, RefSlot& slot) {
    if (value.is_null()) return slot.ref.clear();
    std::string id;
    if (!isTagged(value, "ref")) return problem("expected {\"ref\": id} or null, found " + describeJson(value));
    if (std::string error = readId(value["ref"], id); !error.empty()) return problem(error);
    std::string fullId = sceneId(scope_, id);
    auto it = objects_.find(fullId);
    if (it == objects_.end()) return problem("no object with id \"" + fullId + "\"");
    Object* target = slot.pick(*it->second);
    if (!target)
        return problem("object \"" + it->second->name() + "\" (id \"" + fullId + "\") has no " + slot.typeName);
    slot.ref.assign(target);
}

void SceneFieldReader::readAsset(const Json& value, AssetSlot& slot) {
    if (value.is_null()) {
        slot.assign(slot.field, nullptr);
        return;
    }
    std::string name;
    if (!isTagged(value, "asset") || !readJson(value["asset"], name).empty())
        return problem("expected {\"asset\": name} or null, found " + describeJson(value));
    std::shared_ptr<const Asset> asset = AssetDatabase::find(name);
    if (!asset) {
        const std::string& list = AssetDatabase::path();
        return problem("no asset \"" + name + "\" in " + (list.empty() ? "the asset list (none is loaded)" : list));
    }
    if (!slot.assign(slot.field, asset)) problem("asset \"" + name + "\" is not " + withArticle(slot.typeName));
}

void SceneFieldReader::list(const char* name, ListSlot& list) {
    const Json* json = enter(name);
    if (!json) return;
    if (json->is_array()) {
        list.resize(json->size());
        for (std::size_t i = 0; i < json->size(); ++i) {
            std::size_t mark = path_.size();
            path_ += "[" + std::to_string(i) + "]";
            element_ = &(*json)[i];
            list.element(i, name, *this);
            element_ = nullptr;
            path_.resize(mark);
        }
    } else {
        problem("expected a list, found " + describeJson(*json));
    }
    leave();
}

void SceneFieldReader::record(const char* name, RecordSlot& record) {
    const Json* json = enter(name);
    if (!json) return;
    if (json->is_object()) {
        levels_.push_back({json, {}});
        record.visit(*this);
        reportUnknownFields(levels_.back());
        levels_.pop_back();
    } else {
        problem("expected an object of the record's fields, found " + describeJson(*json));
    }
    leave();
}

}  // namespace wl
