// The build information asset: its file form, where Instance finds it, and the list edits.
#include "startup/QVRBuildInfoAsset.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "kvl/data/Version.h"

namespace {

// The cache under test is static and outlives each test, so it is cleared on both sides: before,
// so that nothing cached earlier is seen, and after, so that nothing leaks into later tests. The
// destructor's body runs before the members are destroyed, so the harness still exists while
// Resources is reset.
class QVRBuildInfoAssetTest : public ::testing::Test {
 protected:
  QVRBuildInfoAssetTest() { QVRBuildInfoAsset::ClearInstance(); }
  ~QVRBuildInfoAssetTest() override {
    QVRBuildInfoAsset::ClearInstance();
    engine::Resources::Reset();
  }
  engine::testing::Harness h;
};

TEST_F(QVRBuildInfoAssetTest, TheShippedDefaultReads) {
  // The root has to be set before the first Instance call, which caches whatever it finds.
  engine::Resources::SetRoot(QVR_SOURCE_DIR "/content");
  const QVRBuildInfoAsset& info = QVRBuildInfoAsset::Instance();
  EXPECT_EQ(info.DO_NOT_MODIFY, QVRBuildInfoAsset::MARKER);
  EXPECT_EQ(info.m_BuildNumber, 1);
  EXPECT_TRUE(KVL::Version::TryParse(info.m_BuildVersion)) << info.m_BuildVersion;
  // The desktop development build.
  EXPECT_EQ(GlobalData::BundleId2AppId(info.m_BundleIdentifier), ApplicationIdentifier::dev_win);
  // Asserted, not expected, because the next line dereferences the optional.
  ASSERT_TRUE(QVRBuildInfoAsset::ForGlobalData());
  EXPECT_EQ(QVRBuildInfoAsset::ForGlobalData()->m_BuildNumber, 1);
}

// No root is set and nothing is registered here, so Instance falls through both lookups.
// ForGlobalData must then answer none, not a record full of zeros.
TEST_F(QVRBuildInfoAssetTest, WithoutTheResourceInstanceIsEmpty) {
  const QVRBuildInfoAsset& info = QVRBuildInfoAsset::Instance();
  EXPECT_EQ(info.m_BuildNumber, 0);
  EXPECT_EQ(info.m_XRevision, 0);
  EXPECT_EQ(info.m_BundleIdentifier, "");
  EXPECT_FALSE(info.UseOptimize);
  EXPECT_TRUE(info.m_IOSFrameworkList.empty());
  EXPECT_FALSE(QVRBuildInfoAsset::ForGlobalData())
      << "GlobalData answers as a build without build information";
}

TEST_F(QVRBuildInfoAssetTest, AnAssetRegisteredInCodeComesFirstAndTheFileFormReadsBack) {
  auto asset = std::make_unique<QVRBuildInfoAsset>();
  asset->m_BuildNumber = 77;
  asset->m_AndroidPackageName = "com.example.game";
  asset->UseOptimize = true;
  asset->IOS_QVRSetPlist({"NSCameraUsageDescription", eIOSPlistType::ArrayString, true, "camera"});
  asset->IOS_SetEntitlementsProperty({"aps-environment", {"production", "development"}});
  // The text is taken now because the asset is moved into Resources on the next line.
  const std::string text = asset->ToXml();
  engine::Resources::Add(std::string(QVRBuildInfoAsset::RESOURCE_NAME), std::move(asset));
  EXPECT_EQ(QVRBuildInfoAsset::Instance().m_BuildNumber, 77);

  QVRBuildInfoAsset read;
  std::string error;
  ASSERT_TRUE(QVRBuildInfoAsset::FromXml(text, read, error)) << error;
  EXPECT_EQ(read.m_AndroidPackageName, "com.example.game");
  EXPECT_TRUE(read.UseOptimize);
  ASSERT_EQ(read.m_IOSPlist.size(), 1u);
  EXPECT_EQ(read.m_IOSPlist[0].ValueType, eIOSPlistType::ArrayString);
  EXPECT_EQ(read.m_IOSBuildEntitlementsPropertyList[0].ValueList,
            (std::vector<std::string>{"production", "development"}));
  // An element that is no field of the record makes the whole read fail; it is not skipped.
  EXPECT_FALSE(QVRBuildInfoAsset::FromXml("<QVRBuildInfoAsset><m_Unknown/></QVRBuildInfoAsset>",
                                          read, error));
}

TEST_F(QVRBuildInfoAssetTest, ListEditsKeepOneEntryPerKeyTheNewestLast) {
  QVRBuildInfoAsset info;
  info.IOS_SetBuildProperty({"ENABLE_BITCODE", "NO", ""});
  info.IOS_SetBuildProperty({"OTHER_LDFLAGS", "-ObjC", ""});
  // Setting the first key again drops its old entry and appends the new one, so the list goes from
  // ENABLE_BITCODE, OTHER_LDFLAGS to OTHER_LDFLAGS, ENABLE_BITCODE.
  info.IOS_SetBuildProperty({"ENABLE_BITCODE", "YES", ""});
  ASSERT_EQ(info.m_IOSBuildPropertyList.size(), 2u);
  EXPECT_EQ(info.m_IOSBuildPropertyList[0].Key, "OTHER_LDFLAGS");
  EXPECT_EQ(info.m_IOSBuildPropertyList[1].Value, "YES");
  ASSERT_NE(info.IOS_FindBuildProperty("ENABLE_BITCODE"), nullptr);
  EXPECT_EQ(info.IOS_FindBuildProperty("MISSING"), nullptr);

  info.IOS_AddFramework("StoreKit.framework", false);
  // Same name with the other flag: one entry must remain, carrying the later value.
  info.IOS_AddFramework("StoreKit.framework", true);
  ASSERT_EQ(info.m_IOSFrameworkList.size(), 1u);
  EXPECT_TRUE(info.m_IOSFrameworkList[0].IsOptional);

  info.IOS_SetRemoveFiles({"a.txt"});
  info.IOS_SetRemoveFiles({"b.txt"});
  info.IOS_UnsetRemoveFiles("a.txt");
  ASSERT_EQ(info.m_IOSRemoveFiles.size(), 1u);
  EXPECT_EQ(info.m_IOSRemoveFiles[0].FilePath, "b.txt");

  // A plain string is filled too, to show that ClearLists empties the paths and not just the
  // vectors.
  info.m_IOSlprojPath = "lproj";
  info.ClearLists();
  EXPECT_TRUE(info.m_IOSBuildPropertyList.empty());
  EXPECT_TRUE(info.m_IOSFrameworkList.empty());
  EXPECT_EQ(info.m_IOSlprojPath, "");
}

}  // namespace
