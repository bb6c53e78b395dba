// PlayerData: what the account holds of a reward, and the cost checks that screens make before
// they send a request.
#include <algorithm>
#include <memory>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerUiPort.h"
#include "player/PlayerUseItemData.h"
#include "player/SaveData.h"

namespace {

// The points that RewardToPoint can find. A point type left out here makes its reward resolve to
// None, and the account then counts as holding 0 of it.
constexpr ePOINT_TYPE kRewardPoints[] = {
    ePOINT_TYPE::SP,    ePOINT_TYPE::Gold,        ePOINT_TYPE::Gem, ePOINT_TYPE::BP,
    ePOINT_TYPE::RP,    ePOINT_TYPE::AP,          ePOINT_TYPE::TP,  ePOINT_TYPE::Ether,
    ePOINT_TYPE::Honor, ePOINT_TYPE::BlueGem,     ePOINT_TYPE::GCP, ePOINT_TYPE::RP2,
    ePOINT_TYPE::RP3,   ePOINT_TYPE::SweepTicket,
};

void NotEnoughToast(const std::string& name) {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("COMMON_NotEnoughRewardAlarm", name));
}

}  // namespace

// Inverts GameCalculator::Point2Reward by trying each listed point, so the pairing itself is kept
// in one place. A reward that is not a point gives None, which the callers here test for.
ePOINT_TYPE PlayerData::RewardToPoint(eREWARD_TYPE type) {
  for (const ePOINT_TYPE point : kRewardPoints) {
    if (GameCalculator::Point2Reward(point) == type) return point;
  }
  return ePOINT_TYPE::None;
}

namespace {

// One body for both forms: cost checks call it for every entry of every list they look at.
inline int32_t HaveCount(const PlayerData& player, eREWARD_TYPE type, int32_t value,
                         int32_t expand) {
  // Card pieces first: the costs of growth and making read them most, and a direct test is
  // cheaper than the jump of the switch.
  if (type == eREWARD_TYPE::CardPieceIDN)
    return PlayerCardData::Instance().GetCardPieceCount(value);
  switch (type) {
    case eREWARD_TYPE::EquipmentIDN:
      // A nonzero expand asks for one particular expanded piece, so the answer is 1 or 0. With 0
      // the count is by value.
      if (expand != 0)
        return PlayerEquipData::Instance().FindExpandEquipData(expand) != nullptr ? 1 : 0;
      return PlayerEquipData::Instance().GetPossessionCount(value);
    case eREWARD_TYPE::CardIDN:
      return PlayerCardData::Instance().IsExistCard(value) ? 1 : 0;
    case eREWARD_TYPE::UseItem:
      return PlayerUseItemData::Instance().GetUseItemCount(value);
    case eREWARD_TYPE::GameItem:
      return PlayerGameItemData::Instance().GetItemCount(value);
    case eREWARD_TYPE::MileagePoint:
      return PlayerMileageData::Instance().GetMileagePoint(value);
    // What is left is either a point, where value plays no part, or a type that is not counted
    // here and gives 0.
    default: {
      const ePOINT_TYPE point = PlayerData::RewardToPoint(type);
      return point == ePOINT_TYPE::None ? 0 : player.GetPoint(point);
    }
  }
}

}  // namespace

// With 5 held of 10 the text is "5/10" with the 5 in red. Holding exactly the count leaves it
// plain, as the test is strictly less.
std::string PlayerData::GetRewardCountDiffText(eREWARD_TYPE type, int32_t value,
                                               int32_t count) const {
  const int32_t held = GetHaveItemCount(CS_RewardData::Make(type, value, count));
  std::string held_text = KVL::FormatNumber(held, "N0");
  if (held < count)
    held_text = UIColor::GetColorizePreSetString(held_text, UIColor::eCOLOR_PRE_SET::Red);
  return held_text + "/" + KVL::FormatNumber(count, "N0");
}

int32_t PlayerData::GetHaveItemCount(eREWARD_TYPE type, int32_t value, int32_t expand) const {
  return HaveCount(*this, type, value, expand);
}

// Finds whether another point can pay for what is missing of this one. With 70 held of 100 the
// shortfall is 30; a target whose rate is 2 must then hold at least 60. One target has to cover
// the whole shortfall, as targets are not added up. Null means that no mix is needed or that none
// is possible, so callers compare the held amount first. The result points into gameConfig_ and is
// good while that list stays in place.
const CS_PointMixConfig* PlayerData::CheckPointMix(ePOINT_TYPE type, int32_t count,
                                                   ePointMixDisableContents contents) const {
  if (type == ePOINT_TYPE::None || !gameConfig_.point_mix_config_list) return nullptr;
  // Taken in 64 bits, so that the product of shortfall and rate below does not overflow.
  const int64_t shortfall = static_cast<int64_t>(count) - GetPoint(type);
  if (shortfall <= 0) return nullptr;
  for (const CS_PointMixConfig& config : *gameConfig_.point_mix_config_list) {
    // The first config for the source point decides: once it is found, each path below returns and
    // later configs for the same point are not looked at.
    if (config.source_type != type) continue;
    if (contents != ePointMixDisableContents::None &&
        HasAnyFlag(config.disasble_contents, contents))
      return nullptr;
    // Each target point pays `point` of itself for one missing unit of the source.
    for (const CS_Point& target : config.mix_target_list) {
      // A rate below 1 would make the price zero or negative and let the target pass without
      // holding anything.
      if (target.point_type == ePOINT_TYPE::None || target.point_type == type || target.point < 1)
        continue;
      if (GetPoint(target.point_type) >= shortfall * target.point) return &config;
    }
    return nullptr;
  }
  return nullptr;
}

// The silent form for screens that need the answer alone: no popup, no toast, no callback. A None
// point costs nothing and passes.
bool PlayerData::IsEnoughPoint(ePOINT_TYPE type, int32_t count,
                               ePointMixDisableContents contents) const {
  if (type == ePOINT_TYPE::None || GetPoint(type) >= count) return true;
  return CheckPointMix(type, count, contents) != nullptr;
}

// True means that the request is in hand, not that it is granted: either the callback has already
// had 1, or a popup is open and will answer it later. False means that the toast was shown and the
// callback was not called, so callers should continue from the callback rather than from the
// result.
bool PlayerData::CheckEnoughPoint(ePOINT_TYPE type, int32_t count, delegatePopupCallback callback,
                                  ePointMixDisableContents contents) {
  if (type == ePOINT_TYPE::None || GetPoint(type) >= count) {
    if (callback) callback(1);
    return true;
  }
  if (const CS_PointMixConfig* mix = CheckPointMix(type, count, contents)) {
    // When no confirmation is due for this point, the mix counts as accepted and the callback gets
    // 1 at once.
    if (!SaveData::Instance().IsShowPointMixPopup(type, mix->alarm_expire_minutes)) {
      if (callback) callback(1);
      return true;
    }
    // The callback is copied into the answer, because the popup may outlive this call. Any button
    // but 1 reaches it as 0.
    auto answer = [callback](int button) {
      if (callback) callback(button == 1 ? 1 : 0);
    };
    // CheckPointMix returned a mix, so the missing amount passed here is above zero. If the popup
    // does not open, the code goes on to the toast.
    if (PlayerUiPort::Get().OpenPointMixPopup(*mix, type, count - GetPoint(type),
                                              std::move(answer)))
      return true;
  }
  NotEnoughToast(GlobalData::GetPointNameText(type, false));
  return false;
}

// The same contract as CheckEnoughPoint, for any kind of reward. A mix is tried for points alone:
// other rewards turn into None, for which CheckPointMix returns null, and end at the toast.
bool PlayerData::CheckEnoughReward(const CS_RewardData& cost, delegatePopupCallback callback,
                                   ePointMixDisableContents contents, bool purchase_popup_disable) {
  if (GetHaveItemCount(cost) >= cost.reward_count) {
    if (callback) callback(1);
    return true;
  }
  const ePOINT_TYPE point = RewardToPoint(cost.reward_type);
  if (const CS_PointMixConfig* mix = CheckPointMix(point, cost.reward_count, contents)) {
    if (!SaveData::Instance().IsShowPointMixPopup(point, mix->alarm_expire_minutes)) {
      if (callback) callback(1);
      return true;
    }
    const int32_t count = cost.reward_count;
    // Captures plain values, not the cost reference, which may be gone by the time the player
    // answers. The amounts are read again then, as they can change while the popup is open.
    auto answer = [callback, point, count, contents, purchase_popup_disable](int button) {
      PlayerData& player = PlayerData::Instance();
      if (button == 1 && player.GetPoint(point) < count &&
          player.CheckPointMix(point, count, contents) == nullptr) {
        // Accepted, but the points moved meanwhile: the mix no longer covers the cost.
        NotEnoughToast(GlobalData::GetPointNameText(point, false));
        if (!purchase_popup_disable) player.PurchasePoint(point, nullptr);
        // The callback must see a refusal here, or the caller would send a request that the
        // account cannot pay for.
        button = 0;
      }
      if (callback) callback(button == 1 ? 1 : 0);
    };
    if (PlayerUiPort::Get().OpenPointMixPopup(*mix, point, count - GetPoint(point),
                                              std::move(answer)))
      return true;
  }
  NotEnoughToast(GlobalData::GetRewardNameText(&cost, false));
  return false;
}

// Takes the list as a priority order and returns the first cost the account can pay. If it can pay
// none, the last entry that fits the play count comes back, so that the caller still has a cost to
// show; a result is therefore no proof that it is affordable. An empty list, or one with no
// fitting entry, gives nullopt.
std::optional<CS_RewardData> PlayerData::FindRequireItem(
    const std::vector<CS_PriorityRequireItemData>& list, int32_t play_count) const {
  std::optional<CS_RewardData> lastValid;
  for (const CS_PriorityRequireItemData& entry : list) {
    // A limit of 0 means no limit. An entry with limit 3 still serves play 3 and is passed over
    // from play 4 on.
    if (entry.max_play_count != 0 && entry.max_play_count < play_count) continue;
    CS_RewardData cost;
    cost.reward_type = entry.reward_type;
    cost.reward_value = entry.reward_value;
    cost.reward_count = entry.GetCount(play_count);
    if (GetHaveItemCount(cost) >= cost.reward_count) return cost;
    lastValid = cost;
  }
  return lastValid;
}

std::optional<CS_RewardData> PlayerData::FindRequireItem(
    const std::optional<std::vector<CS_PriorityRequireItemData>>& list, int32_t play_count) const {
  // An absent list gives the same result as an empty one.
  if (!list) return std::nullopt;
  return FindRequireItem(*list, play_count);
}

// Opens the way to get more of a point. The closed callback is handed to whatever opens; where
// nothing opens, as for SP without a charge config or a type with no case here, it is not called.
void PlayerData::PurchasePoint(ePOINT_TYPE type, std::function<void()> closed) {
  PlayerUiPort& ui = PlayerUiPort::Get();
  switch (type) {
    case ePOINT_TYPE::SP:
      if (GetPointChargetConfig(ePOINT_TYPE::SP) != nullptr) ui.OpenPurchaseSP(std::move(closed));
      break;
    case ePOINT_TYPE::Gold: {
      const CS_PointChargeConfig* gold = GetPointChargetConfig(ePOINT_TYPE::Gold);
      // Gold is sold directly when its config allows at least one charge; otherwise the player is
      // sent to the gem store.
      if (gold == nullptr || gold->charge_multiply_max < 1) {
        ui.OpenGemStore(true, std::move(closed));
      } else {
        ui.OpenPurchaseGold(std::move(closed));
      }
      break;
    }
    case ePOINT_TYPE::Gem:
      ui.OpenGemStore(false, std::move(closed));
      break;
    case ePOINT_TYPE::BP: {
      // BP has no purchase window: a yes leads to the friend page, and closed runs after either
      // answer.
      auto answer = [closed = std::move(closed)](int button) {
        if (button == 1) PlayerUiPort::Get().LoadPage("PAGE_Friend", {});
        if (closed) closed();
      };
      ui.OpenYesNoMessage(GlobalData::GetLocalizeText("UI_MENU_BuddyPointBTN"), std::move(answer));
      break;
    }
    default:
      break;
  }
}
