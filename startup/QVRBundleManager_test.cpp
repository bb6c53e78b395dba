// The bundle catalogue and the bundle manager: what the catalogue lists, which bundle answers a
// look-up, and what a missing or refused bundle file does.
#include "startup/QVRBundleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/URLData.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/TempFolder.h"
#include "startup/QVRSoundAsset.h"
#include "startup/QVRTextAsset.h"
#include "startup/StartupPorts.h"

namespace {

using KVL::testing::TempFolder;

using Info = QVRInfoAsset::InfoData;

// Three of the seven bundles survive. A missing, unknown or "None" type drops a bundle, and so
// does an empty name. The type is accepted in lower case ("sound") and as a number ("2", which the
// look-ups below find as Image).
TEST(QVRInfoAssetTest, TheCatalogueSkipsWhatItCannotUse) {
  QVRInfoAsset catalogue;
  std::string error;
  ASSERT_TRUE(catalogue.ReadCatalogue(R"(<AssetInfoList>
      <Bundle Name="s_ui" Type="sound" Path="bundle/sound">
        <!-- comments are no assets -->
        <Data Name="Click" Asset="Assets/Sound/Click" HSVRed="TRUE"/>
        <Data Name="Click" Asset="Assets/Sound/Second"/>
        <Data Name="" Asset="Assets/Sound/Nameless"/>
      </Bundle>
      <Bundle Name="typeless"/>
      <Bundle Name="unknown" Type="Smell"/>
      <Bundle Name="none" Type="None"/>
      <Bundle Name="" Type="Sound"/>
      <Bundle Name="i_loading_1" Type="2" Optimize="true"><Data Name="bg_opt" Asset="Assets/Bundle/Images/bg_opt.bytes"/></Bundle>
      <Bundle Name="s_other" Type="Sound"><Data Name="Click" Asset="Assets/Sound/Other"/></Bundle>
    </AssetInfoList>)",
                                      error))
      << error;
  ASSERT_TRUE(catalogue.InfoList());
  std::vector<std::string> names;
  for (const Info& info : *catalogue.InfoList()) names.push_back(info.BundleName);
  EXPECT_EQ(names, (std::vector<std::string>{"s_ui", "i_loading_1", "s_other"}));

  const Info& sound = (*catalogue.InfoList())[0];
  // Of the three Data elements one remains: the second "Click" is a duplicate, so the first keeps
  // its asset, and the nameless one is dropped.
  ASSERT_EQ(sound.AssetList.size(), 1u);
  EXPECT_EQ(sound.AssetList[0].Asset, "Assets/Sound/Click");
  EXPECT_TRUE(sound.AssetList[0].HSVRed);
  EXPECT_EQ(sound.BundlePath, "bundle/sound");

  struct Lookup {
    eBUNDLE_ASSET_TYPE type;
    const char* name;
    const char* bundle;  // null: none
  };
  // The suffix is not the caller's business: asking for "bg" finds the entry listed as "bg_opt",
  // while asking for "bg_opt" finds nothing.
  const Lookup lookups[] = {
      {eBUNDLE_ASSET_TYPE::Sound, "Click", "s_ui"},  // the earlier bundle answers
      {eBUNDLE_ASSET_TYPE::Voice, "Click", nullptr},
      {eBUNDLE_ASSET_TYPE::Image, "bg", "i_loading_1"},  // optimised: listed with "_opt"
      {eBUNDLE_ASSET_TYPE::Image, "bg_opt", nullptr},
  };
  for (const Lookup& l : lookups) {
    const Info* found = catalogue.FindBundle(l.type, l.name);
    // A null on either side becomes "(none)", so a wrong hit and a wrong miss both print readable
    // names.
    EXPECT_EQ(found ? found->BundleName : "(none)", l.bundle ? l.bundle : "(none)") << l.name;
  }
  // FindInfo takes the short name "loading", not the full bundle name "i_loading_1".
  ASSERT_NE(catalogue.FindInfo(eBUNDLE_ASSET_TYPE::Image, "loading"), nullptr);
  EXPECT_EQ(catalogue.FindInfo(eBUNDLE_ASSET_TYPE::Image, "loading")->BundleName, "i_loading_1");
  // Both sound bundles are listed, although only the first ever answers for "Click".
  EXPECT_EQ(catalogue.GetInfos(eBUNDLE_ASSET_TYPE::Sound).size(), 2u);
  EXPECT_TRUE(catalogue.GetInfos(eBUNDLE_ASSET_TYPE::Font).empty());

  QVRInfoAsset empty;
  // Well-formed XML with another root counts as read but leaves the catalogue invalid; only broken
  // XML, as in the last case, makes the read itself fail.
  EXPECT_TRUE(empty.ReadCatalogue("<Other><Bundle Name=\"x\" Type=\"Sound\"/></Other>", error));
  EXPECT_TRUE(empty.Invalid());
  EXPECT_FALSE(empty.ReadCatalogue("<AssetInfoList", error));
}

class QVRBundleManagerTest : public ::testing::Test {
 protected:
  QVRBundleManagerTest() {
    // Both resets come before the hooks are set, since they would wipe them.
    StartupPorts::Reset();
    QVRBundleManager::Reset();
    StartupPorts::App().addCriticalBug = [this](const std::string& text) { bugs.push_back(text); };
    QVRBundleManager::SetOnLoadFailedHandler(
        [this](const std::string& path) { failed.push_back(path); });
    // "greeting" is listed under both bundles but packed only into t_ui, so reading "hello" proves
    // that the earlier entry answered. The Asset values x, y and z match no packed path.
    WriteBundle("bundle/info/info.qbundle", "info", {{"assetbundleinfos", R"(<AssetInfoList>
                    <Bundle Name="t_ui" Type="Text" Path="bundle/text"><Data Name="greeting" Asset="x"/></Bundle>
                    <Bundle Name="t_more" Type="Text" Path="bundle/text"><Data Name="greeting" Asset="y"/>
                      <Data Name="farewell" Asset="z"/></Bundle>
                  </AssetInfoList>)"}});
    textCrc = WriteBundle("bundle/text/t_ui.qbundle", "t_ui",
                          {{"Assets/Bundle/Text/greeting.txt", "hello"}});
    WriteBundle("bundle/text/t_more.qbundle", "t_more",
                {{"Assets/Bundle/Text/farewell.txt", "bye"}});
  }
  ~QVRBundleManagerTest() override {
    // The hooks capture this fixture, so they are removed here, before the members they write to
    // are destroyed.
    QVRBundleManager::Reset();
    StartupPorts::Reset();
  }

  // Returns the CRC of the file just written, for tests that record it. It uses EXPECT because a
  // fatal ASSERT cannot be used in a function that returns a value.
  uint32_t WriteBundle(const std::string& relative, const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& texts) {
    engine::AssetBundlePacker packer(name);
    for (const auto& [asset, text] : texts) packer.AddText(asset, text);
    uint32_t crc = 0;
    std::string error;
    std::filesystem::create_directories(
        std::filesystem::path(URLData::GetDataFilePath(relative)).parent_path());
    EXPECT_TRUE(packer.WriteFile(URLData::GetDataFilePath(relative), &crc, error)) << error;
    return crc;
  }
  std::optional<std::string> Text(const std::string& name) {
    // The maker is fetched on every call because DestroyAll frees it; a stored pointer would
    // dangle in the test that calls DestroyAll.
    return QVRBundleManager::GetAsset<QVRTextAsset>(eBUNDLE_ASSET_TYPE::Text)->MakeText("", name);
  }

  // Declared first, so the harness is up before the constructor body writes files and outlives the
  // other members.
  engine::testing::Harness h;
  std::vector<std::string> bugs;
  std::vector<std::string> failed;
  uint32_t textCrc = 0;
};

TEST_F(QVRBundleManagerTest, LooksUpThroughTheCatalogueAndLoadsEachBundleOnce) {
  EXPECT_EQ(Text("greeting"), "hello");
  engine::AssetBundle* first = QVRBundleManager::GetBundleFromCache("t_ui");
  ASSERT_NE(first, nullptr);
  // Comparing pointers shows that the second look-up got the cached object and not a second load
  // of the file.
  EXPECT_EQ(QVRBundleManager::FindBundle(eBUNDLE_ASSET_TYPE::Text, "greeting"), first);
  EXPECT_EQ(Text("farewell"), "bye");
  // An unlisted name stops at the catalogue, before any file is tried, which is why the failure
  // lists below stay empty.
  EXPECT_EQ(Text("nowhere"), std::nullopt) << "no bundle lists it";
  EXPECT_TRUE(bugs.empty());
  EXPECT_TRUE(failed.empty());
  // A maker of another class under a cached type answers nothing.
  EXPECT_EQ(QVRBundleManager::GetAsset<QVRSoundAsset>(eBUNDLE_ASSET_TYPE::Text), nullptr);
}

TEST_F(QVRBundleManagerTest, ARefusedBundleIsReportedNotCachedAndTriedAgain) {
  QVRBundleManager::AddAssetBundleCRC("t_ui.qbundle", textCrc);
  const std::string path = URLData::GetDataFilePath("bundle/text/t_ui.qbundle");
  // Packing stamps the time, so the recorded build is kept as it is, not packed again.
  const std::string recorded = TempFolder::ReadText(path);
  // Another build of the file: its CRC is not the recorded one.
  WriteBundle("bundle/text/t_ui.qbundle", "t_ui",
              {{"Assets/Bundle/Text/greeting.txt", "hello from another build"}});
  // The catalogue also lists "greeting" under t_more, but the search does not move on to it when
  // t_ui is refused; the failed list holds the one path.
  EXPECT_EQ(Text("greeting"), std::nullopt);
  EXPECT_EQ(QVRBundleManager::GetBundleFromCache("t_ui"), nullptr);
  EXPECT_EQ(failed, (std::vector<std::string>{path}));
  ASSERT_EQ(bugs.size(), 1u);
  EXPECT_EQ(bugs[0], "- AssetBundle File(" + path + "-crc:" + std::to_string(textCrc) +
                         " exist:True) Not Found");

  // Restoring the exact bytes brings back the recorded CRC, and the load succeeds because the
  // refusal left nothing in the cache.
  TempFolder::WriteText(path, recorded);
  EXPECT_EQ(Text("greeting"), "hello") << "the next request tries the file again";
}

TEST_F(QVRBundleManagerTest, AMissingFileWithoutCrcIsNoCriticalBug) {
  // No CRC is recorded for t_more, so crc is 0 and exists is false: the handler is called, but no
  // critical bug is filed.
  std::filesystem::remove(URLData::GetDataFilePath("bundle/text/t_more.qbundle"));
  EXPECT_EQ(Text("farewell"), std::nullopt);
  EXPECT_TRUE(bugs.empty());
  EXPECT_EQ(failed.size(), 1u);
  // The number is never compared, as there is no file to check; being non-zero is enough to turn
  // the same failure into a critical bug.
  QVRBundleManager::AddAssetBundleCRC("t_more.qbundle", 1234);
  EXPECT_EQ(Text("farewell"), std::nullopt);
  EXPECT_EQ(bugs.size(), 1u) << "a recorded CRC makes the missing file a critical bug";
}

TEST_F(QVRBundleManagerTest, ACustomBundleAnswersEveryRequest) {
  engine::AssetBundlePacker packer("prolog");
  packer.AddText("Assets/Bundle/Text/greeting.txt", "from the prologue");
  std::string bytes, error;
  ASSERT_TRUE(packer.Pack(bytes, error));
  engine::AssetBundle* custom = engine::AssetBundle::LoadFromMemory(bytes);
  QVRBundleManager::SetCustomBundle(custom, Info(eBUNDLE_ASSET_TYPE::None, "prolog"));
  const Info* entry = nullptr;
  // Neither the name nor the type matches anything in the custom bundle, yet it is returned: the
  // request is not checked against its contents.
  EXPECT_EQ(QVRBundleManager::LoadAssetBundleSync("anything", eBUNDLE_ASSET_TYPE::Sound, &entry),
            custom);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->BundleName, "prolog");
  EXPECT_EQ(Text("greeting"), "from the prologue");
  QVRBundleManager::UnloadCustomBundle();
  // The catalogue's own t_ui answers again as soon as the custom bundle is gone.
  EXPECT_EQ(Text("greeting"), "hello");
}

TEST_F(QVRBundleManagerTest, AfterDestroyAllTheCatalogueAndBundlesAreReadAgainWithTheirCrcs) {
  EXPECT_EQ(Text("greeting"), "hello");
  // Recorded after t_ui was loaded, so it has no effect on the open bundle and first matters when
  // the file is opened again.
  QVRBundleManager::AddAssetBundleCRC("t_ui.qbundle", textCrc);
  QVRBundleManager::DestroyAll();
  EXPECT_EQ(QVRBundleManager::GetBundleFromCache("t_ui"), nullptr);
  EXPECT_EQ(QVRBundleManager::GetBundleFromCache("info"), nullptr);
  WriteBundle(
      "bundle/info/info.qbundle", "info",
      {{"assetbundleinfos", R"(<AssetInfoList><Bundle Name="t_ui" Type="Text" Path="bundle/text">
                                       <Data Name="welcome" Asset="x"/></Bundle></AssetInfoList>)"}});
  // This build differs from the recorded one and must be refused, while the new info bundle has no
  // recorded CRC and opens.
  WriteBundle("bundle/text/t_ui.qbundle", "t_ui", {{"Assets/Bundle/Text/welcome.txt", "changed"}});
  EXPECT_EQ(Text("welcome"), std::nullopt) << "the recorded CRC still applies";
  // "welcome" is listed only in the new catalogue, and an unlisted name files no bug. The single
  // entry thus proves both that the catalogue was read again and that t_ui was refused.
  EXPECT_EQ(bugs.size(), 1u);
}

}  // namespace
