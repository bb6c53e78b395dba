#pragma once
// UIGachaShopCardRewardBase: a sealed card slot of a card draw's package form
// (UIGachaShopCardReward and UIGachaShopCardRewardNew): the drawn card as a middle card widget
// under its seal, the fly-in, turn and return animations, and the seal's release: turn, the
// turn-over effect, return, then the card's idle effect. UIGachaShopCardBillBoard turns the card
// towards the camera for the turn.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_GachaProductReward.h"
#include "ui/UI_CardMiddle.h"

class CardInfo;
class GachaResultPopupBase;

class UIGachaShopCardBillBoard : public engine::Behaviour {
  ENGINE_COMPONENT(UIGachaShopCardBillBoard, engine::Behaviour)

 public:
  // Looks at the camera, then keeps only the yaw, turned by the offset (degrees) less 180.
  void Setup(float yaw_offset);
};

class UIGachaShopCardRewardBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIGachaShopCardRewardBase, engine::Behaviour)

 public:
  static constexpr const char* TURN_CARD_EFFECT_ID = "UI_CardTurnOver";
  static constexpr const char* GOOD_CARD_EFFECT_ID = "UI_GoodCard";

  engine::Ref<UIGachaShopCardBillBoard> m_BillBoard;
  engine::Ref<FlitterMiniContainer> m_Tween;  // "GachaAppear10", "Turn", "Return"
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UIWidget> m_CardPieceChanged;
  ENGINE_REFS(m_BillBoard, m_Tween, m_CardParent, m_CardPieceChanged)
  ENGINE_OPTIONAL_REFS(mCardMiddle, mPopup)
  ENGINE_METHODS(OnSealClicked, OnCardClicked)

  bool IsSeal = false;
  bool mIsSealReleaseEnable = true;

  // true shows the seal; false starts the release. The sound flag changes nothing.
  void SetSeal(bool is_seal, bool is_sound);
  void SetSealClickEnable(bool enable) { mIsSealReleaseEnable = enable; }
  void OnSealClicked();
  void OnCardClicked();
  virtual void UnInit();

  const CS_GachaProductReward& Product() const { return mGachaProductData; }
  UI_CardMiddle* CardMiddle() const { return mCardMiddle.get(); }
  bool HasPieceMark() const { return mPieceMark; }
  bool Releasing() const { return mReleasing; }
  bool Released() const { return mReleased; }

 protected:
  // The part every card slot shares: the product and popup kept, the card row, a middle card widget
  // under the card parent (depths +10, labels at 50) at level 1.
  void InitCard(GachaResultPopupBase& popup, const CS_GachaProductReward& product, bool piece_mark);
  virtual void ShowSeal() = 0;
  virtual void HideSeal() = 0;
  virtual void HaltBackEffect() {}
  virtual void AfterReturn() {}
  engine::Task PlayRelaseSealAnimation();
  // Plays a sequence of the slot's container and waits for its end (at once without one).
  engine::Task PlayAndWait(std::string name);

  CS_GachaProductReward mGachaProductData;
  engine::Ref<GachaResultPopupBase> mPopup;
  const CardInfo* mCardInfo = nullptr;
  engine::Ref<UI_CardMiddle> mCardMiddle;
  int mSpecialFrameValue = 0;
  bool mPieceMark = false;
  bool mReleasing = false;
  bool mReleased = false;
};
