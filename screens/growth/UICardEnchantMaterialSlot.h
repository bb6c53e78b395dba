#pragma once
// The widgets of the card enchant page: a material slot, a row of the piece list, a pick-count
// button (also on the enchant plus page) and the drop area. They show what the page tells them and
// pass taps back; the page owns every rule.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "ui/UI_CardPiece.h"

class PAGE_CardEnchant;

class UICardEnchantMaterialSlot : public engine::Behaviour {
  ENGINE_COMPONENT(UICardEnchantMaterialSlot, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_SlotWidget;
  engine::Ref<engine::GameObject> m_Parent;
  ENGINE_REFS(m_SlotWidget, m_Parent)
  ENGINE_OPTIONAL_REFS(mCardPiece)
  ENGINE_METHODS(OnClick)

  int32_t CardPieceIDN = 0;
  int32_t CardPieceCount = 0;

  void Init(PAGE_CardEnchant& page, int slot_idx);
  void SetEmpty();
  void Setup(int32_t piece_idn, int32_t piece_count);
  void UnInit();
  void OnClick();
  int SlotIDX() const { return mSlotIDX; }

 private:
  engine::Ref<UI_CardPiece> mCardPiece;
  PAGE_CardEnchant* mPAGE_CardEnchant = nullptr;
  int mSlotIDX = 0;
};

class UICardEnchantListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UICardEnchantListContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardPieceParent;
  engine::Ref<UISpriteMulti> m_Block;
  engine::Ref<UISpriteMulti> m_BonusArrow;
  engine::Ref<UILabel> m_BonusValue;
  engine::Ref<FlitterMiniContainer> m_BonusAnim;
  ENGINE_REFS(m_CardPieceParent, m_Block, m_BonusArrow, m_BonusValue)
  ENGINE_OPTIONAL_REFS(mCardpiece, m_BonusAnim)
  ENGINE_METHODS(OnClick)

  static constexpr const char* BONUS_ANIM = "FadeAnim";

  int32_t CardPieceIDN = 0;

  void Init(PAGE_CardEnchant& page);
  void UnInit() { CardPieceIDN = 0; }
  void Setup(int32_t piece_idn, int32_t piece_count);
  void OnClick();
  int32_t ShownCount() const { return mCardPieceCount; }
  bool BonusShown() const { return m_BonusValue->alpha() > 0; }
  std::string BonusText() const { return m_BonusValue->text(); }

 private:
  engine::Ref<UI_CardPiece> mCardpiece;
  PAGE_CardEnchant* mPAGE_CardEnchant = nullptr;
  int32_t mCardPieceCount = 0;
};

// One of the pick-count buttons (1, 10, 100): the step of every tap on a piece.
class UICardEnchantCardPiecePickRadioButton : public engine::Behaviour {
  ENGINE_COMPONENT(UICardEnchantCardPiecePickRadioButton, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_On;
  engine::Ref<UILabel> m_RadioName;
  ENGINE_REFS(m_On, m_RadioName)
  ENGINE_METHODS(OnClick)

  int32_t CardPieceCount = 0;

  void Init(std::function<void(UICardEnchantCardPiecePickRadioButton&)> click_callback,
            int32_t cardpiece_count);
  void SetupOn(bool is_on) { m_On->set_alpha(is_on ? 1.0f : 0.0f); }
  bool IsOn() const { return m_On->alpha() > 0; }
  void OnClick();

 private:
  std::function<void(UICardEnchantCardPiecePickRadioButton&)> mClickCallback;
};
