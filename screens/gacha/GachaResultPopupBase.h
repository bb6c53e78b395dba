#pragma once
// GachaResultPopupBase: what the three draw result popups share: the continue button's discount
// line, the bonus rewards presented once, the one effect panel every effect is drawn from, and
// the bound between the slots of the package grid and the drawn products.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GachaProductReward.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "ui/PopupBase.h"

class GachaResultPopupBase : public PopupBase {
  ENGINE_COMPONENT(GachaResultPopupBase, PopupBase)

 public:
  static constexpr float ALL_OPEN_TIME_DEALAY = 0.1f;

  engine::Ref<UITable> m_ContinueLabelTable;
  engine::Ref<LocalizeText> m_ContinueDiscountText;
  ENGINE_OPTIONAL_REFS(m_ContinueLabelTable, m_ContinueDiscountText)

  bool BonusRewardsShown() const { return mTmpShowBonusRewardsCalled; }
  // A slot's seal was opened: the popup looks whether every slot is open now.
  virtual void UpdateSeal() {}
  // The effect whose emitters play behind a sealed slot; empty for none.
  virtual const std::string& BackEffectID() const;
  // How many slots show a product: the smaller count; the products left over are named in the log.
  static size_t ShownSlots(std::string_view popup, size_t slots, size_t products);
  static bool IsCard(const CS_RewardData& reward) {
    return reward.reward_type == eREWARD_TYPE::CardGrade ||
           reward.reward_type == eREWARD_TYPE::CardIDN;
  }
  // Whether the card drawn at the index counts as turned into pieces: the answer's delta says so
  // (it is not among the new cards), or the same card was drawn at an earlier index.
  static bool TurnedToPieces(const std::vector<CS_GachaProductReward>& products, size_t index,
                             const std::optional<CS_RewardApplyData>& apply);
  // The begin render queue of a panel (0 without one).
  static int RenderQueueOf(const UIPanel* panel);
  // Loads an effect from the panel's begin render queue.
  static void LoadEffect(std::string_view effect, const UIPanel* panel);
  // Fades a widget's alpha from 0 to 1 over the seconds, from the start.
  static void FadeIn(UIWidget& widget, float seconds);

 protected:
  // The discount line: shown with a discount above 0 as a whole percentage (table spacing 2), else
  // hidden (spacing 0).
  void SetupContinueDiscount(std::string_view key, float discount);
  // At most once per popup: the bonus rewards through the account model's presentation.
  void ShowBonusRewards(const std::optional<std::vector<CS_RewardData>>& bonus,
                        const std::optional<CS_RewardApplyData>& apply);

 private:
  bool mTmpShowBonusRewardsCalled = false;
};
