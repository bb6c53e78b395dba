/*
 * Drives the card quick-apply popup through the test harness, from choosing a card and adding EXP
 * potions to the request it sends and its state after the answer. The fixture loads small item and
 * level tables, logs in, sets the owned counts and the card's EXP, and opens the popup last, so
 * that it starts from that data. Outgoing requests pass through a hook that keeps the potion
 * request and its answer callback. A test that needs the answer first changes the player models by
 * hand, then calls that callback, because the popup reads its new state from the models.
 */
#include "screens/cards/POPUP_CardQuickApply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <memory>
#include <optional>
#include <string>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/Format.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/CardScene_test.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"
#include "ui/UI_GameItem.h"

namespace {

using card_testing::CardScene;

// The totals expected below fit a small potion whose worth rises by OptionValueAdd for each one
// already added: one gives 10, three give 10 + 11 + 12 = 33 and five give 60. The large potion has
// no such attribute and gives a flat 400.
constexpr const char* kItems = R"(<DataList version="1" data_id="TBL_GameItem">
  <Row IDN="501" ID="SmallPotion" ItemType="Normal" OptionFunction="EXP_Card" OptionValue="10" OptionValueAdd="1" EnableStack="true"/>
  <Row IDN="502" ID="LargePotion" ItemType="Normal" OptionFunction="EXP_Card" OptionValue="400" EnableStack="true"/>
</DataList>)";
// The EXP figures are running totals at which a level ends, the same for the three grades. 250
// lies between 100 and 300 and is therefore level 2, 310 is level 3, and 600 is where level 3
// ends. Changing a figure shifts the expected levels and the 50 EXP overflow in the tests.
constexpr const char* kLevels = R"(<DataList version="1" data_id="TBL_CardLevelExp">
  <Row Level="1" G1_Exp="100" G2_Exp="100" G3_Exp="100"/>
  <Row Level="2" G1_Exp="300" G2_Exp="300" G3_Exp="300"/>
  <Row Level="3" G1_Exp="600" G2_Exp="600" G3_Exp="600"/>
  <Row Level="4" G1_Exp="1000" G2_Exp="1000" G3_Exp="1000"/>
</DataList>)";

// Shared start for the tests: card 101 at 250 EXP with a level cap of 3, five small and two large
// potions, and the popup open with no card chosen.
class QuickApplyTest : public ::testing::Test {
 protected:
  // The tables must be loaded before the login and the popup, and the request hook must be in
  // place before a test can press Apply. The fatal assertions stop a test early when the scene or
  // the popup does not come up.
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    GameItemInfoManager::Instance().ImmediateLoad(kItems);
    CardLevelExpInfoManager::Instance().ImmediateLoad(kLevels);
    card_testing::Account account;
    account.cardLevelMax = 3;
    CardScene::Login(account);
    PlayerGameItemData::Instance().UpdateItem(501, 5);
    PlayerGameItemData::Instance().UpdateItem(502, 2);
    // The card is copied, changed and written back through UpdateCard, so the model takes the new
    // EXP by its normal update path.
    CS_CardData card = *PlayerCardData::Instance().GetCard(101);
    card.exp = 250;  // level 2: one large potion passes the cap of level 3 (600) by 50
    PlayerCardData::Instance().UpdateCard(card);
    s.CaptureRequests();
    // Wraps the hook that CaptureRequests has just installed. The old hook is kept as inner and
    // still decides the result, so this must come after that call or the scene's own handling
    // would be lost.
    PlayerNetwork::Capture =
        [this, inner = PlayerNetwork::Capture](const PlayerNetwork::Request& request) {
          // The type check comes before the cast because packet carries no type of its own. The
          // request is copied into sent, so tests can read it after the send has returned.
          if (request.type == typeid(C2G_CardExpGameItemUse)) {
            sent = *static_cast<const C2G_CardExpGameItemUse*>(request.packet);
            answer = request.answer;
          }
          return inner(request);
        };
    POPUP_CardQuickApply::Open(0, nullptr);
    PopupManager* popups = PopupManager::Instance();
    // Waits at most 60 frames for the popup to become the current one, and stores the pointer
    // inside the condition so that tests can use it directly.
    ASSERT_TRUE(h.RunUntil(
        [&] {
          return (popup = dynamic_cast<POPUP_CardQuickApply*>(popups->CurrentPopup())) != nullptr;
        },
        60));
    h.Frames(3);
  }
  // The item and level managers are process-wide, so their test tables are dropped here and do not
  // reach the next test.
  void TearDown() override {
    GameItemInfoManager::ClearInstance();
    CardLevelExpInfoManager::ClearInstance();
  }
  // Text of the current alarm, or an empty string when there is no alarm or it has no label, so a
  // missing toast shows up as a failed comparison rather than a crash.
  std::string Toast() const {
    Alarm* alarm = s.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }

  // Declared before the scene because the scene is built from it; members are destroyed in reverse
  // order, so the harness also outlives the scene.
  engine::testing::Harness h;
  CardScene s{h};
  POPUP_CardQuickApply* popup = nullptr;
  // Stays empty until a potion request goes out, which lets tests assert that nothing was sent
  // yet.
  std::optional<C2G_CardExpGameItemUse> sent;
  // The answer callback of the last potion request. It takes the acknowledgement as an untyped
  // pointer and is valid to call only once sent has a value.
  std::function<void(const void*)> answer;
};

TEST_F(QuickApplyTest, EachPotionRowShowsItsGameItemWithTheOwnedCount) {
  std::vector<UIPopupCardQuickApplyItemContent*> rows;
  popup->gameObject().GetComponentsInChildren(rows, false);
  std::vector<std::pair<int32_t, int>> shown;
  for (UIPopupCardQuickApplyItemContent* row : rows) {
    // Rows with IDN 0 hold no potion and are left out of the comparison.
    if (row->GameItemIDN() == 0) continue;
    ASSERT_NE(row->m_UIRewardListItem, nullptr);
    auto* item = dynamic_cast<UI_GameItem*>(row->m_UIRewardListItem->RewardContents()->CurrentUI());
    ASSERT_NE(item, nullptr) << "a game-item widget, not a label";
    shown.emplace_back(item->GameItemIDN(), row->HaveCount());
  }
  // Sorted by IDN so that the check does not depend on the order in which the popup lists its
  // potions.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int>>{{501, 5}, {502, 2}}));
}

TEST_F(QuickApplyTest, APotionRowReadsThePopupsOwnEXPText) {
  std::vector<UIPopupCardQuickApplyItemContent*> rows;
  popup->gameObject().GetComponentsInChildren(rows, false);
  int checked = 0;
  for (UIPopupCardQuickApplyItemContent* row : rows) {
    if (row->GameItemIDN() != 501) continue;
    EXPECT_EQ(row->m_ExpText->text(),
              GlobalData::GetLocalizeText("POPUP_CardQuickApply_PotionExp", 10.0f));
    // The popup has its own wording for the potion EXP; this fails if the row falls back to the
    // text of the card detail popup.
    EXPECT_NE(row->m_ExpText->text(),
              GlobalData::GetLocalizeText("POPUP_CardDetail_PotionExp", 10.0f));
    ++checked;
  }
  // Without this count the test would pass when no row for potion 501 exists at all.
  EXPECT_EQ(checked, 1);
}

// Records the level-up effect's queue and where it plays.
class LevelUpEffects : public SoundPort {
 public:
  // Keeps a reference to the caller's vector, which must therefore outlive the installed port.
  explicit LevelUpEffects(std::vector<std::string>& seen) : seen_(seen) {}
  bool LoadEffectImmediate(std::string_view id, int queue) override {
    seen_.push_back("load " + std::string(id) + " " + std::to_string(queue));
    return true;
  }
  void UpdateRenderQueue(std::string_view id, int queue) override {
    seen_.push_back("queue " + std::string(id) + " " + std::to_string(queue));
  }
  float PlayEffectEmitterStaticNameOn(std::string_view id, std::string_view emitter,
                                      std::string_view, float scale,
                                      engine::GameObject* target) override {
    // One line holds the effect, emitter, scale and target, so a single string comparison checks
    // them together. The scale is written with one decimal, which makes 0.3 read as "x0.3".
    seen_.push_back("play " + std::string(id) + "/" + std::string(emitter) + " x" +
                    KVL::FormatNumber(scale, "F1") + " on " +
                    (target != nullptr ? target->name() : std::string("nothing")));
    return 1.0f;
  }

 private:
  std::vector<std::string>& seen_;
};

TEST_F(QuickApplyTest, ALevelUpPlaysTheEffectOnTheCardsRowAtTheEffectPanelsQueue) {
  std::vector<std::string> seen;
  SoundPort::Install(std::make_unique<LevelUpEffects>(seen));
  // Declared after seen, so it is destroyed first: the port is reset while the vector it writes to
  // still exists, even when an assertion leaves the test early.
  struct Restore {
    ~Restore() { SoundPort::Reset(); }
  } restore;
  PopupManager* popups = PopupManager::Instance();
  // The popup from SetUp opened before the recorder was installed, so its effect load was not
  // recorded. It is closed, given 30 frames to go, and opened again to put the load first in the
  // list.
  popups->CloseAll(true);
  h.Frames(30);
  POPUP_CardQuickApply::Open(0, nullptr);
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return (popup = dynamic_cast<POPUP_CardQuickApply*>(popups->CurrentPopup())) != nullptr;
      },
      60));
  h.Frames(3);
  ASSERT_NE(popup->m_UIEffectPanel.get(), nullptr);
  // Read after the popup has had frames to settle, since the expected value is the queue the panel
  // ends up with and not a fixed number.
  const std::string queue = std::to_string(popup->m_UIEffectPanel->BeginRenderQueue());
  popup->OnCardClicked(101);
  // Five small potions give 10 + 11 + 12 + 13 + 14 = 60, which lifts the card from 250 to 310,
  // past the 300 of level 2 and well short of 600.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(popup->OnAddItemCount(501, 1));  // 60 EXP, below the cap
  popup->OnApplyClicked();
  ASSERT_TRUE(sent.has_value());
  // As the answer's handler leaves the models: level 2 at 250 EXP becomes level 3 at 310.
  CS_CardData card = *PlayerCardData::Instance().GetCard(101);
  card.exp += 60;
  card.level = 3;
  PlayerCardData::Instance().UpdateCard(card);
  PlayerGameItemData::Instance().UpdateItem(501, 0);
  G2C_CardExpGameItemUseAck ack;
  answer(&ack);
  h.Frames(2);
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardQuickApply_CardLevelUp", 3));
  // Loaded when the popup opens, before its panels have their queues; re-based as it plays.
  ASSERT_EQ(seen.size(), 3u);
  // Only the start of the load entry is compared, because its queue number is taken before the
  // panel has its own. The next entry must carry the panel's queue exactly.
  EXPECT_EQ(seen[0].rfind("load UI_CardLevelUp ", 0), 0u) << seen[0];
  EXPECT_EQ(seen[1], "queue UI_CardLevelUp " + queue);
  EXPECT_EQ(seen[2], "play UI_CardLevelUp/Act x0.3 on Card");
}

// Checks the preview in two stages: it must still be counting right after the potion is added,
// then finish within 30 frames on the final level and text. Nothing is sent here.
TEST_F(QuickApplyTest, TheAppliedEXPCountsUpToTheChosenTotal) {
  popup->OnCardClicked(101);
  ASSERT_TRUE(popup->OnAddItemCount(501, 1));
  EXPECT_TRUE(popup->IsCountingUp()) << "the preview counts up rather than jumping";
  ASSERT_TRUE(h.RunUntil([&] { return !popup->IsCountingUp(); }, 30, "count-up ends"));
  EXPECT_TRUE(popup->m_Applied_Widget->alpha() > 0.0f);
  EXPECT_EQ(popup->m_Applied_NextLevel->text(), "2") << "250 + 10 EXP stays in level 2";
  EXPECT_EQ(popup->m_AppliedInformation->text(),
            GlobalData::GetLocalizeText("POPUP_CardQuickApply_AppliedExp", 10,
                                        Tooltip_Card::GetName(101, true)));
}

TEST_F(QuickApplyTest, ACardIsChosenFirstThenPotionsGoInOneRequest) {
  EXPECT_EQ(popup->SelectedCard(), nullptr) << "opened without a card";
  // Both potion kinds are listed before a card is chosen, although adding one is refused until
  // then.
  EXPECT_EQ(popup->HaveGameItem().size(), 2u);
  EXPECT_FALSE(popup->OnAddItemCount(501, 1));
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardQuickApply_ErrSelectCard"));
  popup->OnCardClicked(101);
  ASSERT_NE(popup->SelectedCard(), nullptr);
  EXPECT_EQ(popup->SelectedCard()->card_idn, 101);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(popup->OnAddItemCount(501, 1));
  // The third potion is worth more than the first, so the sum is 33 and not 30.
  EXPECT_EQ(popup->Choice().AddedExp(), 33);

  // Another card while counts are set asks first; No keeps everything.
  popup->OnCardClicked(102);
  ASSERT_TRUE(h.RunUntil(
      [] {
        return dynamic_cast<POPUP_Message*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
      },
      60));
  // The 0 answers No. The over-cap test passes 1 in the same place to go on. After No, both the
  // card and the 33 EXP must be as before.
  s.shell.Answer(2, 0);
  h.Frames(3);
  EXPECT_EQ(popup->SelectedCard()->card_idn, 101);
  EXPECT_EQ(popup->Choice().AddedExp(), 33);

  popup->OnApplyClicked();
  ASSERT_TRUE(sent.has_value()) << "no question below the cap";
  EXPECT_EQ(sent->selected_card_idn, 101);
  // Three separate adds of one potion kind are sent as one entry with a count of 3.
  ASSERT_EQ(sent->used_item_list.size(), 1u);
  EXPECT_EQ(sent->used_item_list[0].item_idn, 501);
  EXPECT_EQ(sent->used_item_list[0].used_count, 3);
  // Input stays locked from the send until the answer callback runs; the second lock check below
  // proves that the callback releases it.
  EXPECT_TRUE(CardScene::InputLocked());
  // As the answer's handler leaves the models.
  CS_CardData card = *PlayerCardData::Instance().GetCard(101);
  card.exp += 33;
  PlayerCardData::Instance().UpdateCard(card);
  // Five owned less three used leaves two. The models are changed before the answer because the
  // popup rereads the card and the potion counts from them.
  PlayerGameItemData::Instance().UpdateItem(501, 2);
  G2C_CardExpGameItemUseAck ack;
  answer(&ack);
  EXPECT_FALSE(CardScene::InputLocked());
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardQuickApply_CardEXPUp", 33));
  EXPECT_EQ(popup->SelectedCard()->exp, card.exp) << "the card as the model has it now";
  EXPECT_EQ(popup->HaveGameItem().back().item_count, 2) << "the potions left";
  // The choice has to be emptied after the answer, otherwise a second press of Apply would offer
  // the used potions again.
  EXPECT_TRUE(popup->Choice().Empty());
}

TEST_F(QuickApplyTest, PassingTheCapAsksBeforeSending) {
  popup->OnCardClicked(101);
  // The first large potion is reported as false yet still counts: 250 + 400 = 650, 50 above the
  // cap of 600. The second is refused; had it counted, the question below would name 450 rather
  // than 50.
  EXPECT_FALSE(popup->OnAddItemCount(502, 1)) << "one large potion passes the cap by 50";
  EXPECT_FALSE(popup->OnAddItemCount(502, 1));
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardQuickApply_ErrMaxLevel"));
  popup->OnApplyClicked();
  // Apply must hold the request back while the question is open; it goes out only after the
  // confirming answer.
  EXPECT_FALSE(sent.has_value());
  ASSERT_TRUE(h.RunUntil(
      [] {
        return dynamic_cast<POPUP_Message*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
      },
      60));
  EXPECT_EQ(s.shell.MessageText(),
            GlobalData::GetLocalizeText("POPUP_CardQuickApply_CheckOverEXP", 50));
  s.shell.Answer(2, 1);
  EXPECT_TRUE(sent.has_value());
}

}  // namespace

namespace {

// Compares real English captions rather than string keys. The popup is closed and opened again
// after the table is loaded, so that its labels are filled from that table.
TEST_F(QuickApplyTest, TheResetAndUseButtonsReadTheirCaptions) {
  LoadEnglishStringTable();  // as the player reads them
  popup->Close();
  h.Frames(30);
  POPUP_CardQuickApply::Open(0, nullptr);
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return (popup = dynamic_cast<POPUP_CardQuickApply*>(
                    PopupManager::Instance()->CurrentPopup())) != nullptr;
      },
      60));
  h.Frames(3);
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardQuickApply/**/Btn_Init/Text")->text(), "Reset");
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardQuickApply/**/Btn_Apply/Text")->text(), "Use");
  h.Tap("**/POPUP_CardQuickApply/**/Btn_Apply");
  EXPECT_EQ(Toast(), "Choose a card first.");
  // Drops the English table so that later tests do not read their texts from it.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(QuickApplyTest, TheHelpButtonShowsTheHelpText) {
  // Must run before the tap, because the help tooltip is then looked up on the manager's first
  // layer.
  TooltipManager::Instance()->Init();  // as the game's start does
  h.Tap("**/POPUP_CardQuickApply/**/Btn_Help");
  Tooltip& layer = *TooltipManager::Instance()->FirstLayer();
  auto* shown = dynamic_cast<TooltipDynamicTextProperty*>(layer.CurrentProperty());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mTexts, std::vector<std::string>{
                               GlobalData::GetLocalizeText("POPUP_CardQuickApply_HelpTooltip")});
}

}  // namespace
