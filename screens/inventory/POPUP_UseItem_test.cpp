// The use-item bag popup through the real hit-test: drags between the list, the slots and the
// drop area (one request per change, none for the same slot or an item already in the bag), the
// management popup's bag action with a full bag, and the answers it redraws from.
#include "screens/inventory/POPUP_UseItem.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "screens/inventory/InventoryScene_test.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::InventoryScene;

CS_UseItemData Item(int32_t idn, int32_t count) {
  CS_UseItemData d;
  d.useitem_idn = idn;
  d.useitem_count = count;
  return d;
}

CS_UseItemBagData Bag(int32_t a, int32_t b, int32_t c, int32_t d) {
  CS_UseItemBagData bag;
  bag.useitem_idn_1 = a;
  bag.useitem_idn_2 = b;
  bag.useitem_idn_3 = c;
  bag.useitem_idn_4 = d;
  return bag;
}

const std::string kPopup = "UIRoot/PopupRoot/POPUP_UseItem/Frame/";
const std::string kSlot = kPopup + "Bag/Slots/Slot_";

class UseItemPopupTest : public ::testing::Test {
 protected:
  void Open(CS_UseItemBagData bag, std::vector<CS_UseItemData> items = {Item(301, 5), Item(302, 1)}) {
    if (!started_) ASSERT_TRUE(started_ = s_.Start());
    InventoryScene::Login(items, bag);
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    closed_.clear();
    POPUP_UseItem::OpenPopup([this](int btnId, const ValueArray&) { closed_.push_back(btnId); });
    ASSERT_TRUE(h_.RunUntil([&] { return Popup() != nullptr; }, 120, "the popup opened"));
    h_.Frames(30);
  }
  POPUP_UseItem* Popup() const { return h_.Find<POPUP_UseItem>("UIRoot/PopupRoot/POPUP_UseItem"); }
  engine::Vector2 Point(const std::string& path) {
    engine::Vector2 p;
    std::string why;
    EXPECT_TRUE(h_.ScreenPointOf(path, p, &why)) << why;
    return p;
  }
  // Press, hold past the pick-up delay, move to the point and release there.
  void HoldAndDrag(const std::string& from, engine::Vector2 to) {
    h_.HoldAndDrag(Point(from), 0.3f, to, 4);
    h_.Frames(1);
  }
  std::vector<int> SentPositions() const {
    std::vector<int> positions;
    for (const auto* r : s_.Sent("C2G_UseItemBagPosition")) positions.push_back(r->As<C2G_UseItemBagPosition>().position);
    return positions;
  }
  void Close() {
    if (PopupManager* popups = PopupManager::Instance()) popups->CloseAll(true);
    h_.Frames(30);
  }

  engine::testing::Harness h_;
  InventoryScene s_{h_};
  std::vector<int> closed_;
  bool started_ = false;
};

TEST_F(UseItemPopupTest, DragsPlaceMoveSwapAndTakeOutWithOneRequestEach) {
  struct Case {
    const char* what;
    CS_UseItemBagData bag;
    std::string from;
    std::string to;
    std::vector<int> positions;
  };
  const std::string row = kPopup + "List/UseItem_301";
  const std::string area = kPopup + "Bag/DropArea";
  const std::vector<Case> cases = {
      {"a row onto an empty slot", Bag(0, 0, 0, 0), row, kSlot + "3", {3}},
      {"a row onto a taken slot replaces it", Bag(0, 302, 0, 0), row, kSlot + "2", {2}},
      {"a row onto the area with an empty bag", Bag(0, 0, 0, 0), row, area, {1}},
      {"a row onto the area with 1 and 3 taken", Bag(302, 0, 302, 0), row, area, {2}},
      {"a slot onto another", Bag(301, 0, 0, 0), kSlot + "1", kSlot + "4", {4}},
      {"a slot outside the bag", Bag(301, 0, 0, 0), kSlot + "1", kPopup + "Btn_Close", {0}},
      {"a slot onto itself", Bag(301, 0, 0, 0), kSlot + "1", kSlot + "1", {}},
      {"a slot onto the area between the slots", Bag(301, 0, 0, 0), kSlot + "1", area, {}},
      {"a row already in the bag", Bag(301, 0, 0, 0), row, kSlot + "2", {}},
      {"an empty slot", Bag(0, 0, 0, 0), kSlot + "1", kSlot + "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s_.requests.clear();
    Open(c.bag);
    HoldAndDrag(c.from, Point(c.to));
    EXPECT_EQ(SentPositions(), c.positions);
    for (const auto* r : s_.Sent("C2G_UseItemBagPosition")) EXPECT_EQ(r->As<C2G_UseItemBagPosition>().useitem_idn, 301);
    Close();
  }
}

TEST_F(UseItemPopupTest, WithAFullBagTheBagActionOpensTheSlotChooserAndOnlyAPickSends) {
  Open(Bag(302, 302, 302, 302), {Item(301, 5), Item(302, 1)});
  POPUP_UseItem* popup = Popup();
  h_.Tap(kPopup + "List/UseItem_301");
  ASSERT_TRUE(h_.RunUntil([&] { return h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_ItemManagement") != nullptr; }, 120, "management"));
  h_.Frames(30);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Btn_Action");
  h_.Frames(30);
  ASSERT_EQ(popup->m_UIChangeCover->ShownCount(), 4) << "a marker over each slot";
  popup->m_UIChangeCover->OnClickedChange(0);
  EXPECT_TRUE(SentPositions().empty()) << "closed without a pick";

  popup->EquipUseItem(301, POPUP_UseItem::FirstEmptyOrFull());
  ASSERT_EQ(popup->m_UIChangeCover->ShownCount(), 4);
  popup->m_UIChangeCover->OnClickedChange(3);
  EXPECT_EQ(SentPositions(), (std::vector<int>{3}));
}

TEST_F(UseItemPopupTest, AnswersRedrawFromTheModelAndASlotPastTheBagOnlyWarns) {
  Open(Bag(0, 0, 0, 0));
  POPUP_UseItem* popup = Popup();
  popup->UseItemBagChange(301, 2);
  ASSERT_EQ(SentPositions(), (std::vector<int>{2}));
  // The network handler has put it in before the popup hears the answer.
  PlayerUseItemData::Instance().UpdateBagPosition(2, 301);
  G2C_UseItemBagPositionAck ack;
  ack.useitem_idn = 301;
  ack.update_position = 2;
  s_.Answer("C2G_UseItemBagPosition", ack);
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN, 301);
  EXPECT_EQ(s_.Label(kSlot + "2/Icon/Count"), "5");
  auto* row = h_.Find<UIPopupUseItemUseItem>(kPopup + "List/UseItem_301");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsInBag()) << "the row locks";

  engine::testing::LogCapture log;
  ack.update_position = 7;
  popup->UseItemBagChange(301, 0);
  s_.Answer("C2G_UseItemBagPosition", ack);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "position 7"));
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN, 301) << "the slots still show what the model holds";

  s_.TapClosing(kPopup + "Btn_Close");
  h_.Seconds(1.0f);
  EXPECT_EQ(closed_, (std::vector<int>{-1}));
}

TEST_F(UseItemPopupTest, ABagPositionNamingAnItemNoLongerHeldShowsEmptyAndIsCleared) {
  Open(Bag(0, 0, 999, 0));
  EXPECT_EQ(Popup()->m_SlotListInBag[2]->UseItemIDN, 0);
  EXPECT_EQ(PlayerUseItemData::Instance().BagData()->useitem_idn_3, 0);
}

}  // namespace
