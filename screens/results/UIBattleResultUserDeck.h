#pragma once
// UIBattleResultUserDeck: one side's cards after a battle, with an optional nickname and result
// text; the dead cards are drawn in greyscale (one shader tween over their widgets).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "framework/media/widgets/TweenShader.h"
#include "screens/results/UIBattleResultUserCard.h"

class Card;

class UIBattleResultUserDeck : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleResultUserDeck, engine::Behaviour)

 public:
  static constexpr int CARD_SHADER_GRAYSCALE_FX_GID = 10;

  engine::Ref<UITable> m_ReusltIconTable;
  engine::Ref<UILabel> m_ResultText;
  engine::Ref<UILabel> m_UserName;
  engine::Ref<UIGrid> m_DeckGrid;
  engine::Ref<UIBattleResultUserCard> m_Template;
  ENGINE_REFS(m_DeckGrid, m_Template)
  ENGINE_OPTIONAL_REFS(m_ReusltIconTable, m_ResultText, m_UserName, mCardList,
                       mCardShaderGrayScaleFX)

  void Setup(const std::vector<const Card*>& cards) { Setup(std::string(), cards, false); }
  void Setup(const std::string& nickname, const std::vector<const Card*>& cards) {
    Setup(nickname, cards, true);
  }
  // The result text takes the other side's label width, shrinking its content to fit.
  void SetResultIconWidth(const UILabel& other);
  void UnInit();

  const std::vector<engine::Ref<UIBattleResultUserCard>>& CardList() const { return mCardList; }
  TweenShader* GrayScaleFX() const { return mCardShaderGrayScaleFX.get(); }

 private:
  void Setup(const std::string& nickname, const std::vector<const Card*>& cards, bool withName);

  std::vector<engine::Ref<UIBattleResultUserCard>> mCardList;
  engine::Ref<TweenShader> mCardShaderGrayScaleFX;
};
