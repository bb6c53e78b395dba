#pragma once
// UICardManagementCardPackageDisassemble: the card list's panel for disassembling several cards at
// once. While it shows, a touch on a card toggles it in the picks; a row of counters tells how many
// of each grade are picked; the disassemble button hands the picks, in pick order, to the card
// disassembly popup. The card list is reached through a small host.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "player/PlayerCardData.h"

class UICardManagementCardPackageDisassembleSelected : public engine::Behaviour {
  ENGINE_COMPONENT(UICardManagementCardPackageDisassembleSelected, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_BG;
  engine::Ref<UILabel> m_SelectedCount;
  ENGINE_REFS(m_BG, m_SelectedCount)

  int32_t Grade = 0;
  void Init(int32_t grade);
  void SetCount(int count) { m_SelectedCount->set_text(std::to_string(count)); }
};

class UICardManagementCardPackageDisassemble : public engine::Behaviour {
  ENGINE_COMPONENT(UICardManagementCardPackageDisassemble, engine::Behaviour)

 public:
  // What the panel asks of its card list: a redraw, with the rows rebuilt from the model or not.
  class CardList {
   public:
    virtual ~CardList() = default;
    virtual void Refresh(bool rebuild) = 0;
  };

  engine::Ref<UIWidget> m_Panel;
  engine::Ref<engine::GameObject> m_SelectGrid;
  ENGINE_REFS(m_Panel, m_SelectGrid)
  ENGINE_METHODS(OnPackageSellClicked)

  bool IsShow = false;

  // Counts per counter grade: each counts its own grade; in the base build the last also counts
  // every higher grade.
  static std::vector<int> CountByGrade(const std::vector<int>& picked_grades,
                                       const std::vector<int>& counter_grades,
                                       bool last_counts_higher);

  void Init(CardList* card_list);
  void UnInit() {}
  void SetShow(bool show);
  void OnCardSelected(const CardPairDataInfo& pair);
  bool IsContainSelectedCard(const CardPairDataInfo& pair) const;
  void OnPackageSellClicked();
  const std::vector<CardPairDataInfo>& SelectedCardList() const { return mSelectedCardList; }
  std::vector<int> Counts() const;

 private:
  void Refresh();

  CardList* mCardManagementCardList = nullptr;
  std::vector<CardPairDataInfo> mSelectedCardList;
  std::vector<engine::Ref<UICardManagementCardPackageDisassembleSelected>> mSelectedGradeList;
};
