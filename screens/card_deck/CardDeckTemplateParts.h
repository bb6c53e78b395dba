#pragma once
// The template part the deck pagers repeat: the deck's name, which is its own input (a tap edits
// it, a submit renames the deck through the pager's "OnDeckNameSubmit"), and its fighting power.
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "ui/TemplateParts.h"

namespace template_parts {

template <class Deck>
void DeckNameAndPower(const engine::TemplateNode& deckNode, Deck& deck, engine::Vector3 name_at,
                      engine::Vector3 power_at, int power_width, int power_height) {
  engine::TemplateNode nameNode = Child(deckNode, "DeckName", name_at);
  UILabel& nameLabel = Widget<UILabel>(nameNode, 400, 40, 3);
  Collider(nameLabel);
  UIInput& nameInput = nameNode.Add<UIInput>();
  nameInput.label = &nameLabel;
  EventDelegate::Add(nameInput.onSubmit, EventDelegate(&deck, "OnDeckNameSubmit"));
  EventDelegate::Add(nameInput.onSelect, EventDelegate(&deck, "OnDeckNameSelect"));
  EventDelegate::Add(nameInput.onDeselect, EventDelegate(&deck, "OnDeckNameDeSelect"));
  deck.m_DeckNameText = &nameLabel;
  deck.m_DeckNameInput = &nameInput;
  deck.m_FightingPower =
      &Widget<UILabel>(Child(deckNode, "FightingPower", power_at), power_width, power_height, 3);
}

}  // namespace template_parts
