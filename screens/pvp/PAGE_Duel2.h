#pragma once
// PAGE_Duel2: duel 2, a run of rounds against a chain of opponents whose cards' hit points and
// skill states carry over between battles. Before a run the entry step registers the player's
// cards into deck groups; during the run the round step lists the rounds and opens the battle
// panel of the current one. The page shows exactly one step: the entry while the run waits for
// its registration (EnterSet), else the rounds.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "screens/pvp/Duel2Widgets.h"
#include "ui/PageBase.h"

class Dialogue_Duel2;

class PAGE_Duel2 : public PageBase {
  ENGINE_COMPONENT(PAGE_Duel2, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Duel2";

  // Kept for the whole run: the entry slot and card whose choice a page reload reopens, and the
  // deck group of the last battle.
  struct CDuel2Memory {
    int EnterLastDeckIndex = 0;
    int EnterLastPosition = 0;
    int EnterLastCardIDN = 0;
    int BattleLastSelectedDeckGroupIndex = 1;
    bool IsOpenCardDetail() const { return EnterLastDeckIndex >= 1 && EnterLastPosition > 0; }
    void Clear() {
      EnterLastDeckIndex = 0;
      EnterLastPosition = 0;
      EnterLastCardIDN = 0;
    }
  };
  static CDuel2Memory& Duel2Memory();
  static PAGE_Duel2* Current();
  // "img_DeckNumber_" and the group number in two digits at least.
  static std::string GetDeckIndexSpriteName(int deck_group);

  engine::Ref<UIPageDuel2StepEnter> m_StepEnter;
  engine::Ref<UIPageDuel2StepRound> m_StepRound;
  engine::Ref<UIPageDuel2PopupBattle> m_PopupBattle;
  engine::Ref<Dialogue_Duel2> m_Dialogue;
  ENGINE_REFS(m_StepEnter, m_StepRound, m_PopupBattle)
  ENGINE_OPTIONAL_REFS(m_Dialogue)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  bool HandleBackKeyClicked() override;
  bool ProcessWhenPageBack() override;
  bool AutoEnableCollectionNotification() override;

  void GoToEnter();
  void GoToRound();
  void OpenPopupBattle(const PlayerDuel2Data::RoundContainer& round) { m_PopupBattle->Open(round); }
};

void RegisterPAGE_Duel2Template();
