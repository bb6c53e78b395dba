// The use-item tab and its popups through the real hit-test: the list's orders, the bag's
// placements (one request per change, none for the same slot, the slot choice when full), and a
// sale by count from the management popup.
#include "screens/inventory/UIPageInventoryUseItem.h"

#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "screens/inventory/InventoryScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

using inventory_testing::InventoryScene;
using O = UIPageInventoryUseItem::eUSEITEM_ORDER_BY;

// Both counts matter to the tests below: a use item is a stack, so idn and count together describe
// one held entry.
CS_UseItemData Item(int32_t idn, int32_t count) {
  CS_UseItemData d;
  d.useitem_idn = idn;
  d.useitem_count = count;
  return d;
}

// The arguments run in position order, 1 to 4, and 0 leaves a position empty. Bag(302, 0, 0, 0)
// therefore has its first free slot at position 2.
CS_UseItemBagData Bag(int32_t a, int32_t b, int32_t c, int32_t d) {
  CS_UseItemBagData bag;
  bag.useitem_idn_1 = a;
  bag.useitem_idn_2 = b;
  bag.useitem_idn_3 = c;
  bag.useitem_idn_4 = d;
  return bag;
}

// The input is deliberately unsorted and mixes two types, so neither the type grouping nor the idn
// order can pass by accident.
TEST(UseItemOrder, TypeOrdersPutTheirTypeFirstAndAllRunsTheOtherWay) {
  UseItemInfo bomb;
  bomb.Type = eUSE_ITEM_TYPE::Bomb;
  UseItemInfo potion;
  potion.Type = eUSE_ITEM_TYPE::Potion;
  // SortPairs sorts in place, so each case needs a fresh list. The pairs keep pointers to bomb and
  // potion, which therefore have to outlive every list built here.
  const auto pairs = [&] {
    std::vector<UseItemPairDataInfo> list;
    for (auto [idn, row] : std::vector<std::pair<int32_t, const UseItemInfo*>>{
             {5, &potion}, {2, &bomb}, {9, &bomb}, {7, &potion}}) {
      UseItemPairDataInfo p;
      p.m_UseItemData = Item(idn, 1);
      p.m_UseItemInfo = row;
      list.push_back(p);
    }
    return list;
  };
  struct Case {
    O order;
    bool descending;
    std::vector<int32_t> idns;
  };
  // With Bomb and descending on, the bombs come first as 9, 2 and the potions follow as 7, 5;
  // switched off, each group turns round but the bombs stay in front. No pair is a scroll, so the
  // Scroll order leaves one group, by falling idn: 9, 7, 5, 2. All with the same flag gives the
  // opposite, 2, 5, 7, 9.
  for (const Case& c : std::vector<Case>{{O::All, true, {2, 5, 7, 9}},
                                         {O::All, false, {9, 7, 5, 2}},
                                         {O::Bomb, true, {9, 2, 7, 5}},
                                         {O::Bomb, false, {2, 9, 5, 7}},
                                         {O::Scroll, true, {9, 7, 5, 2}}}) {
    std::vector<UseItemPairDataInfo> list = pairs();
    UIPageInventoryUseItem::SortPairs(list, c.order, c.descending);
    std::vector<int32_t> idns;
    for (const auto& p : list) idns.push_back(p.m_UseItemData.useitem_idn);
    EXPECT_EQ(idns, c.idns) << static_cast<int>(c.order) << " " << c.descending;
  }
}

// Opens the inventory page on its use-item tab with a known stock and a chosen bag. The tests then
// act through taps or direct calls on the tab, read the captured requests, and play the server by
// changing the model and answering.
class UseItemTabTest : public ::testing::Test {
 protected:
  // Can be called again within one test, once per case. Its assertions return from this helper and
  // not from the test, so a failed load shows up again in the caller's own checks.
  void Open(CS_UseItemBagData bag) {
    if (!started_) {
      // The assignment inside the assertion records the start, so a later Open in the same test
      // reuses the running scene.
      ASSERT_TRUE(started_ = s_.Start());
    }
    POPUP_ItemSell::PopupItemSellMemeory() = {};  // the step chosen last lives for the whole run
    // Every test relies on this stock: five of 301 and a single 302. In the All order 301 fills
    // row 0 and 302 row 1.
    InventoryScene::Login({Item(301, 5), Item(302, 1)}, bag);
    s_.CaptureRequests();
    if (english_) LoadEnglishStringTable();  // the scene empties it again
    ASSERT_TRUE(s_.Load("PAGE_Inventory", {eINVENTORY_CONTENTS::UseItem}));
    h_.Frames(2);
  }
  PopupBase* Popup() const {
    return PopupManager::Instance() ? PopupManager::Instance()->CurrentPopup() : nullptr;
  }
  // Looks the tab up anew on each call and can return null, so a pointer taken before the page is
  // loaded again should not be kept.
  UIPageInventoryUseItem* Tab() const {
    return h_.Find<UIPageInventoryUseItem>("**/PageRoot/PAGE_Inventory/UseItem");
  }
  // Whether the change cover asks which slot takes the item: one marker over each bag slot.
  bool IsChoosingSlot() const {
    UIPageInventoryUseItem* tab = Tab();
    return tab != nullptr && tab->m_UIChangeCover &&
           tab->m_UIChangeCover->ShownCount() == PlayerUseItemData::kBagSlots;
  }
  // A tap on the cover's marker over that slot, through the real hit-test.
  void TapMarker(int position) {
    // Positions count from 1 and the covers from 0: position 3 is the cover at index 2.
    engine::GameObject* marker = Tab()->m_UIChangeCover->GetFocusCover(position - 1);
    ASSERT_NE(marker, nullptr);
    h_.Frames(1);
    engine::Vector2 point;
    ASSERT_TRUE(UIPath::ScreenPointOf(*marker, point));
    // WhyNoClick gives an empty text when a tap at the point would reach the marker; otherwise the
    // reason lands in the failure message.
    ASSERT_EQ(UIPath::WhyNoClick(*marker, point), "");
    h_.TapAt(point);
  }
  // The word none stands for no open popup, so a wait can compare names without a separate null
  // case.
  std::string PopupName() const { return Popup() ? Popup()->PopupName() : std::string("none"); }
  engine::testing::Harness h_;
  // Built from h_, so h_ has to stay declared above it: members are initialised in declaration
  // order.
  InventoryScene s_{h_};
  bool started_ = false;
  bool english_ = false;  // the shown texts are the player's
};

// A prefix that ends before the slot number. The object names count from 1 while m_EquipedSlots
// counts from 0, so Slot_2 is m_EquipedSlots[1].
constexpr const char* kSlot = "**/PageRoot/PAGE_Inventory/UseItem/Root/Bag/Slot_";
constexpr const char* kRow0 = "**/PageRoot/PAGE_Inventory/UseItem/Root/List/Scroll/UseItem_0";

TEST_F(UseItemTabTest, TheBagAndTheListShowWhatIsHeldAsUseItemIcons) {
  Open(Bag(0, 301, 0, 0));
  auto* tab = h_.Find<UIPageInventoryUseItem>("**/PageRoot/PAGE_Inventory/UseItem");
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->m_EquipedSlots.size(), 4u);
  UI_UseItem* held = tab->m_EquipedSlots[1]->UseItem();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->IsShow());
  EXPECT_EQ(held->Idn(), 301);
  // The slot shows the held count of its item, 5, although the bag data carries an idn and no
  // count.
  EXPECT_EQ(s_.Label(std::string(kSlot) + "2/**/UI_UseItem/Count"), "5");
  ASSERT_NE(tab->m_EquipedSlots[0]->UseItem(), nullptr);
  EXPECT_FALSE(tab->m_EquipedSlots[0]->UseItem()->IsShow()) << "an empty slot shows no icon";
  auto* row = h_.Find<UIInventoryUseItemListContent>(kRow0);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->UseItem(), nullptr);
  EXPECT_EQ(row->UseItem()->Idn(), 301) << "All runs by ascending idn";
  EXPECT_EQ(s_.Label(std::string(kRow0) + "/**/UI_UseItem/Count"), "5");
}

// Goes from the row to the management popup, then to the sell popup, and back again once the sale
// is answered.
TEST_F(UseItemTabTest, SellingByCountSendsTheCountAndClosesOnTheAnswer) {
  Open(Bag(0, 0, 0, 0));
  h_.Tap(kRow0);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_EQ(PopupName(), "POPUP_ItemManagement");

  h_.Tap("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_1");
  ASSERT_TRUE(h_.RunUntil([&] { return PopupName() == "POPUP_ItemSell"; }, 30));
  // The count starts at 1 and the step is 1, so two taps make 3; at 100 gold each the total reads
  // 300.
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Increase");
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Increase");
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Total"), "300");
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Sell");
  ASSERT_EQ(s_.Sent("C2G_UseItemSell").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_UseItemSell")[0]->As<C2G_UseItemSell>().count, 3);
  EXPECT_EQ(s_.Sent("C2G_UseItemSell")[0]->As<C2G_UseItemSell>().useitem_idn, 301);
  // The model is brought to the new stock before the answer is delivered. Both say 2, the 5 held
  // less the 3 sold.
  PlayerUseItemData::Instance().UpdateUseItem(301, 2);
  G2C_UseItemSellAck ack;
  ack.useitem_idn = 301;
  ack.useitem_count = 2;
  s_.Answer("C2G_UseItemSell", ack);
  ASSERT_TRUE(h_.RunUntil([&] { return PopupName() == "POPUP_ItemManagement"; }, 60));
  auto* info = h_.Find<UIHaveItemInfo>("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/ItemInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->HaveCount, 2) << "a part sold keeps the popup open with the new count";
}

// After a sale the management popup stays while some are left and closes with the last one; either
// way the tab's list follows the sale.
TEST_F(UseItemTabTest, ASaleRefreshesTheListAndTheLastOneClosesTheManagementPopup) {
  struct Case {
    const char* what;
    int increases;  // from 1, by the step of 1
    int32_t left;
    bool stays;
    int32_t firstRow;  // the item of the list's first row afterwards
    const char* firstCount;
  };
  // Two increases from 1 sell 3 and leave 2, so 301 keeps the first row. Four increases sell all
  // 5, so 301 drops out and 302 moves up to row 0, with an empty count text because a single item
  // shows no number.
  const Case cases[] = {{"three of five sold", 2, 2, true, 301, "2"},
                        {"all five sold", 4, 0, false, 302, ""}};  // a single one shows no number
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(Bag(0, 0, 0, 0));
    h_.Tap(kRow0);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Tap("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_1");
    ASSERT_TRUE(h_.RunUntil([&] { return PopupName() == "POPUP_ItemSell"; }, 30));
    for (int i = 0; i < c.increases; ++i)
      h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Increase");
    // Earlier cases may have left sale requests in the record, so the check is for one more than
    // before and reads the last one.
    const size_t before = s_.Sent("C2G_UseItemSell").size();
    s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Sell");
    ASSERT_EQ(s_.Sent("C2G_UseItemSell").size(), before + 1);
    EXPECT_EQ(s_.Sent("C2G_UseItemSell").back()->As<C2G_UseItemSell>().count, 5 - c.left);
    PlayerUseItemData::Instance().UpdateUseItem(301, c.left);
    G2C_UseItemSellAck ack;
    ack.useitem_idn = 301;
    ack.useitem_count = c.left;
    s_.Answer("C2G_UseItemSell", ack);
    // With some left the management popup becomes the current one again; with none left no popup
    // may remain.
    const std::string after = c.stays ? "POPUP_ItemManagement" : "none";
    ASSERT_TRUE(h_.RunUntil([&] { return PopupName() == after; }, 90)) << PopupName();
    h_.Frames(2);
    auto* row = h_.Find<UIInventoryUseItemListContent>(kRow0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->UseItemIDN, c.firstRow);
    EXPECT_EQ(s_.Label(std::string(kRow0) + "/**/UI_UseItem/Count"), c.firstCount);
    // The first case ends with the management popup still open. It is closed here so that the next
    // case can open the page and tap a row with nothing in front.
    if (PopupManager::Instance() != nullptr) PopupManager::Instance()->CloseAll(true);
    h_.Frames(30);
  }
}

// The same button works both ways: from 1 it jumps to the held 5, and at 5 it goes back to 1. An
// increase at the maximum changes nothing.
TEST_F(UseItemTabTest, TheMaxButtonStopsAtWhatIsHeld) {
  Open(Bag(0, 0, 0, 0));
  h_.Tap(kRow0);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_1");
  ASSERT_TRUE(h_.RunUntil([&] { return PopupName() == "POPUP_ItemSell"; }, 30));
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_MaxMin");
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Count"), "5");
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Increase");
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Count"), "5");
  h_.Tap("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_MaxMin");
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Count"), "1");
}

// Row 0 is 301 in every case, so the bag alone decides what the equip button does.
TEST_F(UseItemTabTest, TheEquipButtonPlacesInTheFirstFreeSlotOrTakesOut) {
  struct Case {
    CS_UseItemBagData bag;
    int expectedPosition;  // -1: nothing sent yet, the slot choice waits
  };
  // With 302 in slot 1 the first free position is 2. With 301 already in the bag the button takes
  // it out, which is position 0. With four slots taken nothing can be sent until a slot is chosen.
  for (const Case& c : std::vector<Case>{
           {Bag(302, 0, 0, 0), 2}, {Bag(301, 0, 0, 0), 0}, {Bag(302, 302, 302, 302), -1}}) {
    SCOPED_TRACE(c.expectedPosition);
    // Cleared for each case, so the size check further down counts this case's requests alone.
    s_.requests.clear();
    Open(c.bag);
    h_.Tap(kRow0);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_2");
    h_.Frames(20);
    auto* tab = h_.Find<UIPageInventoryUseItem>("**/PageRoot/PAGE_Inventory/UseItem");
    ASSERT_NE(tab, nullptr);
    if (c.expectedPosition < 0) {
      // Checked before the marker is tapped: a full bag must hold the request back until the
      // player has chosen.
      EXPECT_TRUE(s_.Sent("C2G_UseItemBagPosition").empty());
      EXPECT_TRUE(IsChoosingSlot());
      TapMarker(3);
    }
    ASSERT_EQ(s_.Sent("C2G_UseItemBagPosition").size(), 1u);
    const auto& sent = s_.Sent("C2G_UseItemBagPosition")[0]->As<C2G_UseItemBagPosition>();
    EXPECT_EQ(sent.useitem_idn, 301);
    EXPECT_EQ(sent.position, c.expectedPosition < 0 ? 3 : c.expectedPosition);
    // Leaves the inventory page, so the next case opens it anew with its own bag.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// The answer names position 9, outside the 1 to 4 of the bag, so no slot can receive the item from
// it. The slot must still show what the model holds.
TEST_F(UseItemTabTest, AnAnswerNamingNoSlotRefreshesFromTheModel) {
  Open(Bag(0, 0, 0, 0));
  auto* tab = h_.Find<UIPageInventoryUseItem>("**/PageRoot/PAGE_Inventory/UseItem");
  ASSERT_NE(tab, nullptr);
  tab->UseItemBagChange(301, 1);
  ASSERT_EQ(s_.Sent("C2G_UseItemBagPosition").size(), 1u);
  // The model gets the placement before the answer, since the refresh has nothing else to take it
  // from. It is also why the repeated change below finds 301 already at position 1.
  PlayerUseItemData::Instance().UpdateBagPosition(1, 301);
  G2C_UseItemBagPositionAck ack;
  ack.useitem_idn = 301;
  ack.update_position = 9;
  s_.Answer("C2G_UseItemBagPosition", ack);
  h_.Frames(2);
  EXPECT_EQ(s_.Label(std::string(kSlot) + "1/**/UI_UseItem/Count"), "5");
  // The same slot again sends nothing.
  tab->UseItemBagChange(301, 1);
  // The count is still the one request from the first change.
  EXPECT_EQ(s_.Sent("C2G_UseItemBagPosition").size(), 1u);
}

class UseItemDragTest : public UseItemTabTest {
 protected:
  // Reports a path that cannot be resolved as a failure with its reason, but still returns a
  // point, so the calling test runs on.
  engine::Vector2 Point(const std::string& path) {
    engine::Vector2 p;
    std::string why;
    EXPECT_TRUE(h_.ScreenPointOf(path, p, &why)) << why;
    return p;
  }
  // Press, hold past the pick-up delay, move to the point and release there.
  void HoldAndDrag(const std::string& from, engine::Vector2 to) {
    // The 0.3 second hold has to stay longer than the pick-up delay of the drag items; a shorter
    // press would not start a drag.
    h_.HoldAndDrag(Point(from), 0.3f, to, 4);
    h_.Frames(1);
  }
};

TEST_F(UseItemDragTest, DragsPlaceMoveAndTakeOutAndTheSameSlotSendsNothing) {
  const std::string slot = kSlot;
  struct Case {
    const char* what;
    CS_UseItemBagData bag;
    std::string from;
    std::string to;
    int position;  // -1: nothing sent
  };
  // All drags concern 301, the item of row 0 and of slot 1 where the bag has it. A free drop area
  // means the first empty position, so 2 when 302 holds slot 1. A slot dropped on something that
  // is no slot, here the direction button, sends 0 and takes the item out. The last case sends
  // nothing even though slot 2 is free, because the row's item is already in the bag.
  const std::vector<Case> cases = {
      {"a row onto a slot", Bag(0, 0, 0, 0), kRow0, slot + "3", 3},
      {"a row onto the bag's area", Bag(302, 0, 0, 0), kRow0,
       slot.substr(0, slot.size() - 5) + "DropArea", 2},
      {"a slot onto another", Bag(301, 0, 0, 0), slot + "1", slot + "4", 4},
      {"a slot onto another surface", Bag(301, 0, 0, 0), slot + "1",
       "**/PageRoot/PAGE_Inventory/UseItem/Root/List/Btn_Direction", 0},
      {"a slot onto itself", Bag(301, 0, 0, 0), slot + "1", slot + "1", -1},
      {"a row already in the bag", Bag(301, 0, 0, 0), kRow0, slot + "2", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s_.requests.clear();
    Open(c.bag);
    // The target point is resolved after Open, when the page and its layout exist, and so cannot
    // be stored in the case table.
    HoldAndDrag(c.from, Point(c.to));
    const auto sent = s_.Sent("C2G_UseItemBagPosition");
    if (c.position < 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]->As<C2G_UseItemBagPosition>().useitem_idn, 301);
      EXPECT_EQ(sent[0]->As<C2G_UseItemBagPosition>().position, c.position);
    }
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// The drop counterpart of the equip button on a full bag: the drop itself sends nothing, and the
// tapped marker supplies the position, here 2.
TEST_F(UseItemDragTest, AFullBagWaitsForTheSlotToReplace) {
  Open(Bag(302, 302, 302, 302));
  // Cuts the five characters of Slot_ off the prefix, which leaves the path of the bag that also
  // holds DropArea.
  const std::string area = std::string(kSlot).substr(0, std::string(kSlot).size() - 5) + "DropArea";
  HoldAndDrag(kRow0, Point(area));
  auto* tab = h_.Find<UIPageInventoryUseItem>("**/PageRoot/PAGE_Inventory/UseItem");
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(IsChoosingSlot());
  EXPECT_TRUE(s_.Sent("C2G_UseItemBagPosition").empty());
  TapMarker(2);
  ASSERT_EQ(s_.Sent("C2G_UseItemBagPosition").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_UseItemBagPosition")[0]->As<C2G_UseItemBagPosition>().position, 2);
}

}  // namespace

namespace {

// Ends with a slash for the children; the test strips that last character to find the panel
// component itself.
constexpr const char* kSell = "**/PageRoot/PAGE_Inventory/UseItem/Root/List/PackageSell/";
constexpr const char* kRow1 = "**/PageRoot/PAGE_Inventory/UseItem/Root/List/Scroll/UseItem_1";

TEST_F(UseItemTabTest, PackageSellChoosesWholeStacksAndSellsThemAfterAYes) {
  // Has to be set before Open, which loads the string table on the way; the last check compares an
  // English text.
  english_ = true;
  Open(Bag(0, 0, 0, 0));
  auto* sell =
      h_.Find<UIManagementPackageSell>(std::string(kSell).substr(0, std::string(kSell).size() - 1));
  ASSERT_NE(sell, nullptr);
  h_.Tap(std::string(kSell) + "Btn_PackageSell");
  ASSERT_TRUE(sell->IsShow);
  // Pressing sell with nothing chosen only closes the panel.
  h_.Tap(std::string(kSell) + "Panel/Btn_Sell");
  EXPECT_FALSE(sell->IsShow);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);

  h_.Tap(std::string(kSell) + "Btn_PackageSell");
  h_.Tap(kRow0);
  h_.Tap(kRow0);
  EXPECT_TRUE(sell->Choice().empty()) << "touched twice: out again";
  EXPECT_EQ(sell->TotalGold(), 0);
  // Row 1 is touched before row 0 on purpose: the request must list 302, 301, the order of choice
  // and not the order of the list.
  h_.Tap(kRow1);
  h_.Tap(kRow0);
  // A chosen stack counts with everything held: one 302 at 150 and five 301 at 100 make 650.
  EXPECT_EQ(sell->TotalGold(), 1 * 150 + 5 * 100) << "each stack whole";
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr)
      << "no management popup while choosing";

  h_.Tap(std::string(kSell) + "Panel/Btn_Sell");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // The second argument picks the reply: 0 is the no, which leaves both items chosen and sends
  // nothing, and 1 below is the yes.
  s_.shell.Answer(2, 0);
  EXPECT_EQ(sell->Choice().size(), 2u) << "no keeps the choice";
  EXPECT_TRUE(s_.Sent("C2G_UseItemSellPackage").empty());
  h_.Tap(std::string(kSell) + "Panel/Btn_Sell");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);
  ASSERT_EQ(s_.Sent("C2G_UseItemSellPackage").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_UseItemSellPackage")[0]->As<C2G_UseItemSellPackage>().useitem_idn_list,
            (std::vector<int32_t>{302, 301}))
      << "in the order chosen";
  EXPECT_TRUE(s_.Sent("C2G_UseItemSellPackage")[0]->awaited) << "input waits locked on it";
  // The model loses both items before the answer, whose fields are left at their defaults, so the
  // rebuilt list comes out empty and the notice appears.
  PlayerUseItemData::Instance().RemoveUseItemAll({302, 301});
  s_.Answer("C2G_UseItemSellPackage", G2C_UseItemSellPackageAck{});
  h_.Frames(2);
  EXPECT_FALSE(sell->IsShow);
  auto* empty = h_.Find<UIWidget>("**/PageRoot/PAGE_Inventory/UseItem/Root/List/DontHave");
  ASSERT_NE(empty, nullptr);
  EXPECT_FLOAT_EQ(empty->alpha(), 1.0f) << "the list rebuilt without the sold items";
  EXPECT_EQ(s_.Label("**/PageRoot/PAGE_Inventory/UseItem/Root/List/DontHave"),
            "You have no use items.");
}

// Every sound the tab plays.
class ComboSounds : public SoundPort {
 public:
  void PlayOneShot(std::string_view sound) override { played.emplace_back(sound); }
  // Static because Install takes over the port object; the test reads the record through the
  // class. It lives on between runs, so a test clears it first.
  inline static std::vector<std::string> played;
};

TEST_F(UseItemTabTest, TheOrderChooserSoundsOnOpeningAndOnAChoice) {
  english_ = true;
  ComboSounds::played.clear();
  // Installed before Open, so sounds played while the page opens would be recorded too; the
  // expected list has none.
  SoundPort::Install(std::make_unique<ComboSounds>());
  Open(Bag(0, 0, 0, 0));
  const std::string combo = "**/PageRoot/PAGE_Inventory/UseItem/Root/List/OrderBy/";
  h_.Tap(combo + "Top");
  h_.Seconds(1.0f);
  // Item_1 corresponds to the order value 1, Bomb, so the chooser's top text changes to Bombs.
  h_.Tap(combo + "Item_1");
  h_.Seconds(1.0f);
  EXPECT_EQ(ComboSounds::played, (std::vector<std::string>{"UI_Button_A", "UI_Button_A"}));
  EXPECT_EQ(s_.Label(combo + "Top/Text"), "Bombs");
  // Takes the recording port out again, so that later tests do not play into it.
  SoundPort::Reset();
}

// What the tab plays, in order.
class TabBagFx : public SoundPort {
 public:
  void PlayOneShot(std::string_view sound) override {
    // Button taps are left out so that the record holds the placement sounds and effects alone.
    if (sound != "UI_Button_A") played.push_back("sound " + std::string(sound));
  }
  // Reports the effect as loaded and records the request, which lets the test see that opening the
  // tab loads it ahead of use.
  bool LoadEffectImmediate(std::string_view effect, int) override {
    played.push_back("load " + std::string(effect));
    return true;
  }
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float scale,
                               engine::GameObject* target, std::string* name) override {
    // Yields one comparable line, such as effect UI_ItemAct/Act as Act x1 on Slot_3. The scale is
    // cut to a whole number, and a null name or target is written as an empty text or the word
    // nothing.
    played.push_back("effect " + std::string(effect) + "/" + std::string(emitter) + " as " +
                     (name ? *name : "") + " x" + std::to_string(static_cast<int>(scale)) + " on " +
                     (target ? target->name() : "nothing"));
    return 0.5f;
  }
  inline static std::vector<std::string> played;
};

// Follows the order of the two animations. A placement fills the slot after the icon has flown in,
// and a removal empties the slot after the icon has shrunk.
TEST_F(UseItemTabTest, APlacingFliesTheIconInThenPlaysTheEffectOnTheSlotAndATakingOutShrinksFirst) {
  TabBagFx::played.clear();
  SoundPort::Install(std::make_unique<TabBagFx>());
  Open(Bag(301, 0, 0, 0));
  UIPageInventoryUseItem* tab = Tab();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(TabBagFx::played, (std::vector<std::string>{"load UI_ItemAct"}));
  ASSERT_EQ(tab->GetEquipedSlotWidgets().size(), 4u);

  // Moves 301 from position 1 to 3. The request goes out here, but the animation starts with the
  // answer.
  tab->UseItemBagChange(301, 3);
  PlayerUseItemData::Instance().UpdateBagPosition(3, 301);
  G2C_UseItemBagPositionAck ack;
  ack.useitem_idn = 301;
  ack.update_position = 3;
  // Drops the load entry from opening, so the next check sees just what the answer sets off.
  TabBagFx::played.clear();
  s_.Answer("C2G_UseItemBagPosition", ack);
  EXPECT_TRUE(tab->m_UseItemEquipAni->IsPlaying());
  EXPECT_EQ(tab->m_UseItemEquipAni->UseItem()->Idn(), 301);
  EXPECT_EQ(tab->m_EquipedSlots[2]->UseItemIDN, 0) << "the target waits empty for the flying icon";
  EXPECT_EQ(TabBagFx::played, (std::vector<std::string>{"sound UI_SetCard"}));
  ASSERT_TRUE(h_.RunUntil([&] { return !tab->m_UseItemEquipAni->IsPlaying(); }, 120,
                          "the equip animation"));
  // The effect entry must come second: it is played on the slot once the flight has ended, not
  // when the answer arrives.
  EXPECT_EQ(
      TabBagFx::played,
      (std::vector<std::string>{"sound UI_SetCard", "effect UI_ItemAct/Act as Act x1 on Slot_3"}));
  EXPECT_EQ(tab->m_EquipedSlots[2]->UseItemIDN, 301);
  EXPECT_EQ(tab->m_EquipedSlots[0]->UseItemIDN, 0) << "moved from slot 1";

  tab->UseItemBagChange(301, 0);
  // Position 0 means out of the bag, in the model as in the request and the answer.
  PlayerUseItemData::Instance().UpdateBagPosition(0, 301);
  ack.update_position = 0;
  s_.Answer("C2G_UseItemBagPosition", ack);
  // The model has already let go of the item, yet the slot keeps its idn until the sequence ends.
  // Code that reads a slot in between sees the old item.
  EXPECT_EQ(tab->m_EquipedSlots[2]->UseItemIDN, 301) << "still shown while it shrinks";
  ASSERT_TRUE(h_.RunUntil([&] { return tab->m_EquipedSlots[2]->UseItemIDN == 0; }, 120,
                          "the unequip sequence"));
  SoundPort::Reset();
}

TEST_F(UseItemDragTest, TheDraggedCopyGrowsToOnePointThree) {
  // Covers both kinds of drag item. The second path is kRow0 with its last character changed to 1,
  // the row of 302, which is not in the bag.
  for (const std::string& from :
       {std::string(kSlot) + "1",
        std::string(kRow0).replace(std::string(kRow0).size() - 1, 1, "1")}) {
    SCOPED_TRACE(from);
    Open(Bag(301, 0, 0, 0));
    auto* item = h_.Find<UIDragDropItem>(from);
    ASSERT_NE(item, nullptr);
    const engine::Vector2 at = Point(from);
    // The touch is driven by hand and kept down, because the dragged copy has to be measured
    // during the drag and HoldAndDrag would release it.
    engine::Input::TouchDown(0, at);
    h_.Frames(1);
    h_.Seconds(0.3f);
    engine::Input::TouchMove(0, at + engine::Vector2{0.0f, 40.0f});
    h_.Frames(1);
    h_.Seconds(0.2f);
    ASSERT_NE(item->dragged(), nullptr);
    auto* slot = item->dragged()->GetComponent<UIInventoryUseItemtEquipedSlot>();
    // A copied slot grows on its m_EquipmentParent, while a copied row grows as a whole, so the
    // object to measure depends on which component the copy carries.
    const engine::GameObject& grown = slot != nullptr ? *slot->m_EquipmentParent : *item->dragged();
    EXPECT_NEAR(grown.transform().localScale().x, 1.3f, 1e-3f);
    EXPECT_NEAR(grown.transform().localScale().y, 1.3f, 1e-3f);
    // Ends the drag before the page is left, so the next round starts with no finger down.
    engine::Input::TouchUp(0);
    h_.Frames(2);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

}  // namespace
