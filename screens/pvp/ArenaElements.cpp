/*
 * Fills the arena page's panels: the player's record with its reward and time gauge, the tier
 * list, the ranker list, the promotion bar and the rookie mission. What is drawn comes from the
 * shared PlayerArenaData, PlayerData and PlayerMissionData singletons, read again on each refresh,
 * while the selected league, tier and division live in PAGE_Arena. A click on a tier is passed to
 * the page, and the panels derive their highlight from the page's selection. Ranker pages and the
 * mission reward go through the server: the screen is locked, the request is sent, and the answer
 * unlocks it and redraws from the singletons. Init has to run before the other calls, because it
 * binds the page, the scroll rows and the callbacks.
 */
#include "screens/pvp/ArenaElements.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/POPUP_ArenaBattleHistory.h"
#include "screens/pvp/POPUP_ArenaReward.h"
#include "screens/pvp/PvpShell.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/eREWARD_EFFECT_ID.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

std::string N0(int64_t value) {
  return KVL::FormatNumber(value, "N0");
}

void SetPreset(UILabel& label, Preset preset) {
  UIColor::SetLabelTextColor(label, UIColor::GetPresetColor(preset));
}

// Points into the record PlayerArenaData holds, so callers ask again on each use instead of
// keeping the pointer. Null means there is no arena record, and every caller handles that case.
const CS_ArenaPlayerInfo* Info() {
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  return info ? &*info : nullptr;
}

// Replaces red, green and blue with one grey value but keeps alpha, so a widget hidden or shown
// through its alpha stays that way.
void Tint(UIWidget* widget, float value) {
  if (widget == nullptr) return;
  engine::Color color = widget->color();
  color.r = color.g = color.b = value;
  widget->set_color(color);
}

}  // namespace

// ---- information panel
// ----------------------------------------------------------------------------

void UIPageArenaElementInformation::Init(PAGE_Arena& page) {
  UIPageArenaElement::Init(page);
  m_Title->set_text("");
  if (WQYarrow_ImageLoader* background = m_BackGround.get();
      background != nullptr && !m_BackGroundAsset.empty()) {
    background->UnSet();
    background->SetupByResource(m_BackGroundAsset, true);
  }
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  // The battle history button is hidden only when a config is present and carries the disable
  // flag; with no config it stays visible.
  if (engine::GameObject* history = m_HistoryBtn.get()) {
    history->SetActive(
        !(config && HasAnyFlag(config->flags, eArenaConfigFlag::BattleHistoryDisable)));
  }
}

void UIPageArenaElementInformation::UnInit() {
  if (WQYarrow_ImageLoader* background = m_BackGround.get()) background->UnSet();
  // Stops the once-a-second gauge refresh, so LateUpdate no longer touches the labels after
  // teardown.
  mRunLateUpdate = false;
}

void UIPageArenaElementInformation::Begin() {
  SetShow(true);
  Refresh();
}

void UIPageArenaElementInformation::SetEmpty() {
  m_Title->set_text("");
  m_History->set_text("-");
  m_RatingPoint->set_text("-");
  m_Ranking->set_text("-");
  m_TimeGueageLabel->set_text("--:--:--");
  m_TimeGuage->set_value(0);
}

// Draws the record and then the gauge. It keeps whichever gauge is current; that choice belongs to
// RefreshFromInfoget and SwitchGauge.
void UIPageArenaElementInformation::Refresh() {
  const CS_ArenaPlayerInfo* info = Info();
  if (info == nullptr) {
    SetEmpty();
    return;
  }
  int32_t wins = info->victory_count, losses = info->defeat_count, score = info->rating_point,
          ranking = info->ranking;
  const CS_ArenaDivisionConfig* division =
      PlayerArenaData::Instance().GetArenaDivisionConfig(info->league, info->tier, info->division);
  // Divisions flagged for season rank show the top-season figures, and all four are swapped
  // together so that wins, losses, score and ranking describe the same period. The gauge still
  // counts victory_count and defeat_count.
  if (division != nullptr && HasAnyFlag(division->flags, eArenaDivisionConfigFlag::UseSeasonRank)) {
    wins = info->top_season_victory_count;
    losses = info->top_season_defeat_count;
    score = info->top_season_rating;
    ranking = info->top_season_ranking;
  }
  m_Title->set_text(Text("PAGE_Arena_Title_" + ToName(info->league)));
  const engine::Color top(239 / 255.0f, 195 / 255.0f, 42 / 255.0f),
      bottom(216 / 255.0f, 146 / 255.0f, 66 / 255.0f);
  m_History->set_text(Text("PAGE_Arena_RecordValue",
                           UIColor::GetColorizeString(std::to_string(wins), top, bottom),
                           UIColor::GetColorizeString(std::to_string(losses), top, bottom)));
  m_RatingPoint->set_text(Text("PAGE_Arena_TotalScoreValue",
                               UIColor::GetColorizePreSetString(N0(score), Preset::YellowGra)));
  m_Ranking->set_text(Text("PAGE_Arena_NowRankingValue",
                           UIColor::GetColorizePreSetString(N0(ranking), Preset::GreenGra)));
  RefreshGauge();
}

// Picks the gauge to start with. While battles are still missing for the reward, the battle count
// is shown, otherwise the time left. With a minimum of 5, 3 battles give GetReward and 5 give
// LeftTimeRound; a minimum of 0 goes straight to the time.
void UIPageArenaElementInformation::RefreshFromInfoget() {
  const CS_ArenaPlayerInfo* info = Info();
  const int32_t min = PlayerArenaData::Instance().MinBattleCountForReward();
  const int32_t count = info != nullptr ? info->victory_count + info->defeat_count : 0;
  if (min > 0 && count < min) {
    mCurrentProgressBarInfo = eProgressBarInfo::GetReward;
    // The battle count does not change with the clock, so the periodic refresh runs for the time
    // gauges only.
    mRunLateUpdate = false;
  } else {
    mCurrentProgressBarInfo = eProgressBarInfo::LeftTimeRound;
    mRunLateUpdate = true;
  }
  tmpTimeInterval = 0;
  RefreshGauge();
}

// Gives the gauge that follows a click. With season rounds, a Master player cycles reward, round,
// season and back to reward, while others alternate between reward and round. Without rounds the
// reward gauge leads to the season gauge, which then falls back to the times in the player's
// record.
UIPageArenaElementInformation::eProgressBarInfo UIPageArenaElementInformation::NextGauge(
    eProgressBarInfo current, bool hasSeasonRounds, bool master) {
  switch (current) {
    case eProgressBarInfo::GetReward:
      return hasSeasonRounds ? eProgressBarInfo::LeftTimeRound : eProgressBarInfo::LeftTimeSeason;
    case eProgressBarInfo::LeftTimeRound:
      return master ? eProgressBarInfo::LeftTimeSeason : eProgressBarInfo::GetReward;
    case eProgressBarInfo::LeftTimeSeason:
      return eProgressBarInfo::GetReward;
  }
  return eProgressBarInfo::GetReward;
}

void UIPageArenaElementInformation::SwitchGauge() {
  Sound("UI_Button_A");
  const CS_ArenaPlayerInfo* info = Info();
  const bool master = info != nullptr && info->league == eARENA_LEAGUE_TYPE::Master;
  mCurrentProgressBarInfo = NextGauge(
      mCurrentProgressBarInfo, !PlayerArenaData::Instance().SeasonRoundDataList().empty(), master);
  mRunLateUpdate = mCurrentProgressBarInfo != eProgressBarInfo::GetReward;
  // Restarts the one-second count, so the new gauge gets a full second before its first periodic
  // refresh.
  tmpTimeInterval = 0;
  RefreshGauge();
}

void UIPageArenaElementInformation::RefreshGauge() {
  const CS_ArenaPlayerInfo* info = Info();
  if (info == nullptr) return;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Shared by the round and season gauges. A finish that has passed gives zero time left rather
  // than a negative span.
  const auto time = [&](KVL::DateTime start, KVL::DateTime finish, const char* key) {
    const KVL::TimeSpan left = finish > now ? finish - now : KVL::TimeSpan(0);
    m_TimeGueageLabel->set_text(Text(key, TolvTime::Parser(left, false)));
    const float share = TolvTime::CalcRemainTimeValue(start, finish, true);
    // The finite check has to come before the clamp, because std::clamp lets a NaN through. A
    // share that is not finite is drawn as a full bar.
    m_TimeGuage->set_value(std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f);
  };
  switch (mCurrentProgressBarInfo) {
    case eProgressBarInfo::GetReward: {
      const int32_t min = arena.MinBattleCountForReward();
      const int32_t count = info->victory_count + info->defeat_count;
      // Testing min first keeps the division below away from zero. With 3 of 5 battles the bar
      // stands at 0.6; once the minimum is reached, or when there is none, it is full and the text
      // says the reward can be had.
      if (min > 0 && count < min) {
        m_TimeGuage->set_value(static_cast<float>(count) / static_cast<float>(min));
        m_TimeGueageLabel->set_text(Text("PAGE_Arena_LeftCountToGetReward", count, min));
      } else {
        m_TimeGuage->set_value(1.0f);
        m_TimeGueageLabel->set_text(Text("PAGE_Arena_EnableToGetRoundReward"));
      }
      break;
    }
    case eProgressBarInfo::LeftTimeRound:
      time(info->season_start_time, info->season_finish_time, "PAGE_Arena_LeftRoundTime");
      break;
    case eProgressBarInfo::LeftTimeSeason: {
      const auto& rounds = arena.SeasonRoundDataList();
      // With no round list, the start and finish times in the player's record stand in, under the
      // round text.
      if (rounds.empty()) {
        time(info->season_start_time, info->season_finish_time, "PAGE_Arena_LeftRoundTime");
        break;
      }
      // The season spans from the earliest start to the latest finish of its rounds, so the result
      // does not depend on the order of the list. front() is valid here because the empty list was
      // handled above.
      KVL::DateTime start = rounds.front().start_time, finish = rounds.front().finish_time;
      for (const CS_ArenaSeasonRoundData& round : rounds) {
        start = std::min(start, round.start_time);
        finish = std::max(finish, round.finish_time);
      }
      time(start, finish, "PAGE_Arena_LeftSeasonTime");
      break;
    }
  }
}

// Refreshes the time gauge about once a second on unscaled time, so a changed time scale does not
// slow it. The count restarts from zero, so a frame of three seconds causes one refresh, not
// three.
void UIPageArenaElementInformation::LateUpdate() {
  if (!mRunLateUpdate) return;
  tmpTimeInterval += engine::Time::unscaledDeltaTime();
  if (tmpTimeInterval < 1.0f) return;
  tmpTimeInterval = 0;
  RefreshGauge();
}

void UIPageArenaElementInformation::OnHelpClicked() {
  Sound("UI_ToolTip");
  const CS_ArenaPlayerInfo* info = Info();
  const bool master = info != nullptr && info->league == eARENA_LEAGUE_TYPE::Master;
  // An empty round list is reported as one round in the Master text.
  const size_t rounds = PlayerArenaData::Instance().SeasonRoundDataList().size();
  const std::string text =
      master ? Text("PAGE_Arena_HelpTooltip_Master",
                    PAGE_Arena::CurrentTierTooltipText(eARENA_LEAGUE_TYPE::Master),
                    static_cast<int32_t>(rounds == 0 ? 1 : rounds))
             : Text("PAGE_Arena_HelpTooltip_Rookie",
                    PAGE_Arena::CurrentTierTooltipText(eARENA_LEAGUE_TYPE::Rookie),
                    PlayerArenaData::GetArenaLeagueName(eARENA_LEAGUE_TYPE::Master));
  auto tooltip = std::make_unique<TooltipDynamicTextProperty>();
  // The anchor stays null when there is no help button or it has no widget.
  UIWidget* anchor = m_RewardHelpBtn ? m_RewardHelpBtn->GetComponent<UIWidget>() : nullptr;
  tooltip->Setup(anchor, {text});
  tooltip->SetCharacterSpacing(0, 17);
  tooltip->SetFontSizes({28});
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

// Lists the time windows in a tooltip: every round for a Master player, a single window for the
// others. The sound plays even when there is no record to show.
void UIPageArenaElementInformation::OnRoundTimeClicked() {
  Sound("UI_ToolTip");
  const CS_ArenaPlayerInfo* info = Info();
  if (info == nullptr) return;
  const auto& rounds = PlayerArenaData::Instance().SeasonRoundDataList();
  std::string head, lines;
  if (info->league == eARENA_LEAGUE_TYPE::Master) {
    head = Text("PAGE_Arena_HelpSeasonTime", static_cast<int32_t>(rounds.size()));
    // Without rounds, the times in the player's record are listed as round 1.
    if (rounds.empty()) {
      lines =
          Text("PAGE_Arena_HelpEnterRound", 1, info->season_start_time, info->season_finish_time);
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
      // The line break goes before each entry except the first, so the text does not end in an
      // empty line. Rounds are numbered from 1.
      if (i > 0) lines += "\n";
      lines += Text("PAGE_Arena_HelpEnterRound", static_cast<int32_t>(i + 1), rounds[i].start_time,
                    rounds[i].finish_time);
    }
  } else {
    head = Text("PAGE_Arena_HelpRoundTime");
    const KVL::DateTime now = TolvTime::REAL_TIME();
    // The record's times are the fallback when the present moment lies in none of the rounds, for
    // example in a gap between two of them.
    KVL::DateTime start = info->season_start_time, finish = info->season_finish_time;
    for (const CS_ArenaSeasonRoundData& round : rounds) {
      // The start counts as inside and the finish as outside, so where one round ends at the
      // moment the next begins, that moment belongs to the next.
      if (round.start_time <= now && now < round.finish_time) {
        start = round.start_time;
        finish = round.finish_time;
        break;
      }
    }
    lines = Text("PAGE_Arena_HelpEnterRoundOnce", start, finish);
  }
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(head + "\n" + lines);
}

void UIPageArenaElementInformation::OnRoundRewardClick() {
  Sound("UI_Button_A");
  POPUP_ArenaReward::OpenPopup();
}

void UIPageArenaElementInformation::OnHistoryClicked() {
  Sound("UI_Button_A");
  if (Info() != nullptr) POPUP_ArenaBattleHistory::OpenPopup();
}

// ---- tier-info list
// ------------------------------------------------------------------------------

void UIPageArenaElementTierInfoContent::Setup(eARENA_LEAGUE_TIER tier,
                                              const CS_ArenaDivisionConfig& division, int index,
                                              bool mine, bool selected) {
  // Tier and division are kept with the row, but a click reports only the index, so it has to
  // match the row's place in the owner's mLeagueList.
  m_Tier = tier;
  m_Division = division;
  mIndex = index;
  // Both marks are set on every call, shown or hidden, because a row can be filled again for
  // another entry. "Mine" is the player's own division and "selected" the one the page shows; a
  // row may be both.
  m_CurrentTierAndDivision->set_alpha(mine ? 1.0f : 0.0f);
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
  SetPreset(*m_TierTitle, selected ? Preset::White : Preset::BeigeStrong);
  // Rows that are not selected are darkened to half brightness on the background and both icons.
  const float tint = selected ? 1.0f : 0.5f;
  Tint(m_TierBG.get(), tint);
  Tint(m_TierIcon->IconSprite(), tint);
  Tint(m_DivisionIcon->IconSprite(), tint);
  m_TierIcon->SetupArenaTierDivision(tier, division.division, m_DivisionIcon.get());
  m_TierTitle->set_text(PlayerArenaData::GetArenaTierName(tier, division.division));
}

// Passes only the index on. The row does not change its own look here, since the highlight comes
// from the page's selection when the row is next set up.
void UIPageArenaElementTierInfoContent::OnClicked() {
  Sound("UI_Button_A");
  if (mTierInfo) mTierInfo->OnSelect(mIndex);
}

// Builds the gauge text and fill for one division. A negative compare gives an empty bar and a
// positive one a full bar, whatever the score; at zero the score is placed between the division's
// limits. For a score of 1250 in a division from 1000 to 1500 that is 250 / 500, a fill of 0.5.
UIPageArenaElementTierInfo::Gauge UIPageArenaElementTierInfo::GaugeOf(int compare, int32_t score,
                                                                      int32_t rating_min,
                                                                      int32_t rating_max) {
  // INT_MAX as the upper limit marks a division without a top.
  const bool unbounded = rating_max == INT_MAX;
  const auto pair = [](int64_t a, int64_t b) { return KVL::Format("{0:N0} / {1:N0}", a, b); };
  // A division without a top has no useful upper limit to show as the goal, so its lower limit,
  // the score needed to enter it, is shown.
  if (compare < 0) return {pair(score, unbounded ? rating_min : rating_max), 0.0f};
  if (compare > 0) return {pair(score, rating_max), 1.0f};
  if (unbounded) return {N0(score), 1.0f};
  // Both limits become floats before the subtraction, so the span cannot overflow an int. A span
  // of zero or less yields a full bar instead of a division by zero.
  const float span = static_cast<float>(rating_max) - static_cast<float>(rating_min);
  const float value =
      span > 0 ? (static_cast<float>(score) - static_cast<float>(rating_min)) / span : 1.0f;
  return {pair(score, rating_max), std::clamp(value, 0.0f, 1.0f)};
}

void UIPageArenaElementTierInfo::Init(PAGE_Arena& page) {
  UIPageArenaElement::Init(page);
  m_TierScroll->InitBoundRows<UIPageArenaElementTierInfoContent>(
      *this, &UIPageArenaElementTierInfo::SetupRow);
  // The list stays hidden until Begin shows it.
  SetShow(false);
}

void UIPageArenaElementTierInfo::UnInit() {
  m_TierScroll->ItemDestroy();
}

// Flattens the tiers of the player's league and their divisions into one list, in config order.
// That index is what rows, selection and the arrow buttons work with. Without a record the Rookie
// league is listed; without a league config the list stays empty.
void UIPageArenaElementTierInfo::Begin() {
  SetShow(true);
  mLeagueList.clear();
  const CS_ArenaPlayerInfo* info = Info();
  const eARENA_LEAGUE_TYPE league = info != nullptr ? info->league : eARENA_LEAGUE_TYPE::Rookie;
  if (const CS_ArenaLeagueConfig* config =
          PlayerArenaData::Instance().GetArenaLeagueConfig(league)) {
    for (const CS_ArenaTierConfig& tier : config->tier_list) {
      for (const CS_ArenaDivisionConfig& division : tier.division_list)
        mLeagueList.push_back({tier.tier, division});
    }
  }
  // Has to be set before Refresh, which uses it up. Only the first refresh after Begin therefore
  // moves the list to the player's own division, and later ones leave the scroll position to the
  // user.
  mRun2FocusMyTier = true;
  Refresh();
}

// Looks the page's selected tier and division up in the list. Returns -1 without a page, or when
// the selection is not part of the listed league.
int UIPageArenaElementTierInfo::SelectedIndex() const {
  if (!mPageArena) return -1;
  for (size_t i = 0; i < mLeagueList.size(); ++i) {
    if (mLeagueList[i].tier == mPageArena->CurrentSelectedTier() &&
        mLeagueList[i].division.division == mPageArena->CurrentSelectedDivision())
      return static_cast<int>(i);
  }
  return -1;
}

void UIPageArenaElementTierInfo::Refresh() {
  const int selected = SelectedIndex();
  const CS_ArenaPlayerInfo* info = Info();
  // With no selection in this list, the gauge keeps what it showed before.
  if (selected >= 0) {
    const C_TierDivision& entry = mLeagueList[static_cast<size_t>(selected)];
    const int compare = PlayerArenaData::Instance().IsMyTierAndDivisionUpperAndSameThen(
        entry.tier, entry.division.division);
    Gauge gauge = GaugeOf(compare, info != nullptr ? info->rating_point : 0,
                          entry.division.rating_min, entry.division.rating_max);
    // A cap on the number of users is added to the text only where the division has one; zero or
    // less means no such note.
    if (entry.division.max_user_count > 0) {
      gauge.text.push_back(' ');
      gauge.text += UIColor::GetColorizePreSetString(
          Text("PAGE_Arena_TotalMaxUser", entry.division.max_user_count), Preset::GuildName);
    }
    m_GuageText->set_text(gauge.text);
    m_Guage->set_value(gauge.value);
  }
  // Comes after the text is set, because the table lays its children out by their size at that
  // moment.
  if (UITable* table = m_GuageTable.get()) table->Reposition();
  m_TierScroll->Refresh(static_cast<int>(mLeagueList.size()));
  if (mRun2FocusMyTier) {
    mRun2FocusMyTier = false;
    // Looks for the player's own division, which may differ from the selected one. Without a
    // record the loop does not run, and the list is not moved.
    int mine = -1;
    for (size_t i = 0; info != nullptr && i < mLeagueList.size(); ++i) {
      if (mLeagueList[i].tier == info->tier && mLeagueList[i].division.division == info->division)
        mine = static_cast<int>(i);
    }
    if (mine >= 0) m_TierScroll->UpdateHeadIndexMoveOnCenter(mine, true);
  }
}

// Called by the scroll for each row it fills; an index outside the list leaves the row as it is.
void UIPageArenaElementTierInfo::SetupRow(UIPageArenaElementTierInfoContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mLeagueList.size())) return;
  const C_TierDivision& entry = mLeagueList[static_cast<size_t>(index)];
  const CS_ArenaPlayerInfo* info = Info();
  const bool mine =
      info != nullptr && info->tier == entry.tier && info->division == entry.division.division;
  row.gameObject().set_name("Tier_" + std::to_string(index));
  row.Setup(entry.tier, entry.division, index, mine, index == SelectedIndex());
}

void UIPageArenaElementTierInfo::OnSelect(int index) {
  if (index < 0 || index >= static_cast<int>(mLeagueList.size()) || !mPageArena) return;
  m_TierScroll->UpdateHeadIndexMoveOnCenter(index, false);
  const C_TierDivision& entry = mLeagueList[static_cast<size_t>(index)];
  // The page takes over the selection. SelectedIndex reads it back from there, so nothing is
  // stored here.
  mPageArena->OnSelectTierAndDivision(entry.tier, entry.division.division);
}

void UIPageArenaElementTierInfo::OnLeftClicked() {
  Sound("UI_Button_A");
  const int selected = SelectedIndex();
  // Covers both the first entry and a missing selection, as 0 and -1 fail the same test.
  if (selected > 0) OnSelect(selected - 1);
}

void UIPageArenaElementTierInfo::OnRightClicked() {
  Sound("UI_Button_A");
  const int selected = SelectedIndex();
  // The test for -1 is needed here: without it, -1 + 1 = 0 would pass the length check and select
  // the first entry.
  if (selected >= 0 && selected + 1 < static_cast<int>(mLeagueList.size())) OnSelect(selected + 1);
}

// ---- ranker list
// ---------------------------------------------------------------------------------

int UIArena_Ranker::MedalIndex(int64_t ranking) {
  // Ranks 1 to 3 map to the indexes 0 to 2; everything else, rank 0 included, gives -1 and no
  // medal.
  return ranking >= 1 && ranking <= 3 ? static_cast<int>(ranking - 1) : -1;
}

// Fills a row and keeps what the card panel needs on a click. Each branch sets the medal and both
// text colours, since a reused row may still carry those of its last user.
void UIArena_Ranker::Setup(int64_t ranking, const std::string& nickname, int32_t level,
                           int32_t score, bool mine, bool frame,
                           std::vector<CS_CardBaseShortData> cards) {
  mHasUser = true;
  mNickname = nickname;
  mUserLevel = level;
  mUserCardList = std::move(cards);
  m_Frame->set_alpha(frame ? 1.0f : 0.0f);
  const int medal = MedalIndex(ranking);
  if (medal >= 0) {
    m_Flags->gameObject().SetActive(true);
    m_Flags->set_activeIndex(medal);
    // Indexed by the medal, so the order has to follow ranks 1, 2, 3. Medal colours take
    // precedence over the colours that mark the player's own row.
    static constexpr Preset kMedalPresets[] = {Preset::GoldGraWeak, Preset::WhiteGra,
                                               Preset::GoldGraStrong};
    SetPreset(*m_Ranking, kMedalPresets[medal]);
    SetPreset(*m_UserName, kMedalPresets[medal]);
  } else {
    m_Flags->gameObject().SetActive(false);
    SetPreset(*m_Ranking, mine ? Preset::GuildName : Preset::BeigeGraWeak);
    SetPreset(*m_UserName, mine ? Preset::GreenGra : Preset::BeigeGraWeak);
  }
  m_Ranking->set_text(N0(ranking));
  m_UserName->set_text(nickname);
  m_Score->set_text(N0(score));
}

// Name and level keep their old values; mHasUser is what stops OnClicked from passing them on.
void UIArena_Ranker::SetEmpty() {
  mHasUser = false;
  mUserCardList.clear();
  m_Flags->gameObject().SetActive(false);
  m_Ranking->set_text("--");
  m_UserName->set_text("--");
  m_Score->set_text("--");
}

void UIArena_Ranker::OnClicked() {
  Sound("UI_ToolTip");
  if (mTooltipCallBack && mHasUser)
    mTooltipCallBack(mNickname, mUserLevel, mUserCardList, *m_Widget, true);
}

void UIPageArenaElementRankerScroll::Init(PAGE_Arena& page) {
  UIPageArenaElement::Init(page);
  mCurrentPage = 1;
  mTotalPage = 1;
  m_Page->set_text("0/0");
  m_LastUpdate->set_text("");
  m_MyRanking->Init(nullptr);
  m_MyRanking->SetEmpty();
  // The scroll keeps the callbacks below, so they hold this reference and test it before use
  // instead of relying on a bare this pointer.
  engine::Ref<UIPageArenaElementRankerScroll> self(this);
  m_ScrollView->Init<UIArena_Ranker>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* ranker = row->ItemComponent<UIArena_Ranker>()) {
            ranker->Init([self](const std::string& name, int32_t level,
                                const std::vector<CS_CardBaseShortData>& cards, UIWidget& widget,
                                bool show) {
              if (self && self->mPageArena)
                self->mPageArena->ToolTip(name, level, cards, widget, show);
            });
          }
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Rows that are not marked for a refresh keep their contents and cost nothing.
          if (!row->NeedRefresh) continue;
          if (auto* ranker = row->ItemComponent<UIArena_Ranker>())
            self->SetupRow(*ranker, row->Index());
        }
      });
}

void UIPageArenaElementRankerScroll::UnInit() {
  m_ScrollView->ItemDestroy();
}

void UIPageArenaElementRankerScroll::SetEmpty() {
  mUserList.clear();
  m_ScrollView->Refresh(0);
  m_ArenaMessage->set_text(PlayerArenaData::Instance().ArenaCloseMessage);
}

// Switches the list between its two heights. A real change also empties it, so the caller has to
// request or redraw a page afterwards; a call with the size already in use does nothing and keeps
// the rows.
void UIPageArenaElementRankerScroll::SetupSizeSmall(bool small) {
  if (small == mIsCurrentSizeSmall) return;
  mIsCurrentSizeSmall = small;
  mUserList.clear();
  m_ScrollView->Refresh(0);
  m_ScrollView->ResetPosition();
  if (UISprite* background = m_BackGround.get()) {
    // In both size vectors x holds the small height and y the large one.
    background->set_height(static_cast<int>(small ? m_BackGroundSize.x : m_BackGroundSize.y));
  }
  const float height = small ? m_ScrollSize.x : m_ScrollSize.y;
  m_ScrollView->SetHeight(height);
  if (UIProgressBar* bar = m_ScrollBar.get()) {
    if (auto* sprite = bar->gameObject().GetComponent<UIWidget>())
      sprite->set_height(static_cast<int>(height));
  }
  engine::Transform* anchor = small ? m_ScrollPositionSmall.get() : m_ScrollPositionLarge.get();
  if (anchor != nullptr) {
    // List, scroll bar and message move to the anchor's height together, and only y changes. The
    // scroll bar is optional, hence the null entry.
    for (engine::Transform* moved :
         {&m_ScrollView->transform(), m_ScrollBar ? &m_ScrollBar->transform() : nullptr,
          &m_ArenaMessage->transform()}) {
      if (moved == nullptr) continue;
      engine::Vector3 at = moved->localPosition();
      at.y = anchor->localPosition().y;
      moved->set_localPosition(at);
    }
  }
}

// Shows one page of the ranking, from the cache when it can, otherwise from the server. A request
// is sent when it is forced, when the page is not cached, or when the cached page is empty and old
// enough to ask again.
void UIPageArenaElementRankerScroll::RequestRankerPage(eARENA_LEAGUE_TIER tier, uint8_t division,
                                                       int32_t page, bool force) {
  if (!mPageArena) return;
  // Stored first, because Redraw and the page buttons read tier and division from these members.
  mTier = tier;
  mDivision = division;
  m_ScrollView->Refresh(0);
  m_ArenaMessage->set_text(Text("PAGE_Arena_GettingUserList"));
  PlayerArenaData& arena = PlayerArenaData::Instance();
  // Has to come before the cache lookup: once the stored pages are cleared, the lookup finds
  // nothing and the page is requested anew.
  if (arena.IsUserUpdateTimeEnable(true)) arena.UserListPageClear();
  const eARENA_LEAGUE_TYPE league = mPageArena->CurrentSelectedLeague();
  int32_t total = 0;
  const CS_ArenaUserPage* cached = arena.GetUserListPage(league, tier, division, page, total);
  bool request = force || cached == nullptr;
  // An empty page may have gained users since, so it is trusted only for the refresh timeout, 10
  // seconds without a config. With a last update at 12:00:00 it is still used at 12:00:10 and
  // requested again at 12:00:11.
  if (!request && cached->user_list.empty()) {
    const auto& config = arena.ArenaConfig();
    const int32_t timeout = config ? config->rank_refresh_timeout : 10;
    const PlayerArenaData::ArenaUserPageContainer* container =
        arena.GetUserListContainer(league, tier, division);
    if (container == nullptr ||
        container->last_update_time.AddSeconds(timeout) < TolvTime::REAL_TIME())
      request = true;
  }
  mCurrentPage = page;
  if (!request) {
    // The page count is at least 1, even for a list without users.
    mTotalPage = std::max(total, 1);
    Redraw();
    return;
  }
  // Keeps Redraw from running while the answer is awaited, so the waiting message stays and old
  // rows do not return.
  mIsLookingForRanking = true;
  pvp_shell::Lock();
  C2G_ArenaUserListGet ask;
  ask.arena_tier = tier;
  ask.arena_division = division;
  ask.request_page = page;
  engine::Ref<UIPageArenaElementRankerScroll> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaUserListGet, G2C_ArenaUserListGetAck>(
          ask, [self](const G2C_ArenaUserListGetAck& ack) {
            // Unlocking comes before the check of self: the lock covers the screen, and must be
            // released even if this element is gone by the time the answer arrives.
            pvp_shell::Unlock();
            if (!self) return;
            // Has to be cleared before Redraw, which returns at once while it is set. The answer
            // supplies only the page count here; Redraw takes the users from PlayerArenaData.
            self->mIsLookingForRanking = false;
            self->mTotalPage = std::max(ack.total_page, 1);
            self->Redraw();
            if (self->mPageArena) self->mPageArena->m_Information->Refresh();
          })) {
    // When the send fails, the lock and the flag are undone here, otherwise the screen would stay
    // locked and Redraw blocked.
    pvp_shell::Unlock();
    mIsLookingForRanking = false;
  }
}

// Draws the current page from the cache, for the page's selected league and the stored tier and
// division. It does not send anything, and does nothing while a request is out.
void UIPageArenaElementRankerScroll::Redraw() {
  if (mIsLookingForRanking || !mPageArena) return;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const eARENA_LEAGUE_TYPE league = mPageArena->CurrentSelectedLeague();
  int32_t total = 0;
  const CS_ArenaUserPage* page =
      arena.GetUserListPage(league, mTier, mDivision, mCurrentPage, total);
  // A count from the cache replaces the stored one; zero leaves the earlier value in place.
  if (total > 0) mTotalPage = total;
  m_Page->set_text(KVL::Format("{0}/{1}", mCurrentPage, mTotalPage));
  const PlayerArenaData::ArenaUserPageContainer* container =
      arena.GetUserListContainer(league, mTier, mDivision);
  m_LastUpdate->set_text(container != nullptr
                             ? Text("PAGE_Arena_LastUpdateDetail", container->last_update_time)
                             : std::string());
  // The users are copied, so the rows stay valid when the cached pages are cleared. The copy must
  // be in place before the scroll refresh below, because SetupRow reads from it.
  mUserList = page != nullptr ? page->user_list : std::vector<CS_ArenaUser>{};
  m_ScrollView->Refresh(static_cast<int>(mUserList.size()));
  m_ArenaMessage->set_text(mUserList.empty() ? Text("PAGE_Arena_NoDataRanking") : std::string());
  if (const CS_ArenaPlayerInfo* info = Info()) {
    const PlayerData& player = PlayerData::Instance();
    // The player's own row comes from the arena record and the account, so it is shown whether or
    // not the player is on this page. It carries no cards.
    m_MyRanking->Setup(info->ranking, player.AccountNickName(), player.AccountLevel(),
                       info->rating_point, true, true, {});
  } else {
    m_MyRanking->SetEmpty();
  }
}

void UIPageArenaElementRankerScroll::SetupRow(UIArena_Ranker& row, int index) {
  // An index past the end gives an empty row rather than one still showing its last user.
  if (index < 0 || index >= static_cast<int>(mUserList.size())) {
    row.SetEmpty();
    return;
  }
  const CS_ArenaUser& user = mUserList[static_cast<size_t>(index)];
  row.gameObject().set_name("Ranker_" + std::to_string(index));
  // Every second row, starting with index 1, gets the frame.
  row.Setup(user.ranking, user.user_nickname, user.user_level, user.rating_point, user.is_player,
            index % 2 == 1, user.card_list);
}

void UIPageArenaElementRankerScroll::OnPrevClicked() {
  Sound("UI_Button_A");
  // Stays on page 1 at the lower end. Paging does not force a request, so a cached page appears at
  // once.
  if (mCurrentPage > 1) RequestRankerPage(mTier, mDivision, mCurrentPage - 1, false);
}

void UIPageArenaElementRankerScroll::OnNextClicked() {
  Sound("UI_Button_A");
  if (mCurrentPage < mTotalPage) RequestRankerPage(mTier, mDivision, mCurrentPage + 1, false);
}

void UIPageArenaElementRankerScroll::OnRefreshClicked() {
  Sound("UI_Button_A");
  if (PlayerArenaData::Instance().IsUserUpdateTimeEnable(false)) {
    // Forces a request for the page already shown, even if it is cached. When the refresh is not
    // yet allowed, the user gets a toast and the list stays as it is.
    RequestRankerPage(mTier, mDivision, mCurrentPage, true);
  } else {
    pvp_shell::Toast("COMMON_RefreshTimeTooFast");
  }
}

// ---- promotion progress
// --------------------------------------------------------------------------

std::vector<UIPageArenaElementPromotionProgress::PromotionContainer>
UIPageArenaElementPromotionProgress::Places(const std::vector<CS_ArenaPromotionData>& list) {
  // Spreads the entries evenly along a bar from 0 to 100. The step is a whole number, so four
  // entries stand at 0, 33, 66 and 99; a single entry stands at 0 and avoids a division by zero.
  std::vector<PromotionContainer> places;
  const int32_t n = static_cast<int32_t>(list.size());
  const int32_t step = n > 1 ? 100 / (n - 1) : 0;
  for (int32_t i = 0; i < n; ++i) places.push_back({list[static_cast<size_t>(i)], i * step});
  return places;
}

// Works out how far the bar is filled, on the same scale as Places. The first entry is the
// starting point and adds nothing; each later one adds up to one step as its conditions are met.
int32_t UIPageArenaElementPromotionProgress::BarPointOf(const std::vector<PromotionContainer>& list,
                                                        int32_t account_level) {
  const int32_t n = static_cast<int32_t>(list.size());
  // Must match the step in Places, or the fill would no longer line up with the points on the bar.
  const int32_t step = n > 1 ? 100 / (n - 1) : 0;
  double sum = 0;
  int32_t last_level = 0;
  for (int32_t i = 0; i < n; ++i) {
    const CS_ArenaPromotionData& entry = list[static_cast<size_t>(i)].prmotion_data;
    if (!entry.condition_list) continue;
    const size_t conditions = entry.condition_list->size();
    // A lone condition is worth the whole step; with several, the account level counts for 80% and
    // the battle win for 20%. For five entries the step is 25, which splits into 20 and 5.
    const double full = conditions == 1 ? step : step * 0.8;
    const double win = conditions == 1 ? step : step * 0.2;
    for (const CS_ArenaPromotionCondition& condition : *entry.condition_list) {
      if (condition.condition_type == eArenaPromotionConditionType::PromotionBattleWin) {
        // The win has no partial progress: its share is added only when the entry is completed.
        if (i >= 1 && entry.is_completed) sum += win;
      } else if (condition.condition_type == eArenaPromotionConditionType::AccountLevel) {
        if (i >= 1) {
          if (account_level >= condition.value) {
            sum += full;
          } else if (account_level > last_level && condition.value > last_level) {
            // Part of the level share, measured from the previous entry's level. At level 15,
            // between 10 and 20, a share of 20 gives 20 * 5 / 10 = 10. The second half of the test
            // above keeps the divisor positive when two entries ask for the same level.
            sum += std::trunc(full * (account_level - last_level) / (condition.value - last_level));
          }
        }
        // Also set for the first entry, whose level is the base that the second one is measured
        // from.
        last_level = condition.value;
      }
    }
  }
  return static_cast<int32_t>(sum);
}

void UIPageArenaElementPromotionProgress::Init(PAGE_Arena& page) {
  UIPageArenaElement::Init(page);
  m_RewardProgressManager->Init(nullptr, [](const std::vector<int>&) {});
}

void UIPageArenaElementPromotionProgress::UnInit() {
  m_RewardProgressManager->UnInit();
}

void UIPageArenaElementPromotionProgress::Begin() {
  SetShow(true);
  Refresh();
}

void UIPageArenaElementPromotionProgress::Refresh() {
  const auto& list = PlayerArenaData::Instance().GetCurrentPromotionList();
  mPromotionDataList = list ? Places(*list) : std::vector<PromotionContainer>{};
  const int32_t level = PlayerData::Instance().AccountLevel();
  mBarPoint = BarPointOf(mPromotionDataList, level);
  // The bar's maximum is the same 100 that Places and BarPointOf use.
  m_RewardProgressManager->Refresh(mBarPoint, 100);
  for (size_t i = 0; i < mPromotionDataList.size(); ++i) {
    const PromotionContainer& place = mPromotionDataList[i];
    const CS_ArenaPromotionData& entry = place.prmotion_data;
    UIRewardProgressItem* point =
        m_RewardProgressManager->GetPointItem(static_cast<int>(i), place.progress_point);
    if (point == nullptr) continue;
    std::string title = entry.league == eARENA_LEAGUE_TYPE::Master
                            ? Text("PAGE_Arena_PromoteLeague",
                                   PlayerArenaData::GetArenaLeagueName(eARENA_LEAGUE_TYPE::Master))
                            : PlayerArenaData::GetArenaTierName(entry.tier, entry.division);
    // A completed entry gets the clear note. Otherwise a Rookie entry names the account level it
    // needs, in red, but only while the player is below it; a battle win condition adds no text.
    if (entry.is_completed) {
      title.push_back('\n');
      title += UIColor::GetColorizePreSetString(Text("PAGE_Arena_Promote_Condition_Clear"),
                                                Preset::Green);
    } else if (entry.league == eARENA_LEAGUE_TYPE::Rookie && entry.condition_list) {
      for (const CS_ArenaPromotionCondition& condition : *entry.condition_list) {
        if (condition.condition_type == eArenaPromotionConditionType::AccountLevel &&
            condition.value > level) {
          title.push_back('\n');
          title += UIColor::GetColorizePreSetString(
              Text("PAGE_Arena_Promote_Condition_AccountLevel", condition.value), Preset::Red);
        }
      }
    }
    CS_RewardData reward;
    // Only the first reward is shown; an entry without rewards passes a default one on.
    if (entry.reward_list && !entry.reward_list->empty()) reward = entry.reward_list->front();
    point->Setup(reward, title, entry.is_completed, false, {entry.idx});
  }
}

// ---- Rookie league mission
// -----------------------------------------------------------------------

void UIPageArenaElementMission::Init(PAGE_Arena& page) {
  UIPageArenaElement::Init(page);
  m_Reward->Init(nullptr);
}

void UIPageArenaElementMission::UnInit() {
  m_Reward->UnInit();
}

void UIPageArenaElementMission::Begin() {
  SetShow(true);
  Refresh();
}

void UIPageArenaElementMission::Refresh() {
  const CS_MissionData* mission = PlayerMissionData::Instance().GetArenaRookieLeagueMission();
  // Keeps a copy rather than the pointer, so OnTakeClicked works on the mission that was drawn
  // even if the player's mission data changes in between.
  mMissionData = mission != nullptr ? std::optional<CS_MissionData>(*mission) : std::nullopt;
  if (!mMissionData) {
    m_TagName->set_text("--");
    m_MissionTitle->set_text("--");
    m_ProgressTxt->set_text("-- / --");
    m_ProgressBar->set_value(0);
    m_Reward->SetupEmpty();
    // With no mission the cover is shown and the take button disabled, as for a reward already
    // taken.
    m_Block->set_alpha(1.0f);
    if (UIDisable* take = m_TakeBtnDisable.get()) take->SetDisable(true);
    return;
  }
  const CS_MissionData& data = *mMissionData;
  m_TagName->set_text(Text("PAGE_Arena_CycleType_" + ToName(data.cycle_type)));
  m_MissionTitle->set_text(
      PlayerMissionData::GetMissionDescription(data.mission_idn, data.mission_value));
  m_ProgressTxt->set_text(KVL::Format("{0:N0} / {1:N0}", data.progress_value, data.mission_value));
  // Progress beyond the goal is capped, so 7 of 5 fills the bar while the text still reads 7 / 5.
  // A goal of zero counts as reached and avoids the division.
  m_ProgressBar->set_value(data.mission_value > 0
                               ? std::min(1.0f, static_cast<float>(data.progress_value) /
                                                    static_cast<float>(data.mission_value))
                               : 1.0f);
  m_Reward->Setup(data.reward_info);
  m_Block->set_alpha(data.is_taked ? 1.0f : 0.0f);
  if (UIDisable* take = m_TakeBtnDisable.get())
    take->SetDisable(!(data.is_completed && !data.is_taked));
}

// Claims the mission reward once. The conditions are tested here as well as on the button, whose
// disabling component is optional, and mTaking drops further clicks until the answer arrives.
void UIPageArenaElementMission::OnTakeClicked() {
  Sound("UI_Button_A");
  if (!mMissionData || !mMissionData->is_completed || mMissionData->is_taked || mTaking) return;
  C2G_MissionTakeReward request;
  request.mission_idn = mMissionData->mission_idn;
  mTaking = true;
  pvp_shell::Lock();
  engine::Ref<UIPageArenaElementMission> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_MissionTakeReward, G2C_MissionTakeRewardAck>(
          request, [self](const G2C_MissionTakeRewardAck& ack) {
            // As with the ranker request, the lock is released before the check whether this panel
            // still exists.
            pvp_shell::Unlock();
            if (!self) return;
            self->mTaking = false;
            if (ack.real_reward_list && ack.reward_data) {
              // The lambda captures nothing and takes panel and answer as parameters: a coroutine
              // keeps its parameters in its own frame, whereas captures would be lost with the
              // temporary lambda at the first wait.
              self->StartTask(
                  [](engine::Ref<UIPageArenaElementMission> panel,
                     G2C_MissionTakeRewardAck taken) -> engine::Task {
                    // Runs the reward presentation one step per frame until it reports that it is
                    // done.
                    engine::Task present = PlayerData::Instance().RealRewardProcess(
                        *taken.real_reward_list, taken.reward_data, false,
                        eREWARD_EFFECT_ID::UI_GetItem, true);
                    while (present.Step()) co_await engine::NextFrame{};
                    // The panel may have been destroyed during the presentation, so it is tested
                    // again before the second refresh.
                    if (panel) panel->Refresh();
                  }(self, ack),
                  "TakeReward");
            }
            // Redraws at once, without waiting for the presentation started above, and also when
            // the answer brought no reward.
            self->Refresh();
          })) {
    // A failed send has to release both the lock and mTaking, otherwise the reward could not be
    // claimed again from this panel.
    pvp_shell::Unlock();
    mTaking = false;
  }
}
