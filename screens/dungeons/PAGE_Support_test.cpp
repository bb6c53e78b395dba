// The battle preparation page through the real hit-test: one supporter request per visit, the
// opening tab and rows, a start with the chosen supporter, and every refusal leaving the page
// usable (input unlocked, offers and selection kept, no battle page).
#include "screens/dungeons/PAGE_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/UI_MenuBase.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPath.h"
#include "kvl/data/EnumNames.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/Enums.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/UIPageSupportDeck.h"
#include "screens/dungeons/UIPageSupportSupporterList.h"
#include "screens/dungeons/UIPageSupportSupporterListContent.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UI_CardSmall.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::Contains;
using dungeon_testing::DungeonScene;

constexpr const char* kStart = "**/PAGE_Support/SupportList/NormalBattle/Btn_Start";
constexpr const char* kFirstRow = "**/PAGE_Support/SupportList/Scroll/Supporter_0/Btn_Select";

CS_SupportMercenaryCardData Mercenary(int64_t idx, int32_t card, int32_t power, int32_t price,
                                      const char* name) {
  CS_SupportMercenaryCardData m;
  m.card_idn = card;
  m.level = 5;
  m.fighting_power = power;
  m.mercenary_idx = idx;
  m.nickname = name;
  m.price_gold = price;
  return m;
}

// The offers as the server sends them, applied as the answer's handler applies them, then heard.
void AnswerOffers(DungeonScene& s) {
  G2C_DungeonSupportCardGetAck ack;
  ack.last_gm_support_time = KVL::DateTime::MinValue();
  ack.gm_support_timeout_minutes = 60;
  ack.paid_mercenary_card_list = std::vector<CS_SupportMercenaryCardData>{
      Mercenary(100032, 105, 820, 150, "Tamsin"), Mercenary(100031, 106, 1460, 300, "Rowan")};
  PlayerFriendData::Instance().UpdateSupportCardList(ack.updated_friend_card_list,
                                                     ack.paid_mercenary_card_list);
  PlayerFriendData::Instance().UpdateGMCardList(ack.gm_card_list);
  s.Answer("C2G_DungeonSupportCardGet", ack);
}

class PAGE_SupportTest : public ::testing::Test {
 protected:
  void Open(const Account& account = {}) {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(account);
    PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
    dungeon.LAST_SELECTED_DUNGEON_IDN = 1;
    dungeon.LAST_SELECTED_STAGE_IDX = 1;
    dungeon.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Support"));
    ASSERT_EQ(s_.Sent("C2G_DungeonSupportCardGet").size(), 1u);
    AnswerOffers(s_);
    h_.Frames(3);
  }
  UIPageSupportSupporterList& List() {
    return *h_.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList");
  }

  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

TEST_F(PAGE_SupportTest, TheFirstVisitAsksOnceAndOpensOnTheMercenariesStrongestFirst) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_Support"));
  const auto sent = s_.Sent("C2G_DungeonSupportCardGet");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->As<C2G_DungeonSupportCardGet>().dungeon_idn, 1);
  EXPECT_EQ(sent[0]->As<C2G_DungeonSupportCardGet>().stage_idx, 1);
  EXPECT_TRUE(DungeonScene::InputLocked()) << "locked until the offers come";
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/WaitingText"),
            "PAGE_Support_MercenaryGetttingText");
  AnswerOffers(s_);
  h_.Frames(3);
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_EQ(List().CurrentTab(), UIPageSupportSupporterList::eListTabType::Mercenary);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/PlayerName"), "Rowan");
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/Scroll/Supporter_1/PlayerName"), "Tamsin");
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/Payment/Amount"), "300");
  // The cost of stage 1 (4 SP) on the start button; the deck's cards in its slots.
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/NormalBattle/Btn_Start/WithPaid/Amount"), "-4");
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST, 4);
  h_.Frames(30);
  EXPECT_EQ(s_.Sent("C2G_DungeonSupportCardGet").size(), 1u) << "one request per visit";
}

TEST_F(PAGE_SupportTest, ASelectedMercenaryGoesWithTheStartAndASuccessLoadsTheBattle) {
  Open();
  h_.Tap(kFirstRow);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 106);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/Btn_Select/Normal/Text"),
            "PAGE_Support_SupportUnSelect");
  h_.Tap(kStart);
  const auto starts = s_.Sent("C2G_WorldDungeonStageStart");
  ASSERT_EQ(starts.size(), 1u);
  const C2G_WorldDungeonStageStart& start = starts[0]->As<C2G_WorldDungeonStageStart>();
  EXPECT_EQ(start.battle_mode, eBattleMode::WorldDungeon);
  EXPECT_EQ(start.dungeon_idn, 1);
  EXPECT_EQ(start.stage_idx, 1);
  EXPECT_EQ(start.battle_deck_idx, 1);
  ASSERT_TRUE(start.support_select.has_value());
  EXPECT_EQ(start.support_select->supporter_type, eSUPPORTER_TYPE::Mercenary);
  EXPECT_EQ(start.support_select->supporter_idx, 100031);
  EXPECT_TRUE(DungeonScene::InputLocked());

  G2C_WorldDungeonStageStartAck ack;
  ack.result = eWorldDungeonStageStartAckResult::Success;
  ack.battle_mode = eBattleMode::WorldDungeon;
  ack.dungeon_idn = 1;
  ack.stage_idx = 1;
  auto& data = ack.ack_data.emplace();
  data.step_max = 1;
  CS_MonsterCardData monster;
  monster.card_idn = 201;
  monster.level = 1;
  monster.max_hp = 900;
  monster.attack_power = 260;
  monster.defense_power = 80;
  monster.active_time = 9.09f;
  monster.stage_step = 1;
  data.monster_card_list.push_back(monster);
  s_.Answer("C2G_WorldDungeonStageStart", ack);
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Battle")) << s_.Toast();
  EXPECT_TRUE(PlayerFriendData::Instance().MercenarySupportCardList().empty())
      << "a started battle forgets the offers";
}

TEST_F(PAGE_SupportTest, ASecondPressOfTheSelectedRowClearsTheSelection) {
  Open();
  h_.Tap(kFirstRow);
  ASSERT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 106);
  h_.Tap(kFirstRow);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 0);
  EXPECT_FALSE(PlayerFriendData::Instance().SelectedSupportCard.has_value());
}

// Every refusal: a toast or a purchase popup, nothing loaded, input free, offers and selection
// kept.
TEST(PAGE_SupportRefusalTest, ARefusedStartLeavesThePageAsItWas) {
  struct Case {
    const char* name;
    Account account;
    bool selectMercenary;
    std::optional<eWorldDungeonStageStartAckResult> answer;  // the server's answer to a sent start
    std::string toast;                                       // or the purchase popup
    const char* popup;
  };
  Account noSP;
  noSP.sp = 3;
  Account emptyDeck;
  emptyDeck.deck = {0, 0, 0};
  Account poor;
  poor.gold = 100;
  using R = eWorldDungeonStageStartAckResult;
  const Case cases[] = {
      {"SP short", noSP, false, std::nullopt, "", "ui.PurchaseSP"},
      {"empty deck", emptyDeck, false, std::nullopt, "PAGE_Support_DeckEmpty", nullptr},
      {"gold short for the mercenary", poor, true, std::nullopt, "", "ui.PurchaseGold"},
      {"answer 1", Account{}, true, R::StageLimitCount, "POPUP_BattleResult_NotEnoughPlayCount",
       nullptr},
      {"answer 2", Account{}, true, R::BattleDataError, "Battle_Error_BattleData", nullptr},
      {"answer 3", Account{}, true, R::SupportNotFound, "PAGE_Support_SupportNotFound", nullptr},
      {"answer 4", Account{}, true, R::FriendNotFound, "PAGE_Support_FriendNotFound", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    DungeonScene s(h);
    ASSERT_TRUE(s.Start());
    DungeonScene::Login(c.account);
    PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
    s.CaptureRequests();
    ASSERT_TRUE(s.Load("PAGE_Support"));
    AnswerOffers(s);
    h.Frames(3);
    if (c.selectMercenary) h.Tap(kFirstRow);
    const int32_t selected = PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN;
    h.Tap(kStart);
    if (c.answer) {
      G2C_WorldDungeonStageStartAck ack;
      ack.result = *c.answer;
      s.Answer("C2G_WorldDungeonStageStart", ack);
    } else {
      EXPECT_TRUE(s.Sent("C2G_WorldDungeonStageStart").empty()) << "nothing is sent";
    }
    h.Frames(10);
    if (c.popup != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.popup));
    } else {
      EXPECT_EQ(s.Toast(), c.toast);
    }
    EXPECT_EQ(s.CurrentPage(), "PAGE_Support");
    EXPECT_FALSE(DungeonScene::InputLocked());
    EXPECT_EQ(PlayerFriendData::Instance().MercenarySupportCardList().size(), 2u)
        << "the offers stay";
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, selected)
        << "the selection stays";
    EXPECT_EQ(s.Sent("C2G_DungeonSupportCardGet").size(), 1u);
  }
}

TEST_F(PAGE_SupportTest, ALoopBattleIsRefusedBelowTheStagesDiscountedCost) {
  Account account;
  account.sp = 3;
  Open(account);
  auto* list = h_.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList");
  ASSERT_NE(list, nullptr);
  list->OnClickBattleLoopStart();
  EXPECT_EQ(s_.Toast(), "Page_Support_NotEnableLoopBattle");
  EXPECT_FALSE(BattleData::Instance().mLoopBattle);
}

// A loop start asks first, and checks the repeat-battle package offer as it asks.
TEST_F(PAGE_SupportTest, ALoopStartChecksTheRepeatBattleOfferAsItAsks) {
  Open();
  CS_IAPPackagePopupConditionData click;
  click.condition = eIAPPackagePopupCondition::RepeatBattleClick;
  CS_IAPPackagePopupData offer;
  offer.package_idn = 7;
  offer.condition_list = std::vector{click};
  PlayerPackageData::Instance().UpdatePackagePopupData(std::vector{offer});
  auto* list = h_.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList");
  ASSERT_NE(list, nullptr);
  list->OnClickBattleLoopStart();
  EXPECT_EQ(s_.Sent("C2G_InAppPackagePageInfoListGet").size(), 1u) << "the offer's packages";
  EXPECT_FALSE(BattleData::Instance().mLoopBattle) << "the question waits for its answer";
}

// A raid entry: free entries start at once; a paid one asks, then its cost check starts it with the
// item's type when the player can pay; otherwise a toast and no start.
TEST_F(PAGE_SupportTest, ARaidEntryStartsFreeOrAfterTheConfirmedPaymentAndElseRefuses) {
  Account account;
  account.gold = 500;
  Open(account);
  CS_RewardData affordable;
  affordable.reward_type = eREWARD_TYPE::Gold;
  affordable.reward_count = 300;
  CS_RewardData tooDear = affordable;
  tooDear.reward_count = 900;
  struct Case {
    const char* name;
    bool free;
    std::optional<CS_RewardData> item;
    int answer;  // the confirmation's button; -1 for no box
    std::vector<eREWARD_TYPE> starts;
    const char* toast;
  };
  const Case cases[] = {
      {"a free entry", true, std::nullopt, -1, {eREWARD_TYPE::None}, ""},
      {"no free entry and nothing to pay with",
       false,
       std::nullopt,
       -1,
       {},
       "PAGE_RaidLobby_NotEnoughEnterAlarmParty"},
      {"a paid entry declined", false, affordable, 0, {}, ""},
      {"a paid entry accepted", false, affordable, 1, {eREWARD_TYPE::Gold}, ""},
      {"a paid entry the player cannot pay",
       false,
       tooDear,
       1,
       {},
       "PAGE_RaidLobby_NotEnoughEnterAlarmParty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<eREWARD_TYPE> starts;
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->CloseAlarm();
    UIPageSupportSupporterList::StartWithEntry(c.free, c.item, ePointMixDisableContents::RaidEnter,
                                               [&](eREWARD_TYPE type) { starts.push_back(type); });
    h_.Frames(30);
    POPUP_Message* box = h_.Find<POPUP_Message>("**/POPUP_Message");
    EXPECT_EQ(box != nullptr, c.answer >= 0);
    if (box != nullptr) {
      box->OnBtnClicked({c.answer, c.answer == 1 ? "POPUP_YES" : "POPUP_NO", true});
      h_.Frames(30);
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(s_.Toast(), c.toast);
  }
}

// The tower and raid starts refuse before sending anything when their content is not there.
TEST_F(PAGE_SupportTest, TheTowerAndRaidStartsRefuseWithoutTheirContent) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  struct Case {
    eBattleMode mode;
    const char* toast;
  };
  // Toasts queue: the cases that show none come first.
  const Case cases[] = {
      {eBattleMode::SoulTower2, ""},      // no tower play data
      {eBattleMode::StackDmageRaid, ""},  // no raid row
      {eBattleMode::RaidGuildCrackBoss,
       "PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished"},  // no crack boss config
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KVL::EnumText::ToString(c.mode));
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.Load("PAGE_Support", {c.mode}));
    ASSERT_EQ(h_.Find<PAGE_Support>("**/PAGE_Support")->BattleMode(), c.mode);
    const size_t before = s_.requests.size();
    List().OnClickBattleStart();
    h_.Frames(3);
    EXPECT_EQ(s_.Toast(), c.toast);
    EXPECT_EQ(s_.requests.size(), before) << "nothing sent";
    EXPECT_NE(s_.CurrentPage(), "PAGE_Battle");
  }
}

// The menu bar of these pages: it records which point kind each counter is set to.
class PointMenu : public UI_MenuBase {
  ENGINE_COMPONENT(PointMenu, UI_MenuBase)

 public:
  static inline std::vector<std::string>* shown = nullptr;
  void SetPointShow(size_t index, ePOINT_TYPE type, bool) override {
    if (shown != nullptr)
      shown->push_back(std::to_string(index) + ":" + std::string(KVL::EnumText::ToString(type)));
  }
};

TEST_F(PAGE_SupportTest,
       SoulTower2CountsItsTicketsInTheFirstCounterAndTheKeyCardAndBagButtonsOpenTheirPopups) {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_Menu", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("UI_Menu").Layer(template_parts::kUILayer);
    template_parts::Widget<UIWidget>(root, 10, 10, 1);
    root.Add<PointMenu>();
  });
  engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_UseItem", [](engine::TemplateBuilder& b) {
    template_parts::PopupRoot<PopupBase>(b, "POPUP_UseItem", 400, 300);
  });
  std::vector<std::string> shown;
  PointMenu::shown = &shown;
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  struct Case {
    eBattleMode mode;
    std::vector<std::string> shown;
  };
  const Case cases[] = {{eBattleMode::SoulTower2, {"0:TP"}}, {eBattleMode::WorldDungeon, {}}};
  s_.CaptureRequests();
  for (const Case& c : cases) {
    SCOPED_TRACE(KVL::EnumText::ToString(c.mode));
    shown.clear();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.Load("PAGE_Support", {c.mode}));
    h_.Frames(3);
    EXPECT_EQ(shown, c.shown);
  }
  AnswerOffers(s_);
  h_.Frames(3);
  h_.Tap("**/PAGE_Support/Deck/Btn_ChangeKeyCard");
  EXPECT_TRUE(Contains(s_.calls, "ui.KeyCardSet"));
  h_.Tap("**/PAGE_Support/Deck/Btn_ChangeUseItem");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup()->PopupName(), "POPUP_UseItem");
  PointMenu::shown = nullptr;
}

// The start buttons show the cost point's own icon beside the amount.
TEST_F(PAGE_SupportTest, TheStartButtonsShowTheIconOfTheirCostPoint) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  dungeon.LAST_SELECTED_DUNGEON_IDN = 1;
  dungeon.LAST_SELECTED_STAGE_IDX = 1;
  PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR = 1;
  s_.CaptureRequests();
  struct Case {
    eBattleMode mode;
    const char* icon;
  };
  for (const Case& c : {Case{eBattleMode::WorldDungeon, "icon_rewardtype_SP"}}) {
    SCOPED_TRACE(KVL::EnumText::ToString(c.mode));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.Load("PAGE_Support", {c.mode}));
    h_.Frames(3);
    UIPageSupportSupporterList& list = List();
    for (ReadyButtonContainer* ready : {list.m_NormalReady.get(), list.m_LoopReady.get()}) {
      ASSERT_TRUE(ready->m_WithPaidParent->activeSelf()) << "the paid face";
      EXPECT_EQ(ready->m_WithPaidIcon->gameObject().GetComponent<UISprite>()->spriteName(), c.icon);
      EXPECT_EQ(ready->m_WithPaidAmountText->text().rfind('-', 0), 0u)
          << ready->m_WithPaidAmountText->text();
    }
  }
}

// A tap on a supporter marks the rows where they stand: the list keeps its place instead of being
// rebuilt, reset to the top and centred again.
TEST_F(PAGE_SupportTest, ChoosingASupporterMarksTheRowsInPlaceAndKeepsTheListWhereItIs) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  dungeon.LAST_SELECTED_DUNGEON_IDN = 1;
  dungeon.LAST_SELECTED_STAGE_IDX = 1;
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_Support"));
  G2C_DungeonSupportCardGetAck ack;
  ack.last_gm_support_time = KVL::DateTime::MinValue();
  ack.gm_support_timeout_minutes = 60;
  ack.paid_mercenary_card_list.emplace();
  for (int i = 0; i < 12; ++i) {
    ack.paid_mercenary_card_list->push_back(
        Mercenary(100100 + i, 106, 2000 - 10 * i, 100, "Hireling"));
  }
  PlayerFriendData::Instance().UpdateSupportCardList(ack.updated_friend_card_list,
                                                     ack.paid_mercenary_card_list);
  s_.Answer("C2G_DungeonSupportCardGet", ack);
  h_.Frames(3);
  UIPageSupportSupporterList& list = List();
  ASSERT_EQ(list.Rows().size(), 12u);
  UIPanel* clip = list.m_ScrollView->panel();
  ASSERT_NE(clip, nullptr);
  list.m_ScrollView->MoveRelative({0.0f, 250.0f, 0.0f});
  h_.Frames(2);
  const engine::Vector2 before = clip->clipOffset();
  ASSERT_NE(before.y, 0.0f) << "moved down the list";

  // The third row of the list, whichever recycled item shows it.
  UIPageSupportSupporterListContent* third = nullptr;
  std::vector<UIPageSupportSupporterListContent*> live;
  for (DP2ListItemBase* item : list.m_ScrollView->GetList()) {
    auto* row = item->ItemComponent<UIPageSupportSupporterListContent>();
    if (row == nullptr || !row->GetCardData()) continue;
    live.push_back(row);
    if (item->Index() == 2) third = row;
  }
  ASSERT_NE(third, nullptr);
  h_.Tap(UIPath::PathOf(&third->m_SelectBtn->gameObject()));
  h_.Frames(5);
  EXPECT_EQ(clip->clipOffset().y, before.y) << "the list stays where it was";
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 106);
  ASSERT_TRUE(list.Selection().has_value());
  for (UIPageSupportSupporterListContent* row : live) {
    const int state = row == third ? 1 : 0;
    SCOPED_TRACE(row->gameObject().name());
    EXPECT_EQ(row->m_Outline->activeIndex(), state);
    EXPECT_EQ(row->m_SelectSprite->activeIndex(), state);
    EXPECT_EQ(row->m_SelectIcon->activeIndex(), state);
    EXPECT_EQ(row->m_SelectText->text(),
              state == 1 ? "PAGE_Support_SupportUnSelect" : "PAGE_Support_SupportSelect");
  }
  h_.Tap(UIPath::PathOf(&third->m_SelectBtn->gameObject()));
  h_.Frames(5);
  EXPECT_EQ(clip->clipOffset().y, before.y);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 0);
  EXPECT_EQ(third->m_SelectIcon->activeIndex(), 0) << "a second tap clears the mark";
}

// Before the first list fill neither power view shows.
TEST_F(PAGE_SupportTest, BothPowerViewsStayHiddenUntilTheOffersArrive) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_Support"));
  UIPageSupportSupporterList& list = List();
  EXPECT_FLOAT_EQ(list.m_ClearLevelProgress->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(list.m_RequiredPower->alpha(), 0.0f);
  AnswerOffers(s_);
  h_.Frames(3);
  EXPECT_FLOAT_EQ(list.m_ClearLevelProgress->alpha(), 1.0f);
}

// The clear level shows as one of four marks; a tap on it flips to the required power and back. The
// guild tabs select their own lists.
TEST_F(PAGE_SupportTest,
       TheClearLevelViewFlipsToTheRequiredPowerAndTheGuildTabsSelectTheirOwnLists) {
  Open();
  UIPageSupportSupporterList& list = List();
  ASSERT_EQ(list.m_ClearLevelMarks.size(), 4u);
  ASSERT_TRUE(list.IsShowDungeonClearLevelProgress());
  EXPECT_EQ(list.ClearLevel(), eFightingPowerCompareLevel::Unknown)
      << "the stage asks for no power";
  EXPECT_FLOAT_EQ(list.m_ClearLevelProgress->alpha(), 1.0f);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(list.m_ClearLevelMarks[i]->alpha(), i == 3 ? 1.0f : 0.0f) << i;
  EXPECT_FLOAT_EQ(list.m_RequiredPower->alpha(), 0.0f);
  h_.Tap("**/PAGE_Support/SupportList/Btn_ClearPower");
  EXPECT_FALSE(list.IsShowDungeonClearLevelProgress());
  EXPECT_FLOAT_EQ(list.m_ClearLevelProgress->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(list.m_RequiredPower->alpha(), 1.0f);
  EXPECT_EQ(list.m_RequiredPower->text(), "???");
  h_.Tap("**/PAGE_Support/SupportList/Btn_ClearPower");
  EXPECT_TRUE(list.IsShowDungeonClearLevelProgress());

  list.OnGuildFriendTabClicked();
  EXPECT_EQ(list.CurrentTab(), UIPageSupportSupporterList::eListTabType::GuildFriend);
  list.OnGuildSupporterTabClicked();
  EXPECT_EQ(list.CurrentTab(), UIPageSupportSupporterList::eListTabType::GuildSupporter);
  list.OnMercenaryTabClicked();
  ASSERT_FALSE(list.Rows().empty());
  EXPECT_NE(list.GetMercenaryDialogueBtn(), nullptr)
      << "the tutorial points at the first row's select button";
}

TEST_F(PAGE_SupportTest, TheBackKeyForgetsTheOffers) {
  Open();
  auto* page = h_.Find<PAGE_Support>("**/PAGE_Support");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->ProcessWhenPageBack());
  EXPECT_TRUE(PlayerFriendData::Instance().MercenarySupportCardList().empty());
}

// The GM rule: a GM card is usable once its last use plus the server's timeout lies before now.
TEST(PAGE_SupportGMTest, AGMCardOpensTheFriendTabAndWaitsOutItsCoolDown) {
  // The row waits out the GM's own cool-down; the tab the list opens on counts the GM offers as
  // ready once a friend's support wait has passed since their last use.
  struct Case {
    const char* name;
    int minutesSinceUse;
    int timeoutMinutes;
    int friendTimeoutMinutes;
    bool usable;
    UIPageSupportSupporterList::eListTabType tab;
  };
  using Tab = UIPageSupportSupporterList::eListTabType;
  const Case cases[] = {
      {"cool-down over", 30, 20, 20, true, Tab::Friend},
      {"cool-down running", 10, 60, 60, false, Tab::Mercenary},
      {"a friend's wait over, the GM's running", 30, 60, 20, false, Tab::Friend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    DungeonScene s(h);
    ASSERT_TRUE(s.Start());
    DungeonScene::Login(Account{}, [&](G2C_AccountLoginAck& login) {
      CS_FriendConfig config;
      config.friend_support_timeout_minutes = c.friendTimeoutMinutes;
      login.friend_config = config;
    });
    PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
    s.CaptureRequests();
    ASSERT_TRUE(s.Load("PAGE_Support"));
    G2C_DungeonSupportCardGetAck ack;
    CS_SupportGMCardData gm;
    gm.card_idn = 104;
    gm.level = 10;
    gm.fighting_power = 3000;
    ack.gm_card_list = std::vector<CS_SupportGMCardData>{gm};
    ack.paid_mercenary_card_list =
        std::vector<CS_SupportMercenaryCardData>{Mercenary(100031, 106, 1460, 300, "Rowan")};
    // As the answer's handler applies it.
    PlayerFriendData::Instance().UpdateSupportCardList(ack.updated_friend_card_list,
                                                       ack.paid_mercenary_card_list);
    PlayerFriendData::Instance().UpdateGMCardList(ack.gm_card_list);
    PlayerDungeonData::Instance().m_LastGMSupportTime =
        TolvTime::REAL_TIME().AddMinutes(-c.minutesSinceUse);
    PlayerDungeonData::Instance().m_GMSupportTimeoutMin = c.timeoutMinutes;
    s.Answer("C2G_DungeonSupportCardGet", ack);
    h.Frames(3);
    auto* list = h.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->CurrentTab(), c.tab);
    h.Tap("**/PAGE_Support/SupportList/Tabs/Tab_Friend");
    h.Frames(2);
    EXPECT_EQ(s.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/PlayerName"),
              "PAGE_Support_FriendGMDefaultName");
    auto* select = h.Find<UIButton>("**/PAGE_Support/SupportList/Scroll/Supporter_0/Btn_Select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->isEnabled(), c.usable);
    EXPECT_EQ(s.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/LeftTime").empty(), c.usable);
  }
}

// A rewarded video is always ready.
class ReadyVideos : public PlayerPlatformPort {
 public:
  bool IsRewardedVideoReady(eAdType) override { return true; }
};

// A GM card on cool-down whose offer has an enabled ad shows the ad face with the time left and
// stays choosable through the ad; the watched ad selects it once the cool-down is over.
TEST(PAGE_SupportGMTest, AGMCardOnCoolDownWithAnAdIsChosenThroughTheAd) {
  engine::testing::Harness h;
  DungeonScene s(h);
  ASSERT_TRUE(s.Start());
  DungeonScene::Login(Account{});
  PlayerPlatformPort::Install(std::make_unique<ReadyVideos>());
  G2C_AccountLoginPostNotify post;
  CS_AdRewardConfigData ad;
  ad.ad_idn = 5;
  ad.ad_types = {eAdType::IronSource};
  post.adreward_config_list = std::vector<CS_AdRewardConfigData>{ad};
  PlayerAdRewardData::Instance().SetupFromLoginPost(post);
  PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
  s.CaptureRequests();
  ASSERT_TRUE(s.Load("PAGE_Support"));
  G2C_DungeonSupportCardGetAck ack;
  CS_SupportGMCardData gm;
  gm.card_idn = 104;
  gm.level = 10;
  gm.fighting_power = 3000;
  gm.ad_idn = 5;
  ack.gm_card_list = std::vector<CS_SupportGMCardData>{gm};
  ack.paid_mercenary_card_list =
      std::vector<CS_SupportMercenaryCardData>{Mercenary(100031, 106, 1460, 300, "Rowan")};
  PlayerFriendData::Instance().UpdateSupportCardList(ack.updated_friend_card_list,
                                                     ack.paid_mercenary_card_list);
  PlayerFriendData::Instance().UpdateGMCardList(ack.gm_card_list);
  PlayerDungeonData::Instance().m_LastGMSupportTime = TolvTime::REAL_TIME().AddMinutes(-10);
  PlayerDungeonData::Instance().m_GMSupportTimeoutMin = 60;
  s.Answer("C2G_DungeonSupportCardGet", ack);
  h.Frames(3);
  auto* list = h.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->CurrentTab(), UIPageSupportSupporterList::eListTabType::Friend)
      << "the ad makes the GM card usable";
  const std::string row = "**/PAGE_Support/SupportList/Scroll/Supporter_0";
  auto* content = h.Find<UIPageSupportSupporterListContent>(row);
  ASSERT_NE(content, nullptr);
  ASSERT_NE(content->CardSmall(), nullptr) << "every row carries the template's small card";
  EXPECT_EQ(content->CardSmall()->CardIDN(), 104);
  EXPECT_TRUE(content->HasAdReward());
  EXPECT_TRUE(content->m_AdFace->activeSelf());
  EXPECT_FALSE(content->m_NormalFace->activeSelf());
  EXPECT_TRUE(h.Find<UIButton>(row + "/Btn_Select")->isEnabled());
  EXPECT_TRUE(s.Label(row + "/LeftTime").empty()) << "the time left shows on the ad";
  EXPECT_FALSE(s.Label(row + "/Btn_Select/Ad/Text").empty());

  // The server has ended the cool-down when the watched ad reports back.
  PlayerDungeonData::Instance().m_LastGMSupportTime = KVL::DateTime::MinValue();
  content->ADResultCallback(true, false);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 0)
      << "a view without its reward selects nothing";
  content->ADResultCallback(true, true);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 104);
  PlayerPlatformPort::Reset();
  PlayerAdRewardData::Instance().SetupFromLoginPost(G2C_AccountLoginPostNotify{});
}

// A saved deck number the account has no deck for is deck 1 when the page opens.
TEST(PAGE_SupportDeckTest, TheSavedDeckIsRepairedAndTheArrowsSaveTheNextDeck) {
  struct Case {
    uint8_t saved;
    uint8_t opened;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.saved));
    engine::testing::Harness h;
    DungeonScene s(h);
    ASSERT_TRUE(s.Start());
    DungeonScene::Login(Account{});
    PlayerCardData::Instance().UpdateCardDeck(2, 1, 101);
    SaveData::Instance().set_LastSelectedCardDeckIdx(c.saved);
    PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
    s.CaptureRequests();
    ASSERT_TRUE(s.Load("PAGE_Support"));
    auto* deck = h.Find<UIPageSupportCardDeckScroll>("**/PAGE_Support/Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->NowSelectDeck(), c.opened);
    EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), c.opened);
    AnswerOffers(s);
    h.Frames(3);
    h.Tap("**/PAGE_Support/Deck/Btn_Right");
    EXPECT_EQ(deck->NowSelectDeck(), 2);
    EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 2) << "the page saves the paged deck";
    UIPageSupportDeck* shown = deck->GetDeck(2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_Decks[0]->CardIDN, 101);
    EXPECT_EQ(shown->m_Decks[1]->CardIDN, 0);
  }
}

TEST(PAGE_SupportParamsTest, TheModeIsElementZeroElseTheWorldDungeon) {
  EXPECT_EQ(PAGE_Support::ModeOf({}), eBattleMode::WorldDungeon);
  EXPECT_EQ(PAGE_Support::ModeOf({eBattleMode::HeavenialDungeon}), eBattleMode::HeavenialDungeon);
  EXPECT_EQ(PAGE_Support::ModeOf({10}), eBattleMode::WorldDungeon) << "an int is no mode";
}

// The guild raids: the crack boss's guild friends and free entries, guild boss 2's hired guild
// supporters (strongest first, the cheaper first at equal power, each with its price) with the
// mercenaries locked; each asks the guild server for its own list once.
class PAGE_SupportGuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
    LoadStringTable({{"PAGE_RaidLobby_GuildCrackBoss_EnterText", "Enter "},
                     {"PAGE_RaidLobby_GuildCrackBoss_FreeCost", "{0}/{1} free"},
                     {"PAGE_SoulTower_Tower2_InfoTitle", "Tower floor {0}"}});
    CS_GuildConfig config;
    config.supporter_config.employ_cost_formula = "[#fp]+[#ec]*100";
    PlayerGuildData& guild = PlayerGuildData::Instance();
    guild.set_GuildConfig(config);
    CS_GuildCrackBossConfig bosses;
    CS_GuildCrackBossRaidConfig raid;
    raid.raid_idn = 51;
    raid.daily_free_enter_count = 3;
    bosses.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>{raid};
    guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, bosses, std::nullopt);
    guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN = 51;
    CS_Guild_User member;
    member.account_idx = 7001;
    member.nickname = "Ivy";
    guild.UpdateGuildMemberList(std::vector<CS_Guild_User>{member});
    s_.CaptureRequests();
  }
  void TearDown() override {
    PlayerGuildData::Instance().UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset,
                                                         std::nullopt, std::nullopt);
    PlayerGuildData::Instance().GuildSupporterCardList.reset();
  }
  float TabAlpha(const char* tab) {
    auto* sprite = h_.Find<UISprite>(std::string("**/PAGE_Support/SupportList/Tabs/") + tab);
    return sprite != nullptr ? sprite->alpha() : -1.0f;
  }
  UIPageSupportSupporterList& List() {
    return *h_.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList");
  }

  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

CS_GuildSupportShortCardData GuildSupporter(int64_t account, int32_t power,
                                            int32_t employ_use_count, const char* name) {
  CS_GuildSupportShortCardData s;
  s.card_idn = 101;
  s.level = 5;
  s.fighting_power = power;
  s.account_idx = account;
  s.nickname = name;
  s.employ_use_count = employ_use_count;
  return s;
}

TEST_F(PAGE_SupportGuildTest, TheCrackBossListsItsGuildFriendsAndTellsItsFreeEntries) {
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::RaidGuildCrackBoss}));
  EXPECT_FLOAT_EQ(TabAlpha("Tab_Friend"), 0.0f);
  EXPECT_FLOAT_EQ(TabAlpha("Tab_GuildFriend"), 1.0f);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/NormalBattle/Btn_Start/Without/Text"),
            "Enter 3/3 free");
  const auto sent = s_.Sent("C2G_GuildFriend_SupportCardGet");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->As<C2G_GuildFriend_SupportCardGet>().raid_idn, 51);
  EXPECT_TRUE(DungeonScene::InputLocked());

  CS_SupportGuildFriendCardData mate;
  mate.card_idn = 102;
  mate.level = 5;
  mate.fighting_power = 900;
  mate.guild_friend_idx = 7001;
  mate.last_supported_time = KVL::DateTime::MinValue();
  PlayerGuildData::Instance().UpdateGuildFriendSupport(
      std::vector<CS_SupportGuildFriendCardData>{mate});
  G2C_GuildFriend_SupportCardGetAck ack;
  ack.result = eGuildResult::Success;
  s_.Answer("C2G_GuildFriend_SupportCardGet", ack);
  h_.Frames(3);
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_EQ(List().CurrentTab(), UIPageSupportSupporterList::eListTabType::GuildFriend);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/PlayerName"), "Ivy")
      << "named by the guild member";
  h_.Tap(kFirstRow);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 102);
}

TEST_F(PAGE_SupportGuildTest,
       GuildBoss2ListsTheHiredSupportersWithTheirPricesAndLocksTheMercenaries) {
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::GuildRaidBoss2}));
  EXPECT_FLOAT_EQ(TabAlpha("Tab_Friend"), 0.0f);
  EXPECT_FLOAT_EQ(TabAlpha("Tab_GuildSupporter"), 1.0f);
  const auto sent = s_.Sent("C2G_GuildSupporterListGet");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0]->As<C2G_GuildSupporterListGet>().is_forced)
      << "the first list of a visit is asked afresh";
  PlayerGuildData::Instance().GuildSupporterCardList = std::vector<CS_GuildSupportShortCardData>{
      GuildSupporter(7001, 800, 0, "Ivy"), GuildSupporter(7002, 1200, 2, "Oren"),
      GuildSupporter(7003, 1200, 1, "Bram")};
  G2C_GuildSupporterListGetAck ack;
  ack.result = eGuildResult::Success;
  s_.Answer("C2G_GuildSupporterListGet", ack);
  h_.Frames(3);
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_EQ(List().CurrentTab(), UIPageSupportSupporterList::eListTabType::GuildSupporter);
  const std::pair<const char*, const char*> rows[] = {
      {"Bram", "1,300"}, {"Oren", "1,400"}, {"Ivy", "800"}};
  for (size_t i = 0; i < 3; ++i) {
    const std::string row = "**/PAGE_Support/SupportList/Scroll/Supporter_" + std::to_string(i);
    EXPECT_EQ(s_.Label(row + "/PlayerName"), rows[i].first);
    EXPECT_EQ(s_.Label(row + "/Payment/Amount"), rows[i].second);
  }
  EXPECT_FALSE(h_.Find<UIButton>("**/PAGE_Support/SupportList/Tabs/Btn_Refresh")->isEnabled())
      << "no mercenaries to refresh";
  h_.Tap("**/PAGE_Support/SupportList/Tabs/Tab_Mercenary");
  EXPECT_EQ(s_.Toast(), "PAGE_Support_DisableMercenary");
  EXPECT_EQ(List().CurrentTab(), UIPageSupportSupporterList::eListTabType::GuildSupporter);
}

TEST_F(PAGE_SupportGuildTest, TheCrackBossTakesMercenariesOnlyWhenItsRaidConfigEnablesThem) {
  struct Case {
    const char* name;
    int32_t selected_raid;  // 51 has a config (flags below), 52 none
    eGuildCrackBossRaidConfigFlag flags;
    bool locked;
  };
  const Case cases[] = {
      {"no flag", 51, eGuildCrackBossRaidConfigFlag::None, true},
      {"mercenaries enabled", 51, eGuildCrackBossRaidConfigFlag::MercenaryEnable, false},
      {"support off, mercenaries on", 51, static_cast<eGuildCrackBossRaidConfigFlag>(3), false},
      {"no config for the raid", 52, eGuildCrackBossRaidConfigFlag::MercenaryEnable, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGuildData& guild = PlayerGuildData::Instance();
    CS_GuildCrackBossConfig bosses;
    CS_GuildCrackBossRaidConfig raid;
    raid.raid_idn = 51;
    raid.daily_free_enter_count = 3;
    raid.flags = c.flags;
    bosses.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>{raid};
    guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, bosses, std::nullopt);
    guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN = c.selected_raid;
    s_.requests.clear();
    ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::RaidGuildCrackBoss}));
    if (!s_.Sent("C2G_GuildFriend_SupportCardGet").empty()) {
      G2C_GuildFriend_SupportCardGetAck ack;
      ack.result = eGuildResult::Success;
      s_.Answer("C2G_GuildFriend_SupportCardGet", ack);
    }
    h_.Frames(3);
    EXPECT_EQ(h_.Find<UIButton>("**/PAGE_Support/SupportList/Tabs/Btn_Refresh")->isEnabled(),
              !c.locked);
    h_.Tap("**/PAGE_Support/SupportList/Tabs/Tab_Mercenary");
    EXPECT_EQ(List().CurrentTab() == UIPageSupportSupporterList::eListTabType::Mercenary,
              !c.locked);
    if (c.locked) {
      EXPECT_EQ(s_.Toast(), "PAGE_Support_DisableMercenary");
    }
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// The page keeps its start sound loaded while it lives.
TEST_F(PAGE_SupportGuildTest, ThePageLoadsItsStartSoundAndUnloadsItWhenItCloses) {
  struct Recorder : SoundPort {
    explicit Recorder(std::vector<std::string>& calls) : calls_(calls) {}
    void Load(std::string_view sound) override { calls_.push_back("load:" + std::string(sound)); }
    void Unload(std::string_view sound) override {
      calls_.push_back("unload:" + std::string(sound));
    }
    std::vector<std::string>& calls_;
  };
  std::vector<std::string> calls;
  SoundPort::Install(std::make_unique<Recorder>(calls));
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::WorldDungeon}));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "load:UI_StartGame"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "unload:UI_StartGame"), 0);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "unload:UI_StartGame"), 1);
  SoundPort::Reset();
}

TEST_F(PAGE_SupportGuildTest, ARefusedGuildListGoesHome) {
  struct Case {
    eBattleMode mode;
    const char* request;
    std::function<void(DungeonScene&)> refuse;
  };
  const Case cases[] = {
      {eBattleMode::RaidGuildCrackBoss, "C2G_GuildFriend_SupportCardGet",
       [](DungeonScene& s) {
         G2C_GuildFriend_SupportCardGetAck ack;
         ack.result = eGuildResult::Invalid;
         s.Answer("C2G_GuildFriend_SupportCardGet", ack);
       }},
      {eBattleMode::GuildRaidBoss2, "C2G_GuildSupporterListGet",
       [](DungeonScene& s) {
         G2C_GuildSupporterListGetAck ack;
         ack.result = eGuildResult::Invalid;
         s.Answer("C2G_GuildSupporterListGet", ack);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    ASSERT_TRUE(s_.Load("PAGE_Support", {c.mode}));
    ASSERT_FALSE(s_.Sent(c.request).empty());
    c.refuse(s_);
    ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
    EXPECT_FALSE(DungeonScene::InputLocked());
  }
}

// A guild friend lent within the guild's support time waits it out: the time left shows and the
// row cannot be chosen (without an enabled ad there is no ad face).
TEST_F(PAGE_SupportGuildTest, AGuildFriendOnCoolDownShowsItsTimeLeftAndCannotBeChosen) {
  CS_GuildConfig config;
  config.friends_config.support_timeout_minutes = 60;
  config.friends_config.ad_idn = 77;
  PlayerGuildData::Instance().set_GuildConfig(config);
  CS_SupportGuildFriendCardData mate;
  mate.card_idn = 102;
  mate.level = 5;
  mate.guild_friend_idx = 7001;
  mate.last_supported_time = TolvTime::REAL_TIME().AddMinutes(-10);
  PlayerGuildData::Instance().UpdateGuildFriendSupport(
      std::vector<CS_SupportGuildFriendCardData>{mate});
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::RaidGuildCrackBoss}));
  G2C_GuildFriend_SupportCardGetAck ack;
  ack.result = eGuildResult::Success;
  s_.Answer("C2G_GuildFriend_SupportCardGet", ack);
  h_.Frames(3);
  h_.Tap("**/PAGE_Support/SupportList/Tabs/Tab_GuildFriend");
  const std::string row = "**/PAGE_Support/SupportList/Scroll/Supporter_0";
  ASSERT_EQ(s_.Label(row + "/PlayerName"), "Ivy");
  EXPECT_FALSE(s_.Label(row + "/LeftTime").empty());
  EXPECT_FALSE(h_.Find<UIButton>(row + "/Btn_Select")->isEnabled());
  auto* content = h_.Find<UIPageSupportSupporterListContent>(row);
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(content->IsWaiting());
  EXPECT_FALSE(content->HasAdReward()) << "no enabled ad";
  EXPECT_FALSE(content->m_AdFace->activeSelf());
  content->OnClickCheck();
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 0)
      << "a waiting row takes no selection";
}

// An event dungeon's difficulty is named by its own entry, else by its main dungeon's name with
// its level in Roman numerals.
TEST_F(PAGE_SupportGuildTest, AnEventDifficultyWithoutANameShowsItsMainDungeonsNameAndLevel) {
  CS_EventDungeonListData listed;
  listed.dungeon_idn = 10;
  CS_EventDungeonDataShort main, named, nameless;
  main.dungeon_idn = 10;
  main.dungeon_name = "Crypt";
  named.dungeon_idn = 11;
  named.dungeon_name = "Deep crypt";
  nameless.dungeon_idn = 12;
  listed.dungeon_short_data_list = {main, named, nameless};
  PlayerEventDungeonData::Instance().UpdateList(true, std::vector<CS_EventDungeonListData>{listed});
  std::vector<CS_EventDungeonData> details;
  for (int32_t idn : {10, 11, 12}) {
    CS_EventDungeonData d;
    d.dungeon_idn = idn;
    d.main_dungeon_idn = 10;
    d.is_linked_dungeon = idn != 10;
    d.dungeon_level = static_cast<uint8_t>(idn - 9);
    details.push_back(d);
  }
  PlayerEventDungeonData::Instance().UpdateDataCached(details);
  struct Case {
    int32_t idn;
    const char* name;
  };
  for (const Case& c : {Case{11, "Deep crypt"}, Case{12, "Crypt-III"}}) {
    SCOPED_TRACE(c.idn);
    PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = c.idn;
    ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::EventDungeon}));
    h_.Frames(2);
    EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/DungeonName"), c.name);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// A mode without supporters asks for none and opens no tab.
TEST_F(PAGE_SupportGuildTest, AModeWithoutSupportersAsksForNothingAndOpensNoTab) {
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::TrainingCenter}));
  h_.Frames(2);
  EXPECT_TRUE(s_.Sent("C2G_DungeonSupportCardGet").empty());
  EXPECT_EQ(List().CurrentTab(), UIPageSupportSupporterList::eListTabType::None);
}

// Soul tower 2 names its floor; a floor the table lacks takes no supporters, so nothing is asked.
TEST_F(PAGE_SupportGuildTest, SoulTower2NamesItsFloorAndAFloorWithoutARowAsksForNoSupporters) {
  PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR = 4;
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::SoulTower2}));
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/DungeonName"), "Tower floor 4");
  EXPECT_TRUE(s_.Sent("C2G_SoulTower_2_SupportCardGet").empty());
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_EQ(List().CurrentTab(), UIPageSupportSupporterList::eListTabType::Mercenary);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/EmptyText"), "PAGE_Support_SupportEmpty");
}

}  // namespace
