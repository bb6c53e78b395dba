/*
 * Shows a drawn reward under a seal and runs the animation that opens it. Init fills the row and
 * seals the slot where a seal icon exists; a tap then goes through SetSeal into the
 * PlayReleaseSeal task. That task fades the seal, halts the back effect that PlaySealBackEffect
 * may have started, and swaps a card for its pieces. IsSeal drops as soon as the release begins,
 * while mReleased turns true when the task has run to its end.
 */
#include "screens/gacha/UIGachaShopItemReward.h"

#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

bool IsEquipment(const CS_RewardData& reward) {
  return reward.reward_type == eREWARD_TYPE::EquipmentGR ||
         reward.reward_type == eREWARD_TYPE::EquipmentIDN;
}

}  // namespace

void UIGachaShopItemReward::Init(GachaResultPopupBase& popup, const CS_GachaProductReward& product,
                                 int piece_count) {
  mPOPUP_GachaShopItemResult = &popup;
  mGachaProductData = product;
  mReleased = false;
  m_RewardListItem->Init(&product);
  m_RewardListItem->Setup(product);
  m_CardPieceChanged->set_alpha(0.0f);
  if (piece_count > 0 && GachaResultPopupBase::IsCard(product)) {
    // A piece widget left from an earlier Init is used again; UnInit hands it back.
    if (!mUICardPiece) {
      if (PrefabManager* prefabs = PrefabManager::Instance())
        mUICardPiece = prefabs->GetUI<UI_CardPiece>("UI_CardPiece", &gameObject());
    }
    if (mUICardPiece) {
      mUICardPiece->SetupCardPiece(product.reward_value, piece_count);
      mUICardPiece->AddWidgetsDepth(m_RewardListItem->m_AddWidgetDepth,
                                    m_RewardListItem->m_ForcedLabelDepth);
      mUICardPiece->ClickEnable(true, nullptr);
      // Stays invisible until ChangeCardToPiece fades it in.
      mUICardPiece->SetAlpha(0.0f);
    }
    m_CardPieceChanged->set_alpha(1.0f);
  }
  mSpecialFrameValue = product.special_frame_value;
  if (m_SealFrameIcon) m_SealFrameIcon->SetupGachaShopItemIcon(mSpecialFrameValue);
  // With play off, a slot without a seal icon is left open and no release task starts.
  SetSeal(true, false);
}

void UIGachaShopItemReward::SetSeal(bool is_seal, bool play) {
  const bool sealed = is_seal && m_SealFrameIcon;
  if (sealed) {
    m_SealFrameIcon->SetAlpha(1.0f);
  } else if (play) {
    StartTask(PlayReleaseSeal());
  }
  IsSeal = sealed;
}

void UIGachaShopItemReward::OnSealClicked() {
  // IsSeal is already false during the fade, so a second tap cannot start another release.
  if (!mIsSealReleaseEnable || !IsSeal) return;
  SetSeal(false, true);
  // Called after SetSeal, so the popup finds this slot's IsSeal already cleared.
  if (mPOPUP_GachaShopItemResult) mPOPUP_GachaShopItemResult->UpdateSeal();
}

void UIGachaShopItemReward::PlaySealBackEffect() {
  if (!mGachaProductData.HasEventFlag(eGachaEventValueFlag::WithBackEffect) ||
      !mPOPUP_GachaShopItemResult)
    return;
  mBackEffectID = mPOPUP_GachaShopItemResult->BackEffectID();
  // A value of 3 names the emitter "Idle_3"; 0 leaves the name empty and nothing is played.
  mBackEffectEmitterName =
      mGachaProductData.special_backeffect_value != 0
          ? KVL::Format("Idle_{0}", static_cast<int>(mGachaProductData.special_backeffect_value))
          : std::string();
  if (mBackEffectID.empty() || mBackEffectEmitterName.empty()) return;
  // The play call gets this string's address for the clone's name, which PlayReleaseSeal needs to
  // halt that one clone.
  mBackEffectCloneName.clear();
  SoundPort::Get().PlayEffectEmitterClone(mBackEffectID, mBackEffectEmitterName, 1.0f,
                                          &m_RewardListItem->gameObject(), &mBackEffectCloneName);
}

engine::Task UIGachaShopItemReward::PlayReleaseSeal() {
  SoundPort& fx = SoundPort::Get();
  if (m_SealFrameIcon) {
    // Frame values 0 and 1 play "Act_1", 2 and above "Act_2".
    fx.PlayEffectEmitterClone(SLOT_CLICKED_EFFECT_ID, mSpecialFrameValue < 2 ? "Act_1" : "Act_2",
                              1.0f, &m_RewardListItem->gameObject(), nullptr);
    TweenAlpha& fade = TweenAlpha::Begin(m_SealFrameIcon->gameObject(), SEAL_FADE_SECONDS, 0.0f);
    fade.ResetToBeginning();
    fade.PlayForward();
    // Waits as long as the fade lasts, so the later steps start once the seal is gone.
    co_await engine::WaitSeconds{SEAL_FADE_SECONDS};
  }
  if (!mBackEffectID.empty() && !mBackEffectEmitterName.empty()) {
    // Falls back to the plain emitter name when no clone name was stored.
    fx.HaltEffectEmitter(mBackEffectID, mBackEffectCloneName.empty() ? mBackEffectEmitterName
                                                                     : mBackEffectCloneName);
  }
  if (IsEquipment(mGachaProductData) && mGachaProductData.special_effect_value != 0) {
    fx.PlayEffectEmitterClone(
        GOOD_EQUIPMENT_EFFECT_ID,
        KVL::Format("Idle_{0}", static_cast<int>(mGachaProductData.special_effect_value)), 1.0f,
        &m_RewardListItem->gameObject(), nullptr);
  }
  // An opened card that came as pieces turns into its pieces, as the slot's open animation ends.
  ChangeCardToPiece();
  co_await engine::NextFrame{};
  mReleased = true;
}

void UIGachaShopItemReward::ChangeCardToPiece() {
  if (!mUICardPiece || mUICardPiece->RootWidget() == nullptr || !m_RewardListItem->m_RewardRoot)
    return;
  GachaResultPopupBase::FadeIn(*mUICardPiece->RootWidget(), 0.5f);
  TweenAlpha& out = TweenAlpha::Begin(m_RewardListItem->m_RewardRoot->gameObject(), 0.5f, 0.0f);
  // Set before the reset, so that the fade starts from full alpha.
  out.from = 1.0f;
  out.ResetToBeginning();
  out.PlayForward();
}

void UIGachaShopItemReward::UnInit() {
  // Comes first, so that a release still waiting does not resume on the references cleared below.
  StopAllTasks();
  m_RewardListItem->UnInit();
  if (mUICardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mUICardPiece.get());
  }
  mUICardPiece = nullptr;
  mPOPUP_GachaShopItemResult = nullptr;
  mBackEffectID.clear();
  mBackEffectEmitterName.clear();
  mBackEffectCloneName.clear();
}
