// The arena lab's Enter and Ready steps as the player meets them: the paid entry's cost on the
// enter button and its question, and the announcement of a new round's banned cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerArenaData.h"
#include "screens/arenalab/ArenaLabScene_test.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "ui/PopupManager.h"
#include "ui/UI_UseItem.h"

namespace {

using arenalab_testing::ArenaLabTest;
using arenalab_testing::CardOffer;
using arenalab_testing::kCancelled;
using arenalab_testing::kNoMatch;
using arenalab_testing::LabRecords;
using arenalab_testing::Scenario;
using arenalab_testing::Step;

CS_PriorityRequireItemData Price(eREWARD_TYPE type, int32_t value, int32_t count,
                                 int32_t max_play_count) {
  CS_PriorityRequireItemData price;
  price.reward_type = type;
  price.reward_value = value;
  price.reward_count = count;
  price.max_play_count = max_play_count;
  return price;
}

// The sixth entry of a round with three free ones is the third paid one: the gems that only the
// first two paid entries cost are passed over for the ticket it costs, which the player lacks.
TEST_F(ArenaLabTest, APaidEntryShowsTheCostOfItsOwnNumberAndRefusesWhatCannotBePaid) {
  LabRecords records;
  records.entered = false;
  records.enterCount = 5;
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), records,
      [](G2C_ArenaLabDataGetAck& ack) {
        ack.round_data->enter_require_item_list = {Price(eREWARD_TYPE::Gem, 0, 50, 2),
                                                   Price(eREWARD_TYPE::UseItem, 301, 2, 0)};
      },
      [] { LoadEnglishStringTable(); });
  ASSERT_EQ(page_->CurrentStep(), Step::Enter);
  const std::string button = Path("Elements/StepEnter/EnterInformation/Btn_Enter/");
  EXPECT_FLOAT_EQ(h_.Find<UILabel>(button + "BigText")->alpha(), 0.0f);
  EXPECT_EQ(s_.Label(button + "Cost/1_Text"), "Enter");
  EXPECT_EQ(s_.Label(button + "Cost/3_Count"),
            UIColor::GetColorizePreSetString("-2", UIColor::eCOLOR_PRE_SET::Red))
      << "red: the player holds no ticket";
  engine::GameObject* cost = h_.Find(button + "Cost/2_Cost");
  ASSERT_NE(cost, nullptr);
  const UI_UseItem* ticket = cost->GetComponentInChildren<UI_UseItem>(false);
  ASSERT_NE(ticket, nullptr) << "the ticket shows as its item";
  EXPECT_TRUE(ticket->IsShow());

  h_.Tap(Path("Elements/StepEnter/EnterInformation/Btn_Enter"));
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(s_.shell.MessageText().rfind("Enter for this cost?", 0), 0u) << s_.shell.MessageText();
  s_.shell.Answer(2, 1);
  s_.Frames(5);
  EXPECT_EQ(s_.Toast(), "You lack what the entry costs.");
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabEnter").empty());
  EXPECT_EQ(page_->CurrentStep(), Step::Enter);
}

// Every card of a new round's ban announcement carries the ban mark, the red block and the red
// tag that names it banned.
TEST_F(ArenaLabTest, TheBanAnnouncementMarksEveryCardBanned) {
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), {},
      [](G2C_ArenaLabDataGetAck& ack) {
        ack.season_data->system_ban_card_list = std::vector<int32_t>{101, 102};
        ack.season_data->card_equip_offer_data = CardOffer({101, 102, 103});
      },
      [] { LoadEnglishStringTable(); });
  ASSERT_TRUE(s_.Until(
      [] {
        return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup()) !=
               nullptr;
      },
      "the ban announcement"));
  s_.Frames(5);
  auto* picker = dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup());
  EXPECT_EQ(s_.Label("**/POPUP_QuickSelection/Frame/Title"), "Banned this season");
  int marked = 0;
  for (DP2ListItemBase* item : picker->m_CardMiddleScroll->GetList()) {
    auto* row = item->ItemComponent<UICardQuickSelectionItem>();
    if (row == nullptr || item->Index() >= static_cast<int>(picker->ShownCards().size())) continue;
    ++marked;
    ASSERT_NE(row->m_BanMark, nullptr);
    EXPECT_TRUE(row->m_BanMark->enabled()) << row->CardIDN();
    EXPECT_TRUE(row->m_RedBlockImg->enabled()) << row->CardIDN();
    EXPECT_EQ(row->m_TagIcon->spriteName(), "img_tag_red");
    EXPECT_GT(row->m_TagIcon->alpha(), 0.0f);
    const auto* tag = row->m_TagText->gameObject().GetComponent<UILabel>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text(), "Banned");
  }
  EXPECT_EQ(marked, 2);
}

// After the season's end the Enter step tells it: the closing text and message on the entry
// panel, the state on the enter button, and a countdown list of the season alone, which the
// previous and next buttons keep.
TEST_F(ArenaLabTest, AfterTheSeasonsEndTheEnterStepShowsOnlyTheSeasonsEnd) {
  LabRecords records;
  records.entered = false;
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), records,
      [](G2C_ArenaLabDataGetAck& ack) {
        const KVL::DateTime now = TolvTime::REAL_TIME();
        ack.season_data->start_time = now.AddDays(-30);
        ack.season_data->finish_time = now.AddHours(-1);
        ack.season_data->next_season_start_time = now.AddDays(2);
        ack.round_data->end_time = now.AddHours(-1);
        ack.season_data->season_over_message = "See you next season.";
      },
      [] { LoadEnglishStringTable(); });
  ASSERT_EQ(page_->CurrentStep(), Step::Enter);
  ASSERT_EQ(page_->GetRoundTimeState(), PAGE_ArenaLab::eTimeCheckResult::SeasonFinished);
  const std::string panel = Path("Elements/StepEnter/EnterInformation/");
  EXPECT_EQ(page_->m_StepEnter->m_EnterInformation->m_InfoTxt->text(), "The season is over.");
  EXPECT_EQ(page_->m_StepEnter->m_EnterInformation->m_DescriptionText->text(),
            "See you next season.");
  s_.Frames(70);
  EXPECT_EQ(s_.Label(panel + "Btn_Enter/BigText"), "Season over");
  for (const char* button : {"Btn_Next", "Btn_Prev", "Btn_Next"}) {
    h_.Tap(panel + "RoundTime/" + button);
    EXPECT_EQ(page_->TimeCheckType(), PAGE_ArenaLab::eTimeCheckType::Season) << button;
  }
}

}  // namespace
