/*
 * Checks the folders chosen per platform, the joining rules, the refusal of names that leave their
 * folder, and the cache names of web images. It compares path text only, with fixed folders given
 * to the engine, so none of the files has to exist. Platform and paths are static in Application;
 * Use sets both together and TearDown resets them. Warnings are counted by a LogCapture, which
 * must be alive while the calls run.
 */
#include "framework/core/WQX_Path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/testing/LogCapture.h"
#include "kvl/data/MD5String.h"

namespace {

using engine::Application;
using engine::RuntimePlatform;

class WQX_PathTest : public testing::Test {
 protected:
  void SetUp() override { Use(RuntimePlatform::Android); }
  void TearDown() override { Application::Reset(); }
  static void Use(RuntimePlatform platform, const char* data = "/data/files") {
    Application::set_platform(platform);
    Application::SetPaths({data, "/app/content", "/data/cache"});
  }
};

TEST_F(WQX_PathTest, BaseFoldersFollowThePlatform) {
  struct Case {
    RuntimePlatform platform;
    const char *data, *documents, *cache, *application;
  } cases[] = {
      {RuntimePlatform::Android, "/data/files", "/data/files", "/data/cache", "/data/cache"},
      {RuntimePlatform::IPhonePlayer, "/data/files", "/data/files", "/data/cache", "/data/cache"},
      {RuntimePlatform::WindowsPlayer, "/data/files", "/data/files", "/data/cache",
       "/data/files/../"},
      {RuntimePlatform::WindowsEditor, "/proj/Assets", "/proj/_doc_", "/proj/_temporaryCachePath_",
       "/proj/_temporaryCachePath_"},
  };
  // Platform and data folder both decide the result, so each row sets them anew. The editor row
  // uses a data folder ending in "Assets" to show that part removed.
  for (const Case& c : cases) {
    Use(c.platform, c.data);
    EXPECT_EQ(WQX_Path::GetDocumentsFilePath(), c.documents);
    EXPECT_EQ(WQX_Path::GetTemporaryCachedPath(), c.cache);
    EXPECT_EQ(WQX_Path::GetApplicationPath(), c.application);
    EXPECT_EQ(WQX_Path::GetStreamingAssetsPath(), "/app/content");
  }
}
TEST_F(WQX_PathTest, JoinsOneSeparatorAndKeepsAnEmptyNameOut) {
  EXPECT_EQ(WQX_Path::GetDocumentsFilePath("savemain.dat"), "/data/files/savemain.dat");
  EXPECT_EQ(WQX_Path::GetDocumentsFilePath(""), "/data/files");
  EXPECT_EQ(WQX_Path::GetDocumentsFilePath("Patch/list.xml"), "/data/files/Patch/list.xml");
  EXPECT_EQ(WQX_Path::JoinInside("/a/", "b"), "/a/b");
  EXPECT_EQ(WQX_Path::JoinInside("", "b"), "b");
  // Android has no application folder of its own here, so the name lands in the cache folder.
  EXPECT_EQ(WQX_Path::GetApplicationPath("x"), "/data/cache/x");
}

TEST_F(WQX_PathTest, NamesThatLeaveTheirFolderAreRefused) {
  // The last two would stay inside the folder once resolved and are refused all the same: one ".."
  // part is enough.
  for (const char* name : {"/etc/passwd", "..", "../x", "a/../../x", "a/..", "a/../b"}) {
    // A fresh capture per name keeps the expected count at one.
    engine::testing::LogCapture log;
    EXPECT_EQ(WQX_Path::GetDocumentsFilePath(name), "") << name;
    EXPECT_EQ(log.warnings().size(), 1u) << name;
  }
  // The explicit length keeps what follows the NUL; the bare literal would give just "a", an
  // accepted name.
  EXPECT_EQ(WQX_Path::GetDocumentsFilePath(std::string("a\0b", 3)), "");
  // Dots that are part of a name are no escape.
  EXPECT_EQ(WQX_Path::GetDocumentsFilePath("..hidden/x..y"), "/data/files/..hidden/x..y");
}

TEST_F(WQX_PathTest, UrlImageFileIsTheUrlsDigestAndLastPartInTheCache) {
  const auto digest = [](const std::string& url) {
    return KVL::MD5String::GetHashString(url).substr(0, 16);
  };
  const std::string banner = "https://cdn.example/images/banner_01.png";
  EXPECT_EQ(WQX_Path::URLImage2FilePath("web", banner),
            "/data/cache/web/" + digest(banner) + "_banner_01.png");
  EXPECT_EQ(WQX_Path::URLImage2FilePath("web", "https://cdn.example/p?id=3&s=2"),
            "/data/cache/web/" + digest("https://cdn.example/p?id=3&s=2") + "_p?id=3&s=2");
  // Two addresses of one file name never share a cache file.
  const std::string other = "https://other.example/event/banner_01.png";
  EXPECT_NE(WQX_Path::URLImage2FilePath("web", other), WQX_Path::URLImage2FilePath("web", banner));
  // A last part too long for a file name is cut, the digest kept.
  const std::string longUrl = "https://cdn.example/" + std::string(300, 'n') + ".png";
  const std::string longPath = WQX_Path::URLImage2FilePath("web", longUrl);
  // 255 bytes less 16 digits and the "_" leave 238, so only letters n remain of the 300 and the
  // ".png" is cut off.
  EXPECT_EQ(longPath, "/data/cache/web/" + digest(longUrl) + "_" + std::string(238, 'n'));
  EXPECT_EQ(std::filesystem::path(longPath).filename().string().size(), 255u);
  engine::testing::LogCapture log;
  for (const char* url : {"https://cdn.example/images/", "https://cdn.example/..", "https://x/."}) {
    EXPECT_EQ(WQX_Path::URLImage2FilePath("web", url), "") << url;
  }
  // The URL has a usable file name here; it is base_path that leaves the cache folder, and the
  // join refuses it.
  EXPECT_EQ(WQX_Path::URLImage2FilePath("../up", "https://x/a.png"), "");
  // Three URLs without a file name and one bad base_path, with one warning each.
  EXPECT_EQ(log.warnings().size(), 4u);
}

TEST_F(WQX_PathTest, UrlForms) {
  // Three slashes come from the pattern and the fourth from the absolute path.
  EXPECT_EQ(WQX_Path::GetOBBAssetPath("/sdcard/main.obb", "video.mp4"),
            "jar:file:////sdcard/main.obb!/assets/video.mp4");
  EXPECT_EQ(WQX_Path::GetWWWFilePath("/data/files/a.png"), "file:///data/files/a.png");
}

}  // namespace
