#pragma once
// UIGachaShopCardReward: a package slot of POPUP_GachaShopCardResult: the card under a seal icon
// chosen by the product's frame value, with the back effect playing while sealed, and after the
// release the piece mark (the card became pieces) and the gained mileage.
#include <string>

#include "engine/ui/UILabel.h"
#include "screens/gacha/UIGachaShopCardRewardBase.h"
#include "ui/UIIcon.h"

class UIGachaShopCardReward : public UIGachaShopCardRewardBase {
  ENGINE_COMPONENT(UIGachaShopCardReward, UIGachaShopCardRewardBase)

 public:
  engine::Ref<UIIcon> m_SealFrameIcon;
  engine::Ref<UIWidget> m_MileageFrame;
  engine::Ref<UILabel> m_MileageText;
  ENGINE_REFS(m_SealFrameIcon, m_MileageFrame, m_MileageText)

  void Init(GachaResultPopupBase& popup, const CS_GachaProductReward& product, bool piece_mark);
  // The back effect of a sealed slot, for products that ask for one.
  void PlaySealBackEffect();
  void UnInit() override;

  const std::string& BackEffectID() const { return mBackEffectID; }
  const std::string& BackEffectEmitterName() const { return mBackEffectEmitterName; }

 protected:
  void ShowSeal() override;
  void HideSeal() override;
  void HaltBackEffect() override;
  void AfterReturn() override;

 private:
  bool HasMileagePoint() const;

  std::string mBackEffectID;
  std::string mBackEffectEmitterName;
  std::string mBackEffectCloneName;
};
