/*
 * Runs the port against real save objects and counts file writes through the hook that AtomicFile
 * calls before a rename. The fixture loads the main save and then one guest account, and each test
 * changes values through the port or the saves and reads them back.
 */
#include "screens/home/HomeSettingsFromModels.h"

#include <gtest/gtest.h>

#include "framework/core/AtomicFile.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "player/PlayerTestKit_test.h"

namespace {

class HomeSettingsFromModelsTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so the kit exists and the counter is 0 when
  // the saves load. The hook returns true to let the rename go on.
  HomeSettingsFromModelsTest() {
    AtomicFile::BeforeRename = [this](const std::string&) {
      ++writes;
      return true;
    };
    SaveMainData::Instance().LoadData();
    SaveData::LoadUserData("player-1", LoginPlatform::Guest, 3, true);
  }
  ~HomeSettingsFromModelsTest() override { AtomicFile::BeforeRename = nullptr; }

  PlayerTestKit kit;
  HomeSettingsFromModels port;
  int writes = 0;
};

// The popup's "all save": the settings gather while writes are held, then go to the file once,
// and the next start of the client reads them.
TEST_F(HomeSettingsFromModelsTest, TheGameSettingsGoToTheAccountSaveInOneWrite) {
  const HomeSettingsPort::GameSettings changed{0.25f, 0.5f, true, false, true, true};
  ASSERT_NE(port.LoadGameSettings(), changed);
  port.SetDoSaveEnable(false);
  port.StoreGameSettings(changed);
  port.SetNotificationFlags(eSettingNotificationFlag::None);
  // Counted after the setters, so the difference below belongs to turning saving on and to Save
  // alone.
  const int before = writes;
  EXPECT_TRUE(port.IsDirty());
  port.SetDoSaveEnable(true);
  port.Save();
  EXPECT_EQ(writes, before + 1);
  EXPECT_FALSE(port.IsDirty());

  // A second object for the same account loads from the file, so these checks cannot pass on
  // values held only in memory.
  SaveUserData again("player-1", LoginPlatform::Guest, 3);
  again.Load();
  EXPECT_FLOAT_EQ(again.MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(again.SoundVolume(), 0.5f);
  EXPECT_TRUE(again.BGMOff() && again.Vibration() && again.LowQuality());
  EXPECT_FALSE(again.EffectSoundOff());
  EXPECT_EQ(again.NotificationFlag(), eSettingNotificationFlag::None);
  EXPECT_EQ(port.LoadGameSettings(), changed);
}

TEST_F(HomeSettingsFromModelsTest, ClearingTheWorldsForgetsThemInBothSaves) {
  SaveData::Instance().set_AutoSelectedWorldIDN(4);
  SaveMainData::Instance().set_LastSelectedWorldIDN(4);
  port.ClearSelectedWorlds();
  EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 0);
  EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 0);
}

}  // namespace
