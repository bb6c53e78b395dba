/*
 * Exercises Resources against real files in a temporary folder that is made for each test and
 * removed after it. Because the state of Resources is static, it is reset on both sides of a test,
 * so registered assets, cached files and added loaders do not carry over. The tests cover loading
 * by path, listing a folder, refused paths, precedence of registered assets, unloading by
 * reference count and added loaders.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class Settings : public Object {
 public:
  explicit Settings(int v) : value(v) {}
  int value;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Reset();
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/engine-resources-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    Write("NetworkConfigCN.txt", "<config/>");
    Write("Data/table.xml", "<rows/>");
    // The length is given because the data starts with a zero byte; built from the literal alone,
    // the string would be empty.
    Write("Blob.bytes", std::string("\x00\x01\x02", 3));
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    Resources::Reset();
    std::filesystem::remove_all(root_);
  }
  // Creates the folders in between, so a test can write "Localize/common/deeper/d.xml" in one
  // call.
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
  testing::Harness h_;
};

TEST_F(ResourcesTest, FilesLoadByPathWithoutExtension) {
  TextAsset* config = Resources::Load<TextAsset>("NetworkConfigCN");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->text(), "<config/>");
  EXPECT_EQ(config->name(), "NetworkConfigCN");
  EXPECT_EQ(Resources::Load<TextAsset>("NetworkConfigCN"), config);  // cached
  ASSERT_NE(Resources::Load<TextAsset>("Data/table"), nullptr);
  TextAsset* blob = Resources::Load<TextAsset>("Blob");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->bytes().size(), 3u);
  EXPECT_EQ(blob->bytes()[2], 2);
  EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Data"), nullptr);  // a folder is no asset
}

TEST_F(ResourcesTest, LoadAllTakesTheAssetsDirectlyInAFolderInPathOrder) {
  Write("Localize/common/b_second.xml", "b");
  // Only the last extension comes off, which leaves the name "A_first.xml". It sorts first because
  // 'A' (65) comes before 'a' (97) in ordinal order.
  Write("Localize/common/A_first.xml.bytes", "a");
  Write("Localize/common/c_third.txt", "c");
  Write("Localize/common/skipped.png", "not a known file kind");
  Write("Localize/common/deeper/d.xml", "deeper");
  Resources::Add("Localize/common/a_registered", std::make_unique<TextAsset>("a_registered", "r"));
  // Shares the letters "Localize/common" but not the slash after them, so it belongs to another
  // folder.
  Resources::Add("Localize/commonplace",
                 std::make_unique<TextAsset>("commonplace", "other folder"));
  std::vector<std::string> names, texts;
  for (TextAsset* asset : Resources::LoadAll<TextAsset>("Localize/common")) {
    names.push_back(asset->name());
    texts.push_back(asset->text());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"A_first.xml", "a_registered", "b_second", "c_third"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "r", "b", "c"}));
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Localize/missing").empty());
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("../outside").empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  // A real file just above the root, so that null for "../secret" comes from the refusal and not
  // from a missing file.
  std::ofstream(root_.parent_path() / "secret.txt") << "x";
  for (const char* path : {"../secret", "Data/../../secret", "/etc/passwd", "..\\secret"}) {
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
  }
  // One error for each of the four paths: a refusal is logged, whereas a file that is simply
  // missing is not.
  EXPECT_EQ(h_.log().Count(LogType::Error), 4);
  std::filesystem::remove(root_.parent_path() / "secret.txt");
}

TEST_F(ResourcesTest, RegisteredAssetsComeFirstAndAreTyped) {
  Resources::Add("QVRBuildInfoAsset", std::make_unique<Settings>(42));
  // Hides NetworkConfigCN.txt for as long as it is registered; the Remove below brings the file
  // back into view.
  Resources::Add("NetworkConfigCN", std::make_unique<Settings>(1));
  ASSERT_NE(Resources::Load<Settings>("QVRBuildInfoAsset"), nullptr);
  EXPECT_EQ(Resources::Load<Settings>("QVRBuildInfoAsset")->value, 42);
  EXPECT_EQ(Resources::Load<TextAsset>("QVRBuildInfoAsset"), nullptr);  // wrong type
  EXPECT_EQ(Resources::Load<Settings>("NetworkConfigCN")->value, 1);
  Resources::Remove("NetworkConfigCN");
  EXPECT_NE(Resources::Load<TextAsset>("NetworkConfigCN"), nullptr);
}

TEST_F(ResourcesTest, UnloadFreesWhatNoRefHolds) {
  Ref<TextAsset> kept = Resources::Load<TextAsset>("NetworkConfigCN");
  // Keeps the ID and not the pointer, since the unload frees this asset. No Ref is taken on it, in
  // contrast to the config file above.
  int droppedId = Resources::Load<TextAsset>("Blob")->GetInstanceID();
  bool done = false;
  auto waiter = [&]() -> Task {
    co_await Resources::UnloadUnusedAssets();
    done = true;
  };
  Task t = waiter();  // the unload itself happens at once; the wait ends a step later
  EXPECT_FALSE(done);
  // Step returns false because this step runs the waiter to its end.
  EXPECT_FALSE(t.Step());
  EXPECT_TRUE(done);
  EXPECT_EQ(kept.get(), Resources::Load<TextAsset>("NetworkConfigCN"));
  EXPECT_NE(Resources::Load<TextAsset>("Blob")->GetInstanceID(), droppedId);  // loaded again
}

TEST_F(ResourcesTest, FileLoadersCanBeAdded) {
  Write("Icon.png", "PNG");
  Resources::AddFileLoader("png",
                           [](const std::string&, std::string bytes) -> std::unique_ptr<Object> {
                             // Null tells Resources that these bytes are not such an asset.
                             if (bytes != "PNG") return nullptr;
                             return std::make_unique<Settings>(7);
                           });
  ASSERT_NE(Resources::Load<Settings>("Icon"), nullptr);
  EXPECT_EQ(Resources::Load<Settings>("Icon")->value, 7);
}

}  // namespace
}  // namespace engine
