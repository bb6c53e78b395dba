/*
 * Fills one popup for three season endings from the finish info held by the arena and soul tower
 * player data. Open hands the type and callbacks to the popup manager; Init shows the panel of
 * that type and leaves the animations stopped, and Begin then plays them from the start. The
 * finish info is read while Init runs, so it has to be in the player data by then for the
 * placement to appear; without it the panels show dashes.
 */
#include "screens/modes/POPUP_SeasonFinish.h"

#include "base/GlobalData.h"
#include "data/GameCalculator.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerSoulTowerData.h"
#include "ui/PopupManager.h"

namespace {

// A season's start as the texts show it: "-" for the minimum date, which means none is known.
std::string NextStart(KVL::DateTime start, std::string_view key) {
  // The dash goes in as text, since formatting the minimum date would show a meaningless one.
  if (start == KVL::DateTime::MinValue()) return GlobalData::GetLocalizeText(key, "-");
  return GlobalData::GetLocalizeText(key, start);
}

}  // namespace

void POPUP_SeasonFinish::Open(eSeasonType type, std::function<void()> reward,
                              delegatePopupCallback closed) {
  auto record = std::make_unique<PopupSeasonFinishProperty>();
  record->m_Type = type;
  record->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
  record->m_ClickedRewardCallback = std::move(reward);
  record->m_Callback = std::move(closed);
  // Without a manager the record is dropped and nothing opens.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_SeasonFinish::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PopupSeasonFinishProperty* prop = PropertyAs<PopupSeasonFinishProperty>();
  // Both panels are hidden before the record is checked, so a missing record or the type None
  // leaves an empty popup and not the texts of an earlier one.
  m_Arena.m_Root->SetActive(false);
  m_Soultower.m_Root->SetActive(false);
  m_Title->set_text("");
  if (prop == nullptr) return;
  // Copied into the popup because the click comes later; null when the caller gave no reward
  // action.
  mReward = prop->m_ClickedRewardCallback;
  switch (prop->m_Type) {
    case eSeasonType::Soultower:
      m_Title->set_text(GlobalData::GetLocalizeText("PAGE_Soultower_SeasonFinishTitle"));
      SetupSoultower();
      break;
    case eSeasonType::ArenaRound:
      m_Title->set_text(GlobalData::GetLocalizeText("PAGE_Arena_RoundFinishTitle"));
      SetupArena(true);
      break;
    case eSeasonType::ArenaSeason:
      m_Title->set_text(GlobalData::GetLocalizeText("PAGE_Arena_SeasonFinishTitle"));
      SetupArena(false);
      break;
    case eSeasonType::None:
      break;
  }
  // Held still until Begin, which rewinds and plays them; a null entry in the list is skipped.
  for (engine::Ref<UITweener>& tween : m_TweenList) {
    if (tween) tween->set_enabled(false);
  }
  // The grid closes the gap the hidden button leaves.
  if (!mReward) {
    m_BtnShowReward->SetActive(false);
    m_GridButton->Reposition();
  }
}

void POPUP_SeasonFinish::Begin() {
  PopupBase::Begin();
  for (engine::Ref<UITweener>& tween : m_TweenList) {
    if (!tween) continue;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void POPUP_SeasonFinish::OnClickedShowReward() {
  if (mReward) mReward();
}

// `round` picks the text for the next start; the placement comes from the same info for a round
// and a season.
void POPUP_SeasonFinish::SetupArena(bool round) {
  m_Arena.m_Root->SetActive(true);
  const std::optional<CS_ArenaSeasonFinishInfo>& info =
      PlayerArenaData::Instance().ArenaSeasonFinishInfo();
  // No info yet: a Rookie 5 badge fills the place of the real tier, and the info text is the one
  // for a ranking still being calculated.
  if (!info) {
    m_Arena.m_ArenaTier->SetupArenaTierDivision(eARENA_LEAGUE_TIER::Rookie, 5,
                                                m_Arena.m_ArenaDivision.get());
    m_Arena.m_LeagueText->set_text("-");
    m_Arena.m_RankText->set_text("-");
    m_Arena.m_InfoText->set_text(
        GlobalData::GetLocalizeText("PAGE_Arena_SeasonFinishCalcRankingInfo"));
    m_Arena.m_NextSeasonText->set_text(
        GlobalData::GetLocalizeText("PAGE_Arena_SeasonNextInfo", "-"));
    return;
  }
  m_Arena.m_ArenaTier->SetupArenaTierDivision(info->tier, info->division,
                                              m_Arena.m_ArenaDivision.get());
  m_Arena.m_LeagueText->set_text(
      GlobalData::GetLocalizeText("PAGE_Arena_SeasonFinishLeague",
                                  PlayerArenaData::GetArenaTierName(info->tier, info->division)));
  m_Arena.m_RankText->set_text(
      GlobalData::GetLocalizeText("PAGE_Arena_SeasonFinishRank", info->ranking));
  m_Arena.m_InfoText->set_text(GlobalData::GetLocalizeText(
      info->is_ranking_calculating ? "PAGE_Arena_SeasonFinishCalcRankingInfo"
                                   : "PAGE_Arena_SeasonFinishInfo"));
  m_Arena.m_NextSeasonText->set_text(
      NextStart(info->next_season_start_time,
                round ? "PAGE_Arena_RoundNextInfo" : "PAGE_Arena_SeasonNextInfo"));
}

void POPUP_SeasonFinish::SetupSoultower() {
  m_Soultower.m_Root->SetActive(true);
  const std::optional<CS_SoultowerSeasonFinishInfo>& info =
      PlayerSoulTowerData::Instance().SeasonFinishInfo();
  if (!info) {
    m_Soultower.m_RankText->set_text(
        GlobalData::GetLocalizeText("PAGE_Soultower_SeasonFinishRank", "-", "-"));
    m_Soultower.m_InfoText->set_text(
        GlobalData::GetLocalizeText("PAGE_Soultower_SeasonFinishCalcRankingInfo"));
    m_Soultower.m_NextSeasonText->set_text(
        GlobalData::GetLocalizeText("PAGE_Soultower_SeasonNextInfo", "-"));
    return;
  }
  // A ranking or total below 1 means no placement, so it shows two dashes and the rate isn't
  // calculated; 5 of 100 goes on to show 5 and its rate.
  if (info->my_ranking < 1 || info->total_ranker < 1) {
    m_Soultower.m_RankText->set_text(
        GlobalData::GetLocalizeText("PAGE_Soultower_SeasonFinishRank", "-", "-"));
  } else {
    m_Soultower.m_RankText->set_text(GlobalData::GetLocalizeText(
        "PAGE_Soultower_SeasonFinishRank", info->my_ranking,
        GameCalculator::CalcHighRankerRate(info->my_ranking, info->total_ranker,
                                           info->in_ranker_value)));
  }
  m_Soultower.m_InfoText->set_text(GlobalData::GetLocalizeText(
      info->is_ranking_calculating ? "PAGE_Soultower_SeasonFinishCalcRankingInfo"
                                   : "PAGE_Soultower_SeasonFinishInfo"));
  m_Soultower.m_NextSeasonText->set_text(
      NextStart(info->next_season_start_time, "PAGE_Soultower_SeasonNextInfo"));
}
