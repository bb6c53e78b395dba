// The stage panel's deck widget: the deck's name on the left, a clipped row of small-card slots
// in the middle, the page dots below it and the edit button on the right.
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIGrid.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/dungeons/PWDM_DungeonStageCardDeck.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

// The returned reference is the component on the new CardDeck node, with its name label, list and
// dot references already filled in.
PWDM_DungeonStageCardDeck& BuildDungeonStageCardDeck(const engine::TemplateNode& panel_node) {
  using namespace template_parts;
  engine::TemplateNode node = Child(panel_node, "CardDeck", {0, -40, 0});
  PWDM_DungeonStageCardDeck& deck = node.Add<PWDM_DungeonStageCardDeck>();
  deck.m_DeckNameText = &Widget<UILabel>(Child(node, "DeckName", {-260, 0, 0}), 160, 30, 3);
  deck.m_FightingPower = &Widget<UILabel>(Child(node, "FightingPower", {-260, -30, 0}), 160, 26, 3);

  engine::TemplateNode slots = Child(node, "Slots");
  // The view is 330 wide and a cell 110, so three slots fit side by side and a longer deck
  // scrolls.
  UIDraggablePanel2& list =
      ClippedList(slots, 3, 330.0f, 80.0f, UIScrollView::Movement::Horizontal, 110.0f, 80.0f, 1);
  // This single row is the pattern handed to the list as TemplatePrefab; the rows a deck shows,
  // Slot_1 and on, come from it.
  engine::TemplateNode row = Child(slots, "Slot");
  // The collider covers the whole row rather than the card, so an empty slot can be tapped too.
  Collider(Widget<UIWidget>(row, 100, 80, 4));
  UICardDeckCardItem& slot = row.Add<UICardDeckCardItem>();
  slot.m_UseCardSmall = true;
  slot.m_AddWidgetDepth = 5;
  slot.interactable = false;
  engine::TemplateNode card = Child(row, "Card");
  // Only the card's own node is shrunk, so the tap area and the empty frame keep their sizes.
  card.object().transform().set_localScale({0.65f, 0.65f, 1});
  slot.m_CardParent = &card.object();
  slot.m_EmptyFrame = &Widget<UISprite>(Child(row, "EmptyFrame"), 80, 80, 4);
  list.TemplatePrefab = &row.object();
  deck.m_ScrollView = &list;

  engine::TemplateNode dots = Child(node, "Dots", {0, -55, 0});
  UIGrid& grid = dots.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Horizontal;
  // Dots are ordered by name, so the names given to copies of Dot decide their place in the row.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  grid.cellWidth = 24;
  deck.m_DotGrid = &grid;
  deck.m_DotSrc = &Widget<UISprite>(Child(dots, "Dot"), 14, 14, 4);

  // The click is bound by method name, so this string has to match the entry in the deck's
  // ENGINE_METHODS.
  ClickButton(node, "Btn_DeckEdit", {260, 0, 0}, 140, 50, 4, deck, "OnCardDeckEditClicked");
  return deck;
}
