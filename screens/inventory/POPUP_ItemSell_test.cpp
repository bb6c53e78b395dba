// The count popup's limits and requests: the most that may be sold, used or opened at once for
// each kind and mode, and the request each (kind, mode) sends.
#include "screens/inventory/POPUP_ItemSell.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using M = eSELLABLE_POPUP_TYPE;
using K = eSELLABLE_ITEM_TYPE;
using F = eGameItem_FunctionType;

GameItemInfo Row(F function, float value, bool stack, int maxCount) {
  GameItemInfo row;
  row.IDN = 900;
  row.OptionFunction = function;
  row.OptionValue = value;
  row.EnableStack = stack;
  row.OptionMaxCount = maxCount;
  return row;
}

TEST(ItemSellLimit, TheHeldCountIsLimitedByBuffRoomAndMissingExperience) {
  const GameItemInfo buff = Row(F::DungeonGold_AddRate, 10, true, 3);
  const GameItemInfo flatBuff = Row(F::DungeonGold_AddRate, 10, false, 3);
  const GameItemInfo expUser = Row(F::EXP_User, 100, false, 0);
  const GameItemInfo expCard = Row(F::EXP_Card, 100.9f, false, 0);
  const GameItemInfo tinyExp = Row(F::EXP_User, 0.5f, false, 0);
  struct Case {
    const char* what;
    M mode;
    K kind;
    int32_t have;
    const GameItemInfo* row;
    int32_t active;
    std::optional<int32_t> missing;
    int32_t max;
  };
  const Case cases[] = {
      {"a sale: what is held", M::Sell, K::UseItem, 5, nullptr, 0, std::nullopt, 5},
      {"a sale of a game item ignores its use limits", M::Sell, K::GameItem, 7, &buff, 3, std::nullopt, 7},
      {"an opening: what is held", M::Open, K::GameItem, 4, &buff, 0, std::nullopt, 4},
      {"a stacking buff of 3 with one active", M::Use, K::GameItem, 10, &buff, 1, std::nullopt, 2},
      {"a full stacking buff", M::Use, K::GameItem, 10, &buff, 3, std::nullopt, 0},
      {"a buff that does not stack", M::Use, K::GameItem, 4, &flatBuff, 2, std::nullopt, 4},
      {"250 experience short at 100 each", M::Use, K::GameItem, 10, &expUser, 0, 250, 3},
      {"fewer held than needed", M::Use, K::GameItem, 2, &expUser, 0, 250, 2},
      {"a card value truncates to whole experience", M::Use, K::GameItem, 10, &expCard, 0, 200, 2},
      {"nothing missing", M::Use, K::GameItem, 10, &expUser, 0, 0, 0},
      {"no target known: what is held", M::Use, K::GameItem, 6, &expCard, 0, std::nullopt, 6},
      {"a value under one whole experience allows nothing", M::Use, K::GameItem, 10, &tinyExp, 0, 250, 0},
      {"nothing held", M::Sell, K::Equipment, -1, nullptr, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    POPUP_ItemSell::UseLimit limit;
    limit.row = c.row;
    limit.activeUses = c.active;
    limit.missingExp = c.missing;
    EXPECT_EQ(POPUP_ItemSell::GetEnableMaxCount(c.mode, c.kind, c.have, limit), c.max) << c.what;
  }
}

}  // namespace

#include "screens/inventory/InventoryScene_test.h"
#include "data/GameItemInfoManager.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::InventoryScene;

class ItemSellPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    CS_UseItemData potion;
    potion.useitem_idn = 301;
    potion.useitem_count = 3;
    CS_GameItemData herb;
    herb.item_idn = 401;
    herb.item_count = 4;
    CS_CardData card;
    card.card_idn = 101;
    card.card_piece = 6;
    InventoryScene::Login({potion}, {}, eInventoryUI_Top::_ALL_, {herb}, {card});
    s_.CaptureRequests();
  }
  // Opens the popup on the thing and presses its action button once.
  void Act(M mode, K kind, int32_t idn) {
    POPUP_ItemSell::OpenPopup(mode, kind, idn, 0, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Sell");
    h_.Frames(2);
  }

  engine::testing::Harness h_;
  InventoryScene s_{h_};
};

TEST_F(ItemSellPopupTest, EachKindAndModeSendsItsRequestWithTheCount) {
  struct Case {
    M mode;
    K kind;
    int32_t idn;
    const char* request;
  };
  const Case cases[] = {{M::Sell, K::UseItem, 301, "C2G_UseItemSell"},
                        {M::Sell, K::GameItem, 401, "C2G_GameItemSell"},
                        {M::Open, K::GameItem, 401, "C2G_GameItemOpen"},
                        {M::Use, K::GameItem, 401, "C2G_GameItemUsed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    s_.requests.clear();
    Act(c.mode, c.kind, c.idn);
    ASSERT_EQ(s_.requests.size(), 1u);
    EXPECT_EQ(s_.requests[0].name, c.request);
    if (PopupManager::Instance()->CurrentPopup() != nullptr) PopupManager::Instance()->CurrentPopup()->CloseDontCallback();
    h_.Frames(10);
  }
}

TEST_F(ItemSellPopupTest, APieceWithoutItsGradesPriceAndAThingNotHeldSendNothing) {
  Act(M::Sell, K::CardPiece, 101);
  EXPECT_TRUE(s_.requests.empty()) << "no card-piece configuration for the grade: not sellable";
  PopupManager::Instance()->CurrentPopup()->CloseDontCallback();
  h_.Frames(10);
  Act(M::Sell, K::UseItem, 302);
  EXPECT_TRUE(s_.requests.empty()) << "none held: the count 1 is above the limit 0";
}

}  // namespace

namespace {

TEST_F(ItemSellPopupTest, TheStepButtonsSetTheIncreaseAndTheChosenStepIsKeptForTheNextOpening) {
  POPUP_ItemSell::PopupItemSellMemeory() = {};
  LoadStringTable({{"POPUP_ItemSell_ItemPick", "+{0}"}});
  POPUP_ItemSell::OpenPopup(M::Sell, K::GameItem, 401, 0, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  const std::string frame = "UIRoot/PopupRoot/POPUP_ItemSell/Frame/";
  EXPECT_EQ(s_.Label(frame + "Steps/Step_1/Label"), "+10");
  EXPECT_EQ(popup->Step(), 1) << "the first step at first";
  EXPECT_EQ(s_.Label(frame + "Btn_MaxMin/Text"), "POPUP_ItemSell_Max");
  h_.Tap(frame + "Steps/Step_1");
  EXPECT_EQ(popup->Step(), 10);
  h_.Tap(frame + "Btn_Increase");
  EXPECT_EQ(popup->Count(), 4) << "ten more, held to the four herbs";
  EXPECT_EQ(s_.Label(frame + "Btn_MaxMin/Text"), "POPUP_ItemSell_Min") << "at the maximum the button offers going back";
  EXPECT_EQ(s_.Label(frame + "Total"), "40");
  h_.Tap(frame + "Btn_Decrease");
  EXPECT_EQ(popup->Count(), 1);
  popup->Close();
  ASSERT_TRUE(h_.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));

  POPUP_ItemSell::OpenPopup(M::Sell, K::GameItem, 401, 0, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Step(), 10) << "the step chosen when it last closed";
}

TEST_F(ItemSellPopupTest, EachModeShowsItsOwnLinesAndTheCountOpensTheNumberPad) {
  struct Case {
    M mode;
    bool unit;
    bool total;
    const char* fullText;
    const char* button;
  };
  const Case cases[] = {{M::Sell, true, true, "", "POPUP_ItemSell_Sell"},
                        {M::Use, true, false, "", "POPUP_ItemSell_Use"},
                        {M::Open, false, false, "POPUP_ItemSell_UnitOpen", "POPUP_ItemSell_Open"}};
  const std::string frame = "UIRoot/PopupRoot/POPUP_ItemSell/Frame/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    POPUP_ItemSell::OpenPopup(c.mode, K::GameItem, 401, 0, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    auto* popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_UnitParent->alpha() > 0, c.unit);
    EXPECT_EQ(popup->m_TotalRoot->alpha() > 0, c.total);
    EXPECT_EQ(popup->m_UnitFullText->text(), c.fullText);
    EXPECT_EQ(s_.Label(frame + "Btn_Sell/Text"), c.button);
    if (c.mode == M::Sell) {
      EXPECT_EQ(popup->m_UnitValue->text(), "10") << "the unit price";
      h_.Tap(frame + "Count");
      ASSERT_TRUE(h_.RunUntil([] { return dynamic_cast<POPUP_NumberInput*>(PopupManager::Instance()->CurrentPopup()) != nullptr; },
                              60, "the number pad"));
      PopupManager::Instance()->CurrentPopup()->Close();
      h_.Frames(30);
    }
    popup->CloseDontCallback();
    ASSERT_TRUE(h_.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  }
}

}  // namespace

namespace {

TEST_F(ItemSellPopupTest, AnExperienceItemInUseSaysWhatTheCountGivesAndABuffItsTotal) {
  GameItemInfoManager::ClearInstance();
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="401" ID="Scroll" ItemType="Useable" OptionFunction="EXP_User" OptionValue="100.7" EnableStack="true"/>
</DataList>)");
  LoadStringTable({{"POPUP_ItemSell_GameItemDesc_EXP_User", "{0}|{1}|{2}|{3}"}});
  POPUP_ItemSell::OpenPopup(M::Use, K::GameItem, 401, 0, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  const PlayerData& player = PlayerData::Instance();
  const std::string tail = "|" + std::to_string(player.AccountLevel()) + "|" + std::to_string(player.GetLeftExpOnLevelUp()) + "|";
  EXPECT_EQ(popup->m_UnitValue->text(), "100") << "the unit in whole experience";
  EXPECT_EQ(popup->m_TotalDescription->text().substr(0, 4), "100|");
  popup->ValueUpdate(3);
  const std::string text = popup->m_TotalDescription->text();
  EXPECT_EQ(text.rfind("302" + tail, 0), 0u) << text << ": three times the value, truncated once";
}

}  // namespace
