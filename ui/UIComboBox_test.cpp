/*
 * Drives a combo box by direct calls and simulated taps, then checks positions, keys, callbacks
 * and visibility. In the fixture, Make has to run before Init, which sizes its lists from the
 * box's items; the callbacks passed there append to fixture members that the tests read back.
 * Items are 200 by 50 with a space of 10, so one row step is 60. The last test takes its box from
 * a registered template instead.
 */
#include "ui/UIComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UISprite.h"
#include "ui/ComboTemplateParts.h"
#include "ui/WidgetScene_test.h"

namespace {

using engine::Vector3;

class ComboBoxTest : public ::testing::Test {
 protected:
  // The label is created before the item component so that the item's own lookup can find it;
  // m_Text stays unset, so titles go to m_Label unlocalized.
  UIComboBoxItem& Item(const std::string& name, engine::Transform* parent, int width = 200,
                       int height = 50) {
    UIWidget& widget = ui_.Box(name, {0, 0}, width, height, 2, parent);
    ui_.Widget<UILabel>("Label", {0, 0}, width, height, 3, &widget.transform());
    return widget.gameObject().AddComponent<UIComboBoxItem>();
  }
  // No container is set, so the box works from m_Items.
  void Make(int items) {
    engine::GameObject& object = ui_.Object("Combo");
    box_ = &object.AddComponent<UIComboBox>();
    box_->m_TopItem = &Item("Top", &object.transform());
    box_->m_ItemSpace = 10.0f;
    for (int i = 0; i < items; ++i)
      box_->m_Items.emplace_back(&Item("Item" + std::to_string(i), &object.transform()));
    box_->m_Root = &ui_.Widget<UIWidget>("Root", {0, 0}, 1440, 960, 0, &object.transform());
    // Created at 10 by 10 against a root of 1440 by 960; covering the root is left to the box.
    box_->m_ColliderWidgetOnScreen =
        &ui_.Widget<UIWidget>("Catcher", {0, 0}, 10, 10, 1, &object.transform());
    box_->set_TopItemSound("UI_Button_A");
  }
  // Keys equal item indexes, so key 2 means m_Items[2] with the title "Sort 2". The lists are
  // cleared first because a test may build a second box.
  void Init(int initKey = 0) {
    keys_.clear();
    titles_.clear();
    for (size_t i = 0; i < box_->m_Items.size(); ++i) {
      keys_.push_back(static_cast<int>(i));
      titles_.push_back("Sort " + std::to_string(i));
    }
    box_->Init(
        initKey, &keys_, &titles_, nullptr, false,
        [this](int key, bool forced) {
          changes_.push_back({key, forced});
        },
        [this](int key) { deleted_.push_back(key); }, [this] { ++opened_; });
  }
  // Local to the combo object, which is also the top item's parent, so values can be read as
  // distances from the top item at 0.
  float Y(int item) const {
    return box_->m_Items[static_cast<size_t>(item)]->transform().localPosition().y;
  }
  std::vector<int> ViewKeys() const {
    std::vector<int> keys;
    for (auto& item : box_->ViewComboBoxItems()) keys.push_back(item->Key);
    return keys;
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIComboBox* box_ = nullptr;
  std::vector<int> keys_;
  std::vector<std::string> titles_;
  std::vector<std::pair<int, bool>> changes_;
  std::vector<int> deleted_;
  int opened_ = 0;
};

TEST_F(ComboBoxTest, OpeningListsTheOtherChoicesBelowTheTopItem) {
  Make(3);
  Init(0);
  EXPECT_EQ(box_->m_TopItem->m_Label->text(), "Sort 0");
  box_->Open(true, true);
  EXPECT_EQ(ViewKeys(), (std::vector<int>{1, 2})) << "the current choice is not listed";
  // Top item 50 high at 0: each item its half height, the space and its other half further down.
  EXPECT_EQ(Y(1), -60.0f);
  EXPECT_EQ(Y(2), -120.0f);
  EXPECT_FALSE(box_->m_Items[0]->gameObject().activeSelf());
  EXPECT_FALSE(box_->IsAnimating()) << "an immediate opening never animates";
  EXPECT_EQ(box_->m_ColliderWidgetOnScreen->alpha(), 1.0f);
  // 180 is three row steps of 60, although two items are in view.
  EXPECT_EQ(box_->GetItemsHeight(), 180.0f);
}

TEST_F(ComboBoxTest, GridsFillRowsTowardTheirColumnDirection) {
  Make(5);
  box_->m_ColumnCount = 2;
  box_->m_ColumnDir = UIComboBox::eComboColumnDirection::Left;
  box_->m_Direction = UIComboBox::eComboDirection::Above;
  // Lists the current choice too, so all five items take a place in the grid.
  box_->m_bNotViewSameTopItem = false;
  Init(0);
  box_->Open(true, true);
  auto at = [&](int i) {
    const Vector3 p = box_->m_Items[static_cast<size_t>(i)]->transform().localPosition();
    return std::pair<float, float>{p.x, p.y};
  };
  // Item i stands in column i % 2 and row i / 2, with x = -200 * column and y = 60 * (row + 1).
  // Item 3 is in column 1, row 1, which gives {-200, 120}.
  EXPECT_EQ(at(0), (std::pair<float, float>{0, 60}));
  EXPECT_EQ(at(1), (std::pair<float, float>{-200, 60}));
  EXPECT_EQ(at(2), (std::pair<float, float>{0, 120}));
  EXPECT_EQ(at(3), (std::pair<float, float>{-200, 120}));
  EXPECT_EQ(at(4), (std::pair<float, float>{0, 180}));
}

TEST_F(ComboBoxTest, TappingTheTopItemOpensAndAnItemSelectsAndCloses) {
  Make(3);
  Init(0);
  h_.Tap("UIRoot/Panel/Combo/Top");
  EXPECT_EQ(opened_, 1);
  EXPECT_TRUE(box_->IsAnimating()) << "the items slide out";
  // The slide has to end before the next tap, because the box ignores selections while it moves.
  ASSERT_TRUE(h_.RunUntil([&] { return !box_->IsAnimating(); }, 120, "the items arrived"));
  EXPECT_NEAR(Y(2), -120.0f, 0.2f);
  h_.Tap("UIRoot/Panel/Combo/Item2");
  EXPECT_EQ(changes_, (std::vector<std::pair<int, bool>>{{2, false}}));
  EXPECT_EQ(box_->NowKey(), 2);
  EXPECT_EQ(box_->m_TopItem->m_Label->text(), "Sort 2");
  EXPECT_FALSE(box_->IsOpen());
  // IsOpen is already false while the items still slide back. An item goes inactive on arrival, so
  // waiting for that also makes its position final.
  ASSERT_TRUE(h_.RunUntil([&] { return !box_->m_Items[2]->gameObject().activeSelf(); }, 120,
                          "the item slid back under the top item and hid"));
  EXPECT_NEAR(Y(2), 0.0f, 0.2f);
}

TEST_F(ComboBoxTest, ATouchElsewhereClosesTheBox) {
  Make(3);
  Init(0);
  // Without the spring the box is not animating after Open, so the tap can follow at once.
  box_->m_SmoothOpen = false;
  box_->Open(true, false);
  h_.TapAt({100, 100});
  EXPECT_FALSE(box_->IsOpen());
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ComboBoxTest, EdgeCasesOfOpeningDisablingAndDeleting) {
  Make(1);
  Init(0);
  // With nothing to show, no item will ever arrive to end an animation, so the box must not be
  // left in the animating state.
  box_->Open(true, false);
  EXPECT_TRUE(box_->ViewComboBoxItems().empty()) << "the only item is the current choice";
  EXPECT_FALSE(box_->IsAnimating());
  box_->Open(false, true);
  // The old box has to be gone before the next Make, so that the path tapped below names a single
  // "Combo".
  engine::Destroy(&box_->gameObject());
  h_.Frames(1);

  Make(3);
  Init(1);
  box_->m_SmoothOpen = false;
  box_->set_IsDisable(true);
  h_.Tap("UIRoot/Panel/Combo/Top");
  EXPECT_EQ(opened_, 0) << "a disabled box ignores taps";
  // The disabled state stops taps but not this call, and the callback receives true as its forced
  // flag.
  box_->OnForceChange(2, true);
  EXPECT_EQ(changes_, (std::vector<std::pair<int, bool>>{{2, true}}))
      << "forced changes still work";
  box_->set_IsDisable(false);
  box_->Open(true, false);
  EXPECT_FALSE(box_->IsAnimating()) << "without smooth opening it never animates";

  box_->OnDeletedItem(*box_->m_Items[0], false);
  EXPECT_EQ(box_->NowKey(), 2) << "deleting another item keeps the choice";
  // Key 0 becomes the choice although its deletion was reported just before: the box tells its
  // callback about a deletion but keeps the item among its own.
  box_->OnDeletedItem(*box_->m_Items[2], false);
  EXPECT_EQ(box_->NowKey(), 0) << "deleting the choice moves it to the first other item";
  EXPECT_EQ(deleted_, (std::vector<int>{0, 2}));
  EXPECT_FALSE(box_->IsOpen());
}

// The lists' own order chooser, as their templates build it: while open, a backing lies under
// the choices shown, from the top item's lower edge to below the last one, and hides on closing.
TEST_F(ComboBoxTest, TheListsOrderChooserBacksItsOpenChoices) {
  engine::TemplateRegistry::Register("Test/OrderCombo", [](engine::TemplateBuilder& b) {
    template_parts::OrderCombo(b.Root("Holder").Layer(template_parts::kUILayer), "Order", {}, 4,
                               30);
  });
  engine::GameObject& copy = engine::Instantiate(*engine::TemplateRegistry::Get("Test/OrderCombo"),
                                                 &ui_.Object("Holder").transform());
  UIComboBox* box = copy.GetComponentInChildren<UIComboBox>(true);
  ASSERT_NE(box, nullptr);
  const std::vector<int> keys{0, 1, 2, 3};
  const std::vector<std::string> titles{"A", "B", "C", "D"};
  // Uses the shorter overload, which passes no deletion callback and asks for no dynamic items.
  // Key 1 is the choice, leaving keys 0, 2 and 3 to be shown.
  box->Init(
      1, &keys, &titles, nullptr, [](int, bool) {}, nullptr);
  const UISprite* backing =
      copy.transform().Find("Order")->Find("Bg")->gameObject().GetComponent<UISprite>();
  ASSERT_NE(backing, nullptr);
  EXPECT_EQ(backing->alpha(), 0.0f) << "hidden while closed";
  box->Open(true, false);
  // Gives the staggered slide time to finish before positions are measured.
  h_.Seconds(1.0f);
  ASSERT_EQ(box->ViewComboBoxItems().size(), 3u);
  EXPECT_EQ(backing->alpha(), 1.0f);
  EXPECT_EQ(backing->spriteName(), "img_combobox_bg");
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(copy), std::vector<std::string>{});
  // The backing's y is taken as its upper edge and an item's y as its centre, hence the half
  // heights below. The upper edge is allowed half a unit of tolerance.
  const float top = backing->transform().localPosition().y;
  const float bottom = top - static_cast<float>(backing->height());
  for (const auto& item : box->ViewComboBoxItems()) {
    const float y = item->transform().localPosition().y;
    EXPECT_LE(y + item->GetHeight() * 0.5f, top + 0.5f) << item->Title;
    EXPECT_GE(y - item->GetHeight() * 0.5f, bottom) << item->Title;
    EXPECT_GE(backing->width(), item->GetWidth()) << item->Title;
  }
  box->Close();
  h_.Seconds(1.0f);
  EXPECT_EQ(backing->alpha(), 0.0f);
}

}  // namespace
