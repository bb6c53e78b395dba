// PAGE_TrainingCenter: the boss panel, the page's life, the ranking and its refresh, the rank
// rewards, the help tooltip, and the entry: season, deck and the day's free or paid entry.
#include "screens/modes/PAGE_TrainingCenter.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/time/Time.h"
#include "framework/core/WQX_Bytes.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/modes/UIPageTrainingCenterElementDeck.h"
#include "screens/modes/UITrainingCenter_SkillInfo.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// Runs the training centre screen over the shared PlayerTrainingCenterData, whose season, ranking
// and config are read again on a redraw. PostInit fills the panels, Begin lists the deck and boss
// panels for Refresh and UnInit to walk, and Update ticks the countdown. A start click passes the
// season, deck and cost checks before DoBattleEnter sends the request, and OnStartAnswer turns the
// answer into a battle or a message. Season and ranking may be absent, so they are tested before
// use. Callbacks that touch the page hold an engine::Ref and test it, since the page may be gone
// by then.
PlayerTrainingCenterData& Centre() {
  return PlayerTrainingCenterData::Instance();
}

// The panel's time fields start at MinValue, so both extremes count as "no date" and both
// comparisons are strict.
bool Valid(KVL::DateTime time) {
  return time > KVL::DateTime::MinValue() && time < KVL::DateTime::MaxValue();
}

}  // namespace

// ---- the boss panel
// ------------------------------------------------------------------------------

void UIPageTrainingCenterElementBossInfo::Init(PAGE_TrainingCenter& page) {
  UIPageTrainingCenterElement::Init(page);
}

void UIPageTrainingCenterElementBossInfo::UnInit() {
  // The image is let go before the base class tears the element down.
  m_BGImageLoader->UnSet();
  UIPageTrainingCenterElement::UnInit();
}

void UIPageTrainingCenterElementBossInfo::Begin() {
  UIPageTrainingCenterElement::Begin();
  SetShow(true);
}

// Fills the panel from the shared data. Without a season it returns at once and leaves the labels
// as they were. PostInit calls it first, and DoRefreshRanking calls it again when the answer
// carries a season.
void UIPageTrainingCenterElementBossInfo::SetData() {
  const auto& season = Centre().SeasonData();
  const auto& rank = Centre().RankData();
  if (!season) return;
  const URLData::ImageURL image =
      URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::MSIZE, season->boss_data.boss_bgi_image);
  // The tag tells whether the loader already has this boss's image, so a second call for the same
  // boss does not load it again.
  if (m_BGImageLoader->ImageTag() != image.tag) {
    m_BGImageLoader->UnSet();
    m_BGImageLoader->Setup(image.tag, image.url, image.path);
  }
  const CardInfo* boss =
      CardInfoManager::Instance().GetInfoByIntKey(season->boss_data.boss_card_idn);
  // An unknown boss card gives an empty title instead of a null dereference.
  m_lblTitle->set_text(boss != nullptr ? GlobalData::GetLocalizeText(boss->NameKey)
                                       : std::string());
  // Both the ranking data and the player's own row are optional; if either is missing, rank and
  // record show "-".
  if (rank && rank->my_rank_data) {
    const CS_TrainingCenteRankingData& own = *rank->my_rank_data;
    std::string text = GlobalData::GetLocalizeText("PAGE_TrainingCenter_CurrentRankingValue",
                                                   modes::Thousands(own.ranking));
    const float rate =
        GameCalculator::CalcHighRankerRate(own.ranking, rank->total_ranker, rank->in_ranker_value);
    // A rate of exactly 0 or 1 adds no percentage, so the text then holds the rank alone.
    if (rate != 0.0f && rate != 1.0f)
      text += GlobalData::GetLocalizeText("PAGE_TrainingCenter_CurrentRankingPercent", rate);
    m_lblRankingPercent->set_text(text);
    m_lblRecord->set_text(modes::Thousands(own.max_damage));
  } else {
    m_lblRankingPercent->set_text(
        GlobalData::GetLocalizeText("PAGE_TrainingCenter_CurrentRankingValue", "-"));
    m_lblRecord->set_text("-");
  }
  // The times are copied into the element because UpdateSeasonTime works from these members. They
  // must be set before the call below, or it would judge the season by the old dates.
  mBeginTime = season->begin_time;
  mEndTime = season->end_time;
  mNextBeginTime = season->next_begin_time;
  UpdateSeasonTime();
}

// Shows the time left while the season runs. The first call at or after the end writes the closing
// text, clears mTimePlaying and has the page redraw its start button; later calls return at the
// first line.
void UIPageTrainingCenterElementBossInfo::UpdateSeasonTime() {
  if (!mTimePlaying) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // At the exact end time the season counts as over, the same boundary that CheckSeason and
  // UpdateStartButtonUI use.
  if (mEndTime > now) {
    m_lblRemainTime->set_text(GlobalData::GetLocalizeText("PAGE_TrainingCenter_RemainEndTime",
                                                          TolvTime::Parser(mEndTime - now, false)));
    m_progressRemainTime->set_value(modes::Elapsed(mBeginTime, mEndTime, now));
    return;
  }
  // With a next season known, its start date is shown and the bar is empty; without one the plain
  // finished text is shown and the bar is full.
  if (Valid(mNextBeginTime)) {
    m_lblRemainTime->set_text(GlobalData::GetLocalizeText(
        "PAGE_TrainingCenter_RemainEndTimeFinishNextTime", mNextBeginTime));
    m_progressRemainTime->set_value(0.0f);
  } else {
    m_lblRemainTime->set_text(
        GlobalData::GetLocalizeText("PAGE_TrainingCenter_RemainEndTimeFinish"));
    m_progressRemainTime->set_value(1.0f);
  }
  mTimePlaying = false;
  if (mPageTrainingCenter) mPageTrainingCenter->UpdateStartButtonUI();
}

// ---- page life
// -----------------------------------------------------------------------------------

PAGE_TrainingCenter::CTrainingCenterMemory& PAGE_TrainingCenter::TrainingCenterMemory() {
  static CTrainingCenterMemory memory;
  return memory;
}

// Prepares background, deck, ranking list, skill and boss panel in one go; the only suspension is
// the single frame awaited at the end. The ranking list must be initialised before
// UpdateRankingList hands it rows.
engine::Task PAGE_TrainingCenter::PostInit() {
  // The loader gives up the old texture before the page drops its own hold on it. SetupByTexture
  // gets a bare pointer, so ownership of the new texture stays with mBgTexture.
  imageLoader->UnSet();
  mBgTexture.reset();
  if (engine::TextAsset* asset = imgBg_Left.get()) mBgTexture = WQX_Bytes::ImageLoad(*asset, false);
  if (mBgTexture) imageLoader->SetupByTexture(mBgTexture.get());
  m_Deck->Init(*this);
  m_rankingList->Init(eGameRankingType::TrainingCenter,
                      UIGameRankingListItem::CardSmall | UIGameRankingListItem::GuildEmblem |
                          UIGameRankingListItem::GuildDetailEmblem);
  const auto& season = Centre().SeasonData();
  // The conditional yields a temporary copy, and binding it to a const reference keeps it alive to
  // the end of the function.
  const std::optional<std::vector<int32_t>>& buffs =
      season ? season->boss_data.buff_skill_idns : std::optional<std::vector<int32_t>>{};
  // Only the first buff is shown: {101, 102} gives 101. No season, no list or an empty list gives
  // 0.
  m_skillInfo->Setup(buffs && !buffs->empty() ? buffs->front() : 0);
  m_bossInfo->Init(*this);
  m_bossInfo->SetData();
  UpdateStartButtonUI();
  UpdateRankingList();
  co_await engine::NextFrame{};
}

void PAGE_TrainingCenter::Begin() {
  PageBase::Begin();
  // The list is empty until here, so a Refresh or UnInit that comes before Begin reaches neither
  // element.
  mUsingElementList = {m_Deck.get(), m_bossInfo.get()};
  for (engine::Ref<UIPageTrainingCenterElement>& element : mUsingElementList) {
    if (element) element->Begin();
  }
  // An id of 0 means no card popup is to be reopened. The elements have begun by now, so the deck
  // can take the click.
  if (const int32_t card = TrainingCenterMemory().OpenPopupCardDetailIDN; card > 0)
    m_Deck->OnCardClick(card, false);
  if (DialogueManager* dialogue = DialogueManager::Find()) {
    dialogue->CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::TrainingCenter);
    dialogue->CustomEvent("Begin", this);
  }
}

void PAGE_TrainingCenter::Refresh() {
  PageBase::Refresh();
  for (engine::Ref<UIPageTrainingCenterElement>& element : mUsingElementList) {
    if (element) element->Refresh();
  }
}

void PAGE_TrainingCenter::UnInit() {
  PageBase::UnInit();
  for (engine::Ref<UIPageTrainingCenterElement>& element : mUsingElementList) {
    if (element) element->UnInit();
  }
  mUsingElementList.clear();
  // The ranking list is not one of the page elements, so the loop above does not reach it and it
  // is closed separately.
  if (m_rankingList) m_rankingList->UnInit();
}

void PAGE_TrainingCenter::Update() {
  // Unscaled time keeps the countdown on real seconds whatever the game's time scale is.
  tmpOneSeconds -= engine::Time::unscaledDeltaTime();
  if (tmpOneSeconds > 0.0f) return;
  // Adding a second instead of resetting to 1 keeps the overshoot: with 0.01 left, a 0.03 frame
  // gives -0.02 and then 0.98. After a long stall the value stays below zero, and the following
  // frames tick one by one until it has caught up.
  tmpOneSeconds += 1.0f;
  m_bossInfo->UpdateSeasonTime();
}

// ---- ranking, rewards, help
// ----------------------------------------------------------------------

void PAGE_TrainingCenter::UpdateRankingList() {
  const auto& rank = Centre().RankData();
  std::vector<GameRankingRecord> rows;
  std::optional<GameRankingRecord> own;
  if (rank) {
    if (rank->rank_list) {
      for (const CS_TrainingCenteRankingData& row : *rank->rank_list) rows.emplace_back(row);
    }
    if (rank->my_rank_data) own = *rank->my_rank_data;
  }
  // The count is taken before the call because rows is moved in that same call, and the order in
  // which arguments are evaluated is not fixed.
  const int count = static_cast<int>(rows.size());
  m_rankingList->SetupRankDataList(eGameRankingType::TrainingCenter, std::move(rows),
                                   own ? &*own : nullptr, count);
}

// Asks for the season's rank rewards and opens them in a popup. The input lock is released by the
// answer, or below if nothing was sent; a new early return after Lock must release it too. The
// callback does not use the page, so it needs no reference to it.
void PAGE_TrainingCenter::RankingRewardClicked() {
  modes::SoundA();
  const auto& season = Centre().SeasonData();
  if (!season) return;
  modes::Lock();
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::TrainigCenter;
  // The reward ids already cached go along with the request; the answer names one id, which is
  // then looked up in PlayerData.
  request.cached_rank_reward_idns =
      PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::TrainigCenter);
  request.req_idn_list = std::vector<int32_t>{season->season_idx};
  const bool sent = PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
      request, [](const G2C_RankRewardGetAck& ack) {
        modes::Unlock();
        const CS_RankRewardData* table = PlayerData::Instance().FindRankRewardData(
            eRankRewardKindType::TrainigCenter, ack.rank_reward_idn);
        if (table == nullptr) return;
        const auto& rank = Centre().RankData();
        // A player without a row of their own is passed on as rank 0.
        const int64_t mine = rank && rank->my_rank_data ? rank->my_rank_data->ranking : 0;
        POPUP_RankReward::OpenPopup("PAGE_TrainingCenter_SeasonRankRewardTitle", mine,
                                    rank ? rank->total_ranker : 0, *table);
      });
  if (!sent) modes::Unlock();
}

void PAGE_TrainingCenter::RankingRefreshClicked() {
  modes::SoundA();
  const auto& config = Centre().Config();
  const int seconds = config ? config->rank_refresh_timeout : 0;
  // With a timeout of 30 and the last request at 12:00:00, a click at 12:00:29 gets the toast and
  // one at 12:00:30 refreshes. Without config the wait is 0 seconds.
  if (Centre().LastInfoGetTime().AddSeconds(seconds) <= TolvTime::REAL_TIME()) {
    DoRefreshRanking();
  } else {
    modes::Toast("PAGE_TrainingCenter_RefreshTimeTooFast");
  }
}

void PAGE_TrainingCenter::DoRefreshRanking() {
  // The time is stamped on sending, not on the answer, so further clicks meet the wait while the
  // request is still under way. ShowSeasonFinished calls this method directly and skips that wait.
  Centre().set_LastInfoGetTime(TolvTime::REAL_TIME());
  C2G_TrainingCenterInfoGet request;
  request.req_flags = eTrainingCenterFlag::None;
  engine::Ref<PAGE_TrainingCenter> self(this);
  m_rankingList->ShowLoading(true);
  PlayerNetwork::Send<C2G_TrainingCenterInfoGet, G2C_TrainingCenterInfoGetAck>(
      request, [self](const G2C_TrainingCenterInfoGetAck& ack) {
        modes::Unlock();
        if (!self) return;
        // An answer with new config leaves through the relay page, which is given this page's
        // name, and returns before any panel here is redrawn.
        if (ack.HasFlag(eTrainingCenterFlag::ResConfig)) {
          if (GameMain* main = GameMain::Instance())
            main->LoadPage("PAGE_PageRelay", {std::string(kPageName)});
          return;
        }
        // The boss panel is redrawn only when the answer brought a season; the start button and
        // ranking are redrawn either way.
        if (ack.HasFlag(eTrainingCenterFlag::ResSeason)) self->m_bossInfo->SetData();
        self->UpdateStartButtonUI();
        self->UpdateRankingList();
      });
}

void PAGE_TrainingCenter::OnHelpTooltipClick() {
  modes::SoundTooltip();
  const auto& season = Centre().SeasonData();
  std::string text = GlobalData::GetLocalizeText("PAGE_TrainingCenter_HelpTooltip");
  // The season's dates go on a second line, which is left out while there is no season.
  if (season) {
    text.push_back('\n');
    text += GlobalData::GetLocalizeText("PAGE_TrainingCenter_HelpTooltip_Season",
                                        season->begin_time, season->end_time);
  }
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(nullptr, {text});
  record->SetCharacterSpacing(0, 17);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// ---- entry
// ---------------------------------------------------------------------------------------

void PAGE_TrainingCenter::ShowSeasonFinished() {
  engine::Ref<PAGE_TrainingCenter> self(this);
  POPUP_Message::OpenPopup("PAGE_TrainingCenter_SeasonFinished", POPUP_Message::OkButton(),
                           [self](int, const ValueArray&) {
                             // The season is read when the popup is answered, not when it opens,
                             // so a next season that began in the meantime is noticed.
                             const auto& season = Centre().SeasonData();
                             if (self && season && season->next_begin_time <= TolvTime::REAL_TIME())
                               self->DoRefreshRanking();
                           });
}

// A missing season passes here, so callers must test for it themselves, as OnBattleStartClicked
// and DoBattleEnter do.
bool PAGE_TrainingCenter::CheckSeason() {
  const auto& season = Centre().SeasonData();
  if (season && season->end_time <= TolvTime::REAL_TIME()) {
    ShowSeasonFinished();
    return false;
  }
  return true;
}

bool PAGE_TrainingCenter::CheckDeckForBattle() {
  const auto& config = Centre().Config();
  const int minimum = config ? config->card_count_min : 0;
  const SaveUserData::SaveDeckData* deck =
      SaveData::Instance().GetTrainingCenterDeck(m_Deck->m_TrainingCenterDeck->NowSelectDeck());
  // Zero ids are empty slots and do not count: with a minimum of 3, {5, 0, 7, 0, 9} passes and {5,
  // 0, 7} fails. A missing deck fails even when the minimum is 0.
  if (deck != nullptr && std::count_if(deck->card_idns.begin(), deck->card_idns.end(),
                                       [](int32_t idn) { return idn != 0; }) >= minimum) {
    return true;
  }
  modes::Toast("PAGE_TrainingCenter_DeckCountLess", minimum);
  return false;
}

int32_t PAGE_TrainingCenter::PlayedToday() {
  return PlayerData::Instance().GetDailyCountCheckCount(eDailyCountCheckType::TrainingCenter,
                                                        TolvTime::REAL_TIME()) -
         1;
}

// Runs the checks from season to deck to cost, each with its own way out, so the player is not
// asked to pay for an entry that an earlier check would refuse.
void PAGE_TrainingCenter::OnBattleStartClicked() {
  SoundPort::Get().PlayOneShot("UI_StartGame");
  if (!CheckSeason()) return;
  const auto& season = Centre().SeasonData();
  if (!Centre().RankData() || !season) return;
  if (!CheckDeckForBattle()) return;
  const int32_t played = PlayedToday();
  const CS_TrainingCenterEnterData& enter = season->enter_data;
  if (played < enter.daily_free_count) {
    DoBattleEnter();
    return;
  }
  // Paid entries are numbered from 1. With 2 free entries and 2 played, 2 - 2 + 1 asks for the
  // cost of the first paid one; no cost found means no further entry today.
  const std::optional<CS_RewardData> cost = PlayerData::Instance().FindRequireItem(
      enter.require_items, played - enter.daily_free_count + 1);
  if (!cost) {
    modes::Toast("PAGE_TrainingCenter_NotEnoughEnterAlarm");
    return;
  }
  engine::Ref<PAGE_TrainingCenter> self(this);
  // The callback takes its own copy of the cost, because the local optional is gone once this
  // function returns.
  POPUP_Message::OpenNoYesPopup("PAGE_TrainingCenter_NotEnoughRequireConfirm", &*cost,
                                [self, cost = *cost](int button, const ValueArray&) {
                                  if (!self || button != 1) return;
                                  // The battle starts only from the inner callback with answer 1;
                                  // the returned bool decides nothing but the toast.
                                  const bool paid = PlayerData::Instance().CheckEnoughReward(
                                      cost,
                                      [self](int answer) {
                                        if (self && answer == 1) self->DoBattleEnter();
                                      },
                                      ePointMixDisableContents::TrainingCenterEnter, false);
                                  if (!paid) modes::Toast("PAGE_SoulTower_NotEnoughEnterAlarm");
                                });
}

void PAGE_TrainingCenter::DoBattleEnter() {
  // Checked again because the season can end while the payment popup is open.
  if (!CheckSeason()) return;
  const auto& season = Centre().SeasonData();
  if (!season) return;
  // The lock is taken after the early returns, so none of them leaves it held. From here the
  // answer releases it, or the last line does if the request was not sent.
  modes::Lock();
  C2G_TrainingCenterBattleStart request;
  request.season_idx = season->season_idx;
  if (const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetTrainingCenterDeck(
          m_Deck->m_TrainingCenterDeck->NowSelectDeck())) {
    // The deck's ids are sent as saved, empty slots included.
    request.deck_card_idns = deck->card_idns;
  }
  engine::Ref<PAGE_TrainingCenter> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_TrainingCenterBattleStart, G2C_TrainingCenterBattleStartAck>(
          request, [self](const G2C_TrainingCenterBattleStartAck& ack) {
            modes::Unlock();
            if (self) self->OnStartAnswer(ack);
          });
  if (!sent) modes::Unlock();
}

void PAGE_TrainingCenter::OnStartAnswer(const G2C_TrainingCenterBattleStartAck& ack) {
  switch (ack.result) {
    case eTrainingBattleStartResult::SeasonFinished:
      ShowSeasonFinished();
      return;
    case eTrainingBattleStartResult::Success: {
      std::vector<CS_CardData> cards;
      if (const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetTrainingCenterDeck(
              m_Deck->m_TrainingCenterDeck->NowSelectDeck())) {
        for (int32_t idn : deck->card_idns) {
          // Ids without a card are skipped, so the battle may get fewer cards than the deck has
          // slots.
          if (const CS_CardData* card = PlayerCardData::Instance().GetCard(idn))
            cards.push_back(*card);
        }
      }
      const auto& season = Centre().SeasonData();
      // The battle data must be set up before the battle page is loaded; if that fails, the player
      // stays here with a toast.
      if (!BattleData::Instance().SetupBattleTrainingCenter(cards, ack,
                                                            season ? season->season_idx : 0)) {
        modes::Toast("Battle_Error_BattleData");
        return;
      }
      if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle", {});
      return;
    }
    default:
      // Other results show the general error with their number behind it, such as "(3)".
      modes::ToastText(GlobalData::GetLocalizeText("Battle_Error_BattleData") +
                       KVL::Format("({0})", static_cast<int>(ack.result)));
      return;
  }
}

// Sets the start button to free, paid or closed. It changes only text and icon, not whether the
// button can be clicked, so OnBattleStartClicked makes its own checks.
void PAGE_TrainingCenter::UpdateStartButtonUI() {
  const auto& season = Centre().SeasonData();
  const bool open = Centre().RankData() && season && season->end_time > TolvTime::REAL_TIME();
  const auto closed = [this] {
    m_EnterBtnText->SetText("PAGE_TrainingCenter_Boss_EnterNotText");
    iconButtonCost->gameObject().SetActive(false);
    lblStartButtonCost->set_text("");
  };
  if (!open) {
    closed();
  } else {
    m_EnterBtnText->SetText("PAGE_TrainingCenter_Boss_EnterText");
    const int32_t next = PlayedToday() + 1;
    // With 3 free entries and 1 played, next is 2 and 3 - 2 + 1 leaves 2 free. With 5 played the
    // sum is -2, which max raises to 0.
    const int32_t free = std::max(season->enter_data.daily_free_count - next + 1, 0);
    if (free >= 1) {
      iconButtonCost->gameObject().SetActive(false);
      lblStartButtonCost->set_text(
          GlobalData::GetLocalizeText("PAGE_TrainingCenter_Boss_EnterTextFree", free));
    } else if (const std::optional<CS_RewardData> cost = PlayerData::Instance().FindRequireItem(
                   season->enter_data.require_items, next - season->enter_data.daily_free_count)) {
      iconButtonCost->gameObject().SetActive(true);
      iconButtonCost->SetupRewardIcon(&*cost);
      lblStartButtonCost->set_text(KVL::Format("-{0}", cost->reward_count));
    } else {
      // No cost for the next entry means the day's entries are used up, so the enter text set
      // above is replaced by the closed one.
      closed();
    }
  }
  // Comes last, because hiding the icon or changing the text alters what the table has to lay out.
  tableStartButton->Reposition();
}
