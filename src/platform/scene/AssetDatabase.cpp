/*
 * Loads a JSON list of named assets into one map shared by the whole process and looks them up by
 * name. ListLoader parses the file and picks a read function by each entry's kind; that function
 * walks the kind's keys through visitKeys with an EntryReader, which fills the fields and gathers
 * problems. Texture names are checked once all entries are in. The finished map then replaces the
 * shared one whole, errors or not. Lookups hand out shared pointers, so an asset still held
 * elsewhere outlives a reload.
 */
#include "platform/scene/AssetDatabase.h"

#include <map>
#include <set>

#include "platform/core/Mesh.h"
#include "platform/core/ProcessState.h"
#include "platform/core/internal/ErrorLines.h"
#include "platform/core/internal/JsonValues.h"

namespace wl {
namespace {

struct Database {
    std::string path;
    std::map<std::string, std::shared_ptr<const Asset>> assets;
};

// Built on first use, so it does not depend on the order in which the statics of different source
// files are initialised.
Database& database() {
    static Database d;
    return d;
}

// Reads the keys an asset kind lists from one entry; keys it does not list are reported after.
class EntryReader {
public:
    EntryReader(const Json& entry, std::vector<std::string>& problems) : entry_(entry), problems_(problems) {}

    // Called by visitKeys once per key. The key counts as listed even when the entry lacks it, and
    // a missing key leaves the field at its default without a problem.
    template <class T>
    void operator()(const char* key, T& field) {
        listed_.insert(key);
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (std::string error = read(*it, field); !error.empty()) problems_.push_back(std::string(key) + ": " + error);
    }

    void problem(std::string text) { problems_.push_back(std::move(text)); }

    // Must run after visitKeys: until then listed_ holds only the preset names, and every real key
    // of the kind would be reported.
    void reportUnlistedKeys() {
        for (const auto& [key, value] : entry_.items())
            if (!listed_.count(key)) problems_.push_back("unknown key \"" + key + "\"");
    }

private:
    template <class T>
    static std::string read(const Json& value, T& field) {
        return readJson(value, field);
    }
    // Overload resolution prefers this to the template for lists of strings. The items are read
    // into a copy and moved over only when all are strings, so ["idle", 3] is one problem and
    // leaves the field as it was.
    static std::string read(const Json& value, std::vector<std::string>& names) {
        std::vector<std::string> items(value.is_array() ? value.size() : 0);
        bool allStrings = value.is_array();
        for (std::size_t i = 0; allStrings && i < items.size(); ++i)
            allStrings = readJson(value[i], items[i]).empty();
        if (!allStrings) return "expected a list of strings, found " + describeJson(value);
        names = std::move(items);
        return {};
    }

    // Both are references to the caller's objects, so the reader must not outlive the entry or the
    // problem list.
    const Json& entry_;
    std::vector<std::string>& problems_;
    // ListLoader::readEntry reads these two itself, so no visitKeys names them; without them here
    // each entry would report them as unknown.
    std::set<std::string> listed_{"name", "kind"};
};

// The keys of each kind, named as in the asset list.
template <class V>
void visitKeys(Texture& t, V& v) {
    v("width", t.width);
    v("height", t.height);
    v("color", t.color);
    v("file", t.file);
}
template <class V>
void visitKeys(Sprite& s, V& v) {
    v("texture", s.texture);
    v("color", s.color);
    v("size", s.size);
}
template <class V>
void visitKeys(AudioClip& a, V& v) {
    v("length", a.length);
}
template <class V>
void visitKeys(Material& m, V& v) {
    v("color", m.color);
    v("mainTexture", m.mainTexture);
}
template <class V>
void visitKeys(AnimatorController& c, V& v) {
    v("states", c.states);
    v("parameters", c.parameters);
    v("boolsOn", c.boolsOn);
}
template <class V>
void visitKeys(AnimationClip& c, V& v) {
    v("length", c.length);
    v("loop", c.loop);
}
// A font has no keys of its own, so anything besides its name and kind is reported as unknown.
template <class V>
void visitKeys(Font&, V&) {}
template <class V>
void visitKeys(Mesh& m, V& v) {
    v("primitive", m.primitive);
}

template <class T>
std::shared_ptr<Asset> readKind(EntryReader& reader) {
    auto asset = std::make_shared<T>();
    visitKeys(*asset, reader);
    return asset;
}

// A mesh of the list is a primitive, built here; an unknown one stays empty.
std::shared_ptr<Asset> readMesh(EntryReader& reader) {
    Mesh read;
    visitKeys(read, reader);
    // The built cube replaces the mesh that was read, so a key added to the mesh's visitKeys would
    // be lost here unless it is copied over.
    if (read.primitive == "cube") return std::make_shared<Mesh>(Mesh::cube());
    if (!read.primitive.empty()) reader.problem("unknown primitive \"" + read.primitive + "\" (known: cube)");
    return std::make_shared<Mesh>(std::move(read));
}

// Ties the kind written in the list to the function that makes the asset. A new kind needs a row
// in kKinds and, when it goes through readKind, a visitKeys overload.
struct Kind {
    const char* name;
    std::shared_ptr<Asset> (*read)(EntryReader&);
};

constexpr Kind kKinds[] = {
    {"texture", &readKind<Texture>},          {"sprite", &readKind<Sprite>},
    {"audio", &readKind<AudioClip>},          {"material", &readKind<Material>},
    {"animator", &readKind<AnimatorController>}, {"animation", &readKind<AnimationClip>},
    {"font", &readKind<Font>},              {"mesh", &readMesh},
};

// The match is exact, case included: "sprite" is found, "Sprite" gives null.
const Kind* findKind(const std::string& name) {
    for (const Kind& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

std::string kindNames() {
    std::string names;
    for (const Kind& kind : kKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

class ListLoader {
public:
    ListLoader(const std::string& path, std::vector<std::string>* collected) : path_(path), errors_(collected) {}

    bool load() {
        Json document;
        std::string error;
        if (!parseJsonFile(path_, document, error)) {
            errors_.add(path_ + ": " + error);
            return false;
        }
        // The checks run in this order because document is not const: indexing it with a missing
        // key would insert a null, and indexing a non-object by key fails.
        if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) {
            errors_.add(path_ + ": expected {\"assets\": [...]}");
            return false;
        }
        for (const auto& [key, value] : document.items())
            if (key != "assets") errors_.add(path_ + ": unknown key \"" + key + "\"");
        const Json& entries = document["assets"];
        for (std::size_t i = 0; i < entries.size(); ++i) readEntry(entries[i], i);
        // Waits until every entry is read, since a sprite or material may stand before its texture
        // in the list.
        checkTextureNames();
        return !errors_.any();
    }

    std::map<std::string, std::shared_ptr<const Asset>>& assets() { return assets_; }

private:
    // Up to the kind lookup, a problem drops the entry. After it, problems are reported but the
    // asset stays, with defaults for the values that failed.
    void readEntry(const Json& entry, std::size_t index) {
        // Entries are counted from 1 in messages, so index 0 is "asset #1"; once the name is known
        // it replaces the number.
        std::string label = "asset #" + std::to_string(index + 1);
        std::string name;
        if (!entry.is_object()) return report(label, "expected an object, found " + describeJson(entry));
        if (!entry.contains("name")) return report(label, "no \"name\"");
        if (std::string error = readJson(entry["name"], name); !error.empty()) return report(label, "name: " + error);
        label = "asset \"" + name + "\"";
        // The first entry stored under a name keeps it. An entry dropped for its kind was never
        // stored, so a later one may still use its name.
        if (assets_.count(name)) return report(label, "the name is used by an earlier asset");
        std::string kindName;
        if (!entry.contains("kind")) return report(label, "no \"kind\"");
        if (std::string error = readJson(entry["kind"], kindName); !error.empty()) return report(label, "kind: " + error);
        const Kind* kind = findKind(kindName);
        if (!kind) return report(label, "unknown kind \"" + kindName + "\" (known: " + kindNames() + ")");

        std::vector<std::string> problems;
        EntryReader reader(entry, problems);
        std::shared_ptr<Asset> asset = kind->read(reader);
        reader.reportUnlistedKeys();
        for (const std::string& problem : problems) report(label, problem);
        asset->name = name;
        // Taken while the asset is still writable; resetRetexturedMaterials copies it back into
        // mainTexture.
        if (auto* material = dynamic_cast<Material*>(asset.get())) material->authoredMainTexture = material->mainTexture;
        assets_[name] = std::move(asset);
    }

    // Sprites and materials name their texture by its entry.
    void checkTextureNames() {
        for (const auto& [name, asset] : assets_) {
            std::string texture;
            if (auto* sprite = dynamic_cast<const Sprite*>(asset.get())) texture = sprite->texture;
            if (auto* material = dynamic_cast<const Material*>(asset.get())) texture = material->mainTexture;
            // An empty name means no texture was given, which is allowed. A name that fails the
            // check below is only reported; the sprite or material stays in the list.
            if (texture.empty()) continue;
            auto it = assets_.find(texture);
            if (it == assets_.end() || !dynamic_cast<const Texture*>(it->second.get()))
                report("asset \"" + name + "\"", "\"" + texture + "\" is not a texture of the list");
        }
    }

    void report(const std::string& entry, const std::string& problem) { errors_.add(path_ + ": " + entry + ": " + problem); }

    // Refers to the caller's string, which must live as long as the loader.
    const std::string& path_;
    ErrorLines errors_;
    std::map<std::string, std::shared_ptr<const Asset>> assets_;
};

// A file that cannot be parsed still takes over: the path becomes the new one and the list ends up
// empty, instead of keeping the earlier assets.
bool loadList(const std::string& path, std::vector<std::string>* collected) {
    ListLoader loader(path, collected);
    bool ok = loader.load();
    Database& d = database();
    d.path = path;
    d.assets = std::move(loader.assets());
    return ok;
}

}  // namespace

// A launch sees the materials as authored, whatever the previous run retextured.
static const ProcessField resetRetexturedMaterials([] {
    // Writes through a pointer to const, so mainTexture has to stay a mutable member. The assets
    // are changed in place, and whoever holds one sees the authored texture again.
    for (const auto& [name, asset] : database().assets)
        if (auto* material = dynamic_cast<const Material*>(asset.get())) material->mainTexture = material->authoredMainTexture;
});

bool AssetDatabase::load(const std::string& path) { return loadList(path, nullptr); }

bool AssetDatabase::load(const std::string& path, std::vector<std::string>& errors) { return loadList(path, &errors); }

std::shared_ptr<const Asset> AssetDatabase::find(const std::string& name) {
    auto it = database().assets.find(name);
    return it == database().assets.end() ? nullptr : it->second;
}

// The reference is to the stored string itself, so its text changes with the next load.
const std::string& AssetDatabase::path() { return database().path; }

}  // namespace wl
