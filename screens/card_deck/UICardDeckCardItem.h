#pragma once
// UICardDeckCardItem: one card slot of a deck panel. It holds a pooled card widget (middle, or
// small with m_UseCardSmall) whose own clicks are off, so that touches reach the slot; the slot can
// be dragged (a drag-and-drop item). A slot shows only cards the player owns: any other idn shows
// the empty frame and reads as 0.
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIWidget.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardSmall.h"

class UICardDeckCardItem : public UIDragDropItem {
  ENGINE_COMPONENT(UICardDeckCardItem, UIDragDropItem)

 public:
  using CardClickCallback = std::function<void(int32_t card_idn)>;

  engine::Ref<engine::GameObject> m_CardParent;
  int m_AddWidgetDepth = 40;
  int m_ForcedLabelDepth = -1;
  bool m_UseCardSmall = false;
  engine::Ref<UIWidget> m_EmptyFrame;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(m_EmptyFrame, mCardMiddle, mCardSmall)
  ENGINE_METHODS(OnClick)

  int32_t CardIDN = 0;
  int SlotIDX = 0;

  virtual void Init(int slot, CardClickCallback callback);
  virtual void Uninit();
  void Setup(int32_t card_idn);
  void SetupEmpty();
  void OnRefresh();
  void OnClick();
  void SetCardAlpha(float alpha);
  void SetClickEnable(bool on) { mIsClickEnable = on; }
  bool IsClickEnable() const { return mIsClickEnable; }
  UI_CardMiddle* GetCardMiddle() const { return mCardMiddle.get(); }

 protected:
  UI_Card* CardWidget() const;

  engine::Ref<UI_CardMiddle> mCardMiddle;
  engine::Ref<UI_CardSmall> mCardSmall;
  CardClickCallback mOnClickedCardCallback;
  bool mIsClickEnable = true;
};
