// The inventory page through the real hit-test: which tab a load opens (parameters, shortcut
// texts, hidden tabs, the run's memory), the tab kept for the page stack, and the menus' back
// stack.
#include "screens/inventory/PAGE_Inventory.h"

#include <gtest/gtest.h>

#include "engine/testing/UIScene.h"
#include "kvl/testing/StringTable.h"
#include "screens/inventory/InventoryScene_test.h"
#include "screens/inventory/UIPageInventoryMenu.h"

namespace {

using inventory_testing::InventoryScene;
using C = eINVENTORY_CONTENTS;

// Each test gets a fresh harness and scene. The scene is constructed from the harness, and members
// are constructed in the order they are declared, so the harness must stay first.
class PAGE_InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The memory is static and outlives a test; a tab remembered by one test would otherwise
    // choose the tab in the next.
    PAGE_Inventory::PageInventoryMemory() = {};
  }
  // Looks the page up anew on each call, because the tests load other pages in between and a kept
  // pointer could refer to a page that is gone.
  PAGE_Inventory* Page() { return h_.Find<PAGE_Inventory>("**/PageRoot/PAGE_Inventory"); }

  engine::testing::Harness h_;
  InventoryScene s_{h_};
};

// Runs each case through a full login and page load. A case gives either ready parameters or a
// shortcut text, which replaces them when it is set.
TEST_F(PAGE_InventoryTest, ParametersAndShortcutTextsChooseTheTabAndTheSelectedIdn) {
  struct Case {
    const char* what;
    ValueArray params;
    const char* shortcut;  // converted by the page when set
    eInventoryUI_Top flags;
    C tab;
    int32_t idn;
  };
  const auto all = eInventoryUI_Top::_ALL_;
  // Clears just the GameItem bit; the casts are needed because the arithmetic is done on the
  // number behind the enum.
  const auto noGameItem = static_cast<eInventoryUI_Top>(
      static_cast<int32_t>(all) & ~static_cast<int32_t>(eInventoryUI_Top::GameItem));
  const std::vector<Case> cases = {
      {"nothing: the memory's first tab", {}, nullptr, all, C::Equipment, 0},
      {"a content and an idn", {C::UseItem, int32_t{77}}, nullptr, all, C::UseItem, 77},
      {"the home page's number", {int32_t{1}}, nullptr, all, C::Equipment, 0},
      {"a mistyped element", {std::string("UseItem")}, nullptr, all, C::Equipment, 0},
      {"a shortcut with an idn", {}, "ItemMix|1234", all, C::ItemMix, 1234},
      {"a lower-case shortcut", {}, "itemmix|x", all, C::ItemMix, 0},
      {"a shortcut naming nothing", {}, "nothing|x", all, C::Equipment, 0},
      {"a hidden tab asked for", {C::GameItem}, nullptr, noGameItem, C::Equipment, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to be reset for each case: leaving the page stores its last tab, so the UseItem case
    // would otherwise decide what the next case without a usable tab opens.
    PAGE_Inventory::PageInventoryMemory() = {};
    InventoryScene::Login({}, {}, c.flags);
    ValueArray params = c.params;
    if (c.shortcut != nullptr) {
      params = PAGE_Inventory::ParseShortcut(c.shortcut);
      // Even a shortcut that names no content gives two elements, the content and the idn.
      ASSERT_EQ(params.size(), 2u);
    }
    ASSERT_TRUE(s_.Load("PAGE_Inventory", params));
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->SelectedContent(), c.tab);
    // Reading the idn also clears it. The first call must therefore be the one that compares it
    // with the case, and a further read put before it would break the check.
    EXPECT_EQ(Page()->tmpCustomSelectedIdn(), c.idn);
    EXPECT_EQ(Page()->tmpCustomSelectedIdn(), 0) << "read once";
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(PAGE_InventoryTest, TabsTheServerHidesLeaveNoGapAndTheRowStartsAtItsBeginning) {
  // The label check further down expects the word "Bag", so the English table must be in place
  // before the page loads.
  ScopedEnglishStringTable english;
  const auto flags =
      static_cast<eInventoryUI_Top>(static_cast<int32_t>(eInventoryUI_Top::_ALL_) &
                                    ~static_cast<int32_t>(eInventoryUI_Top::GameItem));
  InventoryScene::Login({}, {}, flags);
  ASSERT_TRUE(s_.Load("PAGE_Inventory"));
  const std::string tabs = "**/PageRoot/PAGE_Inventory/Tabs/";
  engine::GameObject* gameItem = h_.Find(tabs + "Tab_GameItem");
  engine::GameObject* useItem = h_.Find(tabs + "Tab_UseItem");
  engine::GameObject* itemMix = h_.Find(tabs + "Tab_ItemMix");
  ASSERT_TRUE(gameItem && useItem && itemMix);
  // The hidden tab is still found by its path; only its active flag is off.
  EXPECT_FALSE(gameItem->activeSelf());
  // UseItem and ItemMix are built at 0 and 380 with GameItem between them. With that tab hidden
  // they must be one cell of 190 apart.
  EXPECT_FLOAT_EQ(itemMix->transform().localPosition().x - useItem->transform().localPosition().x,
                  Page()->m_TabButtonGrid->cellWidth);
  ASSERT_NE(Page()->m_TabButtonScrollView.get(), nullptr);
  // Each tab reads its content's name and icons.
  auto* bag = h_.Find<UIPageInventoryTabButton>(tabs + "Tab_UseItem");
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->m_TabName->text(), "Bag");
  ASSERT_EQ(bag->m_InventoryIcon->m_SpriteDataList.size(), 2u);
  EXPECT_EQ(bag->m_InventoryIcon->m_SpriteDataList[0].m_SpriteName, "icon_tabPortion_off");
  EXPECT_EQ(bag->m_InventoryIcon->m_SpriteDataList[1].m_SpriteName, "icon_tabPortion_on");
  h_.Tap(tabs + "Tab_ItemMix");
  EXPECT_EQ(Page()->SelectedContent(), C::ItemMix);
}

// A shortcut may also give the content as a number: 4 stands for UseItem, while 99 matches no
// content and becomes None.
TEST_F(PAGE_InventoryTest, AnEmptyShortcutGivesNoParameters) {
  ASSERT_TRUE(s_.Load("PAGE_Inventory"));
  EXPECT_TRUE(Page()->ConvertShortcutParams("").empty());
  const ValueArray numbers = Page()->ConvertShortcutParams("4|12");
  EXPECT_EQ(PAGE_Inventory::ContentOf(numbers), C::UseItem);
  EXPECT_EQ(PAGE_Inventory::ContentOf(Page()->ConvertShortcutParams("99")), C::None);
}

TEST_F(PAGE_InventoryTest, TheTabLastShownOpensAgainAndTheStackKeepsIt) {
  InventoryScene::Login({}, {});
  ASSERT_TRUE(s_.Load("PAGE_Inventory"));
  EXPECT_EQ(Page()->SelectedContent(), C::Equipment);
  h_.Tap("**/PageRoot/PAGE_Inventory/Tabs/Tab_UseItem");
  EXPECT_EQ(Page()->SelectedContent(), C::UseItem);
  // The parameters the page stack copies follow the tab.
  EXPECT_EQ(PAGE_Inventory::ContentOf(Page()->Params()), C::UseItem);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  // Leaving for another page is what writes LastContent, so the check comes after the load of
  // PAGE_Main.
  EXPECT_EQ(PAGE_Inventory::PageInventoryMemory().LastContent, C::UseItem);

  // A content of None counts as no request, so the remembered tab opens. The GameItem request
  // further down names a tab and wins over the memory.
  ASSERT_TRUE(s_.Load("PAGE_Inventory", {C::None}));
  EXPECT_EQ(Page()->SelectedContent(), C::UseItem);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_Inventory", {C::GameItem}));
  EXPECT_EQ(Page()->SelectedContent(), C::GameItem);

  h_.Tap("**/PageRoot/PAGE_Inventory/Tabs/Tab_Point");
  EXPECT_EQ(PAGE_Inventory::ContentOf(Page()->Params()), C::Point);
}

TEST_F(PAGE_InventoryTest, ANonEquipmentTabOrATutorialDropsTheRememberedPopups) {
  // A reference to the shared memory, so the values read after the load are the ones the page has
  // changed.
  PAGE_Inventory::CPageInventoryMemory& memory = PAGE_Inventory::PageInventoryMemory();
  memory.OpenPopupEquipmentIDN = 5;
  memory.OpenPopupEquipmentDropGuideExpandIDN = -3;
  ASSERT_TRUE(s_.Load("PAGE_Inventory", {C::UseItem}));
  EXPECT_EQ(memory.OpenPopupEquipmentIDN, 0);
  EXPECT_EQ(memory.OpenPopupEquipmentDropGuideExpandIDN, 0);
  EXPECT_EQ(memory.LastContent, C::Equipment) << "only leaving the page writes it";
}

// ---- menus

class Menus : public ::testing::Test {
 protected:
  // Sets up a manager with three bare menus and no page. None of them is marked as default, and
  // Init shows the first one at once, which is why the expected lists of changes begin with
  // "Default".
  void SetUp() override {
    engine::GameObject& host = ui_.Object("Menus");
    manager_ = &host.AddComponent<UIPageInventoryMenuManager>();
    for (const char* name : {"Default", "A", "B"}) {
      UIWidget& root = ui_.Widget<UIWidget>(name, {0, 0}, 10, 10, 0, &host.transform());
      UIPageInventoryMenu& menu = root.gameObject().AddComponent<UIPageInventoryMenu>();
      menu.m_Root = &root;
      menu.m_MenuName = name;
      manager_->m_MenuTabs.emplace_back(menu);
    }
    manager_->Init([this](UIPageInventoryMenu& shown) { changes_.push_back(shown.m_MenuName); });
  }
  std::string Current() const {
    return manager_->CurrentMenu() ? manager_->CurrentMenu()->m_MenuName : "none";
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIPageInventoryMenuManager* manager_ = nullptr;
  std::vector<std::string> changes_;
};

// The stack counts only the menus above the default one, so A and B make a depth of 2. Two steps
// back show A and then Default; the third returns false, which leaves the key to the caller.
TEST_F(Menus, BackWalksTheStackWithEachMenusParametersThenGivesTheKeyBack) {
  const MenuParams a = std::make_shared<const ValueArray>(ValueArray{int32_t{1}});
  const MenuParams b = std::make_shared<const ValueArray>(ValueArray{int32_t{2}});
  manager_->TabChange("A", a);
  manager_->TabChange("B", b);
  EXPECT_EQ(manager_->StackDepth(), 2u);
  EXPECT_TRUE(manager_->OnBackButtonProcess());
  EXPECT_EQ(Current(), "A");
  EXPECT_EQ(manager_->CurrentMenu()->Param(), a) << "shown again with the list it had";
  EXPECT_TRUE(manager_->OnBackButtonProcess());
  EXPECT_EQ(Current(), "Default");
  EXPECT_FALSE(manager_->OnBackButtonProcess());
  EXPECT_EQ(changes_, (std::vector<std::string>{"Default", "A", "B", "A", "Default"}));
}

// Asking again for the menu on show does not report a change or deepen the stack. The third call
// passes another list, equally empty but a different object, and the menu takes it over. Going to
// Default clears the stack instead of adding to it.
TEST_F(Menus, TheSameMenuRefreshesOrReshowsWithoutTouchingTheStackAndTheDefaultEmptiesIt) {
  const MenuParams a = std::make_shared<const ValueArray>();
  manager_->TabChange("A", a);
  manager_->TabChange("A", a);
  manager_->TabChange("A", std::make_shared<const ValueArray>());
  EXPECT_EQ(manager_->StackDepth(), 1u);
  EXPECT_EQ(changes_, (std::vector<std::string>{"Default", "A"}));
  EXPECT_NE(manager_->CurrentMenu()->Param(), a);
  manager_->TabChange("B", a);
  manager_->TabChange("Default", a);
  EXPECT_EQ(manager_->StackDepth(), 0u);
  EXPECT_FALSE(manager_->OnBackButtonProcess());
}

TEST_F(Menus, TheLastMarkedMenuIsTheDefault) {
  // Marks two menus and runs Init again; B comes later in the list and is shown, with nothing to
  // go back to.
  manager_->m_MenuTabs[1]->IsDefualt = true;
  manager_->m_MenuTabs[2]->IsDefualt = true;
  changes_.clear();
  manager_->Init([this](UIPageInventoryMenu& shown) { changes_.push_back(shown.m_MenuName); });
  EXPECT_EQ(Current(), "B");
  EXPECT_FALSE(manager_->OnBackButtonProcess());
}

}  // namespace
