// The item management popup's card-piece and equipment forms through the real hit-test: the
// sell state and buttons of a card piece in and out of extraction, the refusals before extraction,
// and the equipment form with and without a worn piece to compare: the wear warning, the level
// check and the pages the compare panel opens on the worn piece itself.
#include "screens/inventory/POPUP_ItemManagement.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/time/Time.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "net/messages/CS_GameConfig_GameItemUpdate.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerUiPort.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"
#include "ui/UI_Equip.h"

namespace {

using inventory_testing::InventoryScene;
using inventory_testing::Piece;
using inventory_testing::Stack;

// Every lookup below goes by hierarchy path. kFrame ends in a slash so that a child's name can be
// appended directly, as in kFrame + "Buttons2/Btn_2". It is built from kPopup, so it has to stay
// after it.
const std::string kPopup = "UIRoot/PopupRoot/POPUP_ItemManagement";
const std::string kFrame = kPopup + "/Frame/";

// A test normally calls Login, opens the popup through one of the OpenPopupOn functions with
// Closed() as the callback, then calls WaitOpen before it reads labels or taps. What the popup
// hands back lands in closed_, and an empty closed_ means that no close callback has run since the
// last reset.
class ItemManagementFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
  }
  // Card 101 (grade 3, level 1) with six pieces, wearing the dagger piece -5 when asked.
  void Login(std::optional<int32_t> piecePrice, bool wearsDagger = false,
             const std::function<void(G2C_AccountLoginAck&)>& edit = {}) {
    // The three login messages are applied in the order account, cards, post. The held equipment
    // is set after them and the main page is loaded last, so the page comes up on the finished
    // player data.
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 12;
    login.point_data.gold = 15200;
    // The edit runs before the piece price is filled in, so a cardpiece_configs list set by an
    // edit is replaced whenever a price is given too.
    if (edit) edit(login);
    // No price means that no configuration row exists for grade 3, which is a different case from
    // a row with a negative price; the first test covers both.
    if (piecePrice) {
      CS_CardPieceConfig config;
      config.grade = 3;
      config.sell_price = *piecePrice;
      login.cardpiece_configs = {config};
    }
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack login2;
    CS_CardData card;
    card.card_idn = 101;
    card.level = 1;
    card.card_piece = 6;
    if (wearsDagger) {
      // The arguments are the piece's own key -5, equipment row 11 and upgrade 1. The card's copy
      // also names its weapon socket, which is where a weapon opened for this card finds a piece
      // to compare with.
      CS_EquipmentExpandData dagger = Piece(-5, 11, 1);
      dagger.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
      card.equipment_list = std::vector<CS_EquipmentExpandData>{dagger};
    }
    login2.card_data_list = {card};
    PlayerDataBaseManager::SetupFromLogin2(login2);
    PlayerDataBaseManager::SetupFromLoginPost(G2C_AccountLoginPostNotify{});
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    // The dagger is among the held pieces whether or not the card wears it; only the card's own
    // list makes it worn. Rows 10 and 20 are held as stacks, and the tests open those with expand
    // idn 0.
    inventory_testing::HoldEquipment({Stack(10, 2), Stack(20, 1)}, {Piece(-5, 11, 1)});
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    // A test may log in once per case, so a result left by an earlier popup must not count for the
    // next one.
    closed_.reset();
  }
  // The callback copies the button id and the parameters into closed_, so they can still be read
  // after the popup is gone. It captures the fixture, so it must not be called once the test has
  // ended.
  delegatePopupCallback Closed() {
    return [this](int btnId, const ValueArray& parameters) {
      closed_ = std::make_pair(btnId, parameters);
    };
  }
  void WaitOpen() {
    ASSERT_TRUE(h_.RunUntil([&] { return h_.Find<POPUP_ItemManagement>(kPopup) != nullptr; }, 120,
                            "the popup opened"));
    // The wait above ends as soon as the popup object exists. These further frames run before a
    // test reads or taps anything in it.
    h_.Frames(30);
  }
  // True only if the object and all its parents are active; a path that finds nothing also gives
  // false. It does not tell which button row is shown, because the rows are hidden by alpha while
  // their objects remain, so the tests read alpha() for those.
  bool Shown(const std::string& name) const {
    const auto* t = h_.Find<engine::Transform>(kFrame + name);
    return t != nullptr && t->gameObject().activeInHierarchy();
  }
  // The expected text is the bare string key in tests that load no string table, and the English
  // sentence in those that call LoadEnglishStringTable.
  std::string Toast() const { return s_.Label("**/Alarm/Frame/Text"); }
  // Loops call this between cases because each case opens a popup at the same path, and WaitOpen
  // would otherwise be satisfied by the previous one.
  void CloseAll() {
    PopupManager::Instance()->CloseAll(true);
    h_.Frames(30);
  }

  engine::testing::Harness h_;
  // The scene is built on the harness, so h_ must be declared before s_: members are initialised
  // in declaration order and destroyed in reverse.
  InventoryScene s_{h_};
  std::optional<std::pair<int, ValueArray>> closed_;
};

TEST_F(ItemManagementFormsTest,
       ACardPieceSellsOnlyWithItsGradesPriceAndOffersTheExtractionItsSlotAllows) {
  struct Case {
    const char* what;
    std::optional<int32_t> price;
    bool inExtraction;
    const char* priceText;
    const char* action;
    const char* action3;
  };
  // An empty priceText stands for a piece that cannot be sold. The border lies below zero: -1 is
  // refused while 0 sells and reads "0". 1500 also checks the thousands separator. Only the last
  // case lies in an extraction slot, which changes the second and third buttons together.
  const std::vector<Case> cases = {
      {"no configuration for the grade", std::nullopt, false, "", "POPUP_ItemManagement_GainRoot",
       "POPUP_ItemManagement_SelectExtraction"},
      {"a negative price", -1, false, "", "POPUP_ItemManagement_GainRoot",
       "POPUP_ItemManagement_SelectExtraction"},
      {"a price of 0 sells", 0, false, "0", "POPUP_ItemManagement_GainRoot",
       "POPUP_ItemManagement_SelectExtraction"},
      {"in an extraction slot", 1500, true, "1,500", "POPUP_ItemManagement_ChangeEquipCount",
       "POPUP_ItemManagement_ReleaseExtraction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Login(c.price);
    POPUP_ItemManagement::OpenPopupOnCardPiece(101, c.inExtraction, nullptr, Closed());
    WaitOpen();
    EXPECT_EQ(s_.Label(kFrame + "SellPrice"), c.priceText);
    auto* priceTitle = h_.Find<UILabel>(kFrame + "Sell/Title");
    ASSERT_NE(priceTitle, nullptr);
    // The caption can be found in both states, so its resulting alpha is compared, not its
    // existence. For a price of 0 the text is "0", whose first character is not the terminator, so
    // the caption is expected to show; for an empty text it is expected to be hidden.
    EXPECT_EQ(priceTitle->CalculateFinalAlpha(engine::Time::frameCount() + 1) > 0.5f,
              *c.priceText != '\0')
        << "the price's caption shows with a price only";
    EXPECT_EQ(s_.Label(kFrame + "Buttons3/Btn_2/Text"), c.action);
    EXPECT_EQ(s_.Label(kFrame + "Buttons3/Btn_3/Text"), c.action3);
    EXPECT_FALSE(Shown("Btn_Expand1"));
    EXPECT_FALSE(Shown("Compare"));
    auto* popup = h_.Find<POPUP_ItemManagement>(kPopup);
    ASSERT_TRUE(popup->Guide_ExtractBtn);
    // The guide target is the third button whether that button selects or releases, since this
    // check runs for all four cases.
    EXPECT_EQ(popup->Guide_ExtractBtn->name(), "Btn_3");
    h_.Tap(kFrame + "Buttons3/Btn_1");
    h_.Frames(30);
    // The sell button can be tapped even when selling is refused, and the refusal is a toast.
    // Testing for a missing price first keeps the dereference from running on an empty optional. A
    // price of 0 takes the other branch and opens the count popup.
    if (!c.price || *c.price < 0) {
      EXPECT_EQ(Toast(), "POPUP_ItemManagement_ErrDontSell");
    } else {
      EXPECT_NE(h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_ItemSell"), nullptr)
          << "the count popup opens";
    }
    CloseAll();
  }
}

TEST_F(ItemManagementFormsTest, ACardPieceLeavesExtractionByItsButtonAndAFilteredCardIsRefused) {
  Login(100);
  POPUP_ItemManagement::OpenPopupOnCardPiece(101, true, nullptr, Closed());
  WaitOpen();
  s_.TapClosing(kFrame + "Buttons3/Btn_3");
  h_.Frames(30);
  ASSERT_TRUE(closed_.has_value());
  // Leaving extraction reports button 1 with the card idn alone. No count goes with it, so the
  // parameter list has exactly one entry.
  EXPECT_EQ(closed_->first, 1);
  ASSERT_EQ(closed_->second.size(), 1u);
  EXPECT_EQ(*closed_->second[0].As<int32_t>(), 101);

  CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(101);
  ASSERT_NE(row, nullptr);
  // The flags are changed on the shared table row itself, so the old value is kept and put back at
  // the end; otherwise card 101 would stay barred for whatever reads the row later. The checks in
  // between are non-fatal, so a failed one still reaches the restoring line.
  const eCARD_FILTER_FLAG kept = row->CardFilterFlag;
  using F = eCARD_FILTER_FLAG;
  struct Case {
    F flags;
    const char* toast;
  };
  // The wording depends on the combination: with CannotPieceExt alone the enchant variant of the
  // toast appears, and with CannotUseEnchant set as well the plain one does. In both cases the
  // refusal comes before the count is asked for, so POPUP_PickUpItem must not exist.
  for (const Case& c :
       {Case{F::CannotPieceExt, "POPUP_ItemManagement_ErrCannotPieceExtractionEnchantAlarm"},
        Case{static_cast<F>(static_cast<int32_t>(F::CannotPieceExt) |
                            static_cast<int32_t>(F::CannotUseEnchant)),
             "POPUP_ItemManagement_ErrCannotPieceExtractionAlarm"}}) {
    row->CardFilterFlag = c.flags;
    POPUP_ItemManagement::OpenPopupOnCardPiece(101, false, nullptr, Closed());
    WaitOpen();
    h_.Tap(kFrame + "Buttons3/Btn_3");
    h_.Frames(30);
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_PickUpItem"), nullptr);
    CloseAll();
  }
  row->CardFilterFlag = kept;
}

TEST_F(ItemManagementFormsTest, EquipmentWithoutAWornPieceWearsAtOnceAndAHigherLevelIsRefused) {
  Login(std::nullopt);
  // Card idn 0 means that no card is given. There is then no worn piece to compare and no card
  // level to check, so the equip button closes the popup at once and returns the idn 10 and the
  // expand idn 0 of the stack.
  POPUP_ItemManagement::OpenPopupOnEquipment(10, 0, 0, nullptr, Closed());
  WaitOpen();
  EXPECT_FALSE(Shown("Compare"));
  EXPECT_TRUE(Shown("Btn_Expand1"));
  EXPECT_TRUE(Shown("Btn_Expand2")) << "the sword has jewel slots";
  // Alpha is read here because the hidden row keeps its objects.
  EXPECT_EQ(h_.Find<UIWidget>(kFrame + "Buttons3/Btn_3")->alpha(), 0.0f)
      << "the three-button row is hidden";
  EXPECT_EQ(s_.Label(kFrame + "SellPrice"), "100");
  s_.TapClosing(kFrame + "Buttons2/Btn_2");
  h_.Frames(30);
  ASSERT_TRUE(closed_.has_value());
  EXPECT_EQ(closed_->first, 0);
  EXPECT_EQ(*closed_->second[0].As<int32_t>(), 10);
  EXPECT_EQ(*closed_->second[1].As<int32_t>(), 0);

  // The helm asks for level 3; card 101 is level 1.
  closed_.reset();
  // This time a card is given, so its level counts: 1 is below the helm's 3. The popup answers
  // with a toast and does not call back, which the last check can only show because closed_ was
  // reset after the sword.
  POPUP_ItemManagement::OpenPopupOnEquipment(20, 0, 101, nullptr, Closed());
  WaitOpen();
  EXPECT_FALSE(Shown("Btn_Expand2")) << "no jewel slot";
  h_.Tap(kFrame + "Buttons2/Btn_2");
  h_.Frames(30);
  EXPECT_EQ(Toast(), "POPUP_ItemManagement_CannotWearLevel");
  EXPECT_FALSE(closed_.has_value());
}

TEST_F(ItemManagementFormsTest, AWornPieceIsComparedWarnedAboutAndOpenedByItsOwnExpandIdn) {
  Login(std::nullopt, true);
  // The sword of row 10 and the worn dagger of row 11 share the weapon socket of card 101, which
  // brings up the compare panel.
  POPUP_ItemManagement::OpenPopupOnEquipment(10, 0, 101, nullptr, Closed());
  WaitOpen();
  ASSERT_TRUE(Shown("Compare"));
  EXPECT_TRUE(Shown("Compare/Btn_Upgrade"));
  EXPECT_TRUE(Shown("Compare/Btn_Jewel")) << "the dagger has a jewel slot";
  auto* popup = h_.Find<POPUP_ItemManagement>(kPopup);
  // With a comparison the opened item's panel is moved to a marker position in the layout, so the
  // two world positions must be equal.
  EXPECT_EQ(popup->m_UseItem->transform().position(),
            popup->m_PositionOnCompareItem->transform().position());

  // Wearing over the worn piece asks first; Yes hands the choice back.
  h_.Tap(kFrame + "Buttons2/Btn_2");
  ASSERT_TRUE(
      h_.RunUntil([&] { return h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_Message") != nullptr; },
                  120, "the warning"));
  h_.Frames(30);
  // The tap on the equip button alone must not report anything. The choice is handed back only
  // after the warning is answered with its first button.
  EXPECT_FALSE(closed_.has_value());
  s_.TapClosing("UIRoot/PopupRoot/POPUP_Message/Frame/Buttons2/Btn1");
  h_.Frames(40);
  ASSERT_TRUE(closed_.has_value());
  EXPECT_EQ(closed_->first, 0);

  struct Case {
    const char* button;
    const char* page;
  };
  for (const Case& c : {Case{"Compare/Btn_Upgrade", "PAGE_EquipmentUpgrade"},
                        Case{"Compare/Btn_Jewel", "PAGE_EquipmentResourceEquip"}}) {
    SCOPED_TRACE(c.button);
    // Each button leads away from the main page, so every round loads it again and opens a new
    // popup from there.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    POPUP_ItemManagement::OpenPopupOnEquipment(10, 0, 101, nullptr, Closed());
    WaitOpen();
    s_.TapClosing(kFrame + c.button);  // the page load closes the popup under the tap
    ASSERT_TRUE(s_.shell.RunUntilPage(c.page));
    auto* page = h_.Find<PageBase>(std::string("**/PageRoot/") + c.page);
    ASSERT_NE(page, nullptr);
    const ValueArray& params = page->Params();
    // The page receives the row idn, the expand idn and the card idn, in that order. They describe
    // the worn dagger (11, -5, 101) and not the sword the popup was opened on, whose idn is 10 and
    // whose expand idn is 0.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(*params[0].As<int32_t>(), 11);
    EXPECT_EQ(*params[1].As<int32_t>(), -5) << "the worn piece, not a stack";
    EXPECT_EQ(*params[2].As<int32_t>(), 101);
  }
}

TEST_F(ItemManagementFormsTest, AGameItemsSecondButtonFollowsItsTypeAndOnlyItsRowIsShown) {
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="601" ID="Stone" ItemType="Normal" GoldPrice="5"/>
  <Row IDN="602" ID="Tonic" ItemType="Useable" OptionFunction="DungeonGold_AddRate" OptionValue="10" GoldPrice="5"/>
  <Row IDN="603" ID="Chest" ItemType="Openable" GoldPrice="5"/>
  <Row IDN="604" ID="Gift" ItemType="GiftSelect" GoldPrice="5"/>
</DataList>)");
  Login(std::nullopt);
  LoadEnglishStringTable();  // the buttons read as the player reads them
  struct Case {
    int32_t idn;
    const char* second;
  };
  // The second button follows ItemType: Normal leads to the drop guide, Useable to a use, and both
  // Openable and GiftSelect read "Open". All four rows have the same price, so nothing but the
  // type changes the label.
  const Case cases[] = {{601, "Where to get"}, {602, "Use"}, {603, "Open"}, {604, "Open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idn);
    POPUP_ItemManagement::OpenPopupOnGameItem(c.idn, nullptr, Closed());
    WaitOpen();
    EXPECT_EQ(s_.Label(kFrame + "Buttons2/Btn_1/Text"), "Sell");
    EXPECT_EQ(s_.Label(kFrame + "Buttons2/Btn_2/Text"), c.second);
    // Both captions of the sell block are read although only one of them is visible for a given
    // item; the label text does not depend on which block is shown.
    EXPECT_EQ(s_.Label(kFrame + "NotSell"), "Cannot be sold");
    EXPECT_EQ(s_.Label(kFrame + "Sell/Title"), "Price each");
    EXPECT_EQ(h_.Find<UIWidget>(kFrame + "Buttons2/Btn_2")->alpha(), 1.0f);
    for (const char* hidden : {"Buttons3/Btn_1", "Buttons3/Btn_2", "Buttons3/Btn_3"}) {
      EXPECT_EQ(h_.Find<UIWidget>(kFrame + hidden)->alpha(), 0.0f) << hidden;
    }
    // Only the plain item is tapped here. For the other three the button would start a use or an
    // opening, which the next tests cover.
    if (c.idn == 601) {
      h_.Tap(kFrame + "Buttons2/Btn_2");
      EXPECT_EQ(Toast(), "There is no known place to get this.")
          << "a plain game item has no drop guide";
    }
    CloseAll();
  }
  // Both tables are singletons that outlive the test. If the English strings stayed loaded, a
  // later test that expects a bare key, such as POPUP_ItemManagement_Wear, would read a sentence
  // instead.
  GameItemInfoManager::ClearInstance();
  KVL::ClientStringData::ClearInstance();
}

// A game item's use or opening: a full stack or an account at its highest level is refused with a
// toast; otherwise the use goes through the count popup, a gift box to its choice whatever the
// count, and a box held more than once to the count popup instead of a request.
TEST_F(ItemManagementFormsTest, AUseOrOpeningIsRefusedOrGoesToThePopupItsItemNeeds) {
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="603" ID="Chest" ItemType="Openable" GoldPrice="5"/>
  <Row IDN="604" ID="Gift" ItemType="GiftSelect" GoldPrice="5"/>
  <Row IDN="610" ID="Charm" ItemType="Useable" OptionFunction="DungeonGold_AddRate" OptionValue="10" EnableStack="true" OptionMaxCount="1" GoldPrice="5"/>
  <Row IDN="611" ID="Scroll" ItemType="Useable" OptionFunction="EXP_User" OptionValue="100" GoldPrice="5"/>
  <Row IDN="612" ID="Tonic" ItemType="Useable" OptionFunction="DungeonGold_AddRate" OptionValue="10" GoldPrice="5"/>
</DataList>)");
  // The account is at its highest level, 12.
  Login(std::nullopt, false,
        [](G2C_AccountLoginAck& login) { login.game_config.account_level_max = 12; });
  LoadEnglishStringTable();
  // Item 610 may be active once (OptionMaxCount 1), so this single record already fills its stack.
  // The expiry is the largest date there is, so the use cannot run out while the test runs.
  CS_GameItemUsedData active;
  active.item_idn = 610;
  active.expire_time = KVL::DateTime::MaxValue();
  PlayerGameItemData::Instance().UpdateUsedItem(active);
  struct Case {
    int32_t idn;
    int32_t held;
    const char* toast;  // or the popup that opens
    const char* popup;
  };
  // Items 610 and 611 are held three times, so their refusals cannot come from having none. Item
  // 611 gives account experience, and the account is at level 12 of 12. The gift box goes to its
  // choice even with one held, while the ordinary box needs two to reach the count popup.
  const Case cases[] = {
      {610, 3, "This item is already active as often as it can be.", nullptr},
      {611, 3, "Your account is already at the highest level.", nullptr},
      {612, 3, nullptr, "POPUP_ItemSell"},
      {604, 1, nullptr, "POPUP_GiftBoxSelectOpen"},
      {603, 2, nullptr, "POPUP_ItemSell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idn);
    PlayerGameItemData::Instance().UpdateItem(c.idn, c.held);
    POPUP_ItemManagement::OpenPopupOnGameItem(c.idn, nullptr, Closed());
    WaitOpen();
    h_.Tap(kFrame + "Buttons2/Btn_2");
    h_.Frames(30);
    // With no popup open the name becomes an empty string, so a popup that closed unexpectedly
    // shows up as a failed comparison instead of a null dereference.
    const std::string top = PopupManager::Instance()->CurrentPopup() != nullptr
                                ? PopupManager::Instance()->CurrentPopup()->PopupName()
                                : std::string();
    if (c.toast != nullptr) {
      EXPECT_EQ(Toast(), c.toast);
      EXPECT_EQ(top, POPUP_ItemManagement::kPopupName) << "nothing else opens";
    } else {
      EXPECT_EQ(top, c.popup);
    }
    EXPECT_TRUE(s_.Sent("C2G_GameItemOpen").empty()) << "no opening is asked for here";
    CloseAll();
  }
  GameItemInfoManager::ClearInstance();
  KVL::ClientStringData::ClearInstance();
}

TEST_F(ItemManagementFormsTest, TheTutorialsPointAtTheEquipButtonOfEquipment) {
  Login(std::nullopt);
  POPUP_ItemManagement::OpenPopupOnEquipment(10, 0, 0, nullptr, Closed());
  WaitOpen();
  auto* popup = h_.Find<POPUP_ItemManagement>(kPopup);
  ASSERT_TRUE(popup->Guide_EquipBtn);
  // Addresses are compared, so the guide must point at the very object of the second button in the
  // two-button row and not merely at one with the same name.
  EXPECT_EQ(popup->Guide_EquipBtn.get(),
            &h_.Find<engine::Transform>(kFrame + "Buttons2/Btn_2")->gameObject());
  EXPECT_EQ(s_.Label(kFrame + "Buttons2/Btn_2/Text"), "POPUP_ItemManagement_Wear");
}

TEST_F(ItemManagementFormsTest,
       AnExpCardItemOpensTheQuickPickerAndClosesOnlyWhenItsUseTookTheLast) {
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="605" ID="Potion" ItemType="Useable" OptionFunction="EXP_Card" OptionValue="100" GoldPrice="5"/>
</DataList>)");
  Login(std::nullopt);
  delegatePopupCallback pickerClosed;
  // The test plays the picker: the hook only stores the callback it is given, and the test decides
  // when the picker closes. The lambda refers to a local variable, so the static hook has to be
  // emptied before this test returns.
  POPUP_ItemManagement::s_OpenCardQuickApply = [&pickerClosed](delegatePopupCallback closed) {
    pickerClosed = std::move(closed);
  };
  struct Case {
    const char* what;
    int32_t held;
    int32_t after;
    bool stays;
  };
  // A count of none does not close the popup by itself: 0 to 0 stays open, 1 to 0 closes, and 2 to
  // 1 stays because one is left.
  const Case cases[] = {{"closed without a use, even with none held", 0, 0, true},
                        {"the last one used", 1, 0, false},
                        {"one of two used", 2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerGameItemData::Instance().UpdateItem(605, c.held);
    POPUP_ItemManagement::OpenPopupOnGameItem(605, nullptr, Closed());
    WaitOpen();
    h_.Tap(kFrame + "Buttons2/Btn_2");
    ASSERT_TRUE(pickerClosed) << "the quick picker opened";
    PlayerGameItemData::Instance().UpdateItem(605, c.after);
    // The count is changed before the callback runs, since the popup looks at it there. Button -1
    // with no parameters is passed in all three cases, so the count alone decides the outcome. The
    // exchange empties the variable first, so the next round's check proves that the picker was
    // opened again.
    std::exchange(pickerClosed, nullptr)(-1, {});
    h_.Frames(30);
    EXPECT_EQ(h_.Find<POPUP_ItemManagement>(kPopup) != nullptr, c.stays);
    CloseAll();
  }
  POPUP_ItemManagement::s_OpenCardQuickApply = nullptr;
  GameItemInfoManager::ClearInstance();
}

TEST_F(ItemManagementFormsTest, AGameItemShowsItsDeleteTimeAndAbilityLinesOnlyWhenItHasThem) {
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="611" ID="Stone" ItemType="Normal" GoldPrice="-1"/>
  <Row IDN="612" ID="Tonic" ItemType="Useable" OptionFunction="DungeonGold_AddRate" OptionValue="10" GoldPrice="5"/>
</DataList>)");
  Login(std::nullopt);
  // The server's configuration gives the delete time.
  CS_GameConfig_GameItemUpdate update;
  // Only item 612 gets a delete time, and only it has an option, so the delete time and ability
  // lines must both show for it and both be missing for 611.
  update.delete_time = KVL::DateTime::UtcNow();
  GameItemInfoManager::Instance().GetInfoByIntKey(612)->UpdateInfo(&update);
  struct Case {
    int32_t idn;
    bool lines;
    bool sellable;
  };
  // The two rows differ in price as well: -1 puts 611 in the not-sellable block, while 5 gives 612
  // the price block. Exactly one of the two blocks has alpha 1 in each case.
  for (const Case& c : {Case{611, false, false}, Case{612, true, true}}) {
    SCOPED_TRACE(c.idn);
    POPUP_ItemManagement::OpenPopupOnGameItem(c.idn, nullptr, Closed());
    WaitOpen();
    auto* popup = h_.Find<POPUP_ItemManagement>(kPopup);
    EXPECT_TRUE(popup->m_GameItemDescScroll->gameObject().activeSelf())
        << "a game item's block shows";
    EXPECT_EQ(popup->m_GameItemDeleteTime->gameObject().activeSelf(), c.lines);
    EXPECT_EQ(popup->m_GameItemDeleteTimeDivider->activeSelf(), c.lines);
    EXPECT_EQ(popup->m_GameItemAbility->gameObject().activeSelf(), c.lines);
    if (c.lines) {
      EXPECT_FALSE(popup->m_GameItemAbility->text().empty());
    }
    EXPECT_EQ(popup->m_SellWidget[0]->alpha(), c.sellable ? 0.0f : 1.0f)
        << "the not-sellable block";
    EXPECT_EQ(popup->m_SellWidget[1]->alpha(), c.sellable ? 1.0f : 0.0f) << "the price block";
    EXPECT_FALSE(popup->m_ResourceGroup->activeSelf()) << "jewels are equipment's";
    CloseAll();
  }
  GameItemInfoManager::ClearInstance();

  // The same popup is now opened for equipment to check the reverse: the jewel group shows and the
  // game item block does not. Clearing the item table above does not matter here, as the equipment
  // rows come from SetUp.
  POPUP_ItemManagement::OpenPopupOnEquipment(10, 0, 0, nullptr, Closed());
  WaitOpen();
  auto* popup = h_.Find<POPUP_ItemManagement>(kPopup);
  EXPECT_TRUE(popup->m_ResourceGroup->activeSelf());
  EXPECT_FALSE(popup->m_GameItemDescScroll->gameObject().activeSelf());
  // The width is a whole number, so the float limit is cast before comparing: the y value of 300.0
  // becomes 300, where other kinds use the x value of 380.
  EXPECT_EQ(popup->m_Description->width(),
            static_cast<int>(popup->m_DescriptionMaxWidthWithButton.y))
      << "equipment's width";
}

// The worn piece may be known only from the card's record: its upgrade comes from there.
TEST_F(ItemManagementFormsTest, TheComparedPieceShowsTheUpgradeOfTheCardsOwnRecord) {
  Login(std::nullopt, true);
  // This replaces the pieces held since Login with none, so -5 now exists only in the card's own
  // list. An upgrade of 1 on the icon can therefore come from nowhere else.
  inventory_testing::HoldEquipment({Stack(10, 2)}, {});
  POPUP_ItemManagement::OpenPopupOnEquipment(10, 0, 101, nullptr, Closed());
  WaitOpen();
  auto* popup = h_.Find<POPUP_ItemManagement>(kPopup);
  ASSERT_TRUE(Shown("Compare"));
  auto* icon = dynamic_cast<UI_Equip*>(popup->m_CompareUseItemInfo->ItemIcon());
  ASSERT_NE(icon, nullptr) << "the worn piece as an equipment icon";
  EXPECT_EQ(icon->UpgradeValue(), 1);
}

// The last box held opens by one request of one, without the count popup; its rewards are
// presented before the popup follows the count (it closes at none) and the opener refreshes.
TEST_F(ItemManagementFormsTest, ASingleBoxOpensByOneRequestAndPresentsItsRewardsBeforeClosing) {
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="603" ID="Chest" ItemType="Openable" GoldPrice="5"/>
</DataList>)");
  Login(std::nullopt);
  PlayerUiPort::Install(std::make_unique<shell_testing::HeldRewardPopup>());
  s_.CaptureRequests();
  struct Case {
    const char* what;
    bool rewards;
  };
  for (const Case& c : {Case{"no rewards: follows the count at once", false},
                        Case{"rewards: presented first", true}}) {
    SCOPED_TRACE(c.what);
    // The counter is static and the request list belongs to the scene, so both carry over from the
    // first round unless they are cleared here.
    shell_testing::HeldRewardPopup::shown = 0;
    s_.requests.clear();
    PlayerGameItemData::Instance().UpdateItem(603, 1);
    int refreshed = 0;
    POPUP_ItemManagement::OpenPopupOnGameItem(
        603, [&refreshed] { ++refreshed; }, Closed());
    WaitOpen();
    h_.Tap(kFrame + "Buttons2/Btn_2");
    h_.Frames(5);
    EXPECT_EQ(h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_ItemSell"), nullptr)
        << "one held: no count popup";
    const auto sent = s_.Sent("C2G_GameItemOpen");
    ASSERT_EQ(sent.size(), 1u);
    const auto* request = static_cast<const C2G_GameItemOpen*>(sent[0]->packet.get());
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->open_list.size(), 1u);
    EXPECT_EQ(request->open_list[0].item_idn, 603);
    EXPECT_EQ(request->open_list[0].count, 1);
    // The answer's handler has written the new count before the popup hears it.
    PlayerGameItemData::Instance().UpdateItem(603, 0);
    G2C_GameItemOpenAck ack;
    _P_GameItemOpenData left;
    left.item_idn = 603;
    left.count = 0;
    ack.update_list = {left};
    if (c.rewards) {
      ack.real_reward_list =
          std::vector<CS_RewardData>{CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100)};
    }
    // Without rewards the popup goes straight on to follow the count. With rewards it must stay
    // open and must not have refreshed the opener until the held callback is run, which is what
    // the checks in the branch below establish.
    s_.Answer("C2G_GameItemOpen", ack);
    if (c.rewards) {
      h_.Frames(5);
      EXPECT_EQ(shell_testing::HeldRewardPopup::shown, 1u) << "the box's rewards are shown";
      EXPECT_EQ(shell_testing::HeldRewardPopup::shownEffect, eREWARD_EFFECT_ID::UI_GetItem);
      EXPECT_NE(h_.Find<POPUP_ItemManagement>(kPopup), nullptr) << "open while they show";
      EXPECT_EQ(refreshed, 0);
      ASSERT_TRUE(shell_testing::HeldRewardPopup::held);
      std::exchange(shell_testing::HeldRewardPopup::held, nullptr)();
    }
    ASSERT_TRUE(h_.RunUntil([&] { return h_.Find<POPUP_ItemManagement>(kPopup) == nullptr; }, 120,
                            "the popup closes at none left"));
    // The refresh runs exactly once in both rounds, so presenting rewards neither skips it nor
    // adds a second one.
    EXPECT_EQ(refreshed, 1);
    CloseAll();
  }
  GameItemInfoManager::ClearInstance();
}

// The owned-item panel with three socket lines: a set-up for another kind than its own changes
// nothing; a two-slot piece shows two lines (the jewel at position 2 on the second even with the
// first empty) and hides the third; a piece no longer held counts 0 with empty sockets.
TEST_F(ItemManagementFormsTest, TheOwnedItemPanelShowsTheSocketsTheRowHasAndWhatIsHeld) {
  Login(std::nullopt);
  CS_EquipmentExpandData held = Piece(-9, 10, 0);
  // Jewel positions count from 1 while the panel's lines are indexed from 0, so the jewel 51 at
  // position 2 belongs on line(1), and line(0) has to read as empty.
  held.equipment_resource_list =
      std::vector<CS_EquipmentResourceData>{CS_EquipmentResourceData::Make(2, 51)};
  inventory_testing::HoldEquipment({Stack(10, 2)}, {held});
  engine::GameObject& host =
      engine::GameObject::Create("Panel", &s_.shell.main->m_CommonRoot->transform());
  UIHaveItemInfo& panel = BuildHaveItemInfo(engine::TemplateNode(host), 3);
  panel.Init(eSELLABLE_ITEM_TYPE::Equipment, false, 20, 50);
  // The panel was initialised for equipment, so the card and use item set-ups must be ignored: the
  // idn stays 0 and the name stays blank.
  panel.SetupCard(101);
  panel.SetupUseItem(301);
  EXPECT_EQ(panel.ItemIDN, 0) << "another kind's set-up changes nothing";
  EXPECT_EQ(panel.m_ItemName->text(), "");

  panel.SetupEquipment(10, -9, false);
  EXPECT_EQ(panel.ItemIDN, 10);
  // The count follows the expand idn: -9 names one individual piece and gives 1, although a stack
  // of two of the same row is held as well.
  EXPECT_EQ(panel.HaveCount, 1) << "an individual piece held";
  ASSERT_EQ(panel.m_ResourceInfo.size(), 3u);
  const auto line = [&](size_t i) -> UIResourceInfo& { return *panel.m_ResourceInfo[i]; };
  const std::string empty =
      UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("TOOLTIP_SocketResource_Empty"),
                                       UIColor::eCOLOR_PRE_SET::BeigeWeak);
  EXPECT_TRUE(line(0).gameObject().activeSelf());
  EXPECT_EQ(line(0).m_SocketDescription->text(), empty) << "position 1 is empty";
  EXPECT_TRUE(line(1).gameObject().activeSelf());
  EXPECT_EQ(line(1).m_SocketIcon->IconName(),
            "ico_" + EquipmentInfoManager::Instance().GetInfoByIntKey(51)->IconID)
      << "the opal at position 2";
  EXPECT_FALSE(line(2).gameObject().activeSelf()) << "the row has two jewel slots";

  // No held piece has the key -77. The count must fall to 0 and the opal shown a moment ago must
  // disappear from the second line, so nothing of the previous set-up is left over.
  panel.SetupEquipment(10, -77, false);
  EXPECT_EQ(panel.HaveCount, 0) << "a piece no longer held";
  EXPECT_EQ(line(0).m_SocketDescription->text(), empty);
  EXPECT_EQ(line(1).m_SocketDescription->text(), empty);
  // The panel is shut down before its host object is destroyed. The host was created under the
  // shell's common root and not by a popup, so closing popups would not remove it.
  panel.UnInit();
  engine::Destroy(&host);
}

}  // namespace
