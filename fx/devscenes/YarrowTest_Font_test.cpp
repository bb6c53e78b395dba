/*
 * Points the static FontFolder at temporary or missing folders and checks what Start collects and
 * what OnGUI draws from it. A second test builds a label with a font in memory and checks the name
 * text without any bundle.
 */
#include "fx/devscenes/YarrowTest_Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/Harness.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "kvl/testing/TempFolder.h"

namespace {

TEST(YarrowTest_FontTest, ListsTheFolderBundlesAsButtons) {
  engine::testing::Harness harness;
  KVL::testing::TempFolder folder;
  // Of the four files made here two count: notes.txt has another extension, and c_font.qbundle
  // lies in a subfolder that the listing does not enter.
  for (const char* name : {"a_font.qbundle", "b_font.qbundle", "notes.txt"})
    std::ofstream(folder.path() + "/" + name) << "x";
  std::filesystem::create_directories(folder.path() + "/sub");
  std::ofstream(folder.path() + "/sub/c_font.qbundle") << "x";
  YarrowTest_Font::FontFolder = folder.path();
  auto& test = engine::GameObject::Create("Font").AddComponent<YarrowTest_Font>();
  // One frame lets Start run, which fills the list.
  harness.Frames(1);
  EXPECT_EQ(test.FontAssets().size(), 2u);
  engine::GUI::RunPass();
  int buttons = 0;
  for (const auto& control : engine::GUI::lastPass())
    buttons += control.text.starts_with("Font Load:");
  EXPECT_EQ(buttons, 2);
  EXPECT_FALSE(test.LoadAsset(test.FontAssets().front()));  // not a bundle: nothing changes
  // A folder that does not exist must give an empty list and no exception.
  YarrowTest_Font::FontFolder = folder.path() + "/none";
  auto& empty = engine::GameObject::Create("Empty").AddComponent<YarrowTest_Font>();
  harness.Frames(1);
  EXPECT_TRUE(empty.FontAssets().empty());
  engine::GUI::Reset();
}

// At the start the scene reads the names of the dynamic font behind its label's font.
TEST(YarrowTest_FontTest, ReadsTheNamesOfItsLabelsDynamicFontAtTheStart) {
  engine::testing::Harness harness;
  YarrowTest_Font::FontFolder = "/nonexistent";
  engine::Font dynamic("NotoSans");
  UIFont font("Label Font");
  font.set_dynamicFont(&dynamic);
  engine::GameObject& object = engine::GameObject::Create("Font");
  // The object stays inactive until its label and font are in place, so Start cannot run before it
  // has something to read.
  object.SetActive(false);
  auto& test = object.AddComponent<YarrowTest_Font>();
  test.m_Label1 = &engine::GameObject::Create("Label").AddComponent<UILabel>();
  test.m_Label1->set_bitmapFont(&font);
  object.SetActive(true);
  harness.Frames(1);
  EXPECT_EQ(test.FontNames(), "NotoSans,");
  EXPECT_EQ(YarrowTest_Font::PrintFontNames(nullptr), "");
}

}  // namespace
