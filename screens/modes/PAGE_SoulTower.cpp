// PAGE_SoulTower: the set-up, the per-frame tick and the whole tower-1 flow. Sections: entry
// buttons and record panels; page life; tick; play data; other buttons (the entry, the quick clear
// and the cards and decks are in PAGE_SoulTowerEntry.cpp).
#include "screens/modes/PAGE_SoulTower.h"

#include <algorithm>
#include <cmath>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/GameCalculator.h"
#include "data/SoulTowerInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/home/UI_Menu.h"
#include "screens/inventory/POPUP_UseItem.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/POPUP_SeasonFinish.h"
#include "screens/modes/POPUP_SoulTowerFloorRank.h"
#include "screens/modes/SoulTowerResult.h"
#include "screens/modes/UISoulTower2Achievement.h"
#include "screens/modes/UISoulTower2Limit.h"
#include "screens/modes/UISoulTowerDeck.h"
#include "screens/modes/UI_SoulTower.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

PlayerSoulTowerData& Towers() {
  return PlayerSoulTowerData::Instance();
}
// Points into the data PlayerSoulTowerData holds, and is null while there is none. The answer
// callbacks below call it again instead of keeping a pointer from before the request.
const CS_SoulTowerPlayData* Play() {
  const auto& play = Towers().PlayData();
  return play ? &*play : nullptr;
}

// A record time as the best-record panels show it: "--:--:--" without one.
std::string RecordTime(float seconds) {
  return TolvTime::ParserSeconds(seconds, false);
}

// Null without a GameMain, and also when the current game menu is not a UI_Menu, so callers test
// the result.
UI_Menu* Menu() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<UI_Menu*>(main->GetGameMenu()) : nullptr;
}

}  // namespace

// ---- entry buttons and record panels
// -------------------------------------------------------------

void EnterBtnBase::SetupCost(const CS_RewardData* cost) {
  if (cost == nullptr) {
    m_CostTable->gameObject().SetActive(false);
    // The outer table is laid out again in both branches, because hiding or showing the cost
    // changes the space beside the button text.
    m_TableEntier->Reposition();
    return;
  }
  m_CostTable->gameObject().SetActive(true);
  m_CostIcon->SetupRewardIcon(cost);
  std::string text = KVL::Format("-{0}", cost->reward_count);
  // Only a shortage turns the text red: for a cost of 3, holding 3 leaves "-3" plain and holding 2
  // colours it.
  if (PlayerData::Instance().GetHaveItemCount(*cost) < cost->reward_count) {
    text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red);
  }
  m_CostText->set_text(text);
  // The cost table comes first so that the outer table is arranged around its new size.
  m_CostTable->Reposition();
  m_TableEntier->Reposition();
}

// Fills the ticket part itself and leaves the other cost to the inherited SetupCost, so a null
// cost hides only the cost table and the tickets stay visible.
void SweepEnterCost::SetupWithSweep(int32_t sweep_count, const CS_RewardData* cost) {
  m_SweepIcon->SetupRewardIcon(eREWARD_TYPE::SweepTicket, 0);
  m_SweepHaveIcon->SetupRewardIcon(eREWARD_TYPE::SweepTicket, 0);
  const int32_t held = PlayerData::Instance().GetPoint(ePOINT_TYPE::SweepTicket);
  m_SweepHaveText->set_text(
      GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_SweepTicketHaveCount", held));
  // N0 groups thousands, so 1200 sweeps read "-1,200". The red colouring follows the same rule as
  // SetupCost: holding exactly enough stays plain.
  std::string text = KVL::Format("-{0:N0}", sweep_count);
  if (held < sweep_count)
    text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red);
  m_SweepText->set_text(text);
  SetupCost(cost);
}

PAGE_SoulTower::CSoulTowerMemory& PAGE_SoulTower::SoulTowerMemory() {
  static CSoulTowerMemory memory;
  return memory;
}

int32_t PAGE_SoulTower::LastFloor() const {
  const CS_SoulTowerPlayData* play = Play();
  return play != nullptr ? play->GetLastFloor() : 0;
}

// Any content other than SoulTower2 counts as tower 1. The result is null before PostInit has made
// the tower and again after UnInit, so callers must test it.
UI_SoulTower* PAGE_SoulTower::Tower() const {
  return mContentType == ePORTAL_CONTENS::SoulTower2 ? mUITower2.get() : mUITower1.get();
}

// Chooses by reset_data just as UpdatePlayData does when it shows one button and hides the other.
// The two choices must stay in step, or the guide would point at a hidden button.
engine::GameObject* PAGE_SoulTower::Dialogue_GetEnterBtn() const {
  const CS_SoulTowerPlayData* play = Play();
  EnterBtnBase* button = play != nullptr && play->reset_data
                             ? static_cast<EnterBtnBase*>(m_EnterBtnWithTime.get())
                             : m_EnterBtnBase.get();
  return button != nullptr ? &button->m_GuideEnterBtn->gameObject() : nullptr;
}

// ---- page life
// -----------------------------------------------------------------------------------

ValueArray PAGE_SoulTower::ConvertShortcutParams(std::string_view parameter) {
  // Empty, unreadable and None parameters all give an empty list, which PostInit reads as tower 1.
  // A valid one gives a single value, so a shortcut never asks for the opening effect.
  if (parameter.empty()) return {};
  const std::optional<ePORTAL_CONTENS> content =
      KVL::EnumText::Parse<ePORTAL_CONTENS>(parameter, false);
  if (!content || *content == ePORTAL_CONTENS::None) return {};
  return {*content};
}

void PAGE_SoulTower::CheckMenu() {
  if (mContentType != ePORTAL_CONTENS::SoulTower2) return;
  UI_Menu* menu = Menu();
  if (menu != nullptr && !menu->HasCurrentPointType(ePOINT_TYPE::TP))
    menu->SetPointShow(0, ePOINT_TYPE::TP, true);
}

engine::Task PAGE_SoulTower::PostInit() {
  // Each parameter is optional: a missing one, or one that As cannot deliver, leaves tower 1 and
  // no opening effect.
  const ValueArray& params = Params();
  const ePORTAL_CONTENS* content = params.empty() ? nullptr : params[0].As<ePORTAL_CONTENS>();
  mContentType = content != nullptr ? *content : ePORTAL_CONTENS::SoulTower1;
  const bool* effect = params.size() > 1 ? params[1].As<bool>() : nullptr;
  mShowOpenEffect = effect != nullptr && *effect;
  mBGEffectId.clear();
  mTowerEffectId.clear();
  m_Tower2_Achievement->SetShow(false);
  // Tower 2 leaves here, so none of the tower-1 state below is set up for it; Begin and Update
  // branch on mContentType for the same reason.
  if (mContentType == ePORTAL_CONTENS::SoulTower2) {
    co_await PostInitTower2();
    co_return;
  }
  PlayerSoulTowerData& towers = Towers();
  int32_t required = 0;
  const auto& portal = towers.PortalData();
  const bool hasTower2 = portal && portal->portal_list &&
                         std::any_of(portal->portal_list->begin(), portal->portal_list->end(),
                                     [](const CS_PortalData& p) {
                                       return p.portal_contents == ePORTAL_CONTENS::SoulTower2;
                                     });
  // The button appears only when the portal list contains tower 2, no forced dialogue is pending
  // and the tower is unlocked. OnTowerJumpClicked tests the last two again at the click.
  const bool jump = hasTower2 &&
                    !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower) &&
                    !towers.IsTower2Locked(required);
  m_TowerJumpButton->gameObject().SetActive(jump);
  if (jump) m_TowerJumpButton->set_activeIndex(1);
  m_Tower1Info->SetActive(true);
  m_Tower2Info->SetActive(false);
  mAutoUpdateReset = true;
  mAutoUpdateSeason = true;
  mCurrBestRecordIsSeason = false;
  towers.UpdateTowerKey(0);
  const CS_SoulTowerPlayData* play = Play();
  SaveUserData& save = SaveData::Instance();
  const int max_decks = play != nullptr ? play->max_deck_count : 0;
  // Deck numbers start at 1. A saved 0, or a saved 4 when only 3 decks exist, falls back to 1;
  // without play data max_decks is 0, so every saved number does. This has to precede the
  // OnRefresh call below, which reads the saved value.
  if (save.SoulTowerLastSelectedDeckIdx() == 0 || save.SoulTowerLastSelectedDeckIdx() > max_decks) {
    save.set_SoulTowerLastSelectedDeckIdx(1);
  }
  LoadBackground(play != nullptr ? play->background_image_id : std::string());
  // The smaller of the two limits wins, so no floor is built that the information table lacks: a
  // max_floor of 120 with a table of 100 gives 100. Without play data the tower gets 0 floors.
  const int32_t floors =
      std::min(play != nullptr ? play->max_floor : 0, SoulTowerInfoManager::Instance().MaxFloor());
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mUITower1 = prefabs->GetUI<UI_SoulTower>("UI_SoulTower1", m_TowerRoot.get());
  }
  // The deck keeps these callbacks, so they hold a reference that is tested at each call instead
  // of a bare this.
  engine::Ref<PAGE_SoulTower> self(this);
  m_CardDeck->Init(
      [self](int32_t card) {
        if (self) self->OnCardClicked(card);
      },
      [self](uint8_t deck) {
        if (self) self->OnChangeDeck(deck);
      });
  co_await engine::NextFrame{};
  if (UI_SoulTower* tower = mUITower1.get()) {
    tower->Setup(*this, *m_Root, floors, UI_SoulTower::eTOWER_DIRECTION::ToBelow);
    const float root = static_cast<float>(m_Root->height());
    // The distance the tower can scroll. The factor spreads the background's own spare height over
    // it: with a root of 1250, a background of 2250 and a content of 5250, it is 1000 / 4000 =
    // 0.25. LoadBackground must have sized the texture before this.
    const float span = tower->ContentHeight() - root;
    // A tower shorter than the page keeps the background still.
    mBGScrollDelta =
        span > 0 ? (m_BGImageLoader->gameObject().GetComponent<UITexture>()->height() - root) / span
                 : 0.0f;
  }
  co_await engine::NextFrame{};
  // The starting point from which Update measures scrolling. Without it the tower's resting offset
  // would count as a scroll and shift the background.
  if (UI_SoulTower* tower = mUITower1.get()) mTowerPosition = tower->m_TowerTrans->localPosition();
  // True keeps UpdateBestRecord from moving the tower, since the first move is made below or, with
  // the opening effect, in Begin.
  UpdatePlayData(true);
  m_CardDeck->OnRefresh(save.SoulTowerLastSelectedDeckIdx());
  // The same test as in UpdatePlayData, so this is the panel that was just made visible.
  TowerInfoBase* info = play != nullptr && play->use_season_ranking
                            ? static_cast<TowerInfoBase*>(m_TowerRankInfo.get())
                            : m_TowerInfoBase.get();
  if (mShowOpenEffect) {
    // Hidden here and faded in by Begin, which also makes the move to the last floor that this
    // branch leaves out.
    info->m_InfoRoot->set_alpha(0.0f);
  } else if (UI_SoulTower* tower = mUITower1.get()) {
    tower->MoveToFloor(LastFloor(), true);
  }
  co_await engine::NextFrame{};
}

void PAGE_SoulTower::LoadBackground(const std::string& image_id) {
  WQYarrow_ImageLoader& loader = *m_BGImageLoader;
  const URLData::ImageURL image = URLData::GetUIImage(image_id);
  // The same image already loaded is kept, along with its size and its scrolled position.
  // Everything below runs only for a new tag.
  if (loader.IsSetup() && loader.ImageTag() == image.tag) return;
  loader.UnSet();
  const int width = m_Root->width();
  // Keeps the 1280 by 2250 proportions at the page's width: a width of 720 gives 1265.6, rounded
  // to 1266.
  const int height = static_cast<int>(std::lround(kBackgroundHeight * width / kBackgroundWidth));
  if (auto* texture = loader.gameObject().GetComponent<UITexture>())
    texture->SetDimensions(width, height);
  loader.transform().set_localPosition({0, m_Root->height() * 0.5f, 0});
  loader.Setup(image.tag, image.url, image.path);
}

void PAGE_SoulTower::ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) {
  PageBase::ShowPage(wait, parent);
  // Until now Update leaves both the background and mTowerPosition alone, so a move made in
  // PostInit is not lost: the first Update after this applies the whole difference at once.
  mEnableBGMove = true;
}

void PAGE_SoulTower::Begin() {
  PageBase::Begin();
  if (mContentType == ePORTAL_CONTENS::SoulTower2) {
    BeginTower2();
    return;
  }
  if (mShowOpenEffect) {
    if (UI_SoulTower* tower = mUITower1.get()) tower->MoveToFloor(LastFloor(), false);
    const CS_SoulTowerPlayData* play = Play();
    TowerInfoBase* info = play != nullptr && play->use_season_ranking
                              ? static_cast<TowerInfoBase*>(m_TowerRankInfo.get())
                              : m_TowerInfoBase.get();
    TweenAlpha::Begin(info->m_InfoRoot->gameObject(), 0.5f, 1.0f);
  }
  RequestFloorUsers();
  CSoulTowerMemory& memory = SoulTowerMemory();
  DialogueManager* dialogue = DialogueManager::Find();
  // Called before the condition below so that it runs on every tower-1 entry, whatever the other
  // tests say.
  const bool talked = dialogue != nullptr && dialogue->CheckAllDialogue();
  GameMain* main = GameMain::Instance();
  // The remembered card is dropped when something else should have the screen: a dialogue, a fresh
  // arrival from the main page, or the season-finish popup, which RequestFloorUsers opens under
  // the same two flags.
  if (talked || (main != nullptr && main->IsFromPageMain) ||
      (Towers().HasFlag(eSoultowerFlag::SeasonFinished) &&
       Towers().HasFlag(eSoultowerFlag::UseSeasonFinishedInfo))) {
    memory.OpenPopupCardDetailIDN = 0;
  }
  // 0 means that no card detail was remembered.
  if (memory.OpenPopupCardDetailIDN > 0) OpenCardDetail(memory.OpenPopupCardDetailIDN, false);
}

// Tests its widgets one by one and handles both towers, so it does not depend on which of the two
// was set up. The base class comes last, after the page has given back what it owns.
void PAGE_SoulTower::UnInit() {
  if (m_CardDeck) m_CardDeck->UnInit();
  if (m_BGImageLoader) m_BGImageLoader->UnSet();
  modes::Release(mUITower1.get());
  modes::Release(mUITower2.get());
  // Answers that arrive later test these references before they touch a tower, so they must not
  // keep pointing at released ones.
  mUITower1 = nullptr;
  mUITower2 = nullptr;
  if (m_Tower2_FirstReward) m_Tower2_FirstReward->UnInit();
  if (m_Tower2_RepeatReward) m_Tower2_RepeatReward->UnInit();
  if (m_Tower2_DefeatBuffList) m_Tower2_DefeatBuffList->ItemDestroy();
  // The limit icons are objects of their own, so emptying the list alone would leave them in the
  // scene. An entry that is already gone is skipped.
  for (engine::Ref<UISoulTower2Limit>& limit : mTower2LimitObjects) {
    if (limit) engine::Destroy(&limit->gameObject());
  }
  mTower2LimitObjects.clear();
  if (m_Tower2_Achievement) m_Tower2_Achievement->UnInit();
  // PostInit empties both ids, so a non-empty one names an effect that was started.
  if (!mBGEffectId.empty()) SoundPort::Get().DestroyEffect(mBGEffectId);
  if (!mTowerEffectId.empty()) SoundPort::Get().DestroyEffect(mTowerEffectId);
  PageBase::UnInit();
}

// Leads to the main page whichever button closed the popup.
void PAGE_SoulTower::OnCloseUnlockPopup(int, const ValueArray&) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main", {});
}

// ---- tick
// ----------------------------------------------------------------------------------------

void PAGE_SoulTower::Update() {
  // The background follows the tower's scroll by its own factor.
  if (mEnableBGMove) {
    if (UI_SoulTower* tower = Tower()) {
      const engine::Vector3 now = tower->m_TowerTrans->localPosition();
      if (now != mTowerPosition) {
        engine::Vector3 at = m_BGImageLoader->transform().localPosition();
        // Adds only the change since the last followed position, so the background keeps its
        // starting offset. With a factor of 0.25, a scroll of 400 moves it by 100; a factor of 0
        // leaves it still.
        at.y += (now.y - mTowerPosition.y) * mBGScrollDelta;
        m_BGImageLoader->transform().set_localPosition(at);
        mTowerPosition = now;
      }
    }
  }
  mNotedRequest = eRequest::None;
  // Unscaled time keeps the countdowns running when the game's time scale is changed or set to 0.
  mOneSecond += engine::Time::unscaledDeltaTime();
  // Time still adds up during a pause, so the first frame after it can tick at once. Dropping the
  // remainder does no harm, because the countdowns are worked out from the clock and not from the
  // number of ticks.
  if (mOneSecond >= 1.0f && !mPauseLateUpdateTime) {
    mOneSecond = 0.0f;
    // Before the first draw there are no times to compare with.
    if (mContentType == ePORTAL_CONTENS::SoulTower1 && mPlayDataDrawn) {
      const KVL::DateTime now = TolvTime::REAL_TIME();
      UpdateResetProgress();
      if (mHasResetTime && mAutoUpdateReset && now > mHasNextResetTime)
        mNotedRequest = eRequest::Reset;
      UpdateSeasonRemain();
      // Replaces a noted reset. Both kinds send the same request, but Season also clears the
      // season display, so one Season request covers a second in which both times pass.
      if (mHasSeasonTime && mAutoUpdateSeason && now > mSeasonFinishTime)
        mNotedRequest = eRequest::Season;
      // Set only while the last answer showed a season yet to start. Its start goes ahead of a
      // noted request, and the else keeps it to one request per tick.
      if (mHasSeasonStartTime && mAutoUpdateSeason && now > mSeasonStartTime) {
        RequestPlayData(eRequest::Season);
      } else if (mNotedRequest != eRequest::None) {
        RequestPlayData(mNotedRequest);
      }
    }
  }
  // Outside the one-second block, so tower 2's effects are updated every frame.
  if (mContentType == ePORTAL_CONTENS::SoulTower2) UpdateEffects();
}

// ---- play data
// -----------------------------------------------------------------------------------

void PAGE_SoulTower::RequestPlayData(eRequest kind) {
  // Both stay off until the answer arrives; otherwise each later tick would find the time still
  // passed and send again.
  mAutoUpdateReset = false;
  mAutoUpdateSeason = false;
  // A season change blanks the season display at once, so the finished countdown does not stay up
  // while the request runs.
  if (kind == eRequest::Season) {
    mHasSeasonTime = false;
    mHasSeasonStartTime = false;
    m_TowerRankInfo->m_SeasonRemainText->set_text("--:--:--");
    m_TowerRankInfo->m_SeasonRemainProgress->set_value(1.0f);
  }
  // Stops UpdateResetProgress from counting on beyond the passed reset time. UpdatePlayData sets
  // it again from the answer.
  mHasResetTime = false;
  modes::Lock();
  C2G_SoulTowerInfoGet request;
  request.request_flags = Towers().MakeRequestFlag();
  engine::Ref<PAGE_SoulTower> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_SoulTowerInfoGet, G2C_SoulTowerInfoGetAck>(
      request, [self](const G2C_SoulTowerInfoGetAck&) {
        // Comes before the page test, because the lock has to be lifted even if the page closed
        // meanwhile. When nothing was sent, the call after the request lifts it instead.
        modes::Unlock();
        if (!self) return;
        self->UpdatePlayData(false);
        self->mAutoUpdateReset = true;
        self->mAutoUpdateSeason = true;
        if (UI_SoulTower* tower = self->mUITower1.get()) tower->Refresh();
      });
  if (!sent) modes::Unlock();
}

// Redraws the entry button, the record panel and the stored times from the current play data.
// Without play data it changes nothing. It must run after every answer, since the tick relies on
// the times and flags it sets.
void PAGE_SoulTower::UpdatePlayData(bool first) {
  const CS_SoulTowerPlayData* play = Play();
  if (play == nullptr) return;
  mPlayDataDrawn = true;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (play->reset_data) {
    const CS_SoulTowerEnterResetData& reset = *play->reset_data;
    m_EnterBtnBase->m_Root->SetActive(false);
    m_EnterBtnWithTime->m_Root->SetActive(true);
    std::optional<CS_RewardData> cost;
    // The free entries are used up, so the price depends on which paid entry comes next: with 3
    // free, a count of 3 asks for paid entry 1 and a count of 5 for paid entry 3.
    if (reset.last_enter_count >= reset.enter_max_count) {
      cost = PlayerData::Instance().FindRequireItem(
          play->require_items, reset.last_enter_count - reset.enter_max_count + 1);
    }
    if (cost) {
      m_EnterBtnWithTime->m_Text->set_text(
          GlobalData::GetLocalizeText("PAGE_SoulTower_EnterBtnPaid"));
      m_EnterBtnWithTime->SetupCost(&*cost);
    } else {
      m_EnterBtnWithTime->SetupCost(nullptr);
      m_EnterBtnWithTime->m_Text->set_text(
          KVL::Format("{0}({1}/{2})", GlobalData::GetLocalizeText("PAGE_SoulTower_EnterBtn"),
                      reset.enter_max_count - reset.last_enter_count, reset.enter_max_count));
    }
    // The quick-clear button exists only with the membership buff. The entry button shrinks from
    // 475 to 290 to make room for it, so visibility and width have to change together.
    const bool quick = PlayerMembershipData::Instance().GetMembershipBuff(
                           eMembershipBuffType::SoulTowerQuickClear) != nullptr;
    if (engine::GameObject* root = m_EnterBtnWithTime->m_QuickClearRoot.get())
      root->SetActive(quick);
    m_EnterBtnWithTime->m_GuideEnterBtn->set_width(
        static_cast<int>(quick ? m_EnterBtnWidth.y : m_EnterBtnWidth.x));
    // Despite their prefix these two hold times; mHasResetTime is the flag, and it must be set
    // before UpdateResetProgress, which returns without it.
    mHasPrevResetTime = reset.prev_reset_time;
    mHasNextResetTime = reset.next_reset_time;
    mHasResetTime = true;
    UpdateResetProgress();
  } else {
    m_EnterBtnWithTime->m_Root->SetActive(false);
    m_EnterBtnBase->m_Root->SetActive(true);
    m_EnterBtnBase->m_Text->set_text(GlobalData::GetLocalizeText("PAGE_SoulTower_EnterBtn"));
    // Without entry counts a run costs TP. A use_point of 0 is free and hides the cost table.
    if (play->use_point > 0) {
      const CS_RewardData cost = CS_RewardData::Make(eREWARD_TYPE::TP, 0, play->use_point);
      m_EnterBtnBase->SetupCost(&cost);
    } else {
      m_EnterBtnBase->SetupCost(nullptr);
    }
  }
  // A tower without season ranking is finished here and never reaches the season times, the
  // ranking or the record toggle below.
  if (!play->use_season_ranking) {
    m_TowerInfoBase->m_InfoRoot->gameObject().SetActive(true);
    m_TowerRankInfo->m_InfoRoot->gameObject().SetActive(false);
    const int32_t last = play->GetLastFloor();
    if (last < 1) {
      m_TowerInfoBase->m_BestRecordValueText->set_text("-");
      m_TowerInfoBase->m_BestRecordTimeText->set_text("--:--:--");
    } else {
      m_TowerInfoBase->m_BestRecordValueText->set_text(
          GlobalData::GetLocalizeText("PAGE_SoulTower_FloorText", last));
      m_TowerInfoBase->m_BestRecordTimeText->set_text(RecordTime(play->last_clear_time));
    }
    return;
  }
  m_TowerInfoBase->m_InfoRoot->gameObject().SetActive(false);
  m_TowerRankInfo->m_InfoRoot->gameObject().SetActive(true);
  // Worked out anew on each call, so a season missing from the new data leaves neither time active
  // and the tick asks for nothing on its account.
  mHasSeasonTime = false;
  mHasSeasonStartTime = false;
  if (play->season_data) {
    const CS_SoulTowerSeasonData& season = *play->season_data;
    // Only the first draw chooses the season view. Later refreshes keep whichever record the
    // player switched to.
    if (first) mCurrBestRecordIsSeason = true;
    // Three cases follow. Before the start only the start time is awaited; during the season the
    // finish time is; from the finish on neither is, so an ended season does not cause a request
    // at each tick.
    if (now < season.start_time) {
      m_TowerRankInfo->m_RankingText->set_text(
          GlobalData::GetLocalizeText("PAGE_SoulTower_RankRankingValue", "-", 0));
      mHasSeasonStartTime = true;
      mSeasonStartTime = season.start_time;
      Towers().MyRanking = 0;
      Towers().TotalRankingUser = 0;
    } else {
      mHasSeasonTime = true;
      mSeasonStartTime = season.start_time;
      mSeasonFinishTime = season.finish_time;
      if (now >= season.finish_time) {
        mHasSeasonTime = false;
        Towers().MyRanking = 0;
        Towers().TotalRankingUser = 0;
      }
    }
  }
  UpdateSeasonRemain();
  // Skipped before the season starts, since UpdateRanking would replace the "-" and 0 written
  // above with two dashes.
  if (!mHasSeasonStartTime) UpdateRanking();
  UpdateBestRecord(first);
}

void PAGE_SoulTower::UpdateResetProgress() {
  if (!mHasResetTime) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  m_EnterBtnWithTime->m_ProgressText->set_text(GlobalData::GetLocalizeText(
      "PAGE_SoulTower_EnterResetRemainTime", TolvTime::ParserCountdown(mHasNextResetTime - now)));
  m_EnterBtnWithTime->m_Progress->set_value(
      modes::Elapsed(mHasPrevResetTime, mHasNextResetTime, now));
}

void PAGE_SoulTower::UpdateSeasonRemain() {
  const CS_SoulTowerPlayData* play = Play();
  if (play == nullptr || !play->use_season_ranking) return;
  // No running season shows the placeholder and a full bar, the same picture RequestPlayData sets
  // while it waits.
  if (!mHasSeasonTime) {
    m_TowerRankInfo->m_SeasonRemainText->set_text("--:--:--");
    m_TowerRankInfo->m_SeasonRemainProgress->set_value(1.0f);
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  m_TowerRankInfo->m_SeasonRemainText->set_text(GlobalData::GetLocalizeText(
      "PAGE_SoulTower_SeasonRemainFinishTime", TolvTime::ParserCountdown(mSeasonFinishTime - now)));
  // This bar empties as the season passes, while the reset bar fills: 3 days into a season of 10
  // leaves 0.7.
  m_TowerRankInfo->m_SeasonRemainProgress->set_value(
      1.0f - modes::Elapsed(mSeasonStartTime, mSeasonFinishTime, now));
}

void PAGE_SoulTower::UpdateRanking() {
  const PlayerSoulTowerData& towers = Towers();
  // Ranks start at 1, so the 0 that UpdatePlayData stores outside a running season shows as
  // dashes.
  if (towers.MyRanking < 1) {
    m_TowerRankInfo->m_RankingText->set_text(
        GlobalData::GetLocalizeText("PAGE_SoulTower_RankRankingValue", "-", "-"));
    return;
  }
  m_TowerRankInfo->m_RankingText->set_text(GlobalData::GetLocalizeText(
      "PAGE_SoulTower_RankRankingValue", towers.MyRanking,
      GameCalculator::CalcHighRankerRate(towers.MyRanking, towers.TotalRankingUser,
                                         towers.InRankerValue)));
}

void PAGE_SoulTower::UpdateBestRecord(bool first) {
  const CS_SoulTowerPlayData* play = Play();
  if (play == nullptr) return;
  TowerSeasonRankInfo& info = *m_TowerRankInfo;
  int32_t floor = play->GetLastFloor();
  float seconds = play->last_clear_time;
  // The season view also needs season data. Without it the all-time titles and values are shown,
  // even though the flag stays set.
  if (mCurrBestRecordIsSeason && play->season_data) {
    info.m_BestRecordTitle->set_text(
        GlobalData::GetLocalizeText("PAGE_SoulTower_SeasonBestRecord"));
    info.m_BestRecordTimeTitle->set_text(
        GlobalData::GetLocalizeText("PAGE_SoulTower_SeasonBestRecordTime"));
    floor = play->season_data->last_clear_floor;
    seconds = play->season_data->last_clear_time;
  } else {
    info.m_BestRecordTitle->set_text(GlobalData::GetLocalizeText("PAGE_SoulTower_BestRecord"));
    info.m_BestRecordTimeTitle->set_text(
        GlobalData::GetLocalizeText("PAGE_SoulTower_BestRecordTime"));
  }
  // Both must be positive, so a floor without a valid time shows as no record at all and not as
  // half of one.
  if (seconds > 0 && floor > 0) {
    info.m_BestRecordValueText->set_text(
        GlobalData::GetLocalizeText("PAGE_SoulTower_FloorText", floor));
    info.m_BestRecordTimeText->set_text(RecordTime(seconds));
  } else {
    info.m_BestRecordValueText->set_text("-");
    info.m_BestRecordTimeText->set_text("--:--:--");
  }
  // After the first draw the tower follows the record on show: switching from an all-time floor 42
  // to a season floor 17 moves it to 17.
  if (!first) {
    if (UI_SoulTower* tower = mUITower1.get()) tower->MoveToFloor(floor, false);
  }
}

void PAGE_SoulTower::ToggleBestRecord() {
  modes::SoundA();
  // There are only two views, so the left and the right button can both use this one switch.
  mCurrBestRecordIsSeason = !mCurrBestRecordIsSeason;
  UpdateBestRecord(false);
}

void PAGE_SoulTower::RequestFloorUsers() {
  // OnFloorUserDetailClicked ignores clicks until this is true again, which happens on the answer
  // or, further down, when the request could not be sent.
  mOtherUserUpdateEnable = false;
  modes::Lock();
  engine::Ref<PAGE_SoulTower> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_SoulTowerFloorUsers, G2C_SoulTowerFloorUsersAck>(
      C2G_SoulTowerFloorUsers{}, [self](const G2C_SoulTowerFloorUsersAck& ack) {
        modes::Unlock();
        if (!self) return;
        self->mOtherUserUpdateEnable = true;
        if (UI_SoulTower* tower = self->mUITower1.get()) tower->UpdateUsers();
        // The ranking is drawn again only when this answer brought rank data; otherwise the text
        // from UpdatePlayData stays.
        if (ack.rank_data) self->UpdateRanking();
        PlayerSoulTowerData& towers = Towers();
        // Confirming leads on to the rank reward, and the other callback goes back a page. That
        // one needs no page reference, because it works through the menu.
        if (towers.HasFlag(eSoultowerFlag::SeasonFinished) &&
            towers.HasFlag(eSoultowerFlag::UseSeasonFinishedInfo)) {
          POPUP_SeasonFinish::Open(
              POPUP_SeasonFinish::eSeasonType::Soultower,
              [self] {
                if (self) self->OnRankRewardOpenClicked();
              },
              [](int, const ValueArray&) {
                if (UI_Menu* menu = Menu()) menu->GotoBackPage();
              });
        }
      });
  if (!sent) {
    modes::Unlock();
    mOtherUserUpdateEnable = true;
  }
}

void PAGE_SoulTower::OnFloorUserDetailClicked(int32_t floor) {
  if (!mOtherUserUpdateEnable) return;
  modes::Lock();
  C2G_SoulTowerFloorDetail request;
  request.floor = floor;
  engine::Ref<PAGE_SoulTower> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_SoulTowerFloorDetail, G2C_SoulTowerFloorDetailAck>(
          request, [self, floor](const G2C_SoulTowerFloorDetailAck&) {
            modes::Unlock();
            if (!self) return;
            const CS_SoulTowerPlayData* play = Play();
            if (play == nullptr) return;
            const FloorUserPairData* cached = Towers().FindFloorDetail(floor);
            // With season ranking, a floor without stored details opens nothing. Without it the
            // popup still opens, with an empty list.
            if (play->use_season_ranking && cached == nullptr) return;
            // A copy, because the floor, the list and the player's own time are changed below and
            // the stored details must stay as they are.
            FloorUserPairData pair;
            if (cached != nullptr) pair = *cached;
            pair.m_Floor = floor;
            if (!play->use_season_ranking) {
              if (!pair.m_UserList) pair.m_UserList.emplace();
              // On the player's highest floor their own row takes the time from the play data, so
              // the popup agrees with the best-record panel. Rows of other players and other
              // floors are left alone.
              if (floor == play->GetLastFloor()) {
                for (P_SoulTowerFloorUserData& user : *pair.m_UserList) {
                  if (user.player_idx == PlayerData::Instance().AccountPlayerIdx())
                    user.clear_time_seconds = play->last_clear_time;
                }
              }
            }
            POPUP_SoulTowerFloorRank::OpenPopup(pair);
          });
  if (!sent) modes::Unlock();
}

// ---- other buttons
// -------------------------------------------------------------------------------

void PAGE_SoulTower::OnRankRewardOpenClicked() {
  modes::SoundB();
  RunSeasonRankReward();
}

void PAGE_SoulTower::RunSeasonRankReward() {
  const CS_SoulTowerPlayData* play = Play();
  if (play == nullptr || !play->season_data) return;
  modes::Lock();
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::SoulTower;
  request.cached_rank_reward_idns =
      PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::SoulTower);
  request.req_idn_list = std::vector<int32_t>{};
  const bool sent = PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
      request, [](const G2C_RankRewardGetAck& ack) {
        modes::Unlock();
        const CS_SoulTowerPlayData* now = Play();
        if (now == nullptr || !now->season_data) return;
        const CS_RankRewardData* table = PlayerData::Instance().FindRankRewardData(
            eRankRewardKindType::SoulTower, ack.rank_reward_idn);
        // An id without a matching reward table opens no popup.
        if (table == nullptr) return;
        PlayerSoulTowerData& towers = Towers();
        // A finished season uses the ranking kept in its finish information, because the live
        // values are set to 0 once the season ends.
        if (towers.HasFlag(eSoultowerFlag::UseSeasonFinishedInfo) && towers.SeasonFinishInfo()) {
          POPUP_RankReward::OpenPopup("PAGE_SoulTower_SeasonRankRewardTitle",
                                      towers.SeasonFinishInfo()->my_ranking,
                                      towers.SeasonFinishInfo()->total_ranker, *table);
        } else {
          POPUP_RankReward::OpenPopup("PAGE_SoulTower_SeasonRankRewardTitle",
                                      now->season_data->last_clear_time < 0 ? -1 : towers.MyRanking,
                                      towers.TotalRankingUser, *table);
        }
      });
  if (!sent) modes::Unlock();
}

void PAGE_SoulTower::OnTowerJumpClicked() {
  modes::SoundB();
  // Going back to tower 1 needs no test; only the way to tower 2 can be closed.
  if (mContentType == ePORTAL_CONTENS::SoulTower2) {
    SelectTower(ePORTAL_CONTENS::SoulTower1);
    return;
  }
  int32_t required = 0;
  PlayerSoulTowerData& towers = Towers();
  // Tested again because these conditions may have changed since PostInit showed the button. If
  // one fails, the click makes its sound and does nothing more.
  if (towers.PortalData() &&
      !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower) &&
      !towers.IsTower2Locked(required)) {
    SelectTower(ePORTAL_CONTENS::SoulTower2);
  }
}

void PAGE_SoulTower::SelectTower(ePORTAL_CONTENS content) {
  // Leaves mContentType as it is: the change of tower goes through PlayerSoulTowerData, and the
  // page takes its content from the parameters in PostInit.
  Towers().OnSoulTowerPortalSelected(content, true);
}

void PAGE_SoulTower::OnClickedChangeKeyCard() {
  modes::SoundA();
  PlayerData::Instance().OpenPopupChangeKeyCard(nullptr);
}

void PAGE_SoulTower::OnClickedChangeUseItem() {
  modes::SoundA();
  POPUP_UseItem::OpenPopup(nullptr);
}
