// UIBattle_UI's condition button (the event dungeon's win condition, the soul tower's time limit,
// the arena lab's theme skill as a tooltip) and the chat button.
#include <string>

#include "app/ShellChatPort.h"
#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "data/SkillInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "net/messages/CS_EventDungeonData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventDungeonData.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

// Decides by battle mode whether the condition button shows and what its tooltip says, then
// handles presses on that button and on the chat icon. ConditionButtonIndex and ConditionText
// switch over the same three modes and have to stay in step, or a visible button would have
// nothing to open. Whether the tooltip is open is recorded here only in the button's active
// sprite: ShowConditionButton sets the closed one, a click moves to the one after it, and the
// tooltip's callback puts the closed one back.
std::string UIBattle_UI::EventDungeonWinCondition(int dungeonIdn) {
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  const CS_EventDungeonData* dungeon = events.GetDungeonData(dungeonIdn);
  if (dungeon == nullptr) return std::string();
  std::string text = dungeon->detailInfo ? dungeon->detailInfo->win_condition : std::string();
  // The dungeon's own text wins; a linked one falls back to its main dungeon, and only that one
  // link is followed.
  if (text.empty() && dungeon->is_linked_dungeon) {
    const CS_EventDungeonData* main = events.GetDungeonData(dungeon->main_dungeon_idn);
    if (main != nullptr && main->detailInfo) text = main->detailInfo->win_condition;
  }
  // Three characters shrink to one, so the search resumes just past the new line break: in
  // "ab//ncd" the match at 2 leaves "ab", a break and "cd", and the next search starts at 3.
  for (std::size_t at = text.find("//n"); at != std::string::npos; at = text.find("//n", at + 1)) {
    text.replace(at, 3, 1, '\n');
  }
  return text;
}

int UIBattle_UI::ConditionButtonIndex() const {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return -1;
  switch (battle->mBattleMode) {
    case eBattleMode::EventDungeon:
      return EventDungeonWinCondition(battle->DungeonIDN).empty() ? -1 : 0;
    case eBattleMode::SoulTower2: {
      const SoulTower2Info* row =
          SoulTower2InfoManager::Instance().GetInfoByIntKey(battle->DungeonIDN);
      // A missing row or a limit of zero or less hides the button, the same test ConditionText
      // makes before it formats the limit.
      return row != nullptr && row->TimeLimit > 0 ? 0 : -1;
    }
    case eBattleMode::ArenaLab:
      // The arena lab's sprites are the pair 2 and 3, so its closed state starts at 2 where the
      // other modes start at 0.
      return battle->mThemeSkillList.empty() ? -1 : 2;
    default:
      return -1;
  }
}

void UIBattle_UI::ShowConditionButton() {
  if (!m_Menus.m_DungeonCondition) return;
  const int index = ConditionButtonIndex();
  m_Menus.m_DungeonCondition->gameObject().SetActive(index >= 0);
  if (index >= 0) m_Menus.m_DungeonCondition->set_activeIndex(index);
}

std::string UIBattle_UI::ConditionText() const {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return std::string();
  switch (battle->mBattleMode) {
    case eBattleMode::ArenaLab: {
      if (battle->mThemeSkillList.empty()) return std::string();
      const SkillInfo* skill =
          SkillInfoManager::Instance().GetInfoByIntKey(battle->mThemeSkillList.front());
      const std::string description =
          skill != nullptr ? skill->GetDescription(true, nullptr) : std::string();
      // The button's test looks only at whether the theme list is empty, so an unknown skill or
      // one without a description still shows the button; this fallback gives its tooltip
      // something to say.
      if (skill == nullptr || description.empty())
        return GlobalData::GetLocalizeText("PAGE_ArenaLab_ThemeEmpty");
      return GlobalData::GetLocalizeText("PAGE_ArenaLab_EnterThemeDescriptionPrefix",
                                         GlobalData::GetLocalizeText(skill->NameKey), description);
    }
    case eBattleMode::SoulTower2: {
      const SoulTower2Info* row =
          SoulTower2InfoManager::Instance().GetInfoByIntKey(battle->DungeonIDN);
      if (row == nullptr || row->TimeLimit <= 0) return std::string();
      return GlobalData::GetLocalizeText("Battle_BattleTimeLimitTooltip", row->TimeLimit);
    }
    case eBattleMode::EventDungeon:
      return EventDungeonWinCondition(battle->DungeonIDN);
    default:
      return std::string();
  }
}

void UIBattle_UI::OnEventDungeonConditionClicked() {
  UISpriteMulti* button = m_Menus.m_DungeonCondition.get();
  if (button == nullptr) return;
  const eBattleMode mode = Mode();
  if (mode != eBattleMode::ArenaLab && mode != eBattleMode::SoulTower2 &&
      mode != eBattleMode::EventDungeon)
    return;
  // The button's sprite says whether the tooltip is open: 0/1 (2/3 for the arena lab's theme).
  const int closed = mode == eBattleMode::ArenaLab ? 2 : 0;
  // Any sprite other than the closed one counts as open. In the arena lab a click at 2 opens and
  // moves to 3, and a click at 3 closes and returns to 2; the other two modes go between 0 and 1.
  const bool opening = button->activeIndex() == closed;
  TooltipManager* tooltips = TooltipManager::Instance();
  if (!opening) {
    button->set_activeIndex(closed);
    if (tooltips != nullptr) tooltips->Close();
    return;
  }
  const std::string text = ConditionText();
  // Tested before the sprite changes, so a click with no text leaves the button in its closed
  // state.
  if (text.empty()) return;
  button->set_activeIndex(closed + 1);
  if (tooltips == nullptr) return;
  auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // The callback can run long after this click, so it holds a Ref that it tests before use, and a
  // copy of the closed index.
  engine::Ref<UISpriteMulti> held(button);
  tooltip->Setup(button->gameObject().GetComponent<UIWidget>(),
                 [held, closed] {
                   if (held) held->set_activeIndex(closed);
                 },
                 {text});
  // The anchor is optional; without it no custom position is set.
  if (const engine::GameObject* at = m_Menus.m_DungeonConditionTooltipPosition.get()) {
    const engine::Vector3 p = at->transform().position();
    tooltip->SetCustomPosition(p.x, p.y, p.z, TooltipProperty::eTooltipPivot::TopLeft);
  }
  // Ownership moves to the manager here, so text, callback and position all have to be set before
  // this call.
  tooltips->Open(std::move(tooltip), nullptr);
}

void UIBattle_UI::OnChatClicked() {
  // A player still in the basic guide gets only the toast: no click sound, and the chat is left as
  // it was.
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    Toast("Battle_CannotWhenTutorial");
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  // The click sound has already played by now, so after the battle's end the button still sounds
  // but no longer toggles the chat.
  if (battle != nullptr && battle->CurrentBattleAction == eBattleActionType::BattleFinished) return;
  ShellChatPort& chat = ShellChatPort::Get();
  chat.ChattingOpen(!chat.IsChattingShow(), false, 0);
}

void UIBattle_UI::OnChattingIconPressing() {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr || !m_ChattingBtn) return;
  const eBattleMode mode = battle->mBattleMode;
  // Only these five modes open the macros; in the others a press returns before the sound.
  if (mode != eBattleMode::Arena && mode != eBattleMode::Raid &&
      mode != eBattleMode::RaidGuildCrackBoss && mode != eBattleMode::PvPBattle &&
      mode != eBattleMode::ArenaLab) {
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ShellChatPort::Get().OpenChattingMacro(*m_ChattingBtn, true, 5);
}
