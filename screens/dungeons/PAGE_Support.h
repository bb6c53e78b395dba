#pragma once
// PAGE_Support: the battle preparation page, between the choice of a stage and the battle. It
// shows the deck pager and the supporter list and chooses the row of start buttons (with or
// without the loop battle). Loaded as "PAGE_Support" with the battle mode as element 0; a missing
// or mistyped element is the world dungeon.
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"
#include "screens/dungeons/UIPageSupportSupporterList.h"
#include "ui/PageBase.h"

class PAGE_Support : public PageBase {
  ENGINE_COMPONENT(PAGE_Support, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Support";

  // Outlives the page: the card whose detail is open over it, so that a return re-opens it.
  struct CSupportMemory {
    int32_t OpenPopupCardDetailCardIDN = 0;
  };
  static CSupportMemory& SupportMemory();

  engine::Ref<UIPageSupportCardDeckScroll> m_Deck;
  engine::Ref<UIPageSupportSupporterList> m_SupportList;
  engine::Ref<engine::GameObject> normalBattleContent;
  engine::Ref<engine::GameObject> loopBattleContent;
  ENGINE_REFS(m_Deck, m_SupportList, normalBattleContent, loopBattleContent)
  ENGINE_METHODS(OnDeckEditClicked, OnClickedChangeKeyCard, OnClickedChangeUseItem)

  // The page's own sound set: the start button's sound.
  static constexpr const char* kStartSound = "UI_StartGame";

  eBattleMode BattleMode() const { return mBattleMode; }
  // The mode element 0 names; the world dungeon otherwise.
  static eBattleMode ModeOf(const ValueArray& parameters);
  // Guild boss 2 never takes mercenaries; a crack boss only when its raid's config enables them.
  static bool IsMercenaryLocked(eBattleMode mode);

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  void Refresh() override;
  bool ProcessWhenPageBack() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  // Soul tower 2 counts its tickets (TP) in the menu bar's first point counter.
  void CheckMenu() override;

  // Which start row shows; called whenever the selected supporter changes.
  void UpdateStartButtons();
  // The loop row's own rule, without the tutorial guard.
  static bool IsLoopBattleAllowed(eBattleMode mode);
  // The deck pager's deck-change callback: the mode's saved deck number.
  void OnListRefresh(uint8_t deck);
  void OnCardClicked(int32_t card_idn);
  void OnDeckEditClicked();
  // The key card popup, and the battle bag's use items.
  void OnClickedChangeKeyCard();
  void OnClickedChangeUseItem();
  // The card detail over the page, remembered until it closes; its pager steps through the shown
  // deck. A close after a card left the deck (button 0, parameter 1 its position) animates it out.
  void OpenPopupCardDetail(int32_t card_idn);
  void CardDetailPopupClose(int btn_id, const ValueArray& params);

 private:
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};

void RegisterPAGE_SupportTemplate();
