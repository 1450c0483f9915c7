/*
 * Checks that the static settings calls act on the store last installed with use(), starting from
 * one in memory.
 */
#include "platform/store/StoredSettings.h"

#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

using namespace wl;
using wl::testing_support::ScratchDir;

namespace {

class StoredSettingsTest : public testing::Test {
protected:
    // The installed store is shared by the whole process, so a test that installed a file must not
    // leave it to the next test.
    void TearDown() override { StoredSettings::use(SettingsStore::openMemory()); }
};

TEST_F(StoredSettingsTest, WorksInMemoryWithoutSetUp) {
    EXPECT_EQ(StoredSettings::store().path(), "");
    StoredSettings::SetInt("coins", 3);
    EXPECT_EQ(StoredSettings::GetInt("coins"), 3);
}

TEST_F(StoredSettingsTest, ReadsAndWritesTheInstalledStore) {
    ScratchDir dir;
    const std::string path = dir.file("settings.sqlite");
    StoredSettings::use(SettingsStore::openFile(path));
    EXPECT_EQ(StoredSettings::store().path(), path);

    StoredSettings::SetInt("coins", 3);
    StoredSettings::SetFloat("volume", 0.5f);
    StoredSettings::SetString("name", "Tom");
    StoredSettings::SetString("quest", "done");
    StoredSettings::DeleteKey("quest");
    // With null installed the file's values are out of reach, so the reads after the next use()
    // can only come from the reopened file.
    StoredSettings::use(nullptr);
    EXPECT_FALSE(StoredSettings::HasKey("coins"));

    StoredSettings::use(SettingsStore::openFile(path));
    EXPECT_EQ(StoredSettings::GetInt("coins"), 3);
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.5f);
    EXPECT_EQ(StoredSettings::GetString("name"), "Tom");
    EXPECT_FALSE(StoredSettings::HasKey("quest"));
    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("name"));
}

}  // namespace
