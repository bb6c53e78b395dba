#pragma once
// PAGE_Inventory: the inventory, one page with a scrollable row of tabs (equipment, jewels,
// resources, use items, game items, item mixes, points). The server decides which tabs an account
// sees. Loaded as "PAGE_Inventory" with the tab as element 0 (an eINVENTORY_CONTENTS, or its
// number) and a selected idn as element 1; without them it opens the tab that was open last in this
// run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/Enums.h"
#include "screens/inventory/InventoryTabBody.h"
#include "ui/PageBase.h"
#include "ui/UITabButton.h"
#include "ui/UITabManager.h"

class UIPageInventoryUseItem;
class UIPageInventoryGameItem;
class UIPageInventoryPoint;
class InventoryHost;

enum class eINVENTORY_CONTENTS : int32_t {
  None = 0,
  Equipment = 1,
  Jewel = 2,
  Resource = 3,
  UseItem = 4,
  GameItem = 5,
  ItemMix = 6,
  Point = 7
};

template <>
struct KVL::EnumNames<eINVENTORY_CONTENTS> {
  static constexpr std::string_view TypeName = "eINVENTORY_CONTENTS";
  static constexpr std::pair<std::string_view, eINVENTORY_CONTENTS> Entries[] = {
      {"None", eINVENTORY_CONTENTS::None},       {"Equipment", eINVENTORY_CONTENTS::Equipment},
      {"Jewel", eINVENTORY_CONTENTS::Jewel},     {"Resource", eINVENTORY_CONTENTS::Resource},
      {"UseItem", eINVENTORY_CONTENTS::UseItem}, {"GameItem", eINVENTORY_CONTENTS::GameItem},
      {"ItemMix", eINVENTORY_CONTENTS::ItemMix}, {"Point", eINVENTORY_CONTENTS::Point}};
};

// One tab button: its content names its label ("PAGE_Inventory_{content}") and its icons.
class UIPageInventoryTabButton : public UITabButton {
  ENGINE_COMPONENT(UIPageInventoryTabButton, UITabButton)

 public:
  eINVENTORY_CONTENTS m_TabContents = eINVENTORY_CONTENTS::None;
  engine::Ref<UISpriteMulti> m_InventoryIcon;
  ENGINE_OPTIONAL_REFS(m_InventoryIcon)

  static std::string IconWord(eINVENTORY_CONTENTS content);
  void Init(ClickedCallback clickedCallback) override;
};

class PAGE_Inventory : public PageBase {
  ENGINE_COMPONENT(PAGE_Inventory, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Inventory";
  using eINVENTORY_CONTENTS = ::eINVENTORY_CONTENTS;

  // Kept for the whole run (logouts too), never saved.
  struct CPageInventoryMemory {
    eINVENTORY_CONTENTS LastContent = eINVENTORY_CONTENTS::Equipment;
    int32_t OpenPopupEquipmentIDN = 0;
    int32_t OpenPopupEquipmentExpandIDN = 0;
    int32_t OpenPopupEquipmentDropGuideIDN = 0;
    int32_t OpenPopupEquipmentDropGuideExpandIDN = 0;
    void ClearIDN() {
      OpenPopupEquipmentIDN = OpenPopupEquipmentExpandIDN = 0;
      OpenPopupEquipmentDropGuideIDN = OpenPopupEquipmentDropGuideExpandIDN = 0;
    }
  };
  static CPageInventoryMemory& PageInventoryMemory();

  // The tab buttons the server's flags govern, each with its flag (kept side by side so that a
  // copy of the page links its own buttons); buttons not listed stay as the template has them.
  std::vector<eInventoryUI_Top> m_UIListKeys;
  std::vector<engine::Ref<UIPageInventoryTabButton>> m_UIListButtons;
  void AddUIKeyPair(eInventoryUI_Top key, UIPageInventoryTabButton& button) {
    m_UIListKeys.push_back(key);
    m_UIListButtons.emplace_back(button);
  }
  engine::Ref<UIGrid> m_TabButtonGrid;
  engine::Ref<UIScrollView> m_TabButtonScrollView;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIPageInventoryEquipment> m_Equipment;
  engine::Ref<UIPageInventoryUseItem> m_UseItem;
  engine::Ref<UIPageInventoryGameItem> m_GameItem;
  engine::Ref<UIPageInventoryItemMix> m_ItemMix;
  engine::Ref<UIPageInventoryPoint> m_Point;
  ENGINE_REFS(m_TabManager)
  ENGINE_OPTIONAL_REFS(m_UIListButtons, m_TabButtonGrid, m_TabButtonScrollView, m_Equipment,
                       m_UseItem, m_GameItem, m_ItemMix, m_Point)

  // The tab and the selected idn a shortcut's text names ("ItemMix|1234"); none for no text.
  ValueArray ConvertShortcutParams(std::string_view parameter) override {
    return ParseShortcut(parameter);
  }
  static ValueArray ParseShortcut(std::string_view parameter);
  // The content element 0 names (None when absent, mistyped or out of range).
  static eINVENTORY_CONTENTS ContentOf(const ValueArray& parameters);
  UIPageInventoryTabButton* GetTabButton(eINVENTORY_CONTENTS content) const;
  // The selected idn handed to the tab that asks for it, once.
  int32_t tmpCustomSelectedIdn() { return std::exchange(_tmpCustomSelectedIdn, 0); }
  // The content of the selected tab, None without one.
  eINVENTORY_CONTENTS SelectedContent() const;

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  bool HandleBackKeyClicked() override;

 private:
  // Writes the shown tab into element 0 of the parameters, which the page stack keeps.
  void KeepTabInParams();

  int32_t _tmpCustomSelectedIdn = 0;
  std::shared_ptr<InventoryHost> mTutorialHost;
};

void RegisterPAGE_InventoryTemplate();
