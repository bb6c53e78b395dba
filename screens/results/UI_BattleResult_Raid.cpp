/*
 * Runs the reward screen after a raid battle: players pick cards, the rewards are revealed, a
 * bonus pick may follow, and the panel leads on to the next battle, the lobby or a room. Init
 * registers the network listeners, SetRewardCard prepares the cards and SetShow fades them in; the
 * last card to appear reports readiness to the server. From then on server messages drive the
 * panel, and picks go out as awaited requests with input locked until the answer. Answers can come
 * late, so callbacks look the panel up through a Ref, and Uninit removes the listeners first.
 */
#include "screens/results/UI_BattleResult_Raid.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/RaidInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/RaidRoomRequests.h"
#include "ui/DialoguePort.h"
#include "ui/PopupProperty.h"
#include "ui/SoundPort.h"

namespace {

// Null when the object has no label, so callers test the result before use.
UILabel* LabelOf(LocalizeText& text) {
  return text.gameObject().GetComponent<UILabel>();
}

void SetTextAlpha(LocalizeText& text, float alpha) {
  if (UILabel* label = LabelOf(text)) label->set_alpha(alpha);
}

void FadeTo(engine::GameObject& object, float duration, float alpha) {
  TweenAlpha::Begin(object, duration, alpha);
}

using raid_room_requests::LockInput;
using raid_room_requests::UnlockInput;

// Without an AlarmManager the message is dropped silently.
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// The pointer leads into the list in BattleData, so use it at once and don't keep it past a change
// of that list.
const CS_RaidPlayerCardData* PlayerCardOf(std::int64_t playerIdx) {
  for (const CS_RaidPlayerCardData& entry : BattleData::Instance().RaidPlayerCardList) {
    if (entry.player_idx == playerIdx) return &entry;
  }
  return nullptr;
}

// Null without room data, and callers treat null as an unknown player.
const CS_RaidPlayer* RoomPlayerOf(std::int64_t playerIdx) {
  const std::optional<P_RaidRoomEnterData>& room = BattleData::Instance().RaidRoomData;
  return room ? room->GetPlayer(playerIdx) : nullptr;
}

std::int64_t Me() {
  return PlayerData::Instance().AccountPlayerIdx();
}

}  // namespace

// Cuts the fraction off, so 4.9 becomes 4. Zero, negative values and NaN give 0, as the negated
// comparison is true for all of them.
int UI_BattleResult_Raid::WholeSeconds(float seconds) {
  if (!(seconds > 0)) return 0;  // NaN too
  // Converting a float that does not fit an int is undefined, so the limit is tested first. As a
  // float the largest int rounds up to 2147483648, hence the test is "at or above" and not
  // "above".
  if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(seconds);
}

// ---- life ---------------------------------------------------------------------------------------

void UI_BattleResult_Raid::Init() {
  UIBattleResultPanel::Init();
  // State from an earlier use is reset before the listeners are added, so that no message can meet
  // old exp data or an old closed flag.
  mClosed = false;
  mIsStepReward = false;
  mAddictionRate = 1;
  mRewardExpData.reset();
  mRewardExpEffected = false;
  AddListeners();
}

void UI_BattleResult_Raid::AddListeners() {
  // The listeners capture a Ref and check it on every call, so a message that arrives after the
  // panel is gone does nothing.
  const engine::Ref<UI_BattleResult_Raid> self(*this);
  // Kept as members because RemoveListeners has to pass the same listeners again. A new listener
  // needs its line here, in the registration and in the removal.
  mTimeListener = [self](const CS2C_RaidBattleRewardTimeNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleRewardTimeNotifyHandler(m);
  };
  mSelectListener = [self](const CS2C_RaidBattleRewardSelectNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleRewardSelectNotifyHandler(m);
  };
  mResultListener = [self](const CS2C_RaidBattleRewardResultNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleRewardResultNotifyHandler(m);
  };
  mBonusStartListener = [self](const CS2C_RaidBattleBonusRewardStartNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleBonusRewardStartNotifyHandler(m);
  };
  mBonusSelectListener = [self](const CS2C_RaidBattleBonusRewardSelectNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleBonusRewardSelectNotifyHandler(m);
  };
  mResultSelectListener = [self](const CS2C_RaidBattleResultSelectNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleResultSelectNotifyHandler(m);
  };
  mRewardApplyListener = [self](const G2C_RaidBattleRewardApply& m) {
    if (auto* p = self.get()) p->G2C_RaidBattleRewardApplyHandler(m);
  };
  NetworkHandler& handler = NetworkHandler::Instance();
  handler.Add_CS2C_Handler(mTimeListener, false);
  handler.Add_CS2C_Handler(mSelectListener, false);
  handler.Add_CS2C_Handler(mResultListener, false);
  handler.Add_CS2C_Handler(mBonusStartListener, false);
  handler.Add_CS2C_Handler(mBonusSelectListener, false);
  handler.Add_CS2C_Handler(mResultSelectListener, false);
  // This push is registered with the G2C handlers and has to be removed from there too; the others
  // belong to CS2C.
  handler.Add_G2C_Handler(mRewardApplyListener, false);
}

void UI_BattleResult_Raid::RemoveListeners() {
  NetworkHandler& handler = NetworkHandler::Instance();
  // Removal comes before the reset below, since the handler needs the listener it is to remove.
  handler.Remove_CS2C_Handler(mTimeListener);
  handler.Remove_CS2C_Handler(mSelectListener);
  handler.Remove_CS2C_Handler(mResultListener);
  handler.Remove_CS2C_Handler(mBonusStartListener);
  handler.Remove_CS2C_Handler(mBonusSelectListener);
  handler.Remove_CS2C_Handler(mResultSelectListener);
  handler.Remove_G2C_Handler(mRewardApplyListener);
  mTimeListener = nullptr;
  mSelectListener = nullptr;
  mResultListener = nullptr;
  mBonusStartListener = nullptr;
  mBonusSelectListener = nullptr;
  mResultSelectListener = nullptr;
  mRewardApplyListener = nullptr;
}

void UI_BattleResult_Raid::Uninit() {
  // First of all, so that no message reaches the cards while they are taken down.
  RemoveListeners();
  HomeEffectPort& effects = HomeEffectPort::Get();
  // Releases the two effects that SetShow loads. The base class is shut down last, the reverse of
  // Init.
  effects.DestroyEffect(kChoiceWaitEffect);
  effects.DestroyEffect(kChoiceEffect);
  for (const engine::Ref<UIRaid_RewardCard>& card : m_CardList) {
    if (UIRaid_RewardCard* c = card.get()) c->UnInit();
  }
  UIBattleResultPanel::Uninit();
}

// ---- set-up and appearance
// -----------------------------------------------------------------------

void UI_BattleResult_Raid::SetRewardCard(int playerCount, int selectTime, bool isStepReward,
                                         eRAID_CONTENT_TYPE contentType, float addictionRate) {
  // Kept as the fallback that OnRoomClick uses when the raid has no info row.
  RaidContentType = contentType;
  mAddictionRate = addictionRate;
  m_Title->SetText(isStepReward ? "POPUP_BattleResult_Raid_TitleNextStep"
                                : "POPUP_BattleResult_Raid_Title");
  const engine::Ref<UI_BattleResult_Raid> self(*this);
  for (std::size_t i = 0; i < m_CardList.size(); ++i) {
    UIRaid_RewardCard* card = m_CardList[i].get();
    if (card == nullptr) continue;
    // Positions count from one, as the server uses them. With five cards and three players,
    // positions 1 to 3 are set up and 4 and 5 are switched off.
    const int position = static_cast<int>(i) + 1;
    if (position > playerCount) {
      // SetShow relies on this state: it takes the card before an inactive one as the last to
      // appear.
      card->gameObject().SetActive(false);
      continue;
    }
    card->gameObject().SetActive(true);
    // Both callbacks are wired from the start, because the same card can be offered again for the
    // leader bonus.
    card->m_OnSelectCard = [self](int pos) {
      if (auto* p = self.get()) p->OnRewardCardSelected(pos);
    };
    card->m_OnBonusSelectCard = [self](int pos) {
      if (auto* p = self.get()) p->OnRewardBonusCardSelected(pos);
    };
    // The flag is set for a rate of exactly 0; a reduced rate such as 0.5 leaves it off.
    card->Init(position, mAddictionRate == 0);
  }
  // The buttons stay invisible until the reward result or the bonus pick decides which one
  // applies.
  m_Button->set_alpha(0);
  m_NextBattleButton->set_alpha(0);
  m_InstanceBossButton->set_alpha(0);
  m_RewardCardGrid->Reposition();
  // Shows the full selection time at first; the timer messages then rewrite the line with the time
  // remaining.
  m_Description->SetText("POPUP_BattleResult_Raid_Description",
                         std::vector<LocalizeText::Param>{selectTime});
  // Nearly invisible until OnItemAppearFinished fades it in. The second line stays at zero until a
  // timer message needs it.
  SetTextAlpha(*m_Description, 0.01f);
  SetTextAlpha(*m_Description2, 0);
}

void UI_BattleResult_Raid::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    // Hiding ends here: no effects are loaded and no card animation starts.
    m_Root->set_alpha(0.01f);
    return;
  }
  // Places the effects just above the reward panel's first render queue.
  const int queue = m_RewardPanel->startingRenderQueue + 2;
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (!m_CardList.empty()) effects.LoadEffectImmediate(kChoiceWaitEffect, queue);
  effects.LoadEffectImmediate(kChoiceEffect, queue);
  // The cards fade in 0.1 s apart; the last active one (the last of the list, or the one before an
  // inactive card) carries the finish.
  float delay = 0;
  const engine::Ref<UI_BattleResult_Raid> self(*this);
  for (std::size_t i = 0; i < m_CardList.size(); ++i) {
    UIRaid_RewardCard* card = m_CardList[i].get();
    if (card == nullptr || !card->gameObject().activeSelf()) continue;
    // No card can be picked while others are still fading in; OnItemAppearFinished opens them all
    // together.
    card->SetSelectEnabled(false);
    // The order of the tests matters, as the next element may only be read once the end of the
    // list is ruled out. Three active cards start at 0, 0.1 and 0.2 s, and the third carries the
    // callback.
    const bool last = i + 1 == m_CardList.size() || m_CardList[i + 1].get() == nullptr ||
                      !m_CardList[i + 1]->gameObject().activeSelf();
    if (last) {
      card->AppearRewardCardAnim(delay, [self] {
        if (auto* p = self.get()) p->OnItemAppearFinished();
      });
      break;
    }
    card->AppearRewardCardAnim(delay, nullptr);
    delay += 0.1f;
  }
  m_Root->set_alpha(1);
}

// Reached through the last card's animation, so it runs once per appearance. It opens the cards
// for picking before it reports readiness to the server.
void UI_BattleResult_Raid::OnItemAppearFinished() {
  if (UILabel* label = LabelOf(*m_Description)) FadeTo(label->gameObject(), 0.2f, 1);
  for (const engine::Ref<UIRaid_RewardCard>& card : m_CardList) {
    if (UIRaid_RewardCard* c = card.get()) c->SetSelectEnabled(true);
  }
  C2CS_RaidBattleRewardReady ready;
  ready.raid_key = BattleData::Instance().RaidKey;
  NetworkContent::Instance().SendRaidPacket(ready);
}

// Sends the same ready message but leaves selection alone, because the bonus start message decides
// who may pick.
void UI_BattleResult_Raid::OnLeaderBonusItemAppearFinished() {
  C2CS_RaidBattleRewardReady ready;
  ready.raid_key = BattleData::Instance().RaidKey;
  NetworkContent::Instance().SendRaidPacket(ready);
}

// Keeps one entry per slot, with -1 for a missing card, so an index in the result is still the
// index of the card.
std::vector<std::int64_t> UI_BattleResult_Raid::GetRewardSelectedAccountIDXList() const {
  std::vector<std::int64_t> list;
  list.reserve(m_CardList.size());
  for (const engine::Ref<UIRaid_RewardCard>& card : m_CardList) {
    list.push_back(card.get() != nullptr ? card->PlayerIndex() : -1);
  }
  return list;
}

// Searches by the position a card reports and not by list index. Null when no card has it, which
// callers have to expect from server data.
UIRaid_RewardCard* UI_BattleResult_Raid::CardAt(int position) const {
  for (const engine::Ref<UIRaid_RewardCard>& card : m_CardList) {
    if (card.get() != nullptr && card->RewardPosition() == position) return card.get();
  }
  return nullptr;
}

// Null while no card carries the local player's index, for example before a pick.
UIRaid_RewardCard* UI_BattleResult_Raid::OwnCard() const {
  for (const engine::Ref<UIRaid_RewardCard>& card : m_CardList) {
    if (card.get() != nullptr && card->PlayerIndex() == Me()) return card.get();
  }
  return nullptr;
}

// ---- timer --------------------------------------------------------------------------------------

void UI_BattleResult_Raid::CS2C_RaidBattleRewardTimeNotifyHandler(
    const CS2C_RaidBattleRewardTimeNotify& notify) {
  // The text shows whole seconds, while decisions below use the unrounded time.
  const int seconds = WholeSeconds(notify.remain_time);
  const bool leader = PlayerRaidData::Instance().IsLeader();
  const std::vector<LocalizeText::Param> params{seconds};
  // Which line shows which key; the other line hides.
  const auto show = [&](LocalizeText& line, LocalizeText& other, const char* key) {
    line.SetText(key, params);
    SetTextAlpha(line, 1);
    SetTextAlpha(other, 0);
  };
  switch (notify.timer_type) {
    case eRaidRewardTimerType::Select:
      show(*m_Description, *m_Description2, "POPUP_BattleResult_Raid_Description");
      break;
    case eRaidRewardTimerType::WaitingReward:
      show(*m_Description, *m_Description2, "POPUP_BattleResult_Raid_DescriptionNextStep");
      // Tests the raw float, so 0.4 s already reads 0 but does not leave yet. The automatic leave
      // shares the button's handler, whose mClosed flag stops a second close.
      if (!(notify.remain_time > 0)) OnNextBattleClicked();
      break;
    case eRaidRewardTimerType::LeaderBonus:
      // Leader and members use the same line here and differ only in the text.
      show(*m_Description2, *m_Description,
           leader ? "POPUP_BattleResult_Raid_DescriptionLeaderBonus_Leader"
                  : "POPUP_BattleResult_Raid_DescriptionLeaderBonus");
      break;
    case eRaidRewardTimerType::WaitingLeaderBonus:
      // In this phase and in WaitingResult the leader reads the first line and the members the
      // second, so the two sides also differ in the line used.
      if (leader) {
        show(*m_Description, *m_Description2,
             "POPUP_BattleResult_Raid_DescriptionWaitingLeaderBonus_Leader");
      } else {
        show(*m_Description2, *m_Description,
             "POPUP_BattleResult_Raid_DescriptionWaitingLeaderBonus");
      }
      break;
    case eRaidRewardTimerType::WaitingResult:
      if (leader) {
        show(*m_Description, *m_Description2,
             "POPUP_BattleResult_Raid_DescriptionWaitingResult_Leader");
      } else {
        show(*m_Description2, *m_Description, "POPUP_BattleResult_Raid_DescriptionWaitingResult");
      }
      break;
    // Leaves both lines as the previous phase set them.
    case eRaidRewardTimerType::WaitingContinue:
      break;
  }
}

// ---- picks --------------------------------------------------------------------------------------

void UI_BattleResult_Raid::OnRewardCardSelected(int position) {
  // Blocks a second pick until the answer is in. Each way out has to release the lock: the answer,
  // an answer after the panel is gone, and a request that was not sent.
  LockInput();
  C2CS_RaidBattleRewardSelect select;
  select.raid_key = BattleData::Instance().RaidKey;
  select.selected_position = static_cast<std::uint8_t>(position);
  const engine::Ref<UI_BattleResult_Raid> self(*this);
  const bool sent =
      NetworkContent::Instance()
          .SendRaidAwaited<C2CS_RaidBattleRewardSelect, CS2C_RaidBattleRewardSelectAck>(
              select, [self](const CS2C_RaidBattleRewardSelectAck& ack) {
                if (auto* p = self.get()) {
                  p->OnRewardSelectAck(ack);
                } else {
                  // The input lock does not belong to the panel, so it is released even when no
                  // panel is left to handle the answer.
                  UnlockInput();
                }
              });
  // Nothing will answer a request that never left: input must not stay locked for it.
  if (!sent) UnlockInput();
}

void UI_BattleResult_Raid::OnRewardSelectAck(const CS2C_RaidBattleRewardSelectAck& ack) {
  // Comes before all checks, so that the early returns below cannot leave input locked.
  UnlockInput();
  // Another player was faster. The cards stay selectable, so a different one can be picked.
  if (!ack.is_success) {
    Toast("POPUP_BattleResult_Raid_AlreadySelected");
    return;
  }
  const CS_RaidPlayerCardData* card = PlayerCardOf(Me());
  const CS_RaidPlayer* player = RoomPlayerOf(Me());
  // Without the player's card or room entry there is nothing to show on the picked card, and all
  // cards are left as they are.
  if (card == nullptr || player == nullptr) return;
  for (const engine::Ref<UIRaid_RewardCard>& each : m_CardList) {
    UIRaid_RewardCard* c = each.get();
    if (c == nullptr) continue;
    if (c->RewardPosition() == ack.selected_position) {
      // The last argument is true for the player's own pick, while picks reported by notification
      // pass false.
      c->OnRewardSelected(Me(), *card, player->user_nickname, true);
    } else {
      // One pick per player: the remaining cards are closed as soon as the server has confirmed
      // it.
      c->SetSelectEnabled(false);
    }
  }
}

void UI_BattleResult_Raid::CS2C_RaidBattleRewardSelectNotifyHandler(
    const CS2C_RaidBattleRewardSelectNotify& notify) {
  // A position without a card is ignored.
  UIRaid_RewardCard* target = CardAt(notify.selected_position);
  if (target == nullptr) return;
  const CS_RaidPlayerCardData* card = PlayerCardOf(notify.player_idx);
  const CS_RaidPlayer* player = RoomPlayerOf(notify.player_idx);
  if (card == nullptr || player == nullptr) return;
  // Only the reported card changes. The others keep their state, so the local player can still
  // pick after someone else has.
  target->OnRewardSelected(notify.player_idx, *card, player->user_nickname, false);
}

// ---- reveal -------------------------------------------------------------------------------------

void UI_BattleResult_Raid::CS2C_RaidBattleRewardResultNotifyHandler(
    const CS2C_RaidBattleRewardResultNotify& notify) {
  // Remembered for ShowButtonsAfterBonus, which runs on a later message that lacks this flag.
  mIsStepReward = notify.is_step_reward;
  // With a leader bonus still to come no button is shown yet; ShowButtonsAfterBonus does that
  // after the pick.
  if (!notify.exist_leader_bonus) {
    if (mIsStepReward) {
      m_NextBattleButton->set_alpha(1);
      FadeTo(m_NextBattleButton->gameObject(), 0.5f, 1);
    } else {
      // After the final reward no countdown is left to show, so both lines fade out.
      if (UILabel* label = LabelOf(*m_Description)) FadeTo(label->gameObject(), 0.5f, 0);
      if (UILabel* label = LabelOf(*m_Description2)) FadeTo(label->gameObject(), 0.5f, 0);
      m_Button->set_alpha(1);
      FadeTo(m_Button->gameObject(), 0.5f, 1);
    }
  }
  for (const CS_RaidRewardData& reward : notify.reward_list) {
    // Each reward is matched to its card by position, so the order of the list does not matter.
    // Rewards without a card are skipped.
    if (UIRaid_RewardCard* card = CardAt(reward.reward_position)) card->Setup(this, reward);
  }
  DialoguePort::Get().CheckAllUnlockedPopup(
      ScreenCallback(*this, &UI_BattleResult_Raid::OnCloseUnlockPopup));
}

// ---- exp ----------------------------------------------------------------------------------------

void UI_BattleResult_Raid::G2C_RaidBattleRewardApplyHandler(const G2C_RaidBattleRewardApply& push) {
  // The push can arrive before or after the player's card has opened. If the card is open the exp
  // is shown now; otherwise the data waits in mRewardExpData for a later DoRewardExp.
  if (!push.exp_data) return;
  mRewardExpData = push.exp_data;
  UIRaid_RewardCard* own = OwnCard();
  if (own != nullptr && own->IsOpenFinished()) DoRewardExp();
}

void UI_BattleResult_Raid::DoRewardExp() {
  // The flag is set only once data is there, so a call that comes too early does not use up the
  // single run.
  if (mRewardExpEffected || !mRewardExpData) return;
  mRewardExpEffected = true;
  UIRaid_RewardCard* own = OwnCard();
  if (const CS_RaidPlayer* player = RoomPlayerOf(Me())) {
    const CS_CardData* owned = PlayerCardData::Instance().GetCard(player->card_idn);
    // The room entry holds the level the card had on entering, the player's collection the current
    // one. If they differ, say 12 and 13, the card levelled up. The effect also needs an opened
    // card to play on.
    if (owned != nullptr && owned->level != player->level && own != nullptr &&
        own->IsOpenFinished()) {
      own->PlayLevelUpEffect();
    }
  }
  if (own != nullptr) own->SetRewardExpAmount(mRewardExpData->reward_card_exp);
  PlayerData& account = PlayerData::Instance();
  // The popup compares before and after, so it needs both the new level data and the saved
  // previous state.
  if (mRewardExpData->account_level_data && account.mPrevAccountLevelData()) {
    // A copy, because the stored state is cleared on the next line. Clearing it keeps the same
    // level-up from being announced again.
    const PlayerData::PrevAccountLevelData before = *account.mPrevAccountLevelData();
    account.ClearPrevAccountLevelData();
    const CS_AccountLevelData& up = *mRewardExpData->account_level_data;
    POPUP_AccountLevelUp::OpenPopup(
        before.m_AccountLevel, up.account_level, before.m_AccountNowSP, up.update_sp_by_levelup,
        before.m_AccountMaxSP, up.update_maxsp_by_levelup, nullptr,
        ScreenCallback(*this, &UI_BattleResult_Raid::OnCloseUnlockPopup));
  }
}

// ---- leader bonus -------------------------------------------------------------------------------

void UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardStartNotifyHandler(
    const CS2C_RaidBattleBonusRewardStartNotify& notify) {
  // Everyone receives this message, but only the player it names gets cards that can be picked;
  // the others just see them waiting.
  const bool mine = notify.player_idx == Me();
  HomeEffectPort& effects = HomeEffectPort::Get();
  for (const engine::Ref<UIRaid_RewardCard>& each : m_CardList) {
    UIRaid_RewardCard* card = each.get();
    if (card == nullptr || !card->gameObject().activeInHierarchy()) continue;
    if (mine) {
      // Marked before selection is enabled, so a tap cannot reach a card that is not yet known as
      // a bonus card.
      card->mIsBonusCard = true;
      card->SetSelectEnabled(true);
      // Clears the earlier pick, so that the card can take a player again.
      card->ReleasePlayerCard();
      card->m_SelectLight->set_alpha(0);
      // For the picking player the waiting effect hangs on the card itself, for the others on its
      // select light.
      effects.PlayEffectEmitterClone(kChoiceWaitEffect, "Idle", 1, false, &card->gameObject(),
                                     true);
    } else {
      card->m_SelectLight->set_alpha(0);
      card->ReleasePlayerCard();
      effects.PlayEffectEmitterClone(kChoiceWaitEffect, "Idle", 1, false,
                                     &card->m_SelectLight->gameObject(), true);
    }
  }
}

void UI_BattleResult_Raid::OnRewardBonusCardSelected(int position) {
  // The lock follows the same rule as in OnRewardCardSelected: answer, lost panel and failed send
  // each release it.
  LockInput();
  C2CS_RaidBattleBonusRewardSelect select;
  select.raid_key = BattleData::Instance().RaidKey;
  select.selected_position = static_cast<std::uint8_t>(position);
  const engine::Ref<UI_BattleResult_Raid> self(*this);
  const bool sent =
      NetworkContent::Instance()
          .SendRaidAwaited<C2CS_RaidBattleBonusRewardSelect, CS2C_RaidBattleBonusRewardSelectAck>(
              select, [self](const CS2C_RaidBattleBonusRewardSelectAck& ack) {
                if (auto* p = self.get()) {
                  p->OnBonusRewardSelectAck(ack);
                } else {
                  UnlockInput();
                }
              });
  if (!sent) UnlockInput();
}

// Shared by the acknowledged own pick and the reported pick of another player. If that player's
// data is missing, nothing is marked and the cards stay as they are.
void UI_BattleResult_Raid::MarkBonusPick(UIRaid_RewardCard& picked, std::int64_t playerIdx) {
  const CS_RaidPlayerCardData* card = PlayerCardOf(playerIdx);
  const CS_RaidPlayer* player = RoomPlayerOf(playerIdx);
  if (card == nullptr || player == nullptr) return;
  picked.OnRewardSelected(playerIdx, *card, player->user_nickname, true);
  HomeEffectPort::Get().PlayEffectEmitterClone(kChoiceEffect, "Act", 1, false,
                                               &picked.m_SelectLight->gameObject(), true);
  picked.m_SelectLight->set_alpha(0);
  picked.m_LeaderBonus->set_alpha(1);
  for (const engine::Ref<UIRaid_RewardCard>& each : m_CardList) {
    // There is a single bonus pick, so every other card is closed.
    if (each.get() != nullptr && each.get() != &picked) each->SetSelectEnabled(false);
  }
}

// After a step reward everyone can go on to the next battle. After the final one only the leader
// gets a button, the one for the instance boss.
void UI_BattleResult_Raid::ShowButtonsAfterBonus() {
  if (mIsStepReward) {
    m_NextBattleButton->set_alpha(1);
    FadeTo(m_NextBattleButton->gameObject(), 0.5f, 1);
  } else if (PlayerRaidData::Instance().IsLeader()) {
    FadeTo(m_InstanceBossButton->gameObject(), 0.5f, 1);
  }
}

void UI_BattleResult_Raid::OnBonusRewardSelectAck(const CS2C_RaidBattleBonusRewardSelectAck& ack) {
  UnlockInput();
  if (!ack.is_success) {
    Toast("POPUP_BattleResult_Raid_AlreadySelected");
    return;
  }
  // Halted only after a success: a refused player still has to choose, so the waiting effect goes
  // on.
  HomeEffectPort::Get().HaltEffect(kChoiceWaitEffect);
  if (PlayerCardOf(Me()) == nullptr || RoomPlayerOf(Me()) == nullptr) return;
  if (UIRaid_RewardCard* picked = CardAt(ack.selected_position)) MarkBonusPick(*picked, Me());
  // Runs even when no card has the confirmed position, so the player is not left without a way on.
  ShowButtonsAfterBonus();
}

void UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardSelectNotifyHandler(
    const CS2C_RaidBattleBonusRewardSelectNotify& notify) {
  UIRaid_RewardCard* picked = CardAt(notify.selected_position);
  // Returns before the effect is halted, so an unknown position leaves the choice on screen.
  if (picked == nullptr) return;
  HomeEffectPort::Get().HaltEffect(kChoiceWaitEffect);
  MarkBonusPick(*picked, notify.player_idx);
  ShowButtonsAfterBonus();
}

// ---- leaving ------------------------------------------------------------------------------------

void UI_BattleResult_Raid::OnNextBattleClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Both the button and the expired timer lead here, and they can follow each other. The flag is
  // set before Close, so only the first call closes the panel.
  if (mClosed) return;
  mClosed = true;
  Close();
}

void UI_BattleResult_Raid::OnLobbyClick() {
  // Written before Close, so the return page is in place for whatever runs on closing.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidLobby";
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Close();
}

void UI_BattleResult_Raid::OnMainLobbyClick() {
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Close();
}

// Both arguments are ignored: whichever button closed the unlock or level-up popup, the panel
// exits.
void UI_BattleResult_Raid::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("");
}

void UI_BattleResult_Raid::OnRoomClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const P_RaidRoomEnterData* room = raids.RoomData();
  if (room == nullptr) return;
  // A raid that is no longer open ends the attempt here, with the panel still showing.
  if (!raids.IsOpenRaid(room->raid_idn, TolvTime::REAL_TIME(), true)) return;
  // Members skip the cost check and go straight to the room; opening one with its costs is the
  // leader's path.
  if (!raids.IsLeader()) {
    Goto_Room();
    return;
  }
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(room->raid_idn);
  // Prefers the type from the raid's info row and falls back on the one given to SetRewardCard.
  const eRAID_CONTENT_TYPE type = row ? row->ContentType : RaidContentType;
  std::optional<std::vector<CS_RaidOpenCostData>> costs = raids.GetOpenCosts(type, room->raid_idn);
  // No cost list and an empty one are treated alike: the room is created at once. Otherwise
  // creation waits for the cost check to call back.
  if (costs && !costs->empty()) {
    const engine::Ref<UI_BattleResult_Raid> self(*this);
    StartTask(raids.OpenCostCheckRoutine(room->raid_idn, room->raid_stage, std::move(*costs),
                                         [self] {
                                           if (auto* p = self.get()) p->CreateRoom();
                                         }),
              "OpenCostCheckRoutine");
    return;
  }
  CreateRoom();
}

void UI_BattleResult_Raid::CreateRoom() {
  // Read again instead of passed in, as the cost check may have taken a while and the room data
  // may have changed or gone.
  const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData();
  if (room == nullptr) return;
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
  // Copied out, because the answer comes later, when the room pointer may no longer be valid.
  const int raidIdn = room->raid_idn;
  raid_room_requests::Create(
      *this, *room,
      [self = engine::Ref<UI_BattleResult_Raid>(*this), raidIdn](const G2C_RaidRoomCreateAck& ack) {
        // An answer without a connection is a refusal; its message is shown and the panel stays
        // open.
        if (!ack.raid_room_connection) {
          raid_room_requests::ShowCreateRefusal(ack);
          return;
        }
        const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raidIdn);
        // For an instance boss the new raid key is sent along with a retry choice before the
        // leader enters. The result select handler below reads the same field to bring members to
        // the room.
        if (row && row->ContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
          C2CS_RaidBattleResultSelect select;
          select.raid_key = ack.raid_room_connection->raid_key;
          select.select_retry = true;
          NetworkContent::Instance().SendRaidPacket(select);
        }
        // Entering goes ahead even if the panel has gone meanwhile; only the follow-up on the
        // panel is skipped.
        PlayerRaidData::Instance().DoRaidRoomEnter(ack.raid_room_connection->raid_key,
                                                   [self](bool success, std::int32_t code) {
                                                     if (auto* panel = self.get())
                                                       panel->OnRaidRoomEntered(success, code);
                                                   });
      });
}

void UI_BattleResult_Raid::Goto_Room() {
  const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData();
  if (room == nullptr) return;
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
  // The answers run only while this panel lives.
  raid_room_requests::EnterOrRecreate(
      *this, *room, [this] { CreateRoom(); },
      [this](bool success, std::int32_t code) { OnRaidRoomEntered(success, code); });
}

void UI_BattleResult_Raid::OnRaidRoomEntered(bool success, std::int32_t) {
  // Input is released on failure as well, while Close needs a success, so after a failed entry the
  // player can try again or leave by another button.
  UnlockInput();
  if (success) Close();
}

void UI_BattleResult_Raid::CS2C_RaidBattleResultSelectNotifyHandler(
    const CS2C_RaidBattleResultSelectNotify& notify) {
  // A member follows into the room on a retry. Without one the panel leaves as if the lobby button
  // had been tapped, including its sound and return page.
  if (notify.select_retry && !PlayerRaidData::Instance().IsLeader()) {
    Goto_Room();
  } else {
    OnLobbyClick();
  }
}
