/*
 * Draws card pieces in slots and list rows and turns taps into calls to the page's
 * OnCardPieceClicked, with false from a slot and true from a list row. Init has to come first,
 * since it stores the page pointer and finds the piece widget that Setup draws into. The
 * pick-count button does not know the page and reports through the callback it was given.
 */
#include "screens/growth/UICardEnchantMaterialSlot.h"

#include <sstream>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/growth/PAGE_CardEnchant.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

void UICardEnchantMaterialSlot::Init(PAGE_CardEnchant& page, int slot_idx) {
  mPAGE_CardEnchant = &page;
  mSlotIDX = slot_idx;
  // A repeated Init keeps the widget it already has, so the depth is not raised a second time.
  if (!mCardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mCardPiece = prefabs->GetUI<UI_CardPiece>("UI_CardPiece", m_Parent.get());
    if (mCardPiece) mCardPiece->AddWidgetsDepth(20, 50);
  }
  SetEmpty();
}

void UICardEnchantMaterialSlot::SetEmpty() {
  // The widget is only made transparent and stays ready for the next Setup; the zeroed id is what
  // makes OnClick ignore an empty slot.
  if (mCardPiece) mCardPiece->SetAlpha(0.0f);
  CardPieceIDN = 0;
  CardPieceCount = 0;
}

void UICardEnchantMaterialSlot::Setup(int32_t piece_idn, int32_t piece_count) {
  if (mCardPiece) {
    mCardPiece->SetAlpha(1.0f);
    mCardPiece->SetupCardPiece(piece_idn, piece_count);
  }
  CardPieceIDN = piece_idn;
  CardPieceCount = piece_count;
}

// Gives the widget back to the prefab manager that supplied it. The cleared reference lets a later
// Init fetch a new one.
void UICardEnchantMaterialSlot::UnInit() {
  if (mCardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardPiece.get());
    mCardPiece = nullptr;
  }
}

void UICardEnchantMaterialSlot::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPAGE_CardEnchant != nullptr && CardPieceIDN > 0 && CardPieceCount > 0) {
    mPAGE_CardEnchant->OnCardPieceClicked(CardPieceIDN, false);
  }
}

void UICardEnchantListContent::Init(PAGE_CardEnchant& page) {
  mPAGE_CardEnchant = &page;
  // A row uses the piece already placed as the first child of its parent. It is not fetched from
  // the prefab manager, so UnInit has nothing to give back.
  if (!mCardpiece && m_CardPieceParent && m_CardPieceParent->transform().childCount() > 0) {
    mCardpiece =
        m_CardPieceParent->transform().GetChild(0)->gameObject().GetComponent<UI_CardPiece>();
  }
}

void UICardEnchantListContent::Setup(int32_t piece_idn, int32_t piece_count) {
  CardPieceIDN = piece_idn;
  mCardPieceCount = piece_count;
  if (mCardpiece) mCardpiece->SetupCardPiece(piece_idn, piece_count);
  // The block covers a row whose count is below 1. OnClick does not look at the count, so a tap on
  // such a row still reaches the page.
  m_Block->set_alpha(piece_count < 1 ? 1.0f : 0.0f);
  m_Block->set_activeIndex(0);
  const CardInfo* target =
      mPAGE_CardEnchant != nullptr ? mPAGE_CardEnchant->TargetCardInfo() : nullptr;
  // The multiplier depends on the page's target card at this moment, so rows need another Setup
  // when the target changes.
  const float m = GameCalculator::Instance().CalcEnchantMultiply(
      CardInfoManager::Instance().GetInfoByIntKey(piece_idn), target);
  // Stopped first: a stop puts the arrow's alpha back, which the lines below then set.
  if (m_BonusAnim) m_BonusAnim->StopAll();
  std::string colour;
  // The higher tier is tested first: 5 and up takes arrow 0, from 2 up to 5 takes arrow 1, and
  // anything lower leaves the colour empty, which means no bonus. A multiplier of 3 gets arrow 1
  // and the text "x3".
  if (m >= 5) {
    colour = "CardEnchantSame";
    m_BonusArrow->set_activeIndex(0);
  } else if (m >= 2) {
    colour = "CardEnchantRace";
    m_BonusArrow->set_activeIndex(1);
  }
  if (colour.empty()) {
    m_BonusArrow->set_alpha(0.0f);
    m_BonusValue->set_alpha(0.0f);
    return;
  }
  const engine::Color tint = UIColor::GetColorCode(colour);
  if (auto* sprite = m_BonusArrow->gameObject().GetComponent<UISprite>()) sprite->set_color(tint);
  m_BonusArrow->set_alpha(1.0f);
  std::ostringstream shortest;
  shortest << m;  // the shortest form: 5, 2.5
  m_BonusValue->set_text("[b]x" + shortest.str() + "[/b]");
  m_BonusValue->set_color(tint);
  m_BonusValue->set_alpha(1.0f);
  if (m_BonusAnim) m_BonusAnim->Play(BONUS_ANIM);
}

void UICardEnchantListContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPAGE_CardEnchant != nullptr && CardPieceIDN > 0)
    mPAGE_CardEnchant->OnCardPieceClicked(CardPieceIDN, true);
}

// The button starts off; whoever owns the group has to switch the chosen one on with SetupOn.
void UICardEnchantCardPiecePickRadioButton::Init(
    std::function<void(UICardEnchantCardPiecePickRadioButton&)> click_callback,
    int32_t cardpiece_count) {
  mClickCallback = std::move(click_callback);
  CardPieceCount = cardpiece_count;
  m_RadioName->set_text(
      GlobalData::GetLocalizeText("PAGE_CardEnchant_CardPiecePick", cardpiece_count));
  SetupOn(false);
}

// Does not change its own on state. It passes itself to the callback, which can then read
// CardPieceCount and switch the buttons.
void UICardEnchantCardPiecePickRadioButton::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mClickCallback) mClickCallback(*this);
}
