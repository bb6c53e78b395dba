/*
 * Fills a result panel's reward row and then plays it in. AddRewards copies the template entry for
 * each reward it shows and loads buff data into the tips, Finish hides the template and lays out
 * the grid, and Reveal then shows entries and tips, so the calls go in that order. The entries are
 * kept in the panel's own vector, which the row holds by reference and Release empties.
 * PresentCardRewards uses none of the row's state.
 */
#include "screens/results/ResultRewardRow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"

// A copy without the entry component returns null and is not recorded, so Reveal and Release do
// not see it.
UIPWDR_RewardResult* ResultRewardRow::AddEntry(const CS_RewardData& reward) {
  UIPWDR_RewardResult* entry = Clone(source_, grid_, reward);
  if (entry != nullptr) entries_.emplace_back(entry);
  return entry;
}

// Uses up a tip slot only when the category has buffs, so prepared tips fill the slots from the
// first without gaps.
void ResultRewardRow::PrepareTip(eGameBuffIconCategory category) {
  if (nextTip_ >= tips_.size()) return;
  std::optional<std::vector<CS_GameBuffData>> buffs =
      PlayerGameBuffData::Instance().GetGameBuff(category, false);
  if (!buffs || buffs->empty()) return;
  if (UIGameBuffTip* tip = tips_[nextTip_].get()) {
    tip->PreSetupBuffOnly(std::move(*buffs), std::string(KVL::EnumText::ToString(category)));
  }
  ++nextTip_;
}

// With equipment, gold 50, gold 20 and a rune, the row reads gold 50, rune, equipment: the loop
// skips gold of any amount, as the first was added up front.
void ResultRewardRow::AddRewards(const std::vector<CS_RewardData>& rewards,
                                 const std::optional<CS_RewardData>& rune) {
  auto gold = std::find_if(rewards.begin(), rewards.end(), [](const CS_RewardData& r) {
    return r.reward_type == eREWARD_TYPE::Gold;
  });
  if (gold != rewards.end()) {
    AddEntry(*gold);
    PrepareTip(eGameBuffIconCategory::gamebuff_goldup);
  }
  if (cardExpTip_ != nullptr) {
    std::optional<std::vector<CS_GameBuffData>> buffs = PlayerGameBuffData::Instance().GetGameBuff(
        eGameBuffIconCategory::gamebuff_cardexpup, false);
    if (buffs && !buffs->empty())
      cardExpTip_->PreSetupBuffOnly(std::move(*buffs), "gamebuff_cardexpup");
  }
  if (rune) AddEntry(*rune);
  bool equipTip = false, pieceTip = false;
  for (const CS_RewardData& reward : rewards) {
    if (reward.reward_type == eREWARD_TYPE::Gold) continue;
    AddEntry(reward);
    const eREWARD_TYPE type = reward.reward_type;
    if (!equipTip && (type == eREWARD_TYPE::EquipmentGR || type == eREWARD_TYPE::EquipmentIDN)) {
      // A moved nextTip_ shows that a slot was used; until then the flag stays false and a later
      // reward of this kind tries again.
      const size_t before = nextTip_;
      PrepareTip(eGameBuffIconCategory::gamebuff_equipdrop);
      equipTip = nextTip_ != before;
    }
    if (!pieceTip && (type == eREWARD_TYPE::CardPieceGrade || type == eREWARD_TYPE::CardPieceIDN)) {
      const size_t before = nextTip_;
      PrepareTip(eGameBuffIconCategory::gamebuff_cpdrop);
      pieceTip = nextTip_ != before;
    }
  }
}

void ResultRewardRow::Finish() {
  source_.gameObject().SetActive(false);
  grid_.Reposition();
}

engine::Task ResultRewardRow::Reveal() {
  if (!entries_.empty()) scroll_.set_scrollBarForcedShow(true);
  // The last entry is followed by a wait too: five entries take 1.0 s, and 1.5 s with the pause at
  // the end.
  co_await RevealEach(scroll_, grid_, entries_, 0.2f,
                      [](UIPWDR_RewardResult& entry) { entry.PlayActive(0); });
  for (engine::Ref<UIGameBuffTip>& tip : tips_) {
    if (UIGameBuffTip* t = tip.get()) t->SetupBuffOnly();
  }
  if (cardExpTip_ != nullptr) cardExpTip_->SetupBuffOnly();
  co_await engine::WaitSeconds{0.5f};
}

void ResultRewardRow::Release(std::vector<engine::Ref<UIPWDR_RewardResult>>& entries) {
  ReleaseAll(entries);
}

engine::Task ResultRewardRow::PresentCardRewards(std::optional<std::vector<CS_RewardData>> rewards,
                                                 std::optional<CS_RewardApplyData> applyData) {
  PlayerData& player = PlayerData::Instance();
  if (!rewards || player.mGameConfig().HasFlag(eGameConfigFlag::DisableDungeonRewardCardEffect))
    co_return;
  std::vector<CS_RewardData> cards;
  for (const CS_RewardData& reward : *rewards) {
    if (reward.reward_type == eREWARD_TYPE::CardIDN) cards.push_back(reward);
  }
  if (cards.empty()) co_return;
  // The inner task is stepped by hand once a frame until it finishes.
  engine::Task present = player.RealRewardProcess(std::move(cards), std::move(applyData), false,
                                                  eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
}
