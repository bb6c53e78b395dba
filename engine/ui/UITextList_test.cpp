#include "engine/ui/UITextList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

// A region 200 wide and 60 high (three lines of 20) and a template of 20-point lines.
class UITextListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& root = engine::GameObject::Create("List");
    list_ = &root.AddComponent<UITextList>();
    UIWidget& area =
        engine::GameObject::Create("Region", &root.transform()).AddComponent<UIWidget>();
    area.SetDimensions(200, 60);
    UILabel& line = engine::GameObject::Create("Line", &root.transform()).AddComponent<UILabel>();
    line.set_fontSize(20);
    line.gameObject().SetActive(false);
    list_->region = &area;
    list_->textLabel = &line;
    list_->paragraphHistory = 4;
    list_->onLabelMade = [this](UILabel&) { ++made_; };
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (UILabel* label : list_->VisibleLabels()) texts.push_back(label->text());
    return texts;
  }

  engine::testing::Harness h_;
  UITextList* list_ = nullptr;
  int made_ = 0;
};

TEST_F(UITextListTest, TheNewestParagraphsFillTheRegionFromTheBottom) {
  for (const char* text : {"a", "b", "c", "d"}) list_->Add(text);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "c", "d"}));
  const std::vector<UILabel*> labels = list_->VisibleLabels();
  EXPECT_FLOAT_EQ(labels[2]->transform().localPosition().y, -30.0f) << "the newest at the bottom";
  EXPECT_FLOAT_EQ(labels[0]->transform().localPosition().y, 10.0f);
  EXPECT_LE(made_, 4) << "labels are reused";
  // Twenty characters of ten units wrap into two lines: it takes the room of two paragraphs.
  list_->Add("aaaaaaaaaa aaaaaaaaaa");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "aaaaaaaaaa aaaaaaaaaa"}));
}

TEST_F(UITextListTest, TheHistoryAndTheScrollPositionAreKept) {
  for (const char* text : {"a", "b", "c", "d", "e"}) list_->Add(text);
  EXPECT_EQ(list_->paragraphCount(), 4u);
  EXPECT_EQ(list_->paragraph(0), "b");
  list_->Scroll(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "c"}));
  list_->Add("f");  // while scrolled back the view stays, less what left the history
  EXPECT_EQ(Shown(), (std::vector<std::string>{"c"}));
  list_->Scroll(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "e", "f"}));
  list_->Add("g", false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "e", "f"})) << "not yet shown";
  list_->Rebuild();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"e", "f", "g"}));
  list_->Clear();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(list_->paragraphCount(), 0u);
}

TEST_F(UITextListTest, AParagraphThatWouldReachPastTheTopIsNotShown) {
  const std::string two = "aaaaaaaaaa aaaaaaaaaa";  // wraps into two lines
  list_->Add(two);
  list_->Add("z");
  EXPECT_EQ(Shown(), (std::vector<std::string>{two, "z"}));
  // The two lines would now end 20 above the region's top, over whatever lies there.
  list_->Add("w");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"z", "w"}));
  for (UILabel* label : list_->VisibleLabels()) {
    EXPECT_LE(label->transform().localPosition().y + static_cast<float>(label->height()), 30.0f)
        << label->text();
  }
  list_->Rebuild();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"z", "w"}));
  // The newest shows however tall it is.
  list_->Add(two + " " + two);
  EXPECT_EQ(Shown(), (std::vector<std::string>{two + " " + two}));
}

}  // namespace
