/*
 * Checks the pool through a log of its callbacks, and the drag-select cell through its state and
 * the events it sends. The fixture builds a list of three cells, and each callback adds one line
 * of text with the names of its items. Comparing those lines proves the order of the calls and the
 * content of each batch at once.
 */
#include "ui/UIGridItem.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "ui/UIDragSelectObject.h"

namespace {

class UIGridItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& object = ui_.Object("List");
    grid_ = &object.AddComponent<UIGridItem>();
    grid_->m_Grid = &ui_.Object("Grid", &object.transform()).AddComponent<UIGrid>();
    grid_->m_Template =
        &ui_.Widget<UIWidget>("Cell", {0, 0}, 100, 100, 0, &object.transform()).gameObject();
    // Init already makes three items here, so a test body starts with one "init" line in the log.
    grid_->Init(
        3, [this](const UIGridItem::Items& items) { Note("init", items); },
        [this](const UIGridItem::Items& items) { Note("uninit", items); },
        [this](const UIGridItem::Items& items) { Note("refresh", items); });
  }
  // Reads the name through m_Target without a check, so items must have an object.
  void Note(const std::string& what, const UIGridItem::Items& items) {
    std::string line = what;
    for (UIGridItemBase* item : items) line += " " + item->m_Target->name();
    calls.push_back(line);
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIGridItem* grid_ = nullptr;
  std::vector<std::string> calls;
};

TEST_F(UIGridItemTest, ShrinkingKeepsObjectsThatTheNextGrowthReusesFirst) {
  EXPECT_FALSE(grid_->m_Template->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"init 000 001 002"}));
  // The object is remembered by address, to show later that growth brings back this very object
  // and not a new one with the same name.
  engine::GameObject* second = grid_->InUse()[1]->m_Target.get();
  grid_->Refresh(1);
  EXPECT_FALSE(second->activeSelf());
  // One item is in use and two are kept, so growing to 4 takes both kept ones and makes one more.
  // All three appear in the second "init" line.
  grid_->Refresh(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"init 000 001 002", "refresh 000", "init 001 002 003",
                                             "refresh 000 001 002 003"}));
  EXPECT_EQ(grid_->InUse()[1]->m_Target.get(), second);
  EXPECT_TRUE(second->activeSelf());
  // Three objects from SetUp plus one new one. The template hangs under the list object, so it is
  // not counted here.
  EXPECT_EQ(grid_->m_Grid->transform().childCount(), 4);
  EXPECT_EQ(grid_->InUse()[3]->ItemComponent<UIWidget>(),
            grid_->InUse()[3]->m_Target->GetComponent<UIWidget>());
  EXPECT_EQ(grid_->InUse()[3]->ItemComponent<UIDragSelectObject>(), nullptr);

  // Leaves 000 and 001 in use and 002 and 003 kept, which gives UnInit two batches that can be
  // told apart.
  grid_->Refresh(2);
  calls.clear();
  grid_->UnInit();
  EXPECT_EQ(calls, (std::vector<std::string>{"uninit 000 001", "uninit 002 003"}));
  EXPECT_EQ(grid_->Count(), 0);
  EXPECT_EQ(grid_->m_Grid->transform().childCount(), 4);  // the objects stay
}

TEST(UIDragSelectObjectTest, EventsGoToTheHandlerOrToggleTheCellThemselves) {
  engine::testing::Harness h;
  engine::GameObject& cell = engine::GameObject::Create("Cell");
  UISpriteMulti& sprite = cell.AddComponent<UISpriteMulti>();
  sprite.m_SpriteDataList = {{"off"}, {"on"}};
  UIDragSelectObject& select = cell.AddComponent<UIDragSelectObject>();

  // Without a handler the cell changes its own state. It starts selected, which shows the second
  // sprite entry, index 1.
  select.Init(4, true, nullptr);
  EXPECT_EQ(sprite.activeIndex(), 1);
  select.OnDragStart();
  select.OnDragOut(nullptr);
  EXPECT_TRUE(select.IsSelected());
  select.OnDragOver(nullptr);
  EXPECT_FALSE(select.IsSelected());
  select.OnClick();
  EXPECT_TRUE(select.IsSelected());
  // This stays off through the second Init below, so the last click there adds no event.
  select.m_ClickEnable = false;
  select.OnClick();
  EXPECT_TRUE(select.IsSelected());

  std::vector<int> events;
  select.Init(4, false, [&](UIDragSelectObject& o, UIDragSelectObject::eDragType type) {
    // Packs index and type into one number: cell 4 with type 1 gives 41.
    events.push_back(o.Index() * 10 + static_cast<int>(type));
  });
  select.OnDragStart();
  select.OnDragOver(nullptr);
  select.OnDragEnd();
  select.OnClick();  // clicks are off
  EXPECT_EQ(events, (std::vector<int>{40, 41, 43}));
  // With a handler the cell leaves its own selection as Init set it.
  EXPECT_FALSE(select.IsSelected());
}

}  // namespace
