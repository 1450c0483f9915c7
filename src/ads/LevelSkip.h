#pragma once
// The level skip that a completed rewarded video grants: the pending skip flags, and the stored
// progress a skip raises, and the coins a video pays. Both advertising networks reward through it.

namespace wl::LevelSkip {

// A skip needs a live level: when a skip is pending (asked for from the pause or failure panel,
// or by the skip offer's video button) but the level controller is gone, the skip flags are
// cleared with one log line, so nothing else of the skip happens.
void dropUnlessLevelIsLive();

// A completed rewarded video of either network, for what was asked of it: the skip asked for
// from the pause or failure panel advances the level's progress and returns to the main menu
// (after `dropUnlessLevelIsLive`); a video asked for coins pays `coins`. Each does nothing when
// it was not asked for.
void completePanelSkip();
void payCoinVideo(int coins);

// The progress key a skip of `questId` in game `mode` raises: "SavedQuest1" for quests up to 4
// in mode 0, "SavedQuest" for quests 5 to 9 in mode 1; none (null) otherwise, the park included.
const char* progressKey(int mode, int questId);
// Levels up to the skipped one are open afterwards, and never fewer than before: a skip of a
// level already won (or replayed) opens nothing more.
int raisedProgress(int storedProgress, int levelInMode);
// Stores the raised progress for a skip of `questId` in game `mode`.
void raiseProgress(int mode, int questId);

}  // namespace wl::LevelSkip
