// Every stored key holding what a broken or tampered store may hold (the int limits, negatives,
// a value of the wrong type, garbage text), played through the menu, level selection and the
// first frames of a level. Nothing may crash; under the asan preset nothing may report either.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "level/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

using namespace wl;
using namespace wl::app;

namespace {

struct StoredKey {
    std::string name;
    const char* kind;  // how the game writes it
};

std::vector<StoredKey> everyStoredKey() {
    namespace K = SavedKeys;
    std::vector<StoredKey> keys;
    for (const char* name : {K::TotalScore, K::ItemBills, K::FinalBalance, K::Quest, K::SavedQuest1, K::SavedQuest,
                             K::SavedQuest2, K::Tutorial, K::Ads_On, K::va, K::PrivacyPolicy, K::appOPEN, K::cat1,
                             K::cat2, K::cat3, K::cat4, K::cat5, K::watchv, K::watchtime, K::WatchYes, K::Days,
                             K::year, K::month, K::day, K::hour, K::minute, K::second, K::addmoretime})
        keys.push_back({name, "int"});
    for (int character = 0; character < 4; ++character) keys.push_back({K::car(character), "int"});
    for (const char* name : {K::Sound, K::Music}) keys.push_back({name, "float"});
    for (const char* name : {K::Scene, K::RemoteValue, K::Firstdate}) keys.push_back({name, "string"});
    return keys;
}

// The bad values for a key of each kind, written as the scenario's `set` takes them.
std::vector<std::string> badValuesFor(const std::string& kind) {
    if (kind == "int") return {"int -2147483648", "int 2147483647", "int -1", "float 1e30", "string garbage"};
    if (kind == "float") return {"float -1e30", "float 1e30", "int -2147483648", "string garbage"};
    return {"string 99999999999999999999", "string -", "string 9999-99-99T99:99:99", "int 2147483647"};
}

// Menu, a mode and its first level; commands that cannot be carried out with this store are
// failed lines, which is fine here: only a crash or a sanitizer report fails the sweep.
std::string playThrough(const std::string& key, const std::string& value, int mode) {
    const std::string levelPicker[] = {"kittymode", "CLManager", "parkmode"};
    return "fresh\nset " + key + " " + value +
           "\nconsent not-required\nlaunch\nuntil scene MainMenu 10\nwait 0.5\n"
           "tap @menumanger.AcceptPrivacy\ntap @menumanger.PlayBtn\nwait 0.5\ntap @gameplay.playlevel\nwait 0.5\n"
           "tap @modeon.modeselc(" + std::to_string(mode) + ")\nwait 0.5\ntap @" + levelPicker[mode] + ".setLevel(0)\n"
           "until scene MainScene 15\nwait 2\n";
}

class StoredValueSweep : public ::testing::TestWithParam<StoredKey> {};

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredValueSweep, ::testing::ValuesIn(everyStoredKey()),
                         [](const ::testing::TestParamInfo<StoredKey>& info) { return info.param.name; });

TEST_P(StoredValueSweep, BadValuesPlayThroughMenuAndLevel) {
    const std::vector<std::string> values = badValuesFor(GetParam().kind);
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        ProcessState::resetAll();
        Session session(SessionOptions{":memory:", WHISKER_CONTENT_DIR, "", false, 7u});
        std::ostringstream out;
        ScenarioRunner runner(session, out);
        std::vector<std::string> errors;
        Scenario s = parseScenario("sweep.scenario", playThrough(GetParam().name, values[i], static_cast<int>(i % 3)), errors);
        ASSERT_TRUE(errors.empty());
        runner.run(s);
        EXPECT_EQ(out.str().find("FAIL  sweep.scenario:2 "), std::string::npos) << "the value was not set: " << out.str();
    }
    LogSinks::setConsole(true);
}

}  // namespace
