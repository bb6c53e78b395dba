/*
 * Runs the device save through its singleton and then through a simulated restart, comparing what
 * comes back with what was set. The fixture hooks the atomic file writer to count saves, so tests
 * can check when a write happens as well as what it holds. The password tests look in three
 * places: the document's plain text, the raw bytes on disk and the credential store.
 */
#include "player/SaveMainData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LogCapture.h"
#include "player/PlayerTestKit_test.h"
#include "startup/QVRBundleManager.h"

namespace {

class SaveMainDataTest : public ::testing::Test {
 protected:
  SaveMainDataTest() {
    // The hook runs just before a new file replaces the old one, so writes counts saves that got
    // that far. Returning true lets the rename go ahead; false would make the save fail.
    AtomicFile::BeforeRename = [this](const std::string&) {
      ++writes;
      return true;
    };
  }
  // A new instance that reads the file again, as the next start of the client does.
  SaveMainData& Reloaded() {
    // Dropping the instance means the values must come from disk and the credential store, not
    // from memory. Tests go on with the returned reference and no longer use the one they held
    // before.
    SaveMainData::ClearInstance();
    SaveMainData::Instance().LoadData();
    return SaveMainData::Instance();
  }
  std::string FileBytes() { return KVL::testing::TempFolder::ReadText(SaveMainData::FilePath()); }

  PlayerTestKit kit;
  int writes = 0;
};

TEST_F(SaveMainDataTest, EveryFieldSurvivesARestart) {
  SaveMainData& save = SaveMainData::Instance();
  save.LoadData();
  save.UpdateAuthNode("account-1", LoginPlatform::Google);
  save.set_LastLoginPlatformSuccess(LoginPlatform::Google);
  save.set_LastSelectedWorldIDN(7);
  save.set_AgreementWhenInstallV2(true);
  save.set_mLastLoadedLocalize("ko");
  save.set_mLastLoadedLocalizeIsFirstCheck("ko");
  save.set_mLastLoadedFontName("font_ko");
  save.UpdateLastFontBundle("a_font.qbundle", 0xCAFE);
  // The volumes lie within 0 to 1, so the setters' clamp leaves them as they are.
  save.set_mMusicVolume(0.25f);
  save.set_mSoundVolume(0.75f);
  save.set_mBGMOff(true);
  save.set_mEffectSoundOff(true);
  save.set_mVibration(true);
  save.set_mLowQuality(true);
  save.SetAssetbundleFailedList("bundles/a.qbundle");
  // The repeated path must not be stored twice; the list compared below has two entries for these
  // three calls.
  save.SetAssetbundleFailedList("bundles/a.qbundle");
  save.SetAssetbundleFailedList("bundles/b.qbundle");

  const SaveMainData& back = Reloaded();
  EXPECT_EQ(back.LastLoginID(), "account-1");
  EXPECT_EQ(back.LastLoginPlatform(), LoginPlatform::Google);
  EXPECT_EQ(back.LastLoginPlatformSuccess(), LoginPlatform::Google);
  EXPECT_EQ(back.LastSelectedWorldIDN(), 7);
  EXPECT_TRUE(back.AgreementWhenInstallV2());
  EXPECT_EQ(back.mLastLoadedLocalize(), "ko");
  EXPECT_EQ(back.mLastLoadedLocalizeIsFirstCheck(), "ko");
  EXPECT_EQ(back.mLastLoadedFontName(), "font_ko");
  EXPECT_EQ(back.LastFontBundleName(), "a_font.qbundle");
  EXPECT_EQ(back.LastFontBundleCRC(), 0xCAFEu);
  EXPECT_FLOAT_EQ(back.mMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(back.mSoundVolume(), 0.75f);
  EXPECT_TRUE(back.mBGMOff() && back.mEffectSoundOff() && back.mVibration() && back.mLowQuality());
  EXPECT_EQ(back.AssetbundleFailedList(),
            (std::vector<std::string>{"bundles/a.qbundle", "bundles/b.qbundle"}));
  // The font bundle's CRC is known to the bundle manager after the load.
  EXPECT_EQ(QVRBundleManager::GetAssetBundleCRC("a_font.qbundle"), 0xCAFEu);
}

TEST_F(SaveMainDataTest, ANewDeviceStartsWithTheDefaults) {
  SaveMainData& save = SaveMainData::Instance();
  save.LoadData();
  EXPECT_EQ(save.LastLoginPlatform(), LoginPlatform::None);
  // Pins the numeric value of None: it is 9999 and not 0, so a zero-filled platform would not mean
  // "none".
  EXPECT_EQ(static_cast<int>(save.LastLoginPlatform()), 9999);
  EXPECT_TRUE(save.LastLoginID().empty());
  EXPECT_FLOAT_EQ(save.mMusicVolume(), 1.0f);
  EXPECT_FALSE(save.AgreementWhenInstallV2());
  // Loading without a file must not create one; the first write belongs to the first change.
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(kit.DocFiles().empty());
}

TEST_F(SaveMainDataTest, SettersWriteOnlyWhenTheValueChanges) {
  SaveMainData& save = SaveMainData::Instance();
  save.LoadData();
  save.set_LastSelectedWorldIDN(3);
  save.set_LastSelectedWorldIDN(3);
  save.set_mBGMOff(false);  // the default: no change
  save.UpdateLastFontBundle("f", 1);
  save.UpdateLastFontBundle("f", 1);
  save.ClearAssetbundleFailedlist();  // clears and saves even when empty
  // The three writes are the first world change, the first font bundle update and the clear. The
  // two repeats and the default BGM value add none.
  EXPECT_EQ(writes, 3);
}

TEST_F(SaveMainDataTest, PasswordsNeverReachTheFileAndComeBackFromTheCredentialStore) {
  const std::string password = "hunter2-Pa55word";
  SaveMainData& save = SaveMainData::Instance();
  save.LoadData();
  // The order of these calls matters. UpdateLastLogin is ignored once a host is selected, and
  // UpdateLastLoginByHost needs the entry that selecting the host creates.
  save.UpdateLastLogin("tester", password);
  save.set_LastLoginHostPort("127.0.0.1:7000");
  save.UpdateLastLoginByHost("127.0.0.1:7000", "host-user", password + "-host");
  // Deselects the host but keeps its entry, which the checks after the restart depend on.
  save.set_LastLoginHostPort("");

  const std::string plain = kit.Plain(SaveMainData::SAVE_FILE_NAME);
  // An empty text would let the searches for the password pass without proving anything. Finding
  // "tester" next shows that the login data really is in this text.
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(plain.find("tester"), std::string::npos);
  // The host's password begins with the same text, so this one search covers both passwords.
  EXPECT_EQ(plain.find(password), std::string::npos);
  EXPECT_EQ(FileBytes().find(password), std::string::npos);
  EXPECT_EQ(FileBytes().find("tester"), std::string::npos);  // enciphered on disk

  const SaveMainData& back = Reloaded();
  EXPECT_EQ(back.mLastLoginPW(), password);
  ASSERT_NE(back.FindLoginHostPort("127.0.0.1:7000"), nullptr);
  EXPECT_EQ(back.FindLoginHostPort("127.0.0.1:7000")->login_id, "host-user");
  EXPECT_EQ(back.FindLoginHostPort("127.0.0.1:7000")->login_pw, password + "-host");
}

TEST_F(SaveMainDataTest, ACustomLoginHostKeepsTheLastLoginIdAndRemovingItForgetsItsPassword) {
  SaveMainData& save = SaveMainData::Instance();
  save.LoadData();
  save.set_LastLoginID("main-id");
  save.set_LastLoginHostPort("10.0.0.1:9000");
  // Both this call and the next are ignored because a host is selected, so "main-id" has to
  // survive them.
  save.set_LastLoginID("other-id");
  save.UpdateLastLogin("other-id", "pw");
  EXPECT_EQ(save.LastLoginID(), "main-id");
  save.UpdateLastLoginByHost("10.0.0.1:9000", "dev", "devpw");
  save.UpdateLastLoginByHost("unknown:1", "x", "y");  // no entry: nothing
  EXPECT_EQ(save.mLoginHostPortList().size(), 1u);

  save.RemoveLoginHostPort("10.0.0.1:9000");
  EXPECT_TRUE(save.LastLoginHostPort().empty());
  EXPECT_TRUE(save.mLoginHostPortList().empty());
  // Spells the handle out instead of asking the class for it, so a change to the stored format
  // shows up here.
  EXPECT_FALSE(CredentialStorePort::Get().Find("savemain:host:10.0.0.1:9000").has_value());
  // The same call that was ignored earlier now takes effect, because removing the selected host
  // cleared the selection.
  save.set_LastLoginID("other-id");
  EXPECT_EQ(save.LastLoginID(), "other-id");
}

TEST_F(SaveMainDataTest, ACorruptFileGivesDefaultsAndIsKeptAside) {
  KVL::testing::TempFolder::WriteText(SaveMainData::FilePath(), "garbage that does not decipher");
  engine::testing::LogCapture log;
  SaveMainData& save = SaveMainData::Instance();
  save.LoadData();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "savemain.dat"));
  EXPECT_EQ(save.LastLoginPlatform(), LoginPlatform::None);
  // Setting the file aside freed its path, so saving still works and this creates a new file. The
  // checks below confirm that the old bytes remain in the copy and the new value survives a
  // restart.
  save.set_LastSelectedWorldIDN(2);
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(SaveMainData::FilePath() + ".corrupt"),
            "garbage that does not decipher");
  EXPECT_EQ(Reloaded().LastSelectedWorldIDN(), 2);
}

TEST_F(SaveMainDataTest, TheChinaBuildHasItsOwnFile) {
  // The region is global state that would leak into other tests, so it is put back below. The
  // checks in between are EXPECTs, which continue after a failure; an ASSERT would return before
  // the restore.
  const eGlobalType region = GlobalData::g_GlobalType();
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  // The suffix follows the extension, giving "savemain.datcn".
  EXPECT_EQ(std::filesystem::path(SaveMainData::FilePath()).filename(), "savemain.datcn");
  GlobalData::set_g_GlobalType(region);
  EXPECT_EQ(std::filesystem::path(SaveMainData::FilePath()).filename(), "savemain.dat");
}

}  // namespace
