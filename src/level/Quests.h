#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

// The quest table on the level controller's object: every quest's statement and targets, and a
// working copy of the running quest's targets and amounts that the controller counts down.
class Quests : public Component {
    WL_COMPONENT(Quests)
public:
    // One target of a quest: its name as components report it, and how many units it needs.
    struct Kill {
        std::string name = "Target Info";
        std::string target;
        int amount = 0;
        template <class V>
        void visit(V& v) { FIELD(name); FIELD(target); FIELD(amount); }
    };

    struct AllQuests {
        std::string name = "Quest";
        std::string statement;
        bool kill = false;
        bool reach = false;
        bool eat = false;
        List<Kill> targets = List<Kill>(5);
        template <class V>
        void visit(V& v) { FIELD(name); FIELD(statement); FIELD(kill); FIELD(reach); FIELD(eat); FIELD(targets); }
    };

    List<AllQuests> allQuests = List<AllQuests>(5);  // indexed by quest id
    // The working copy, shared with the level controller, which counts `Amount` down.
    SharedList<std::string> targets;
    SharedList<int> Amount;  // parallel to `targets`
    std::string quest;  // statement of the running quest

    template <class V>
    void visit(V& v) { FIELD(allQuests); FIELD(targets); FIELD(Amount); FIELD(quest); }

    // Loads quest `questId` into fresh working arrays; false (and nothing changed) when there is none.
    bool setQuest(int questId);
    SharedList<std::string>& getQuestTarget();
    SharedList<int>& getQuestTargetAmount();
    std::string getStatement() const;
};

}  // namespace wl
