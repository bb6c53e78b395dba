/*
 * Runs the inventory page: a row of tab buttons, each with its own body, of which one is shown at
 * a time. PostInit sets up the tab manager and the bodies, and Begin then picks the tab from the
 * page's parameters or, failing that, from the tab remembered last. For equipment tabs it also
 * reopens the popup noted in the static page memory. Each tab change is written back into the
 * parameters, so a return to the page lands on the same tab. UnInit saves the tab before it takes
 * the parts down.
 */
#include "screens/inventory/PAGE_Inventory.h"

#include "base/GlobalData.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_Inventory.h"
#include "screens/inventory/InventoryTutorialHosts.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "screens/inventory/UIPageInventoryGameItem.h"
#include "screens/inventory/UIPageInventoryItemMix.h"
#include "screens/inventory/UIPageInventoryPoint.h"
#include "screens/inventory/UIPageInventoryUseItem.h"

namespace {

// The contents for which Begin may reopen an equipment popup; for others the remembered idns are
// dropped.
bool IsEquipmentContent(eINVENTORY_CONTENTS content) {
  return content == eINVENTORY_CONTENTS::Equipment || content == eINVENTORY_CONTENTS::Jewel ||
         content == eINVENTORY_CONTENTS::Resource;
}

// Accepts 1 up to Point, so Point has to remain the highest tab value; a tab numbered above it
// would be treated as None.
bool InRange(int32_t value) {
  return value >= 1 && value <= static_cast<int32_t>(eINVENTORY_CONTENTS::Point);
}

}  // namespace

// ---- tab button

std::string UIPageInventoryTabButton::IconWord(eINVENTORY_CONTENTS content) {
  // These words are parts of sprite names and differ from the tab names in places: UseItem gives
  // Portion, and so icon_tabPortion_off.
  switch (content) {
    case eINVENTORY_CONTENTS::Equipment:
      return "Equip";
    case eINVENTORY_CONTENTS::Jewel:
      return "Jewel";
    case eINVENTORY_CONTENTS::Resource:
      return "Material";
    case eINVENTORY_CONTENTS::UseItem:
      return "Portion";
    case eINVENTORY_CONTENTS::GameItem:
      return "Item";
    case eINVENTORY_CONTENTS::ItemMix:
      return "ItemMix";
    case eINVENTORY_CONTENTS::Point:
      return "Money";
    default:
      return {};
  }
}

void UIPageInventoryTabButton::Init(ClickedCallback clickedCallback) {
  if (m_TabName) {
    m_TabName->set_text(GlobalData::GetLocalizeText(
        KVL::Format("PAGE_Inventory_{0}", KVL::EnumText::ToString(m_TabContents))));
  }
  if (m_InventoryIcon) {
    const std::string word = IconWord(m_TabContents);
    auto& entries = m_InventoryIcon->m_SpriteDataList;
    // Entry 0 is the unselected look and entry 1 the selected one. A shorter list is accepted and
    // just gets fewer names.
    if (!entries.empty()) entries[0].m_SpriteName = KVL::Format("icon_tab{0}_off", word);
    if (entries.size() > 1) entries[1].m_SpriteName = KVL::Format("icon_tab{0}_on", word);
  }
  UITabButton::Init(std::move(clickedCallback));
}

// ---- page

PAGE_Inventory::CPageInventoryMemory& PAGE_Inventory::PageInventoryMemory() {
  // Created on first use and kept until the program ends, so it carries the last tab and popup
  // from one visit to the next.
  static CPageInventoryMemory memory;
  return memory;
}

// Reads a tab, a bar and an idn, and ignores whatever follows a second bar: 10|5 after the first
// bar gives idn 10. Empty text gives no parameters at all, while an unreadable tab gives None and
// a missing or unreadable idn gives 0.
ValueArray PAGE_Inventory::ParseShortcut(std::string_view parameter) {
  if (parameter.empty()) return {};
  const size_t bar = parameter.find('|');
  const std::string_view first = parameter.substr(0, bar);
  eINVENTORY_CONTENTS content = WQX_Text::SafeParse(first, eINVENTORY_CONTENTS::None);
  // A value that parses but lies outside the tabs is turned into None, which makes Begin fall back
  // to the remembered tab.
  if (!InRange(static_cast<int32_t>(content))) content = eINVENTORY_CONTENTS::None;
  int32_t idn = 0;
  if (bar != std::string_view::npos) {
    const std::string_view second = parameter.substr(bar + 1);
    idn = WQX_Text::SafeParse(second.substr(0, second.find('|')), int32_t{0});
  }
  return {content, idn};
}

// Accepts the tab as the enum or as a plain number; missing, of another type or out of range all
// come out as None.
eINVENTORY_CONTENTS PAGE_Inventory::ContentOf(const ValueArray& parameters) {
  if (parameters.empty()) return eINVENTORY_CONTENTS::None;
  if (const auto* content = parameters[0].As<eINVENTORY_CONTENTS>()) {
    return InRange(static_cast<int32_t>(*content)) ? *content : eINVENTORY_CONTENTS::None;
  }
  // The home page names the tab by its number.
  if (const auto* number = parameters[0].As<int32_t>()) {
    return InRange(*number) ? static_cast<eINVENTORY_CONTENTS>(*number) : eINVENTORY_CONTENTS::None;
  }
  return eINVENTORY_CONTENTS::None;
}

UIPageInventoryTabButton* PAGE_Inventory::GetTabButton(eINVENTORY_CONTENTS content) const {
  for (const auto& button : m_TabManager->m_TabButtons) {
    auto* tab = dynamic_cast<UIPageInventoryTabButton*>(button.get());
    if (tab != nullptr && tab->m_TabContents == content) return tab;
  }
  return nullptr;
}

eINVENTORY_CONTENTS PAGE_Inventory::SelectedContent() const {
  // With nothing selected the cast gives null, and the result is None.
  auto* tab = dynamic_cast<UIPageInventoryTabButton*>(m_TabManager->CurrentSelectedButton());
  return tab != nullptr ? tab->m_TabContents : eINVENTORY_CONTENTS::None;
}

// Replaces the first parameter only if it already names a tab, by enum or number; another type is
// left alone. Later parameters, such as the idn, are kept.
void PAGE_Inventory::KeepTabInParams() {
  const eINVENTORY_CONTENTS shown = SelectedContent();
  if (shown == eINVENTORY_CONTENTS::None) return;
  ValueArray params = Params();
  if (params.empty()) {
    params.emplace_back(shown);
  } else if (params[0].As<eINVENTORY_CONTENTS>() != nullptr || params[0].As<int32_t>() != nullptr) {
    params[0] = shown;
  }
  set_Params(std::move(params));
}

engine::Task PAGE_Inventory::PostInit() {
  // The page stack copies the parameters before the page goes, so they follow every tab change.
  engine::Ref<PAGE_Inventory> self(this);
  // The callback holds a Ref and tests it, so a tab change that arrives after the page is gone
  // does nothing.
  m_TabManager->Init([self](UITabButton*, bool) {
    if (self) self->KeepTabInParams();
  });
  const auto flags = static_cast<int32_t>(PlayerData::Instance().InventoryUITopFlags());
  // Buttons and keys are paired by index, up to the shorter of the two lists. A button is shown if
  // its key's bit is set in the player's flags.
  for (size_t i = 0; i < m_UIListButtons.size() && i < m_UIListKeys.size(); ++i) {
    if (m_UIListButtons[i])
      m_UIListButtons[i]->SetActiveTab((flags & static_cast<int32_t>(m_UIListKeys[i])) != 0);
  }
  // Comes after the buttons are shown or hidden, so that the grid is laid out for the final set.
  if (m_TabButtonGrid) m_TabButtonGrid->Reposition();
  if (m_TabButtonScrollView) m_TabButtonScrollView->ResetPosition();
  if (auto* script = gameObject().GetComponent<Dialogue_Inventory>()) {
    mTutorialHost = std::make_shared<InventoryTutorialHost>(*this);
    // The script gets a plain pointer while the page owns the host, which is why UnInit clears it
    // before releasing the host.
    script->set_Host(mTutorialHost.get());
  }
  if (m_Equipment) m_Equipment->Init(*this);
  if (m_UseItem) m_UseItem->Init(*this);
  if (m_Point) m_Point->Init(*this);
  if (m_ItemMix) m_ItemMix->Init(*this);
  if (m_GameItem) m_GameItem->Init(*this);
  co_await engine::NextFrame{};
}

void PAGE_Inventory::Begin() {
  PageBase::Begin();
  CPageInventoryMemory& memory = PageInventoryMemory();
  eINVENTORY_CONTENTS content = ContentOf(Params());
  if (content == eINVENTORY_CONTENTS::None) content = memory.LastContent;
  const ValueArray& params = Params();
  const int32_t* idn = params.size() > 1 ? params[1].As<int32_t>() : nullptr;
  _tmpCustomSelectedIdn = idn != nullptr ? *idn : 0;

  UITabButton* open = nullptr;
  for (const auto& button : m_TabManager->m_TabButtons) {
    auto* tab = dynamic_cast<UIPageInventoryTabButton*>(button.get());
    // A hidden button does not count, so a tab the player may not see leaves open null and the
    // manager gets no tab from here.
    if (tab != nullptr && tab->gameObject().activeInHierarchy() && tab->m_TabContents == content) {
      open = tab;
      break;
    }
  }
  m_TabManager->Begin(open);

  DialogueManager* dialogue = DialogueManager::Instance();
  const bool tutorial = dialogue != nullptr && dialogue->CheckAllDialogue();
  // Forgets the popup when a tutorial takes over or another kind of tab opens, so a later visit
  // does not bring it back.
  if (tutorial || !IsEquipmentContent(content) || open == nullptr) {
    memory.ClearIDN();
    return;
  }
  UIPageInventoryEquipment* equipment = m_Equipment.get();
  if (equipment == nullptr || open->m_Body.get() != equipment) return;
  // One nonzero idn is enough, and the management popup goes before the drop guide if both are
  // noted.
  if (memory.OpenPopupEquipmentIDN != 0 || memory.OpenPopupEquipmentExpandIDN != 0) {
    equipment->OpenPopupEquipmentManagement(memory.OpenPopupEquipmentIDN,
                                            memory.OpenPopupEquipmentExpandIDN);
  } else if (memory.OpenPopupEquipmentDropGuideIDN != 0 ||
             memory.OpenPopupEquipmentDropGuideExpandIDN != 0) {
    equipment->OpenPopupEquipmentDropGuide(memory.OpenPopupEquipmentDropGuideIDN,
                                           memory.OpenPopupEquipmentDropGuideExpandIDN);
  }
}

void PAGE_Inventory::Refresh() {
  PageBase::Refresh();
  // The item-mix tab refreshes from its own answers.
  for (InventoryTabBody* body : {static_cast<InventoryTabBody*>(m_Equipment.get()),
                                 static_cast<InventoryTabBody*>(m_UseItem.get()),
                                 static_cast<InventoryTabBody*>(m_GameItem.get()),
                                 static_cast<InventoryTabBody*>(m_Point.get())}) {
    // Hidden bodies are skipped.
    if (body != nullptr && body->IsShow()) body->Refresh();
  }
}

void PAGE_Inventory::UnInit() {
  // Read first, because the selection comes from the tab manager, which is taken down below.
  const eINVENTORY_CONTENTS shown = SelectedContent();
  if (shown != eINVENTORY_CONTENTS::None) {
    PageInventoryMemory().LastContent = shown;
    KeepTabInParams();
  }
  m_TabManager->UnInit();
  if (m_Equipment) m_Equipment->UnInit();
  if (m_UseItem) m_UseItem->UnInit();
  if (m_Point) m_Point->UnInit();
  if (m_ItemMix) m_ItemMix->UnInit();
  if (m_GameItem) m_GameItem->UnInit();
  if (auto* script = gameObject().GetComponent<Dialogue_Inventory>()) script->set_Host(nullptr);
  mTutorialHost.reset();
  PageBase::UnInit();
}

// Only the equipment and game item tabs handle the back key themselves; false reports that the
// page did not use it.
bool PAGE_Inventory::HandleBackKeyClicked() {
  if (m_Equipment && m_Equipment->IsShow()) return m_Equipment->HandleBackKey();
  if (m_GameItem && m_GameItem->IsShow()) return m_GameItem->HandleBackKey();
  return false;
}
