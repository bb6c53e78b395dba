/*
 * Gives the draw result popups their shared rules and small display helpers. The static helpers
 * work only on their arguments, so popups and their slots can call them without an instance. The
 * discount line and the bonus rewards work on the popup itself, and the bonus is guarded by a flag
 * that is never reset, so one popup object presents it at most once.
 */
#include "screens/gacha/GachaResultPopupBase.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "ui/SoundPort.h"

// Returns a reference, so the empty string is static and outlives the call.
const std::string& GachaResultPopupBase::BackEffectID() const {
  static const std::string none;
  return none;
}

// An index past the end gives false, and a missing answer is treated as an empty delta. For cards
// 101, 102, 101 with 101 new, index 0 stays a card while index 2 counts as pieces because index 0
// already drew it.
bool GachaResultPopupBase::TurnedToPieces(const std::vector<CS_GachaProductReward>& products,
                                          size_t index,
                                          const std::optional<CS_RewardApplyData>& apply) {
  if (index >= products.size()) return false;
  const CS_GachaProductReward& product = products[index];
  if (apply.value_or(CS_RewardApplyData{}).IsCardToPiece(product.reward_value)) return true;
  for (size_t i = 0; i < index; ++i) {
    if (IsCard(products[i]) && products[i].reward_value == product.reward_value) return true;
  }
  return false;
}

size_t GachaResultPopupBase::ShownSlots(std::string_view popup, size_t slots, size_t products) {
  const size_t shown = std::min(slots, products);
  // With 12 products and 10 slots the log names products 10 to 11, counted from zero.
  if (products > shown) {
    engine::Log::Warning(
        KVL::Format("{0}: {1} drawn products, {2} slots: products {3} to {4} are not shown", popup,
                    products, slots, shown, products - 1));
  }
  return shown;
}

int GachaResultPopupBase::RenderQueueOf(const UIPanel* panel) {
  return panel != nullptr ? panel->BeginRenderQueue() : 0;
}

void GachaResultPopupBase::LoadEffect(std::string_view effect, const UIPanel* panel) {
  if (effect.empty()) return;
  SoundPort::Get().LoadEffectImmediate(effect, RenderQueueOf(panel));
}

void GachaResultPopupBase::FadeIn(UIWidget& widget, float seconds) {
  TweenAlpha& fade = TweenAlpha::Begin(widget.gameObject(), seconds, 1.0f);
  // Both ends are set and the tween is rewound, so the fade starts at 0 whatever alpha the widget
  // had.
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.ResetToBeginning();
  fade.PlayForward();
}

void GachaResultPopupBase::SetupContinueDiscount(std::string_view key, float discount) {
  const bool shown = discount > 0.0f;
  if (m_ContinueDiscountText) {
    m_ContinueDiscountText->gameObject().SetActive(shown);
    if (shown)
      m_ContinueDiscountText->SetText(
          key, std::vector<LocalizeText::Param>{KVL::Format("{0:P0}", discount)});
  }
  if (m_ContinueLabelTable) {
    // The padding must be set before Reposition, which lays the table out with it.
    m_ContinueLabelTable->padding.y = shown ? 2.0f : 0.0f;
    m_ContinueLabelTable->Reposition();
  }
}

void GachaResultPopupBase::ShowBonusRewards(const std::optional<std::vector<CS_RewardData>>& bonus,
                                            const std::optional<CS_RewardApplyData>& apply) {
  if (mTmpShowBonusRewardsCalled) return;
  // Set before the bonus is looked at, so a first call without a bonus also uses up the one
  // presentation.
  mTmpShowBonusRewardsCalled = true;
  if (!bonus || bonus->empty()) return;
  StartTask(PlayerData::Instance().RealRewardProcess(*bonus, apply, false,
                                                     eREWARD_EFFECT_ID::UI_GetItem, true));
}
