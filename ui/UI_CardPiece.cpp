/*
 * Draws the piece icon of a card and its count. A set-up finds the card's row, passes it to the
 * shared card Setup, which brings in the face and grade, and then writes the count. The count has
 * its own state beside the label, and the two can differ on purpose. A long press reads the card's
 * IDN back from the base to fill its tooltip. The template at the end builds the widget tree and
 * wires the references that these methods check before use.
 */
#include "ui/UI_CardPiece.h"

#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_CardPiece.h"

void UI_CardPiece::Init() {
  mImageType = eCARD_IMAGE_TYPE::ISIZE;
  UI_Card::Init();
}

void UI_CardPiece::UpdateGrade(int grade) {
  mShownGrade = grade;
  if (m_CardFrame) m_CardFrame->set_color(UIColor::GetCardFrameColor(grade));
}

void UI_CardPiece::SetupCardPiece(int cardIdn, int pieceCount) {
  SetupCardPiece(CardInfoManager::Instance().GetInfoByIntKey(cardIdn), pieceCount);
}

void UI_CardPiece::SetupCardPiece(const CardInfo* row, int pieceCount) {
  // A missing row returns before anything is touched, so the former card and the former count stay
  // together.
  if (row == nullptr) return;
  // The zeros are level, enchant and plus stars, which this widget has no parts for.
  Setup(row, 0, 0, 0, false);
  UpdatePieceCount(pieceCount);
}

void UI_CardPiece::UpdatePieceCount(int pieceCount) {
  mPieceCount = pieceCount;
  if (m_PieceCountText) m_PieceCountText->set_text(CountText(pieceCount));
}

void UI_CardPiece::CountRandom() {
  // The label reads "?" while PieceCount() gives 0, so callers must not take that 0 for a real
  // count.
  mPieceCount = 0;
  if (m_PieceCountText) m_PieceCountText->set_text("?");
}

void UI_CardPiece::CountHide() {
  // Only the text goes: after a count of 5, PieceCount() still gives 5.
  if (m_PieceCountText) m_PieceCountText->set_text(std::nullopt);
}

void UI_CardPiece::Tooltip_Draw(bool show) {
  if (!TooltipEnable || !show) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto record = TooltipProperty::POP<Tooltip_CardPiece>();
  // The record must be filled before Open, which takes it over by move.
  record->Setup(CardIDN(), &gameObject(), RootWidget());
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}

void RegisterUI_CardPieceTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_CardPiece", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_CardPiece").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 120, 120, 0);
    UI_CardPiece& piece = root.Add<UI_CardPiece>();
    piece.m_RootWidget = &rootWidget;
    piece.m_Collider = &Collider(rootWidget);
    engine::TemplateNode face = Child(root, "Face");
    Widget<UITexture>(face, 100, 100, 1);
    piece.m_CardImageLoader = &face.Add<WQYarrow_ImageLoader>();
    UISprite& frame = Widget<UISprite>(Child(root, "Frame"), 120, 120, 2);
    frame.set_spriteName("frm_I_cardpiece");
    piece.m_CardFrame = &frame;
    UILabel& count = Widget<UILabel>(Child(root, "Count", {40, -45, 0}), 60, 24, 5);
    count.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    piece.m_PieceCountText = &count;
  });
}
