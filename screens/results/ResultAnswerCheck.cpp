/*
 * Searches a stage finish answer for the first value the result screen cannot use and describes it
 * in words. StageFinishProblem tests the battle mode and then sends the amounts through one
 * Negatives object, which keeps the first problem it meets. An empty string means that none was
 * found, and absent optional lists are skipped.
 */
#include "screens/results/ResultAnswerCheck.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/DungeonMessages.h"
#include "screens/results/POPUP_BattleResult.h"

namespace result_answer {

namespace {

// The first field below zero, as "name is value"; the problem so far stays.
class Negatives {
 public:
  void Check(const std::string& name, std::int64_t value) {
    // Zero passes. A finding reads like "real_reward_list[2].reward_count is -5", and later ones
    // do not replace it.
    if (problem_.empty() && value < 0) problem_ = name + " is " + std::to_string(value);
  }
  void Rewards(const std::string& name, const std::optional<std::vector<CS_RewardData>>& rewards) {
    if (!rewards) return;
    for (size_t k = 0; k < rewards->size(); ++k) {
      Check(name + "[" + std::to_string(k) + "].reward_count", (*rewards)[k].reward_count);
    }
  }
  void Applied(const std::string& name, const std::optional<CS_RewardApplyData>& apply) {
    if (!apply) return;
    if (apply->update_point_list) {
      for (size_t k = 0; k < apply->update_point_list->size(); ++k) {
        Check(name + ".update_point_list[" + std::to_string(k) + "].point",
              (*apply->update_point_list)[k].point);
      }
    }
    if (apply->update_ticket_list) {
      for (size_t k = 0; k < apply->update_ticket_list->size(); ++k) {
        Check(name + ".update_ticket_list[" + std::to_string(k) + "].count",
              (*apply->update_ticket_list)[k].count);
      }
    }
  }
  void Exp(const std::string& name, const CS_ExpData& exp) {
    Check(name + ".reward_account_exp", exp.reward_account_exp);
    Check(name + ".reward_card_exp", exp.reward_card_exp);
    Check(name + ".account_exp", exp.account_exp);
    if (exp.card_exp_list) {
      for (size_t k = 0; k < exp.card_exp_list->size(); ++k) {
        Check(name + ".card_exp_list[" + std::to_string(k) + "].exp", (*exp.card_exp_list)[k].exp);
      }
    }
  }
  const std::string& problem() const { return problem_; }

 private:
  std::string problem_;
};

}  // namespace

std::string StageFinishProblem(const G2C_WorldDungeonStageFinishAck& ack) {
  // A mode without a panel returns at once, before the amounts are looked at.
  if (POPUP_BattleResult::PanelTemplateName(ack.battle_mode, false) == nullptr) {
    return "battle_mode " + std::to_string(static_cast<int>(ack.battle_mode)) +
           " has no result panel";
  }
  // The order of these calls decides which problem is reported when there are several.
  Negatives negatives;
  negatives.Exp("exp_data", ack.exp_data);
  negatives.Rewards("real_reward_list", ack.real_reward_list);
  negatives.Applied("reward_apply_data", ack.reward_apply_data);
  negatives.Applied("stage_reward_apply_data", ack.stage_reward_apply_data);
  if (ack.complete_achievement_list) {
    for (size_t k = 0; k < ack.complete_achievement_list->size(); ++k) {
      // The prefix grows with the nesting, as in
      // "complete_achievement_list[0].reward_data.update_point_list[1].point is -3".
      const std::string name = "complete_achievement_list[" + std::to_string(k) + "]";
      negatives.Rewards(name + ".real_reward_list",
                        (*ack.complete_achievement_list)[k].real_reward_list);
      negatives.Applied(name + ".reward_data", (*ack.complete_achievement_list)[k].reward_data);
    }
  }
  // problem() gives a reference into the local object; returning by value copies the text before
  // that object ends.
  return negatives.problem();
}

}  // namespace result_answer
