/*
 * Checks how GlobalData turns build information into the identity of the client (region, service,
 * store and predicates) and how it formats, compares and converts versions and package
 * identifiers. Most tests install a loader and then call Init, which reads the loader's answer, so
 * the loader has to be set first. Other tests use the setters directly to reach states that no
 * package leads to. The fixture resets the shared state of GlobalData and of the engine's
 * Application around the tests.
 */
#include "base/GlobalData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalBuildSettings.h"
#include "base/GlobalDataSource.h"
#include "data/GameCalculator.h"
#include "engine/app/Application.h"
#include "engine/testing/LogCapture.h"
#include "kvl/data/DesCbc.h"
#include "net/messages/Enums.h"

namespace {

using Id = ApplicationIdentifier;

class GlobalDataTest : public ::testing::Test {
 protected:
  GlobalDataTest() { GlobalData::Reset(); }
  ~GlobalDataTest() override {
    GlobalData::Reset();
    // One test switches the platform to the Windows editor, where Init changes nothing; left in
    // place, that would break later tests that rely on Init.
    engine::Application::Reset();
  }

  // Init of a build whose build information names the identifier's package.
  static void InitAs(Id id, int revision = 77) {
    // The loader stays registered after this function returns, so it captures copies. The
    // identifier travels as a package name and Init converts it back, which means a number without
    // a package cannot be set up this way: its empty name would come back as the editor.
    GlobalData::SetBuildInfoLoader([id, revision] {
      GlobalData::BuildInfo info;
      info.m_BundleIdentifier = GlobalData::AppId2BundleId(id);
      info.m_XRevision = revision;
      return std::optional(info);
    });
    GlobalData::Init();
  }
};

// The version is empty until a test fills it, which stands for the time before the login answer.
struct FakeServer : GlobalDataSource {
  std::optional<KVL::Version> version;
  std::optional<KVL::Version> ServerVersion() const override { return version; }
};

TEST_F(GlobalDataTest, VersionTextsAndBuildNumbers) {
  EXPECT_EQ(GlobalData::VERSION_STRING(), "1.2.3.5");
  EXPECT_EQ(GlobalData::VERSION(), KVL::Version(1, 2, 3, 5));
  EXPECT_EQ(GlobalData::PATCH_VERSION(), "1.0");
  EXPECT_EQ(GlobalData::BUILD_VERSION_SHORT_STRING(), "1.2.3");
  // The third and fourth parts are joined without a dot, so 3 and 5 read as 35.
  EXPECT_EQ(GlobalData::VERSION_STRING_3_DIGIT(), "1.2.35");
  // The first part is followed by two digits for each further part and for the build number: 1,
  // 02, 03, 05 and 07 give 102030507. A build number of 1234 keeps only 34, so numbers that differ
  // by a multiple of 100 give the same code.
  EXPECT_EQ(GlobalData::AOS_BUILD_NUMBER(7), 102'030'507);
  EXPECT_EQ(GlobalData::AOS_BUILD_NUMBER(1234), 102'030'534);  // only the last two digits count
  // Here the second to fourth parts are run together: 2, 3 and 5 become 235, followed by the build
  // number in full.
  EXPECT_EQ(GlobalData::IOS_BUILD_NUMBER(7), "1.235.7");
}

// What each build number makes of the client: region, service, store, predicates and the version
// line.
TEST_F(GlobalDataTest, EveryIdentifierGivesItsRegionServiceStoreAndPredicates) {
  // The predicates are stored separately because they do not follow from the service: qa_cn_x7 and
  // stage_cn are Test builds but not QA, live_cn is a Release build but not live, and the editor
  // counts as both dev and QA.
  struct Case {
    Id id;
    eGlobalType region;
    eServiceType service;
    eAppStoreType store;
    bool dev, qa, live, googlePlay;
    const char* versionText;
  };
  // The 77 in the version lines is the default revision of InitAs. Live builds show only the
  // revision and a short code, while dev and QA builds spell out label, service, region and store.
  // For stage_cn the short code is empty and the blank before it remains.
  const Case cases[] = {
      {Id::editor, eGlobalType::WL, eServiceType::Local, eAppStoreType::None, true, true, false,
       true, "1.2.3.5(Editor/LOCAL-WL r77 s:None)"},
      {Id::local_aos, eGlobalType::WL, eServiceType::Local, eAppStoreType::None, false, false,
       false, true, "1.2.3.5(Local/LOCAL-WL r77 s:None)"},
      {Id::dev_win, eGlobalType::WL, eServiceType::Dev, eAppStoreType::Develop, true, false, false,
       false, "1.2.3.5(DEVWL/DEV-WL r77 s:Develop)"},
      {Id::dev_aos, eGlobalType::WL, eServiceType::Dev, eAppStoreType::Develop, true, false, false,
       true, "1.2.3.5(DEVWL/DEV-WL r77 s:Develop)"},
      {Id::dev_cn_win, eGlobalType::CN, eServiceType::Dev, eAppStoreType::Develop, true, false,
       false, false, "1.2.3.5(DEVCN/DEV-CN r77 s:Develop)"},
      {Id::battle_test, eGlobalType::WL, eServiceType::Local, eAppStoreType::None, false, false,
       false, false, "1.2.3.5(/LOCAL-WL r77 s:None)"},
      {Id::qa_aos, eGlobalType::WL, eServiceType::Test, eAppStoreType::Google, false, true, false,
       true, "1.2.3.5(QAWL/TEST-WL r77 s:Google)"},
      {Id::qa_ios, eGlobalType::WL, eServiceType::Test, eAppStoreType::Apple, false, true, false,
       false, "1.2.3.5(QAWL/TEST-WL r77 s:Apple)"},
      {Id::qa_cn_hms, eGlobalType::CN, eServiceType::Test, eAppStoreType::HMS, false, true, false,
       false, "1.2.3.5(CNQA/TEST-CN r77 s:HMS)"},
      {Id::qa_cn_quick2, eGlobalType::CN, eServiceType::Test, eAppStoreType::QuickSDK, false, true,
       false, false, "1.2.3.5(QACN/TEST-CN r77 s:QuickSDK)"},
      {Id::qa_cn_ysdk, eGlobalType::CN, eServiceType::Test, eAppStoreType::YSDK, false, true, false,
       false, "1.2.3.5(CNQA/TEST-CN r77 s:YSDK)"},
      {Id::qa_cn_x7, eGlobalType::CN, eServiceType::Test, eAppStoreType::X7, false, false, false,
       false, "1.2.3.5(X7QA/TEST-CN r77 s:X7)"},
      {Id::live_aos, eGlobalType::WL, eServiceType::Release, eAppStoreType::Google, false, false,
       true, true, "1.2.3.5(r77 G)"},
      {Id::live_ios, eGlobalType::WL, eServiceType::Release, eAppStoreType::Apple, false, false,
       true, false, "1.2.3.5(r77 A)"},
      {Id::live_cn_quick, eGlobalType::CN, eServiceType::Release, eAppStoreType::QuickSDK, false,
       false, true, false, "1.2.3.5(r77 CNQ1)"},
      {Id::stage_cn, eGlobalType::CN, eServiceType::Test, eAppStoreType::Develop, false, false,
       false, false, "1.2.3.5(77 )"},
      {Id::live_cn_x7, eGlobalType::CN, eServiceType::Release, eAppStoreType::X7, false, false,
       true, false, "1.2.3.5(r77 CNX7)"},
      {Id::live_cn, eGlobalType::CN, eServiceType::Release, eAppStoreType::QuickSDK, false, false,
       false, false, "1.2.3.5(r77 CN)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // The fixture resets once per test and not per row, so without this a row could pass on values
    // left by the row before.
    GlobalData::Reset();
    InitAs(c.id);
    EXPECT_EQ(GlobalData::g_ApplicationIdentifier(), c.id);
    EXPECT_EQ(GlobalData::g_GlobalType(), c.region);
    EXPECT_EQ(GlobalData::g_ServiceType(), c.service);
    EXPECT_EQ(GlobalData::g_StoreType(), c.store);
    EXPECT_EQ(GlobalData::g_IsDevVersion(), c.dev);
    EXPECT_EQ(GlobalData::g_IsQAVersion(), c.qa);
    EXPECT_EQ(GlobalData::g_IsLiveVersion(), c.live);
    EXPECT_EQ(GlobalData::g_IsGooglePlaySupport(), c.googlePlay);
    EXPECT_EQ(GlobalData::VERSION_TEXT(), c.versionText);
  }
}

TEST_F(GlobalDataTest, ANumberWithoutABuildIsALocalWLBuildWithoutCode) {
  // No build has this number, so the lookups have to fall back to defaults instead of failing.
  const auto other = static_cast<Id>(500);
  EXPECT_EQ(GlobalData::GetGlobalType(other), eGlobalType::WL);
  EXPECT_EQ(GlobalData::GetServiceType(other), eServiceType::Local);
  EXPECT_EQ(GlobalData::GetStoreType(other), eAppStoreType::None);
  // Set directly, because without a package name this number could not arrive through the build
  // information.
  GlobalData::set_g_ApplicationIdentifier(other);
  EXPECT_EQ(GlobalData::g_ApplicationIdentifierText(), "");
  EXPECT_EQ(GlobalData::AppId2BundleId(other), "");
  EXPECT_FALSE(GlobalData::g_IsDevVersion() || GlobalData::g_IsQAVersion() ||
               GlobalData::g_IsLiveVersion());
}

TEST_F(GlobalDataTest, RegionSuffixAndRegionLists) {
  const struct {
    eGlobalType region;
    const char* suffix;
  } cases[] = {{eGlobalType::CN, "-CN"},
               {eGlobalType::WL, "-WL"},
               {eGlobalType::_NOT_USED_KR, ""},
               {eGlobalType::_NOT_USED_JP, ""}};
  for (const auto& c : cases) {
    GlobalData::set_g_GlobalType(c.region);
    EXPECT_EQ(GlobalData::g_GlobalTypeString(), c.suffix);
    // GameCalculator keeps a region of its own, so the setter has to update both; otherwise
    // formulas would go on using the previous region.
    EXPECT_EQ(GameCalculator::Instance().g_GLOBAL_TYPE, c.region)
        << "the formulas follow the region";
  }
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  EXPECT_TRUE(GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN}));
  EXPECT_FALSE(GlobalData::IsGlobal({eGlobalType::WL}));
  // An empty list matches no region.
  EXPECT_FALSE(GlobalData::IsGlobal({}));
  // Google Play is never offered in the CN region, not even in the editor.
  GlobalData::set_g_ApplicationIdentifier(Id::editor);
  EXPECT_FALSE(GlobalData::g_IsGooglePlaySupport());
}

TEST_F(GlobalDataTest, WithoutBuildInformationTheClientIsTheEditorBuild) {
  // No loader is set, so Init finds nothing to read and the defaults of the editor build remain.
  GlobalData::Init();
  EXPECT_EQ(GlobalData::g_ApplicationIdentifier(), Id::editor);
  EXPECT_EQ(GlobalData::g_GlobalType(), eGlobalType::WL);
  EXPECT_EQ(GlobalData::g_ServiceType(), eServiceType::Local);
  EXPECT_EQ(GlobalData::g_StoreType(), eAppStoreType::None);
  EXPECT_EQ(GlobalData::BUILD_NUMBER(), 0);
  EXPECT_EQ(GlobalData::XBUILD_NUM(), 0);
  EXPECT_EQ(GlobalData::XBUILD_REVISION(), 0);
  EXPECT_FALSE(GlobalData::UseOptmize());
  // Without build information the code is an empty text and not "0", and the path that would
  // contain it is empty as well.
  EXPECT_EQ(GlobalData::GetAndroidVersionCode(), "");
  EXPECT_EQ(GlobalData::GetAndroidOBBMainPath(), "");
}

TEST_F(GlobalDataTest, InitReadsTheBuildInformationOnce) {
  int loads = 0;
  GlobalData::SetBuildInfoLoader([&loads] {
    ++loads;
    GlobalData::BuildInfo info;
    info.m_BundleIdentifier = "NET.QVR.QA.CN.HMS";  // letter case does not matter
    info.m_AndroidPackageName = "p.q";
    info.m_BuildNumber = 41;
    info.m_XBuildNumber = 3;
    info.m_XRevision = 9;
    info.m_AOSLastBuildVersionCode = 57;
    info.UseOptimize = true;
    return std::optional(info);
  });
  GlobalData::Init();
  EXPECT_EQ(GlobalData::g_ApplicationIdentifier(), Id::qa_cn_hms);
  EXPECT_EQ(GlobalData::g_GlobalType(), eGlobalType::CN);
  EXPECT_EQ(GlobalData::g_ServiceType(), eServiceType::Test);
  EXPECT_EQ(GlobalData::g_StoreType(), eAppStoreType::HMS);
  EXPECT_EQ(GlobalData::g_AndroidPackageName(), "p.q");
  EXPECT_EQ(GlobalData::BUILD_NUMBER(), 41);
  EXPECT_EQ(GlobalData::XBUILD_NUM(), 3);
  EXPECT_EQ(GlobalData::XBUILD_REVISION(), 9);
  EXPECT_TRUE(GlobalData::UseOptmize());
  EXPECT_EQ(GlobalData::GetAndroidVersionCode(), "57");
  // Counted after the getters have run, so a getter that loaded the information again would be
  // caught as well as a second read inside Init.
  EXPECT_EQ(loads, 1);

  std::string askedFor;
  GlobalData::SetExpansionFolderSource([&askedFor](std::string_view package) {
    askedFor = package;
    return std::string("/obb/p.q");
  });
  // The path is the folder from the source, then main, the version code and the package name
  // joined by dots: /obb/p.q and main.57.p.q.obb.
  EXPECT_EQ(GlobalData::GetAndroidOBBMainPath(), "/obb/p.q/main.57.p.q.obb");
  EXPECT_EQ(askedFor, "p.q");
}

TEST_F(GlobalDataTest, InsideTheEditorInitLeavesEverything) {
  // The platform must be set before Init runs. The loader then offers live_cn, so an identifier
  // that is still the editor shows that its answer was not applied.
  engine::Application::set_platform(engine::RuntimePlatform::WindowsEditor);
  InitAs(Id::live_cn);
  EXPECT_EQ(GlobalData::g_ApplicationIdentifier(), Id::editor);
  EXPECT_EQ(GlobalData::g_ServiceType(), eServiceType::Local);
}

TEST_F(GlobalDataTest, PackageIdentifiersAndBuildNumbersConvertIntoEachOther) {
  // Walking the whole table in both directions also requires each package to belong to a single
  // identifier; two builds sharing a name would fail the way back.
  for (const auto& [id, package] : GlobalBuildSettings::Current().PackageIdentifiers) {
    EXPECT_EQ(GlobalData::AppId2BundleId(id), package);
    EXPECT_EQ(GlobalData::BundleId2AppId(package), id);
    EXPECT_EQ(GlobalData::ParseApplicationIdentifier(GlobalData::ApplicationIdentifierName(id)),
              id);
  }
  // The parser takes a number or a name in any letter case. A number that belongs to no identifier
  // is refused even though it is readable.
  EXPECT_EQ(GlobalData::ParseApplicationIdentifier("211"), Id::live_aos);
  EXPECT_EQ(GlobalData::ParseApplicationIdentifier("Editor"), Id::editor);
  EXPECT_EQ(GlobalData::ParseApplicationIdentifier("net.qvr.live.aos"),
            std::nullopt);  // names use "_"
  EXPECT_EQ(GlobalData::ParseApplicationIdentifier("99999"), std::nullopt);

  // Both inputs below give the editor build, but only the unknown package logs a warning naming
  // it; an empty one passes quietly.
  engine::testing::LogCapture log;
  EXPECT_EQ(GlobalData::BundleId2AppId(""), Id::editor);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
  EXPECT_EQ(GlobalData::BundleId2AppId("org.other.game"), Id::editor);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "org.other.game"));
}

TEST_F(GlobalDataTest, VersionChecks) {
  const KVL::Version v(1, 2, 3, 5);
  using F = GlobalData::eVersionCheckFlag;
  // The flags are bits, and combining them yields an int that has to be cast back.
  const auto both = static_cast<F>(static_cast<int>(F::Higher) | static_cast<int>(F::Equal));
  const struct {
    const char* text;
    F flag;
    bool expected;
  } cases[] = {
      {"1.2.3.5", both, true},     {"1.2.3.5", F::Lower, false}, {"1.2.3.4", F::Higher, true},
      {"1.2.3.6", F::Lower, true}, {"1.2.3", F::Higher, true},   {"1.10", F::Lower, true},
      {"", F::Equal, false},       {"x.y", both, false},         {"1.2.3.5", F::None, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GlobalData::IsVersionCheck(v, c.text, c.flag), c.expected) << c.text;

  // Before the login answer the server's version is the client's own.
  EXPECT_TRUE(GlobalData::IsServerVersionEqual("1.2.3.5"));
  auto server = std::make_shared<FakeServer>();
  server->version = KVL::Version(2, 0, 0, 0);
  GlobalData::SetSource(server);
  EXPECT_TRUE(GlobalData::IsServerVersionHigher("1.9.9.9"));
  EXPECT_TRUE(GlobalData::IsServerVersionLower("2.0.0.1"));
  // Both bounds are inclusive, so a range that starts and ends at the server's version holds.
  EXPECT_TRUE(GlobalData::IsServerVersion("2.0.0.0", "2.0.0.0"));
  EXPECT_TRUE(GlobalData::IsServerVersion("1.0", "3.0"));
  EXPECT_FALSE(GlobalData::IsServerVersion("1.0", ""));  // an empty upper bound never holds
  EXPECT_FALSE(GlobalData::IsServerVersion("2.0.0.1", "3.0"));
}

TEST_F(GlobalDataTest, TheDataKeyIsTheBuildSetting) {
  EXPECT_EQ(GlobalData::GET_EKEY(), GlobalBuildSettings::Current().DataKey);
  // Equality alone would accept a setting that cannot be used; this also requires that the text
  // converts into a DES key.
  EXPECT_TRUE(KVL::DesCbc::KeyFromText(GlobalData::GET_EKEY()).has_value());
}

}  // namespace
