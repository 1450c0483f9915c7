// The scene and prefab loader over any text. The input is read as a scene, beside the shipped
// prefabs; it is also the prefab "fuzz", so it can place itself as well as what the game ships.
// The quick JSON reader the loader uses must make of every text what nlohmann-json makes of it.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/core/internal/JsonValues.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneFile.h"

namespace fs = std::filesystem;
using namespace wl;

namespace {

std::string sceneFile;
std::string ownPrefab;

void expectReadAsNlohmannReadsIt(const std::string& text) {
    Json quick, general;
    std::string error;
    bool quickOk = parseJsonText(text, quick, error);
    bool generalOk = true;
    try {
        general = Json::parse(text);
    } catch (const Json::exception&) {
        generalOk = false;
    }
    if (quickOk != generalOk || quick.dump() != general.dump()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    const fs::path root = fuzz::scratchFolder();
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    for (const fs::directory_entry& shipped : fs::directory_iterator(fs::path(fuzz::contentFolder()) / "prefabs"))
        fs::create_symlink(shipped.path(), root / "prefabs" / shipped.path().filename());
    sceneFile = (root / "scenes" / "Fuzz.json").string();
    ownPrefab = (root / "prefabs" / "fuzz.json").string();
    AssetDatabase::load(fuzz::contentFolder() + "/assets.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::asText(data, size);
    expectReadAsNlohmannReadsIt(text);
    fuzz::writeFile(sceneFile, text);
    fuzz::writeFile(ownPrefab, text);
    std::vector<std::string> errors;
    SceneFile::check(sceneFile, errors);
    return 0;
}
