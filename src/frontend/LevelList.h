#pragma once
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace wl {

// What the three level lists of the menu share: paint the level buttons open or locked by the
// mode's stored progress, and start an open level. Each list names its mode's progress key.
class LevelList : public Component {
public:
    int level = 0;  // the stored int under `levelKey`, read at start-up
    std::string levelKey = "Quest";
    List<AssetRef<Sprite>> levelIcons;  // the picture of open level i
    Ref<GameObject> container;          // child i is the button of level i
    AssetRef<Sprite> lockImage;

    template <class V>
    void visit(V& v) { FIELD(level); FIELD(levelKey); FIELD(levelIcons); FIELD(container); FIELD(lockImage); }

    void Start() override;

    void setLevel(int selectedLevel);

protected:
    // The stored key of the list's mode progress: levels 0 to its value are open.
    virtual const char* progressKey() const = 0;
};

}  // namespace wl
