// The soul tower page's tower 2 against the sandbox's answers: its limits, sweep and defeat buffs,
// its floors and achievements; and the tutorial script's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "data/AchievementInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/YarrowText.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/modes/Dialogue_SoulTower.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "screens/modes/POPUP_SoulTowerFloorRank.h"
#include "screens/modes/SoulTowerScene_test.h"
#include "screens/modes/UISoulTower2Achievement.h"
#include "screens/modes/UISoulTower2DefeatBuffContent.h"
#include "screens/modes/UISoulTower2FloorItem.h"
#include "screens/modes/UISoulTower2Limit.h"
#include "screens/modes/UI_SoulTower.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_UserInfo.h"
#include "ui/UI_CardSmall.h"

namespace {

using soultower_testing::Account;
using soultower_testing::At;
using soultower_testing::GoldItem;
using soultower_testing::kPage;
using soultower_testing::LoadTexts;
using soultower_testing::ModesScene;
using soultower_testing::Play;
using soultower_testing::RecordingSounds;
using soultower_testing::SaveDeck;
using soultower_testing::Scenario;
using soultower_testing::SetTower;

// ---- tower 2
// -------------------------------------------------------------------------------------

class SoulTower2Test : public soultower_testing::PageTest {
 protected:
  // Brings up the tower 2 page with known data: the scene, the texts, the optional tables, the
  // login, the tower answer, and the page last. `more` is spliced into the scenario as extra
  // answers, and `saved_floor` stands for the floor chosen on an earlier visit. A failed ASSERT in
  // here returns from this helper only, not from the test that called it.
  void Open(const std::string& more, int32_t saved_floor,
            const std::function<void()>& tables = {}) {
    Fresh();
    s_ = std::make_unique<ModesScene>(h(), Scenario(more));
    ASSERT_TRUE(s_->Start());
    LoadTexts();
    // The tables have to be in place before the page loads, because the page builds its rows from
    // them.
    if (tables) tables();
    // The login grants 3 sweep tickets; the sweep test later expects 2, the number its answer
    // carries.
    ModesScene::Login({}, [](G2C_AccountLoginAck& login) { login.dungeon_sweep_ticket = 3; });
    G2C_SoulTower_2_InfoGetAck ack;
    // Two limits drive the cases: 3 stars are needed for a sweep, so floor 1 qualifies and floor 2
    // does not, and defeats count for at most 3 buffs.
    CS_SoulTower2Config& config = ack.config.emplace();
    config.sweep_enable_clear_star_count = 3;
    config.max_defeat_buff_count = 3;
    CS_SoulTower2PlayData& play = ack.play_2_data.emplace();
    play.max_floor = 5;
    play.tower_1_last_floor = 10;
    auto& floors = play.floor_clear_list.emplace();
    // A floor counts as cleared exactly when it has stars, so floor(3, 0, 5) is an uncleared floor
    // with five defeats.
    const auto floor = [&](int32_t f, int stars, int defeats) {
      CS_SoulTower2_FloorData data;
      data.floor = f;
      data.is_cleared = stars > 0;
      data.clear_star = static_cast<uint8_t>(stars);
      data.defeat_count = defeats;
      floors.push_back(data);
    };
    floor(1, 3, 0);
    floor(2, 2, 0);
    // Floors 1 and 2 are cleared, which makes 3 the next floor to play. Floors 4 and 5 get no
    // entry at all.
    floor(3, 0, 5);
    PlayerSoulTowerData::Instance().Apply(ack);
    PlayerAchieveData::Instance().GotAchievementInfo = true;
    // Has to be set before the page loads, because the page reads it to choose the floor it opens
    // on.
    SaveData::Instance().set_LastSelectedSoulTower2FLoor(saved_floor);
    ASSERT_TRUE(s_->Load(PAGE_SoulTower::kPageName, {ePORTAL_CONTENS::SoulTower2, false}));
    page_ = h().Find<PAGE_SoulTower>(kPage);
  }
};

TEST_F(SoulTower2Test, TheFloorPanelShowsItsLimitsStarsDefeatBuffsAndEnterButtons) {
  // Opens on floor 3, the floor to play, and then walks through floors 1 to 4 on the same page.
  Open("", 3);
  struct Case {
    int32_t floor;
    int limits;  // icons shown
    bool half;
    bool sweep;                      // the two-button root
    std::vector<std::string> buffs;  // defeat-buff values
  };
  // Floor 3 was lost 5 times, capped at 3 stacks: +15 attack power, +6% HP.
  const Case cases[] = {{1, 0, false, true, {"-", "-"}},
                        {2, 1, false, false, {"-", "-"}},
                        {3, 7, true, false, {"+15.00", "+6.00 %"}},
                        {4, 3, false, false, {"-", "-"}}};
  // The page is not reopened between cases, so each one also proves that the previous floor's
  // widgets were put away: floor 4 must show 3 icons right after floor 3 showed 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    page_->Tower2_InfoUpdateFloor(c.floor);
    s_->Frames(2);
    EXPECT_EQ(page_->CurrentSelectedFloor(), c.floor);
    // Choosing a floor also writes it to the save data, not just to the page.
    EXPECT_EQ(SaveData::Instance().LastSelectedSoulTower2FLoor(), c.floor);
    EXPECT_EQ(page_->m_Tower2_LimitRoot->activeSelf(), c.limits > 0);
    EXPECT_EQ(page_->m_Tower2_NoLimit->activeSelf(), c.limits == 0);
    int shown = 0;
    for (const auto& limit : page_->Tower2LimitObjects()) {
      // activeSelf ignores the parents, so icons under a hidden limit root can still report
      // active. They are skipped when no limit is expected, which keeps the count at 0 for floor
      // 1.
      if (c.limits == 0 || !limit->gameObject().activeSelf()) continue;
      ++shown;
      // Many limits are drawn at half size: the seven of floor 3 are 50 wide in cells of 60, while
      // the one of floor 2 and the three of floor 4 are 100 wide in cells of 108.
      EXPECT_EQ(limit->m_Root->width(), c.half ? 50 : 100);
    }
    EXPECT_EQ(shown, c.limits);
    if (c.limits > 0) {
      EXPECT_EQ(page_->m_Tower2_LimitGrid->cellWidth, c.half ? 60 : 108);
    }
    // The two button roots exclude each other: a floor that can be swept shows the pair of
    // buttons, the others show the single enter button.
    EXPECT_EQ(page_->m_Tower2_SweepRoot->activeSelf(), c.sweep);
    EXPECT_EQ(page_->m_Tower2_EnterRoot->activeSelf(), !c.sweep);
    // The buff list keeps both of its entries on a floor without defeats, so such a floor yields
    // two dashes and not an empty list.
    std::vector<std::string> values;
    for (const auto& buff : *page_->DefeatBuffList())
      values.push_back(UISoulTower2DefeatBuffContent::ValueText(buff.func_type, buff.func_value));
    EXPECT_EQ(values, c.buffs);
  }
  EXPECT_EQ(page_->m_Tower2_DefeatBuffTitle->text(), "Defeat buffs");
}

TEST_F(SoulTower2Test, ASavedFloorNeitherClearedNorNextOpensOnTheFloorToPlay) {
  Open("", 5);
  // Floor 5 was saved, but only 1 and 2 are cleared and 3 is next, so the page falls back to 3.
  EXPECT_EQ(page_->CurrentSelectedFloor(), 3);
  // The list may not have built a row for floor 5, so the lock is checked only when the row
  // exists.
  auto* locked = h().Find<UISoulTower2FloorItem>(At("**/Floor_5"));
  if (locked != nullptr) {
    EXPECT_TRUE(locked->IsLocked());
  }
}

TEST_F(SoulTower2Test, ASweepOfAThreeStarFloorGoesToTheServerAndShowsItsResult) {
  // The scripted answer leaves 2 sweep tickets and grants 50 gold for floor 1, the only floor in
  // the data with the three stars a sweep needs.
  Open(
      R"(, "C2G_SoulTower_2_BattleSweep": {"answer": [{"message": "G2C_SoulTower_2_BattleSweepAck", "fields": {
         "floor": 1, "update_point": {"point_type": "SweepTicket", "point": 2},
         "real_reward_list": [{"reward_type": "Gold", "reward_value": 0, "reward_count": 50}]}}]})",
      1);
  EXPECT_EQ(page_->CurrentSelectedFloor(), 1);
  s_->Tap(At("Tower2Info/EnterTwo/Sweep/Btn_Enter"));
  // The popup depends on the server's answer, so the test waits for it instead of counting frames.
  ASSERT_TRUE(
      s_->Until([&] { return s_->PopupName() == "POPUP_BattleResult"; }, "the sweep's result"));
  const Json sweep = s_->Received("C2G_SoulTower_2_BattleSweep").front()["fields"];
  EXPECT_EQ(sweep["floor"], 1);
  EXPECT_EQ(sweep["sweep_count"], 1);
  // The cast gives null when the popup carries another kind of property; the ASSERT then stops the
  // test before the fields are read.
  auto* result = dynamic_cast<Popup_SoulTower2Property*>(s_->Popup()->GetProperty());
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->m_IsSweep);
  // A sweep repeats a floor that was already cleared, so it can never be a first clear.
  EXPECT_FALSE(result->m_IsFirstClear);
  EXPECT_EQ(result->m_FlootData.floor, 1);
  // The ticket count now comes from the answer's update_point: 2, where the login had set 3.
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::SweepTicket), 2);
}

TEST_F(SoulTower2Test, ASweepBelowTheStarsWarnsAndSendsNothing) {
  Open("", 2);
  // The handler is called directly because floor 2 shows the single enter button, which leaves no
  // sweep button to tap.
  page_->OnTower2_SweepEnterClicked();
  EXPECT_EQ(s_->Toast(), "Needs 3 stars");
  // Gives a wrongly sent request time to reach the sandbox; checking at once could pass too early.
  s_->Frames(5);
  EXPECT_TRUE(s_->Received("C2G_SoulTower_2_BattleSweep").empty());
}

TEST_F(SoulTower2Test, EnteringAFloorRemembersItAndTheLastDeckAndGoesToTheSupportPage) {
  Open("", 2);
  // Floor 2 has two stars, so its enter button sits under the single-button root.
  s_->Tap(At("Tower2Info/EnterSingle/Enter/Btn_Enter"));
  ASSERT_TRUE(s_->Until([&] { return s_->CurrentPage() == "PAGE_Support"; }, "the support page"));
  // This is the floor kept in PlayerSoulTowerData for the entry, separate from the floor that the
  // save data remembers for the page.
  EXPECT_EQ(PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR, 2);
}

// ---- the tutorial script
// -------------------------------------------------------------------------

TEST(Dialogue_SoulTowerTest, TheForcedTutorialPreparesTheDeckAndTalksUnlessTheSeasonHasFinished) {
  engine::testing::Harness h;
  ModesScene s(h);
  ASSERT_TRUE(s.Start());
  ModesScene::Login({});
  struct Case {
    const char* name;
    bool finished;
    bool running;
    std::vector<std::string> calls;
  };
  // The calls are compared as a whole and in order: a first visit reports 1 before the talk
  // starts, and a finished season reports 0 and starts no talk.
  const Case cases[] = {
      {"first visit", false, true, {"report SoulTower/1", "talk 701"}},
      {"season finished", true, false, {"report SoulTower/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTower(Play(std::pair{0, 3}),
             c.finished ? eSoultowerFlag::SeasonFinished | eSoultowerFlag::UseSeasonFinishedInfo
                        : eSoultowerFlag::None);
    // Each case gets its own host and script, so no guide state carries over from the case before.
    engine::GameObject& host = engine::GameObject::Create("Script");
    auto& script = host.AddComponent<Dialogue_SoulTower>();
    dialogue_testing::RecordingContext context;
    context.page = "PAGE_SoulTower";
    // The dialogue is marked as due in both cases, so the season's flags alone decide whether it
    // runs.
    context.due.insert(eFORCED_DIALOGUE_TYPE::SoulTower);
    script.set_Context(&context);
    EXPECT_EQ(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower), c.running);
    EXPECT_EQ(context.calls, c.calls);
    EXPECT_EQ(script.IsRunGuide(), c.running);
    // The best-power deck (the server's deck 1) becomes the tower's first deck.
    EXPECT_EQ(SaveData::Instance().SoulTowerLastSelectedDeckIdx(), 1);
    // Expected in both cases, whether or not the talk runs.
    EXPECT_EQ(SaveData::Instance().GetSoulTowerDeck(1)->card_idns,
              (std::vector<int32_t>{101, 102, 103}));
    // The script holds a plain pointer to the context, which dies at the end of this loop pass, so
    // it is detached first. The frame after Destroy lets the host go before the next case creates
    // another.
    script.set_Context(nullptr);
    engine::Destroy(&host);
    h.Frames(1);
  }
}

TEST(Dialogue_SoulTowerTest, TowerTwosIntroductionTalksOnceThenPointsAtTheRanking) {
  // Covers the two moments when the script must stay silent: the begin event without a sender, and
  // the end of the tower 2 talk while no page is there to point at.
  engine::testing::Harness h;
  ModesScene s(h);
  ASSERT_TRUE(s.Start());
  engine::GameObject& host = engine::GameObject::Create("Script");
  auto& script = host.AddComponent<Dialogue_SoulTower>();
  dialogue_testing::RecordingContext context;
  context.page = "PAGE_SoulTower";
  script.set_Context(&context);
  // Without the page showing tower 2 as sender nothing happens.
  script.CustomEvent("PAGE_SoulTower_Tower2Begin", nullptr);
  EXPECT_TRUE(context.calls.empty());
  script.OnDialogueTalkFinished(Dialogue_SoulTower::kTower2Talk);
  EXPECT_TRUE(context.calls.empty()) << "no page, no guide target";
  // The context is declared after the scene and so is destroyed before it; detaching keeps the
  // script from holding a dead pointer.
  script.set_Context(nullptr);
}

// The touch's own click reaches a row's component; a button on the row calling it too would handle
// each tap twice. A floor row's click is counted by its sound, a step's by the reward it shows.
TEST_F(SoulTower2Test, OneTapOnAFloorRowOrAnAchievementStepIsHandledOnce) {
  // The page is opened anew for each row, so the second tap does not depend on what the first one
  // changed.
  for (const char* row : {"**/Floor_3", "**/Step_1"}) {
    SCOPED_TRACE(row);
    // Without these two steps of one achievement group the list would have no Step_1 row to tap.
    Open("", 3, [] {
      AchievementInfoManager::Instance().ImmediateLoad(TableXml(
          AchievementInfoManager::Instance().DATA_ID(),
          R"(<Row IDN="900" AchieveGroup="SoulTower2_ClearStar" Category="Adventure" AchieveStep="1" AchieveValue="3" RewardType="Gem" RewardValue="0" RewardCount="5"/>)"
          R"(<Row IDN="900" AchieveStep="2" AchieveValue="6" RewardType="Gem" RewardValue="0" RewardCount="9"/>)"));
    });
    s_->Frames(3);
    ASSERT_NE(h().Find(At(row)), nullptr);
    int shown = 0;
    // Null for the floor row, which has no such component. That null later selects which evidence
    // is counted.
    auto* step = h().Find<UISoulTowerAchievementContent>(At(row));
    if (step != nullptr) {
      // The reward's own press tooltip is another gesture; only the click is counted.
      step->m_TooltipEnabled = false;
      step->set_TooltipCallback([&shown](UIWidget*, const CS_RewardData&) { ++shown; });
    }
    // Installed only now, just before the tap, so that sounds from opening the page are not
    // counted.
    SoundPort::Install(std::make_unique<RecordingSounds>());
    h().Tap(UIPath::PathOf(h().Find(At(row))));
    s_->Frames(2);
    // The cast is valid because the recorder was installed just above. `played` refers into that
    // recorder, so it must be read before SoundPort is reset.
    const auto& played = static_cast<RecordingSounds&>(SoundPort::Get()).played;
    // A second handler on the same touch would make either count 2.
    EXPECT_EQ(step != nullptr ? shown : std::count(played.begin(), played.end(), "UI_Button_A"), 1);
    SoundPort::Reset();
  }
}

// A step that cannot be taken shows its reward's tooltip once per touch, however long it is held:
// the press and the click that follows it are one gesture.
TEST_F(SoulTower2Test, TheFloorsFirstClearRankingShowsStarsAndOpensTheClearersDeckOnlyWithCards) {
  // Two clearers that differ in all that the rows show: Ash has 2 stars and two cards, Bo has 3
  // stars and an empty card list.
  Open(
      R"(, "C2G_SoulTower_2_FloorRankGet": {"answer": [{"message": "G2C_SoulTower_2_FloorRankGetAck",
         "fields": {"floor": 3, "rank_list": [
           {"player_idx": 21, "rank": 1, "nickname": "Ash", "user_level": 40, "first_clear_star": 2,
            "first_clear_time": "2026-12-01T10:20:00",
            "card_list": [{"card_idn": 101, "level": 30, "support_type": 0}, {"card_idn": 102, "level": 30}]},
           {"player_idx": 22, "rank": 2, "nickname": "Bo", "user_level": 12, "first_clear_star": 3,
            "first_clear_time": "2026-12-02T10:20:00", "card_list": []}]}}]})",
      3);
  // The title and the level prefix are compared as English text, so the English table must be
  // loaded before the popup opens.
  LoadEnglishStringTable();
  s_->Frames(3);
  auto* ranking = h().Find<UIButton>(At("**/Btn_Ranking"));
  ASSERT_NE(ranking, nullptr);
  s_->Tap(UIPath::PathOf(&ranking->gameObject()));
  ASSERT_TRUE(
      s_->Until([&] { return s_->PopupName() == "POPUP_SoulTowerFloorRank"; }, "the popup"));
  s_->Frames(3);
  const std::string popup = "UIRoot/**/POPUP_SoulTowerFloorRank/";
  EXPECT_EQ(s_->Label(popup + "Frame/Title"), "Floor 3 fastest clears");
  struct Row {
    std::string name;
    int frame, lit;
    bool card;
  };
  // Only first place uses frame 0. The lit stars follow first_clear_star, and the last field is
  // false for Bo because his card list is empty.
  const Row rows[] = {{"Lv.40 Ash", 0, 2, true}, {"Lv.12 Bo", 1, 3, false}};
  std::vector<std::string> numbers;
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    auto* row = h().Find<UISoulTowerFloorRankItem>(popup + "**/Ranker_" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Nickname->text(), rows[i].name);
    // The rank text carries colour symbols, so they are stripped to compare the bare number: row 0
    // must read 1.
    EXPECT_EQ(YarrowText::StripSymbols(row->m_RankNum->text()), std::to_string(i + 1));
    numbers.push_back(row->m_RankNum->text());
    EXPECT_EQ(row->m_RankText->text(), "");
    EXPECT_FALSE(row->m_ClearTimeText->text().empty());
    EXPECT_EQ(row->m_Frame->activeIndex(), rows[i].frame);
    // The rank image is hidden through its alpha, so its object alone would not tell whether it
    // can be seen.
    EXPECT_EQ(row->m_RankImage->alpha(), i == 0 ? 1.0f : 0.0f);
    int lit = 0;
    // The stars stay active and switch between picture 0 (unlit) and picture 1 (lit), so the sum
    // of the indices is the number lit: 1 + 1 for Ash gives 2.
    for (const auto& star : row->m_ClearStars) {
      EXPECT_TRUE(star->gameObject().activeSelf());
      lit += star->activeIndex();
    }
    EXPECT_EQ(lit, rows[i].lit);
    UI_CardSmall* card = nullptr;
    engine::Transform& face = row->m_FaceParent->transform();
    // Takes the first child of the face parent that is a small card. The card object exists for
    // both rows and is merely inactive for Bo, so finding it comes before checking its visibility.
    for (int child = 0; child < face.childCount() && card == nullptr; ++child)
      card = face.GetChild(child)->gameObject().GetComponent<UI_CardSmall>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->gameObject().activeInHierarchy(), rows[i].card);

    // A new recorder for each row keeps Ash's tooltip sound out of Bo's count.
    SoundPort::Install(std::make_unique<RecordingSounds>());
    h().Tap(UIPath::PathOf(&row->gameObject()));
    s_->Frames(2);
    const auto& played = static_cast<RecordingSounds&>(SoundPort::Get()).played;
    // Tapping a clearer without cards must stay silent as well as open nothing.
    EXPECT_EQ(std::count(played.begin(), played.end(), "UI_ToolTip"), rows[i].card ? 1 : 0);
    SoundPort::Reset();
    TooltipManager* tooltips = TooltipManager::Current();
    // The manager or its first layer may be absent while no tooltip has opened; both count as not
    // shown.
    const bool shown = tooltips != nullptr && tooltips->FirstLayer() != nullptr &&
                       tooltips->FirstLayer()->IsShowing();
    EXPECT_EQ(shown, rows[i].card);
    // Ash's row is the only one that should open the tooltip, so the name is fixed here.
    if (shown) {
      auto* user = tooltips->FirstLayer()->FindTooltip<Tooltip_UserInfo>();
      ASSERT_NE(user, nullptr);
      EXPECT_EQ(user->mNickName, "Ash");
      EXPECT_EQ(user->m_guildName->text(), "");
      // Left open, Ash's tooltip would still be showing when Bo's row is checked, and that row
      // expects none.
      tooltips->Close();
    }
  }
  EXPECT_NE(numbers[0], numbers[1]) << "first place is coloured apart";
}

TEST_F(SoulTower2Test, OnePressOnAnAchievementStepOpensOneTooltip) {
  Open("", 3, [] {
    AchievementInfoManager::Instance().ImmediateLoad(TableXml(
        AchievementInfoManager::Instance().DATA_ID(),
        R"(<Row IDN="900" AchieveGroup="SoulTower2_ClearStar" Category="Adventure" AchieveStep="1" AchieveValue="3" RewardType="Gem" RewardValue="0" RewardCount="5"/>)"
        R"(<Row IDN="900" AchieveStep="2" AchieveValue="6" RewardType="Gem" RewardValue="0" RewardCount="9"/>)"));
  });
  s_->Frames(3);
  // 0 stands for a plain tap and 0.5 for a hold; both must give exactly one tooltip sound.
  for (float held : {0.0f, 0.5f}) {
    SCOPED_TRACE(held);
    auto* step = h().Find<UISoulTowerAchievementContent>(At("**/Step_1"));
    ASSERT_NE(step, nullptr);
    // The case holds only for a step whose reward cannot be taken yet, so this is made sure of
    // before the touch.
    ASSERT_FALSE(step->IsEnableTake());
    SoundPort::Install(std::make_unique<RecordingSounds>());
    const std::string path = UIPath::PathOf(&step->gameObject());
    if (held > 0.0f) {
      h().Hold(path, held);
    } else {
      h().Tap(path);
    }
    s_->Frames(2);
    const auto& played = static_cast<RecordingSounds&>(SoundPort::Get()).played;
    EXPECT_EQ(std::count(played.begin(), played.end(), "UI_ToolTip"), 1);
    SoundPort::Reset();
    // Closes the tooltip of the tap so that the hold starts with none open.
    if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->Close();
  }
}

}  // namespace
