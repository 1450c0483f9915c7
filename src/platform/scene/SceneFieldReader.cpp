/*
 * Fills a component's fields from a JSON object while the component visits them by name. Entering
 * a field finds its JSON value and extends the path used in messages; nested records open a
 * further level of members, and list elements are handed over one at a time. Keys that no visit
 * asked for are reported when their level closes. A missing key leaves its field alone, so several
 * objects can be read over one component in turn, each changing only what it names.
 */
#include "platform/scene/internal/SceneFieldReader.h"

#include "platform/scene/AssetDatabase.h"
#include "platform/core/GameObject.h"

namespace wl {
namespace {

// Goes by the first letter only: "an AudioClip", "a Sprite".
std::string withArticle(const std::string& typeName) {
    bool vowel = !typeName.empty() && std::string("AEIOUaeiou").find(typeName.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + typeName;
}

// A single-member object {"key": ...}.
bool isTagged(const Json& value, const char* key) { return value.is_object() && value.size() == 1 && value.contains(key); }

}  // namespace

// A leading slash means the id is already full. With scope "gate.", "lever" becomes "gate.lever"
// and "/lever" becomes "lever". Don't pass the same string as written and out: assigning the scope
// would overwrite it before it is appended.
void sceneId(const std::string& scope, const std::string& written, std::string& out) {
    if (!written.empty() && written.front() == '/')
        out.assign(written, 1);
    else
        out.assign(scope).append(written);
}

std::string sceneId(const std::string& scope, const std::string& written) {
    std::string id;
    sceneId(scope, written, id);
    return id;
}

void SceneFieldReader::read(const Json& fields, const std::string& typeName, const std::string& scope,
                            Component& component) {
    // Only the addresses are kept, for messages and reference ids, so both strings must live until
    // the read ends.
    typeName_ = &typeName;
    scope_ = &scope;
    beginLevel(fields);
    component.visitFields(*this);
    endLevel();
}

// Gives the value to read, or null when the key is absent. A non-null result has added a step to
// path_, which the caller must undo with leave().
const Json* SceneFieldReader::enter(const char* name) {
    // A waiting list element is taken whatever the name. It is cleared at once, so that the fields
    // of a record inside the list are looked up by name again.
    if (element_) {
        const Json* element = element_;
        element_ = nullptr;
        path_.push_back({nullptr, elementIndex_});
        return element;
    }
    const std::string_view wanted(name);
    // members_ holds all open levels end to end, and levels_ where each starts. With 3 outer keys
    // and 2 inner ones the last start is 3, so only entries 3 and 4 are searched.
    for (auto m = members_.begin() + static_cast<std::ptrdiff_t>(levels_.back()); m != members_.end(); ++m)
        if (m->key == wanted) {
            m->asked = true;
            path_.push_back({name, 0});
            return m->value;
        }
    return nullptr;
}

// Gives, for example, "Door.stops[2].delay": named steps follow a dot, list elements show their
// index from 0.
std::string SceneFieldReader::pathText() const {
    std::string text = *typeName_;
    for (const Step& step : path_) {
        if (step.name)
            text.append(".").append(step.name);
        else
            text.append("[").append(std::to_string(step.index)).append("]");
    }
    return text;
}

void SceneFieldReader::beginLevel(const Json& object) {
    levels_.push_back(members_.size());
    for (auto it = object.begin(); it != object.end(); ++it) members_.push_back({it.key(), &*it, false});
}

// Must run before the leave() of the enclosing field, because the messages still need its step in
// path_.
void SceneFieldReader::endLevel() {
    const auto first = members_.begin() + static_cast<std::ptrdiff_t>(levels_.back());
    for (auto m = first; m != members_.end(); ++m)
        if (!m->asked) problems_.push_back(pathText() + "." + std::string(m->key) + ": unknown field");
    members_.erase(first, members_.end());
    levels_.pop_back();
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

// Null clears the reference; any problem returns early and leaves it as it was.
void SceneFieldReader::readRef(const Json& value, RefSlot& slot) {
    if (value.is_null()) return slot.ref.clear();
    if (!isTagged(value, "ref")) return problem("expected {\"ref\": id} or null, found " + describeJson(value));
    if (std::string error = readId(value["ref"], id_); !error.empty()) return problem(error);
    sceneId(*scope_, id_, fullId_);
    GameObject* object = objects_.find(fullId_);
    if (!object) return problem("no object with id \"" + fullId_ + "\"");
    // The object exists but may lack what the slot needs, which is reported apart from an unknown
    // id.
    Object* target = slot.pick(*object);
    if (!target) return problem("object \"" + object->name() + "\" (id \"" + fullId_ + "\") has no " + slot.typeName);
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
    // A refused assignment means the asset was found but is of another type than the field takes.
    if (!slot.assign(slot.field, asset)) problem("asset \"" + name + "\" is not " + withArticle(slot.typeName));
}

void SceneFieldReader::list(const char* name, ListSlot& list) {
    const Json* json = enter(name);
    if (!json) return;
    if (json->is_array()) {
        // Sized before any element is read, so a bad element is reported but keeps its place, and
        // an empty JSON list empties the field.
        list.resize(json->size());
        for (std::size_t i = 0; i < json->size(); ++i) {
            element_ = &(*json)[i];
            elementIndex_ = i;
            list.element(i, name, *this);
            // Drops an element that the visit did not take; otherwise the next enter() would read
            // it in place of its own field.
            element_ = nullptr;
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
        beginLevel(*json);
        record.visit(*this);
        endLevel();
    } else {
        problem("expected an object of the record's fields, found " + describeJson(*json));
    }
    leave();
}

}  // namespace wl
