/*
 * Keeps the account's dispatch state and answers questions about it. Server answers enter through
 * UpdateInfo and Apply, which hand their lists to the list updaters; those replace the held lists
 * whole and rebuild what is derived from them, namely the shown slots and the ids of cards out on
 * missions. Mission states are not stored but worked out from end times and the current time when
 * asked for. The condition checks share Meets, and the quick setting builds on them and passes its
 * choice through IsCheckConditionAll before returning it.
 */
#include "player/PlayerDispatchData.h"

#include "data/CardInfoManager.h"

#include <algorithm>
#include <tuple>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

namespace {

using C = eDISPATCH_MISSION_CONDITION_TYPE;

// Grade, race and type come from the table row, enchant and level from the card itself, so callers
// must have both at hand. A condition type without a case here is met by no card.
bool Meets(const CS_DispatchMissionConditionData& condition, const CS_CardData& card,
           const CardInfo& row) {
  const int32_t value = condition.condition_value;
  switch (condition.condition_type) {
    case C::None:
      return true;
    // CardGrade wants the exact grade and CardGradePlus a minimum: with value 3, a grade 5 card
    // fails the first and meets the second.
    case C::CardGrade:
      return row.Grade == value;
    case C::CardGradePlus:
      return row.Grade >= value;
    case C::CardEnchant:
      return card.enchant >= value;
    case C::CardLevel:
      return card.level >= value;
    case C::CardRace:
      return static_cast<int32_t>(row.RaceType) == value;
    case C::CardType:
      return static_cast<int32_t>(row.GetMainCardType()) == value;
    default:
      return false;
  }
}

// 0 for an entry held as pieces only.
int32_t Idn(const CardPairDataInfo& card) {
  return card.m_Card ? card.m_Card->card_idn : 0;
}

// The end time itself no longer counts as running, which matches the end_time <= now test in
// GetMissionCompleteList. An entry without times is not running either.
bool Running(const CS_DispatchMissionProgressData& p, KVL::DateTime now) {
  return p.mission_progress_time && now < p.mission_progress_time->end_time;
}

}  // namespace

int PlayerDispatchData::PlayerDispatchFilterData::GetCheckCount() const {
  return static_cast<int>(std::count(checkList.begin(), checkList.end(), true));
}

// Login brings only the missions in progress. The configuration stays unset until UpdateInfo, so
// the first LoadDispatch after it still asks the server.
void PlayerDispatchData::SetupFromLogin2(const G2C_AccountLogin2Ack& ack) {
  UpdateMissionProgressDataList(ack.dispatch_mission_progress_data_list);
}

void PlayerDispatchData::LoadDispatch() {
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent("Dispatch", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  // Held data is shown without a request only if a configuration has arrived and the date has not
  // changed since the last stamp.
  if (mConfigData && !IsNeedRefreshDispatch()) {
    PlayerUiPort::Get().LoadPage("PAGE_Dispatch", {});
    return;
  }
  PlayerUiPort::Get().LockInput();
  // A provisional stamp from the local clock; UpdateMissionDataList replaces it with the server's
  // time.
  mLastInfoGetTime = TolvTime::REAL_TIME();
  const bool sent = PlayerNetwork::SendAwaited<C2G_DispatchInfoGet, G2C_DispatchInfoGetAck>(
      C2G_DispatchInfoGet{}, [](const G2C_DispatchInfoGetAck&) {
        PlayerUiPort::Get().UnlockInput();
        PlayerUiPort::Get().LoadPage("PAGE_Dispatch", {});
      });
  // Without a sent request no answer comes to release the input lock taken above.
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// Compares calendar dates, not elapsed time: data stamped at 23:59 is stale a minute later, data
// stamped at 00:01 lasts until midnight. The initial MinValue stamp counts as stale.
bool PlayerDispatchData::IsNeedRefreshDispatch() const {
  return TolvTime::REAL_TIME().Date() > mLastInfoGetTime.Date();
}

void PlayerDispatchData::UpdateInfo(const G2C_DispatchInfoGetAck& ack) {
  mGrade = ack.grade;
  mExp = ack.exp;
  mConfigData = ack.config_data;
  // Slots and missions each rebuild the shown slots, so after the second call these match both new
  // lists.
  UpdateSlotDataList(ack.slot_data_list);
  UpdateMissionDataList(ack.mission_data_list, ack.server_time);
  UpdateMissionProgressDataList(ack.mission_progress_data_list);
}

// The result is not consulted: the answer's state replaces the held one in any case. It brings no
// slot list, so the slots held so far are matched against the new missions.
void PlayerDispatchData::UpdateInfo(const G2C_DispatchMissionRewardTakeAck& ack) {
  mGrade = ack.grade;
  mExp = ack.exp;
  mConfigData = ack.config_data;
  UpdateMissionDataList(ack.mission_data_list, ack.server_time);
  UpdateMissionProgressDataList(ack.mission_progress_data_list);
}

void PlayerDispatchData::UpdateSlotDataList(
    const std::optional<std::vector<CS_DispatchSlotData>>& list) {
  // A missing list counts as an empty one, here and in the two updaters below, so old entries
  // never survive an update.
  mOriginalSlotDataList = list.value_or(std::vector<CS_DispatchSlotData>{});
  mOpenSlotCount =
      static_cast<int32_t>(std::count_if(mOriginalSlotDataList.begin(), mOriginalSlotDataList.end(),
                                         [](const CS_DispatchSlotData& s) { return s.is_open; }));
  UpdateActiveSlotDataList();
}

void PlayerDispatchData::UpdateMissionDataList(
    const std::optional<std::vector<CS_DispatchMissionData>>& list, KVL::DateTime time) {
  mLastInfoGetTime = time;
  // From here on the optional holds a value, even when the answer had no list. That is what lets
  // UpdateActiveSlotDataList start working.
  mMissionDataList = list.value_or(std::vector<CS_DispatchMissionData>{});
  std::stable_sort(mMissionDataList->begin(), mMissionDataList->end(),
                   [](const CS_DispatchMissionData& a, const CS_DispatchMissionData& b) {
                     return a.dispatch_slot < b.dispatch_slot;
                   });
  UpdateActiveSlotDataList();
}

void PlayerDispatchData::UpdateMissionProgressDataList(
    const std::optional<std::vector<CS_DispatchMissionProgressData>>& list) {
  mMissionProgressDataList = list.value_or(std::vector<CS_DispatchMissionProgressData>{});
  // The flat id list exists for IsMissionProgressCard and must be rebuilt together with the
  // progress list, or returned cards would still count as away.
  mMissionProgressCardIdnList.clear();
  for (const CS_DispatchMissionProgressData& progress : mMissionProgressDataList) {
    if (progress.card_idn_list) {
      mMissionProgressCardIdnList.insert(mMissionProgressCardIdnList.end(),
                                         progress.card_idn_list->begin(),
                                         progress.card_idn_list->end());
    }
  }
}

// Shows closed slots and open slots that have a mission, in the order the server listed them. With
// slot 1 open and offered a mission, slot 2 open without one and slot 3 closed, the result is 1
// and 3.
void PlayerDispatchData::UpdateActiveSlotDataList() {
  // Before the first mission list, every open slot would look as if it had no mission, so nothing
  // is rebuilt.
  if (!mMissionDataList) return;
  mActiveSlotDataList.clear();
  for (const CS_DispatchSlotData& slot : mOriginalSlotDataList) {
    const bool has_mission =
        std::any_of(mMissionDataList->begin(), mMissionDataList->end(),
                    [&](const CS_DispatchMissionData& m) { return m.dispatch_slot == slot.slot; });
    if (!slot.is_open || has_mission) mActiveSlotDataList.push_back(slot);
  }
}

void PlayerDispatchData::Apply(const G2C_DispatchMissionStartAck& ack) {
  UpdateMissionProgressDataList(ack.mission_progress_data_list);
}
void PlayerDispatchData::Apply(const G2C_DispatchMissionCancelAck& ack) {
  UpdateMissionProgressDataList(ack.mission_progress_data_list);
}

void PlayerDispatchData::Apply(const G2C_DispatchMissionRewardTakeAck& ack) {
  UpdateInfo(ack);
  // The lists are refreshed whatever the result, but the reward is applied only on success and
  // only if the answer carries one.
  if (ack.result == eDispatchResult::Success && ack.reward_apply_data)
    PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
}

void PlayerDispatchData::Apply(const G2C_DispatchMissionSlotOpenAck& ack) {
  if (ack.result == eDispatchResult::Success && ack.reward_apply_data)
    PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
  UpdateSlotDataList(ack.slot_data_list);
}

void PlayerDispatchData::Apply(const G2C_DispatchMissionChangeAck& ack) {
  if (ack.result == eDispatchResult::Success && ack.reward_apply_data)
    PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
  UpdateMissionDataList(ack.mission_data_list, ack.server_time);
}

// The pointer leads into the held list and is good only until the next
// UpdateMissionProgressDataList.
const CS_DispatchMissionProgressData* PlayerDispatchData::GetMissionProgressData(
    int32_t mission_idn) const {
  for (const CS_DispatchMissionProgressData& progress : mMissionProgressDataList) {
    if (progress.mission_idn == mission_idn) return &progress;
  }
  return nullptr;
}

// None means the mission has no progress entry, so it is not under way.
eDISPATCH_MISSION_STATE_TYPE PlayerDispatchData::GetStateType(int32_t mission_idn) const {
  const CS_DispatchMissionProgressData* progress = GetMissionProgressData(mission_idn);
  if (progress == nullptr) return eDISPATCH_MISSION_STATE_TYPE::None;
  return Running(*progress, TolvTime::REAL_TIME()) ? eDISPATCH_MISSION_STATE_TYPE::Progress
                                                   : eDISPATCH_MISSION_STATE_TYPE::Complete;
}

std::vector<int32_t> PlayerDispatchData::GetMissionCompleteList() const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::vector<int32_t> done;
  for (const CS_DispatchMissionProgressData& progress : mMissionProgressDataList) {
    if (progress.mission_progress_time && progress.mission_progress_time->end_time <= now)
      done.push_back(progress.mission_idn);
  }
  return done;
}

// MaxValue means that no mission is running. Ended missions are passed over, so the result is
// always later than now.
KVL::DateTime PlayerDispatchData::GetFirstMissionCompleteTime() const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  KVL::DateTime first = KVL::DateTime::MaxValue();
  for (const CS_DispatchMissionProgressData& progress : mMissionProgressDataList) {
    if (Running(progress, now)) first = std::min(first, progress.mission_progress_time->end_time);
  }
  return first;
}

bool PlayerDispatchData::IsMissionProgressCard(int32_t card_idn) const {
  return std::find(mMissionProgressCardIdnList.begin(), mMissionProgressCardIdnList.end(),
                   card_idn) != mMissionProgressCardIdnList.end();
}

bool PlayerDispatchData::CheckCondition(const CS_DispatchMissionConditionData& condition,
                                        const CardPairDataInfo& card) {
  // An entry without a card or without its row fails every condition, even None.
  if (!card.m_Card || card.m_Info == nullptr) return false;
  return Meets(condition, *card.m_Card, *card.m_Info);
}

// The variant for bare ids: the card comes from the player's own cards and the row from the table,
// and a missing one fails the condition.
bool PlayerDispatchData::IsCheckCondition(const CS_DispatchMissionConditionData& condition,
                                          int32_t card_idn) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(card_idn);
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  return card != nullptr && row != nullptr && Meets(condition, *card, *row);
}

std::vector<CardPairDataInfo> PlayerDispatchData::GetDispatchCardList(
    const CS_DispatchMissionConditionData& condition, const std::vector<CardPairDataInfo>& cards) {
  std::vector<CardPairDataInfo> fitting;
  for (const CardPairDataInfo& card : cards) {
    if (CheckCondition(condition, card)) fitting.push_back(card);
  }
  return fitting;
}

// One card may satisfy several party conditions as well as its own place. The order of the cards
// matters for the places only. A mission without conditions accepts even an empty selection.
bool PlayerDispatchData::IsCheckConditionAll(const CS_DispatchMissionData& mission,
                                             const std::vector<int32_t>& cards) {
  for (const CS_DispatchMissionConditionData& condition : mission.GetConditionList(true)) {
    if (cards.empty()) return false;
    if (std::none_of(cards.begin(), cards.end(),
                     [&](int32_t idn) { return IsCheckCondition(condition, idn); }))
      return false;
  }
  const std::vector<CS_DispatchMissionConditionData> places = mission.GetConditionList(false);
  for (size_t i = 0; i < places.size(); ++i) {
    // Card i is tested against place i, so fewer cards than places always fails.
    if (cards.size() < i + 1 || !IsCheckCondition(places[i], cards[i])) return false;
  }
  return true;
}

// Fills the places in order, each with the best remaining card, and never goes back to change an
// earlier choice. No card list gives nullopt; an empty result means there is nothing to propose.
std::optional<std::vector<int32_t>> PlayerDispatchData::GetQuickSettingCardIdnList(
    const CS_DispatchMissionData& mission,
    const std::optional<std::vector<CardPairDataInfo>>& cards,
    const std::optional<std::vector<int32_t>>& leave_out) const {
  if (!cards) return std::nullopt;
  std::vector<CardPairDataInfo> candidates;
  for (const CardPairDataInfo& card : *cards) {
    if (!card.m_Card || IsMissionProgressCard(Idn(card))) continue;
    if (leave_out && std::find(leave_out->begin(), leave_out->end(), Idn(card)) != leave_out->end())
      continue;
    candidates.push_back(card);
  }
  std::vector<int32_t> chosen;
  if (mission.condition_list) {
    const std::vector<CS_DispatchMissionConditionData> party = mission.GetConditionList(true);
    const std::vector<CS_DispatchMissionConditionData> places = mission.GetConditionList(false);
    // Which party requirements the cards chosen so far already cover.
    std::vector<bool> met(party.size(), false);
    for (const CS_DispatchMissionConditionData& place : places) {
      const bool all_met = std::all_of(met.begin(), met.end(), [](bool m) { return m; });
      std::vector<PlayerDispatchFilterData> scored;
      for (const CardPairDataInfo& card : GetDispatchCardList(place, candidates)) {
        PlayerDispatchFilterData filter{card, {}};
        for (size_t k = 0; k < party.size(); ++k) {
          // Only requirements still open earn a mark. Once all are covered every card gets full
          // marks, so the count no longer separates them and the weakest fitting card wins.
          filter.checkList.push_back(all_met || (!met[k] && CheckCondition(party[k], card)));
        }
        scored.push_back(std::move(filter));
      }
      // Most marks first, hence the negated count; then lowest grade, level and id, which leaves
      // stronger cards for other uses. For one open requirement of race 2, a grade 5 card of race
      // 2 has key -1 and goes before a grade 3 card of race 1 with key 0.
      std::stable_sort(scored.begin(), scored.end(),
                       [](const PlayerDispatchFilterData& a, const PlayerDispatchFilterData& b) {
                         // Entries reaching here have a card and a row (CheckCondition).
                         return std::make_tuple(-a.GetCheckCount(), a.cardInfo.m_Info->Grade,
                                                a.cardInfo.m_Card->level, Idn(a.cardInfo)) <
                                std::make_tuple(-b.GetCheckCount(), b.cardInfo.m_Info->Grade,
                                                b.cardInfo.m_Card->level, Idn(b.cardInfo));
                       });
      // A place skipped here leaves fewer cards than places, so the final check empties the whole
      // proposal.
      if (scored.empty() || static_cast<int>(chosen.size()) >= mission.GetCardCount()) continue;
      const PlayerDispatchFilterData& best = scored.front();
      for (size_t k = 0; k < party.size(); ++k) {
        if (best.checkList[k]) met[k] = true;
      }
      const int32_t idn = Idn(best.cardInfo);
      chosen.push_back(idn);
      // Removed by id so that the same card cannot fill a second place.
      std::erase_if(candidates, [idn](const CardPairDataInfo& c) { return Idn(c) == idn; });
    }
  }
  // This check looks cards up by id among the owned ones, so the entries passed in must be cards
  // the player owns. A partial choice is dropped rather than returned.
  if (!IsCheckConditionAll(mission, chosen)) chosen.clear();
  return chosen;
}

// The header's extern declaration stops other files from instantiating this class, so the
// definition they link against has to stay here.
template class PlayerDataSingleton<PlayerDispatchData>;
