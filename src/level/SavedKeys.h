#pragma once
// Every key of the game's stored settings: the game's whole persistent state. Each name appears
// here once; a key never written reads 0, 0.0 or "". Flags are ints, 1 set and 0 not set.
#include <string>

namespace wl::SavedKeys {

// Coins and the shop bill
inline constexpr const char* TotalScore = "TotalScore";      // int: the coin balance
inline constexpr const char* ItemBills = "ItemBills";        // int: running shopping bill of the level, coins
inline constexpr const char* FinalBalance = "FinalBalance";  // int: balance minus the bill, for display

// Progress
inline constexpr const char* Quest = "Quest";              // int: level to play within the mode, 0..4
                                                           // (the full quest id 0..14 after leaving a level)
inline constexpr const char* SavedQuest1 = "SavedQuest1";  // int: kitten mode, levels 0..value open
inline constexpr const char* SavedQuest = "SavedQuest";    // int: owner mode, levels 0..value open
inline constexpr const char* SavedQuest2 = "SavedQuest2";  // int: park mode, levels 0..value open
inline constexpr const char* Tutorial = "Tutorial";        // int flag: tutorial entered or skipped
inline constexpr const char* Ads_On = "Ads_On";            // int flag: quest 1, 6 or 11 won; restarts show adverts
inline constexpr const char* Scene = "Scene";              // string: "MainScene" after a restart; never read

// Sound
inline constexpr const char* va = "va";        // int: 0 music on, 1 music off
inline constexpr const char* Sound = "Sound";  // float: volume of effect sounds; never written
inline constexpr const char* Music = "Music";  // float: volume of the wardrobe's music; never written

// Start-up and menus
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";  // int flag: privacy policy accepted
inline constexpr const char* appOPEN = "appOPEN";              // int: 10 once the main menu has started
inline constexpr const char* RemoteValue = "RemoteValue";      // string: "True" picks the first mode panel

// Characters and cats ("car" + index: see car() below)
inline constexpr const char* carPrefix = "car";  // int flag per character: owned
inline constexpr const char* cat1 = "cat1";      // int flag: wardrobe cat 1 bought
inline constexpr const char* cat2 = "cat2";      // int flag: wardrobe cat 2 bought
inline constexpr const char* cat3 = "cat3";      // int flag: wardrobe cat 3 bought
inline constexpr const char* cat4 = "cat4";      // int flag: wardrobe cat 4 bought
inline constexpr const char* cat5 = "cat5";      // int flag: wardrobe cat 5 bought

// Free coins of the wardrobe
inline constexpr const char* watchv = "watchv";        // int: claims in the current period, 0..3
inline constexpr const char* watchtime = "watchtime";  // int flag: the waiting period runs
inline constexpr const char* Firstdate = "Firstdate";  // string: end of the waiting period, local date-time
                                                       // text of the runtime's culture; "" when none runs
inline constexpr const char* WatchYes = "WatchYes";    // int flag: a fallback-network video was watched

// Daily and timed rewards
inline constexpr const char* Days = "Days";  // int: next daily reward 0..6; deleted on reaching 7
inline constexpr const char* year = "year";      // int: next daily claim, calendar year; absent: never set
inline constexpr const char* month = "month";    // int: next daily claim, month 1..12
inline constexpr const char* day = "day";        // int: next daily claim, day 1..31
inline constexpr const char* hour = "hour";      // int: next daily claim, hour 0..23
inline constexpr const char* minute = "minute";  // int: next daily claim, minute
inline constexpr const char* second = "second";  // int: next daily claim, second
inline constexpr const char* addmoretime = "addmoretime";  // int: timed-reward wait in minutes; 0 counts as 1

// The ownership key of playable character `index`: "car0", "car1", ...
inline std::string car(int index) { return carPrefix + std::to_string(index); }

}  // namespace wl::SavedKeys
