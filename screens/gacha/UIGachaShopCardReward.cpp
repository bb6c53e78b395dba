/*
 * Fills in the hooks of the base's seal release for a package slot. Init hides the piece mark and
 * mileage frame and shows the seal; the base's release then calls HaltBackEffect and HideSeal
 * after the turn, and AfterReturn once the card is back. The three back effect names link
 * PlaySealBackEffect to HaltBackEffect.
 */
#include "screens/gacha/UIGachaShopCardReward.h"

#include "base/GlobalData.h"
#include "kvl/data/Format.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "ui/SoundPort.h"

// Reads the stored product, so InitCard has to come first; a slot without a mileage reward gives
// false.
bool UIGachaShopCardReward::HasMileagePoint() const {
  return mGachaProductData.mileage_reward &&
         mGachaProductData.mileage_reward->reward_type == eREWARD_TYPE::MileagePoint;
}

void UIGachaShopCardReward::Init(GachaResultPopupBase& popup, const CS_GachaProductReward& product,
                                 bool piece_mark) {
  InitCard(popup, product, piece_mark);
  m_CardPieceChanged->set_alpha(0.0f);
  if (HasMileagePoint()) {
    m_MileageText->set_text(GlobalData::GetLocalizeText("POPUP_GachaShopResult_GainMileage",
                                                        product.mileage_reward->reward_count));
  }
  m_MileageFrame->set_alpha(0.0f);
  m_SealFrameIcon->SetupGachaShopCardIcon(product.special_frame_value);
  m_SealFrameIcon->SetAlpha(1.0f);
  IsSeal = true;
}

// A back effect value of 3 plays the emitter "Idle_3", while 0 leaves the name empty and nothing
// plays. Needs Init first, for the product and the popup.
void UIGachaShopCardReward::PlaySealBackEffect() {
  if (!mGachaProductData.HasEventFlag(eGachaEventValueFlag::WithBackEffect) || !mPopup) return;
  mBackEffectID = mPopup->BackEffectID();
  mBackEffectEmitterName =
      mGachaProductData.special_backeffect_value != 0
          ? KVL::Format("Idle_{0}", static_cast<int>(mGachaProductData.special_backeffect_value))
          : std::string();
  if (mBackEffectID.empty() || mBackEffectEmitterName.empty()) return;
  mBackEffectCloneName.clear();
  // The call is given mBackEffectCloneName to fill in, and HaltBackEffect uses that name to stop
  // this clone. If it stays empty, the emitter's own name is used.
  SoundPort::Get().PlayEffectEmitterClone(mBackEffectID, mBackEffectEmitterName, 1.0f,
                                          m_CardParent.get(), &mBackEffectCloneName);
}

void UIGachaShopCardReward::ShowSeal() {
  m_SealFrameIcon->SetAlpha(1.0f);
}

void UIGachaShopCardReward::HideSeal() {
  m_SealFrameIcon->SetAlpha(0.0f);
}

void UIGachaShopCardReward::HaltBackEffect() {
  if (mBackEffectID.empty() || mBackEffectEmitterName.empty()) return;
  SoundPort::Get().HaltEffectEmitter(
      mBackEffectID, mBackEffectCloneName.empty() ? mBackEffectEmitterName : mBackEffectCloneName);
}

void UIGachaShopCardReward::AfterReturn() {
  if (mPieceMark) m_CardPieceChanged->set_alpha(1.0f);
  if (HasMileagePoint()) m_MileageFrame->set_alpha(1.0f);
}

void UIGachaShopCardReward::UnInit() {
  // The base stops the release task first, so the names are not cleared under a running release.
  UIGachaShopCardRewardBase::UnInit();
  mBackEffectID.clear();
  mBackEffectEmitterName.clear();
  mBackEffectCloneName.clear();
}
