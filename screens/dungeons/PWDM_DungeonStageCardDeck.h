#pragma once
// PWDM_DungeonStageCardDeck: the deck of the map's stage panel: the selected deck's name, its card
// slots (rows of a recycling list, as many as a deck has slots) and one page dot a deck, the
// selected one lit. Card taps, deck changes and the edit button go to the panel.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "screens/card_deck/UICardDeckBase.h"
#include "ui/UIDraggablePanel2.h"

class PWDM_DungeonStage;

class PWDM_DungeonStageCardDeck : public UICardDeckBase {
  ENGINE_COMPONENT(PWDM_DungeonStageCardDeck, UICardDeckBase)

 public:
  using CardClickedCallback = std::function<void(int32_t card_idn)>;

  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIGrid> m_DotGrid;
  engine::Ref<UISprite> m_DotSrc;
  ENGINE_REFS(m_ScrollView)
  ENGINE_OPTIONAL_REFS(m_DotGrid, m_DotSrc, mDotList, mStage)
  ENGINE_METHODS(OnCardDeckEditClicked)

  void Init(CardClickedCallback card_clicked, DeckChangeCallback deck_changed,
            PWDM_DungeonStage& stage);
  // Selects the deck (deck 1 when the player has no such deck) and shows it.
  void OnRefresh(uint8_t deck) override;
  using UICardDeckBase::OnRefresh;
  void UnInit() override;
  void OnCardDeckEditClicked();

  const std::vector<engine::Ref<UISprite>>& Dots() const { return mDotList; }
  // A lit dot is opaque, the others faint.
  static constexpr float kDotLit = 1.0f;
  static constexpr float kDotUnlit = 0.35f;

 private:
  void ScrollInit(UIDraggablePanel2::Rows rows);
  void ScrollRemove(UIDraggablePanel2::Rows rows);
  void ScrollChangeIDX(UIDraggablePanel2::Rows rows);

  CardClickedCallback mCard_clicked_callback;
  std::vector<engine::Ref<UISprite>> mDotList;
  engine::Ref<PWDM_DungeonStage> mStage;
};

namespace engine {
class TemplateNode;
}
// The deck widget of the stage panel's template, under the panel's node: name, slots of small
// cards, dots and the edit button.
PWDM_DungeonStageCardDeck& BuildDungeonStageCardDeck(const engine::TemplateNode& panel_node);
