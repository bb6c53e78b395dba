#pragma once
// UI_CardPiece: a card piece icon: the card's face in a frame tinted by grade and the piece count
// from 2 up ("?" for a random count). A long press opens the card piece tooltip when the widget's
// tooltip is enabled.
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_Card.h"

class UI_CardPiece : public UI_Card {
  ENGINE_COMPONENT(UI_CardPiece, UI_Card)

 public:
  engine::Ref<UISprite> m_CardFrame;
  engine::Ref<UILabel> m_PieceCountText;

  ENGINE_REFS(m_CardFrame, m_PieceCountText)
  ENGINE_METHODS(Tooltip_Draw)

  int PieceCount() const { return mPieceCount; }

  void Init() override;
  void UpdateGrade(int grade) override;
  // A card the table lacks leaves the widget as it was.
  void SetupCardPiece(int cardIdn, int pieceCount);
  void SetupCardPiece(const CardInfo* row, int pieceCount);
  void UpdatePieceCount(int pieceCount);
  void CountRandom();
  void CountHide();
  void Tooltip_Draw(bool show);

 private:
  int mPieceCount = 0;
};

// Registers "Prefabs/UI/UI_CardPiece".
void RegisterUI_CardPieceTemplate();
