/*
 * Loads one entry of the quest table into separate working arrays, so counting amounts down leaves
 * `allQuests` intact.
 */
#include "level/Quests.h"

#include "platform/core/Registry.h"

namespace wl {

bool Quests::setQuest(int questId) {
    if (questId < 0 || questId >= allQuests.Length()) {
        Debug::Log("No further quests are added !");
        return false;
    }
    const AllQuests& chosen = allQuests[questId];
    quest = chosen.statement;
    // New arrays replace the old pair, so after a successful call holders of the earlier ones must
    // fetch them again through the getters.
    targets = SharedList<std::string>(chosen.targets.size());
    Amount = SharedList<int>(chosen.targets.size());
    for (std::size_t i = 0; i < chosen.targets.size(); ++i) {
        targets[i] = chosen.targets[i].target;
        Amount[i] = chosen.targets[i].amount;
    }
    return true;
}

SharedList<std::string>& Quests::getQuestTarget() { return targets; }

SharedList<int>& Quests::getQuestTargetAmount() { return Amount; }

std::string Quests::getStatement() const { return quest; }

WL_REGISTER_COMPONENT(Quests);

}  // namespace wl
