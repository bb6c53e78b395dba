/*
 * Checks how URLData turns the build, region and platform into patch addresses and data folders,
 * how it draws images and texts from a bundle source, and which downloads may become files. The
 * image and text cases run against a fake source that records what it is asked; the download cases
 * use a local HTTP server on its own thread. GlobalData, the image cache and the bundle source are
 * shared by the whole process, so the fixture resets them before and after a test. A case sets the
 * build or region first and then asks URLData, since the answers follow the values in force at the
 * time of the call.
 */
#include "base/URLData.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQ_Util.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "kvl/testing/PollUntil.h"
#include "net/messages/Enums.h"

namespace {

using Id = ApplicationIdentifier;
using namespace std::chrono_literals;

// The bundles: images by (kind, path, id), and what was asked.
struct FakeBundles : URLData::BundleSource {
  // Requests in the order they came. The image test compares them by position with its case table,
  // so an extra, lost or moved request shows up.
  std::vector<std::tuple<eBUNDLE_IMAGE_KIND, std::string, std::string>> asked;
  // Set to false to make image lookups fail while the requests are still recorded.
  bool have = true;
  std::optional<std::vector<uint8_t>> MakeBytes(eBUNDLE_IMAGE_KIND kind, std::string_view path,
                                                std::string_view image_id) override {
    // Recorded before the check of have, so a failed lookup counts too: two calls for a missing
    // image leave two entries.
    asked.emplace_back(kind, path, image_id);
    if (!have) return std::nullopt;
    return std::vector<uint8_t>{1, 2, 3};
  }
  std::optional<std::string> MakeText(std::string_view category, std::string_view key) override {
    // The key joins the category, the language and the name, so GetSubtitleText("intro",
    // "English") has to build exactly Subtitle_English_intro to find this text.
    if (category == "Subtitle" && key == "Subtitle_English_intro") return "Hello there";
    return std::nullopt;
  }
};

class URLDataTest : public ::testing::Test {
 protected:
  URLDataTest() {
    GlobalData::Reset();
    // A tag still cached from an earlier test would keep its image from being requested, and the
    // counts in asked would be wrong.
    WQX_ImageLoaderCache::Instance().ClearAllCachedData();
    // The fixture keeps its own reference, so a test can still read asked after it has detached
    // the source from URLData.
    URLData::SetBundleSource(bundles);
  }
  ~URLDataTest() override {
    URLData::SetBundleSource(nullptr);
    WQX_ImageLoaderCache::Instance().ClearAllCachedData();
    GlobalData::Reset();
  }

  // The build as Init would make it.
  static void Build(Id id) {
    // The three types are derived from the id, so a case in the patch table needs only an id and a
    // platform.
    GlobalData::set_g_ApplicationIdentifier(id);
    GlobalData::set_g_GlobalType(GlobalData::GetGlobalType(id));
    GlobalData::set_g_ServiceType(GlobalData::GetServiceType(id));
    GlobalData::set_g_StoreType(GlobalData::GetStoreType(id));
  }

  // As a member of the base fixture it is built before the server of PreDownloadTest starts and
  // destroyed after that server has stopped.
  engine::testing::Harness h;  // documents and cache in a fresh temporary folder
  std::shared_ptr<FakeBundles> bundles = std::make_shared<FakeBundles>();
};

// An address is made of the host, region, service with an optional store suffix, version and
// platform: live_aos on Android gives /wl/release_google/1.0/aos.
TEST_F(URLDataTest, PatchRootsPerRegionServiceStoreAndPlatform) {
  using P = engine::RuntimePlatform;
  const std::string b = "http://127.0.0.1:18080";
  const struct {
    Id id;
    P platform;
    std::string expected;
  } cases[] = {
      {Id::live_aos, P::Android, b + "/wl/release_google/1.0/aos"},
      {Id::live_ios, P::IPhonePlayer, b + "/wl/release_apple/1.0/ios"},
      {Id::local_aos, P::Android, b + "/wl/dev/1.0/editor"},  // a local Android build uses "editor"
      {Id::dev_aos, P::Android, b + "/wl/dev/1.0/aos"},
      {Id::dev_win, P::WindowsPlayer, b + "/wl/dev/1.0/win"},
      {Id::editor, P::WindowsEditor, b + "/wl/dev/1.0/editor"},
      {Id::qa_aos, P::Android, b + "/wl/qa/1.0/aos"},  // its own test address, no store suffix
      {Id::qa_cn_quick, P::Android, b + "/cn/qa1_quick/1.0/aos"},
      {Id::qa_cn_quick2, P::Android, b + "/cn/test_quick/1.0/aos"},
      {Id::stage_cn, P::Android, b + "/cn/stage/1.0/aos"},  // store Develop has no suffix
      {Id::live_cn_x7, P::Android, b + "/cn/release_x7/1.0/aos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // The platform is set apart from the build id because both shape the last part: local_aos and
    // dev_aos both run on Android here, yet end in editor and aos.
    engine::Application::set_platform(c.platform);
    Build(c.id);
    EXPECT_EQ(URLData::g_URL_Patch(), c.expected);
  }
  // With this service type the whole result is empty, not an address with one part left out.
  GlobalData::set_g_ServiceType(static_cast<eServiceType>(4));
  EXPECT_EQ(URLData::g_URL_Patch(), "");
  // The service type set above is still in force and would give an empty result by itself, so a
  // good build is restored before the region is tested.
  Build(Id::dev_aos);
  GlobalData::set_g_GlobalType(eGlobalType::_NOT_USED_JP);
  EXPECT_EQ(URLData::g_URL_Patch(), "");
}

TEST_F(URLDataTest, DataFoldersPerRegion) {
  const struct {
    eGlobalType region;
    const char* root;
  } cases[] = {{eGlobalType::CN, "qvrdatacn"},
               {eGlobalType::WL, "qvrdatawl"},
               {eGlobalType::_NOT_USED_KR, "qvrdata"}};
  for (const auto& c : cases) {
    GlobalData::set_g_GlobalType(c.region);
    EXPECT_EQ(URLData::DATA_FILE_ROOT(), c.root);
    // Without a file name the result is the root folder itself; with one, the name is joined by a
    // slash, so tbl/a.xml for CN ends in qvrdatacn/tbl/a.xml.
    EXPECT_EQ(URLData::GetDataFilePath(), WQX_Path::GetDocumentsFilePath(c.root));
    EXPECT_EQ(URLData::GetDataFilePath("tbl/a.xml"),
              WQX_Path::GetDocumentsFilePath(std::string(c.root) + "/tbl/a.xml"));
  }
  EXPECT_EQ(URLData::GetServerDataFilePath("s.xml"),
            WQX_Path::GetDocumentsFilePath("qvrserver/s.xml"));
  EXPECT_EQ(URLData::GetDataFilePath("../../escape"), "");  // refused with a warning
}

// A getter returns the tag under which the picture is cached, while the bundles are asked by kind,
// path and id, which can differ from the tag: the Arena portal "2" is cached as uiimage_2 but
// requested as "2" from UI.
TEST_F(URLDataTest, ImageTagsAndWhereTheBundlesKeepThem) {
  using K = eBUNDLE_IMAGE_KIND;
  const struct {
    URLData::ImageURL image;
    const char* tag;
    K kind;
    const char* path;
    const char* id;
  } cases[] = {
      {URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, 1203), "card_ISIZE_1203", K::card,
       "Card/ISIZE", "1203"},
      // The card table's text ids: decimal, anything else no image.
      {URLData::GetCardImageURL(eCARD_IMAGE_TYPE::MSIZE, std::string_view("1204")),
       "card_MSIZE_1204", K::card, "Card/MSIZE", "1204"},
      {URLData::GetCardImageURL(eCARD_IMAGE_TYPE::LSIZE, std::string_view("C7")), "card_LSIZE_0",
       K::card, "Card/LSIZE", "0"},
      {URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::LSIZE, 7), "dungeon_LSIZE_7", K::bgi,
       "BGI/LSIZE", "7"},
      {URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, 8), "board_LSIZE_8", K::bgb, "BGB", "8"},
      {URLData::GetWorldMapImageURL(3), "worldmap_3", K::map, "Map", "3"},
      {URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::S, "Ria"), "actor_S_Ria", K::actor, "Actor",
       "actor_S_Ria"},
      {URLData::GetRaidBossImage(4), "raidPortrait_4", K::raid, "Raid", "raidPortrait_4"},
      {URLData::GetRaidBossFace(4), "raidFace_4", K::raid, "Raid", "raidFace_4"},
      {URLData::GetRaidRoomBG(4), "raidroombg_4", K::raid, "Raid", "raidroombg_4"},
      {URLData::GetPortalImageURL(ePORTAL_TYPE::Raid, "2"), "banner_portal_2", K::raid, "Raid",
       "banner_portal_2"},
      {URLData::GetPortalImageURL(ePORTAL_TYPE::Arena, "2"), "uiimage_2", K::ui, "UI", "2"},
      {URLData::GetUIImage("shop"), "uiimage_shop", K::ui, "UI", "shop"},
      {URLData::GetDefeatImage("1"), "defeatimage_1", K::loading, "Loading-WL", "1"},
      {URLData::GetLoadingImage("9"), "loadingimage_9", K::loading, "Loading-WL", "9"},
      {URLData::GetImageFromLoading("9", "tip"), "tip_9", K::loading, "Loading-WL", "9"},
  };
  // Building the table made the requests, and braced initialisers are evaluated in order, so
  // asked[i] belongs to cases[i]. The sizes must match before the loop indexes asked, hence an
  // ASSERT.
  ASSERT_EQ(bundles->asked.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(c.image.tag, c.tag);
    // A bundled picture has neither an address nor a file to load from; its data is found in the
    // cache by tag.
    EXPECT_EQ(c.image.url, "");
    EXPECT_EQ(c.image.path, "");
    EXPECT_TRUE(c.image.cached);
    // The cache itself is asked as well, so a cached flag set without stored data would fail.
    EXPECT_TRUE(WQX_ImageLoaderCache::Instance().ExistImageData(c.tag));
    EXPECT_EQ(bundles->asked[i], std::make_tuple(c.kind, std::string(c.path), std::string(c.id)));
  }
  // Cached images are not asked for again; the CN build's loading pictures are its own.
  URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, 1203);
  EXPECT_EQ(bundles->asked.size(), std::size(cases));
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  // A new number is needed: loadingimage_9 is already cached, so asking for "9" would reach no
  // bundle and back() would still be an older request.
  URLData::GetLoadingImage("10");
  EXPECT_EQ(std::get<1>(bundles->asked.back()), "Loading-CN");
}

TEST_F(URLDataTest, AnImageMissingFromTheBundlesIsNotCachedAndAskedForAgain) {
  bundles->have = false;
  EXPECT_FALSE(URLData::GetUIImage("gone").cached);
  EXPECT_FALSE(WQX_ImageLoaderCache::Instance().ExistImageData("uiimage_gone"));
  // The second call has to reach the source again; a remembered miss would leave asked at 1
  // instead of 2.
  EXPECT_FALSE(URLData::GetUIImage("gone").cached);
  EXPECT_EQ(bundles->asked.size(), 2u);
  // Having no source at all looks the same to callers as a miss: an uncached image and an empty
  // text.
  URLData::SetBundleSource(nullptr);
  EXPECT_FALSE(URLData::GetUIImage("gone").cached);
  EXPECT_EQ(URLData::GetSubtitleText("intro", "English"), "");
}

TEST_F(URLDataTest, SubtitlesComeFromTheBundleTexts) {
  EXPECT_EQ(URLData::GetSubtitleText("intro", "English"), "Hello there");
  EXPECT_EQ(URLData::GetSubtitleText("intro", "Korean"), "");
}

TEST_F(URLDataTest, DownloadsStayInsideTheCacheAndDataFolders) {
  const std::string cache = WQX_Path::GetTemporaryCachedPath();
  const std::string documents = WQX_Path::GetDocumentsFilePath();
  // Both folders have to exist first, as the link below is created inside the cache.
  std::filesystem::create_directories(cache);
  std::filesystem::create_directories(documents);
  // By its text, a path below this link lies inside the cache; only following the link shows that
  // it ends in /tmp, so comparing prefixes alone would accept it.
  std::filesystem::create_symlink("/tmp", cache + "/link");
  const struct {
    std::string path;
    bool allowed;
  } cases[] = {
      {cache + "/webimage/a.png", true},
      {URLData::GetDataFilePath("notice/n.xml"), true},
      {URLData::GetServerDataFilePath("s.xml"), true},
      {cache + "/../escape.png", false},
      {cache + "/webimage/../../escape.png", false},
      {documents + "/save.xml", false},        // the documents folder itself is no data folder
      {cache + "/link/elsewhere.png", false},  // a link out of the cache
      {"/etc/passwd", false},
      {"relative.png", false},
      {"", false},
      {cache, false},
  };
  // Allowed are files below the cache, the region's data folder and the server data folder. The
  // dot-dot paths begin with the cache folder but leave it once resolved.
  for (const auto& c : cases)
    EXPECT_EQ(URLData::IsDownloadPathAllowed(c.path), c.allowed) << c.path;
}

// Adds a web server with one route per outcome: a whole body, a 404 and a body cut short. The
// handlers count requests in hits_, which tells a refused download from one that was sent and
// failed.
class PreDownloadTest : public URLDataTest {
 protected:
  PreDownloadTest() {
    server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.set_content("web body", "text/plain");
    });
    server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.status = 404;
    });
    // 500 of 1,000 bytes, then the connection closes.
    server_.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // The announced length of 1,000 is what lets the client notice that the body is incomplete.
      res.set_content_provider(1000, "application/octet-stream",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The first call sends 500 bytes; the next one arrives with
                                 // offset 500 and returns false, which ends the transfer.
                                 if (offset == 0)
                                   return sink.write(std::string(500, 'c').data(), 500);
                                 return false;
                               });
    });
    // Binding comes before the thread starts, so Url() knows the port, and the system picks a free
    // one.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    engine::GameObject::Create("WQ_Util").AddComponent<WQ_Util>();
  }
  ~PreDownloadTest() override {
    // listen_after_bind returns only after stop(), so joining first would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void RunToEnd() {
    // Each poll runs one frame. A time-out fails the test but leaves only this helper, and the
    // calling test goes on.
    ASSERT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); },
                                        [] { return URLData::PreDownloadsInProgress() == 0; },
                                        "the end of the downloads", 10s, 1ms));
    // Files are written on a thread of their own, so the end of the downloads alone does not mean
    // that they are on disk.
    WQX_File::FileWriteThread::Instance().WaitIdle();
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the handlers count on server threads while the test thread reads it.
  std::atomic<int> hits_{0};
};

TEST_F(PreDownloadTest, OnlyWholeBodiesBecomeFilesAndOnlyWhereAllowed) {
  const std::string folder = WQX_Path::GetTemporaryCachedPath("webdata");
  const std::string outside = h.folder() + "/outside.txt";
  engine::testing::LogCapture log;
  // The route ignores the query, so the fourth entry would also reach the /ok handler if it were
  // sent, and hits_ would be 4.
  URLData::PreDownloadWebData({{Url("/ok"), folder + "/ok.txt"},
                               {Url("/missing"), folder + "/missing.txt"},
                               {Url("/cut"), folder + "/cut.txt"},
                               {Url("/ok?outside"), outside}});
  RunToEnd();
  EXPECT_EQ(hits_, 3) << "the refused path sent no request";
  std::ifstream in(folder + "/ok.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "web body");
  // A file left by an error page or half a body would count as present, and later calls would not
  // fetch it again.
  EXPECT_FALSE(std::filesystem::exists(folder + "/missing.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/cut.txt"));
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, outside));

  // Present files are not fetched again; the failed ones are.
  URLData::PreDownloadWebData(
      {{Url("/ok"), folder + "/ok.txt"}, {Url("/missing"), folder + "/missing.txt"}});
  RunToEnd();
  // The three requests from before plus one for /missing; ok.txt exists and costs none.
  EXPECT_EQ(hits_, 4);
}

}  // namespace
