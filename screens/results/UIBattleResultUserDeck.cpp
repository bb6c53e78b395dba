/*
 * Builds one side's row of cards by cloning a template, then runs a single greyscale tween over
 * the widgets of the dead ones. Setup fills mCardList and starts the tween; UnInit goes through
 * the same list to return the borrowed card widgets, then clears the effect.
 */
#include "screens/results/UIBattleResultUserDeck.h"

#include "engine/assets/Instantiate.h"
#include "engine/render/Shader.h"

void UIBattleResultUserDeck::Setup(const std::string& nickname,
                                   const std::vector<const Card*>& cards, bool withName) {
  mCardList.clear();
  if (withName) {
    if (UILabel* name = m_UserName.get()) name->set_text(nickname);
  }
  // This early exit skips the hiding further down, so the template is hidden here as well, or it
  // would show as an empty card.
  if (cards.empty()) {
    m_Template->gameObject().SetActive(false);
    return;
  }
  for (const Card* card : cards) {
    if (card == nullptr) continue;
    engine::GameObject& copy =
        engine::Instantiate(m_Template->gameObject(), &m_DeckGrid->transform());
    copy.SetActive(true);
    UIBattleResultUserCard* entry = copy.GetComponent<UIBattleResultUserCard>();
    if (entry == nullptr) break;
    entry->Init(*card);
    mCardList.emplace_back(entry);
  }
  m_Template->gameObject().SetActive(false);
  if (UITable* table = m_ReusltIconTable.get()) table->Reposition();
  m_DeckGrid->Reposition();
  // The widgets of all dead cards go into one list so that one tween drives them together: two
  // dead cards with five widgets each give a list of ten.
  std::vector<UIWidget*> dead;
  for (engine::Ref<UIBattleResultUserCard>& entry : mCardList) {
    if (UIBattleResultUserCard* e = entry.get()) {
      for (UIWidget* w : e->CollectShaderWidgets()) dead.push_back(w);
    }
  }
  if (dead.empty()) return;
  TweenShader& fx = TweenShader::Begin(CARD_SHADER_GRAYSCALE_FX_GID, gameObject(), dead, 0.0f,
                                       engine::Shader::Find("YarrowAddon/GrayScale"), false, false);
  fx.AddProperty("_Amount", TweenShader::ePropertyType::Float, 0.0f, 1.0f);
  mCardShaderGrayScaleFX = &fx;
}

void UIBattleResultUserDeck::SetResultIconWidth(const UILabel& other) {
  UILabel* text = m_ResultText.get();
  if (text == nullptr) return;
  text->set_overflowMethod(UILabel::Overflow::ShrinkContent);
  text->set_width(other.width());
  if (UITable* table = m_ReusltIconTable.get()) table->Reposition();
}

void UIBattleResultUserDeck::UnInit() {
  // The cards are released through the list, so it is emptied only afterwards.
  for (engine::Ref<UIBattleResultUserCard>& entry : mCardList) {
    if (UIBattleResultUserCard* e = entry.get()) e->UnInit();
  }
  mCardList.clear();
  if (TweenShader* fx = mCardShaderGrayScaleFX.get()) fx->Clear();
  mCardShaderGrayScaleFX = nullptr;
}
