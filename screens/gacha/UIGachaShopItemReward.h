#pragma once
// UIGachaShopItemReward: a reward slot of POPUP_GachaShopItemResult: the drawn reward as a reward
// row under a seal icon chosen by the product's frame value (a slot without a seal icon is open
// from the start). A drawn card that became pieces carries its piece widget, hidden, and the piece
// mark from the start. The release plays the turn-over effect, fades the seal out and, for good
// equipment, plays its idle effect.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_GachaProductReward.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardPiece.h"

class GachaResultPopupBase;

class UIGachaShopItemReward : public engine::Behaviour {
  ENGINE_COMPONENT(UIGachaShopItemReward, engine::Behaviour)

 public:
  static constexpr const char* SLOT_CLICKED_EFFECT_ID = "UI_EquipTurnOver";
  static constexpr const char* GOOD_EQUIPMENT_EFFECT_ID = "UI_GoodEquip";
  static constexpr float SEAL_FADE_SECONDS = 0.3f;

  engine::Ref<FlitterMiniContainer> m_Tween;  // "GachaAppear10"
  engine::Ref<UIRewardListItem> m_RewardListItem;
  engine::Ref<UIWidget> m_CardPieceChanged;
  engine::Ref<UIIcon> m_SealFrameIcon;
  ENGINE_REFS(m_RewardListItem, m_CardPieceChanged)
  ENGINE_OPTIONAL_REFS(m_Tween, m_SealFrameIcon, mUICardPiece, mPOPUP_GachaShopItemResult)
  ENGINE_METHODS(OnSealClicked, ChangeCardToPiece)

  bool IsSeal = false;
  bool mIsSealReleaseEnable = true;

  void Init(GachaResultPopupBase& popup, const CS_GachaProductReward& product, int piece_count);
  // Sealed only when asked and when the slot has a seal icon; otherwise with play the release
  // starts.
  void SetSeal(bool is_seal, bool play);
  void SetSealClickEnable(bool enable) { mIsSealReleaseEnable = enable; }
  void OnSealClicked();
  void PlaySealBackEffect();
  // Fades the reward row out and the piece widget in.
  void ChangeCardToPiece();
  void UnInit();

  const CS_GachaProductReward& Product() const { return mGachaProductData; }
  UI_CardPiece* CardPiece() const { return mUICardPiece.get(); }
  bool Released() const { return mReleased; }

 private:
  engine::Task PlayReleaseSeal();

  engine::Ref<UI_CardPiece> mUICardPiece;
  engine::Ref<GachaResultPopupBase> mPOPUP_GachaShopItemResult;
  CS_GachaProductReward mGachaProductData;
  int mSpecialFrameValue = 1;
  std::string mBackEffectID;
  std::string mBackEffectEmitterName;
  std::string mBackEffectCloneName;
  bool mReleased = false;
};
