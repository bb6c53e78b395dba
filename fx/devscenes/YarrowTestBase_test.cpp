/*
 * Drives the script through its debug buttons for the object and colour cases, and calls the
 * bundle loader directly with bundles packed on the spot. The fixture owns the engine harness and
 * resets the GUI after each test.
 */
#include "fx/devscenes/YarrowTestBase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bundles/AssetBundlePacker.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Path.h"

namespace {

class YarrowTestBaseTest : public ::testing::Test {
 protected:
  // The destructor body runs before harness_ is destroyed, so the GUI is reset while the engine
  // still exists.
  ~YarrowTestBaseTest() override { engine::GUI::Reset(); }
  // The first pass draws the buttons, and the second lets OnGUI see the click.
  static void Press(std::string_view button) {
    engine::GUI::RunPass();
    engine::GUI::Click(button);
    engine::GUI::RunPass();
  }
  engine::testing::Harness harness_;
};

// Create, Create, Destroy, Create: two objects remain, the name with 1 given twice.
TEST_F(YarrowTestBaseTest, CreateAndDestroyNestedObjects) {
  auto& base = engine::GameObject::Create("Scene").AddComponent<YarrowTestBase>();
  Press("Destroy");  // nothing to destroy
  EXPECT_TRUE(base.Created().empty());
  Press("Create");
  Press("Create");
  Press("Destroy");
  Press("Create");
  // Names come from the list size before the push: 0, then 1; Destroy brings the size back to 1,
  // so the last object is named with 1 again.
  ASSERT_EQ(base.Created().size(), 2u);
  EXPECT_EQ(base.Created()[0]->name(), "NewGO(0)");
  EXPECT_EQ(base.Created()[1]->name(), "NewGO(1)");
  EXPECT_NE(base.Created()[1]->GetComponent<YarrowTestBase>(), nullptr);
}

TEST_F(YarrowTestBaseTest, DisableColourHalvesEveryChannel) {
  auto& base = engine::GameObject::Create("Scene").AddComponent<YarrowTestBase>();
  Press("Disable Color Update");  // without a sprite nothing happens
  auto& sprite = engine::GameObject::Create("Sprite").AddComponent<UISprite>();
  base.m_Sprite = &sprite;
  Press("Disable Color Update");
  EXPECT_EQ(sprite.color(), engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(YarrowTestBaseTest, OnlyTheBundleWithTheExpectedCrcLoads) {
  std::string error;
  uint32_t crcs[2] = {};
  int i = 0;
  for (std::string_view path :
       {YarrowTestBase::kBundleCrcError, YarrowTestBase::kBundleCrcSuccess}) {
    engine::AssetBundlePacker packer("i_card");
    packer.AddText("note", std::string(path));  // two bundles, two CRCs
    const std::filesystem::path file = WQX_Path::GetDocumentsFilePath(path);
    std::filesystem::create_directories(file.parent_path());
    // Each checksum lands at its path's position, so crcs[1] belongs to the success bundle.
    ASSERT_TRUE(packer.WriteFile(file, &crcs[i++], error)) << error;
  }
  // TestBundleCrc is static, so the old value is put back at the end for other tests.
  const uint32_t saved = YarrowTestBase::TestBundleCrc;
  YarrowTestBase::TestBundleCrc = crcs[1];
  EXPECT_FALSE(YarrowTestBase::_LoadBundle(YarrowTestBase::kBundleCrcError));
  EXPECT_TRUE(YarrowTestBase::_LoadBundle(YarrowTestBase::kBundleCrcSuccess));
  // A file that was never written is refused in the same way as a wrong checksum.
  EXPECT_FALSE(YarrowTestBase::_LoadBundle("qvrdatawl/bundle/none.qbundle"));
  YarrowTestBase::TestBundleCrc = saved;
}

}  // namespace
