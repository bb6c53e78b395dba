#pragma once
// POPUP_QuickSelection: the shared card picker: a caller's list of cards as middle or small items,
// narrowed by grade tabs, each tap handed to the caller's selected callback (which closes the popup
// or keeps it open). The caller's checked callback marks each item as it is drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabManager.h"

// The list rows are declared only: the screens that open the popup need none of them.
class UICardQuickSelectionItem;
class UICardQuickTabButton;
class UICardSmallQuickSelectionItem;
class UIEquipQuickSelectionItem;

class POPUP_QuickSelection : public PopupBase {
  ENGINE_COMPONENT(POPUP_QuickSelection, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_QuickSelection";
  enum class eSelectionType : int32_t { CardMiddle = 0, CardSmall = 1, Equipment = 2 };
  enum class eShowTabButtonType : int32_t { OnlyALL = 0, ALLGrade = 1, ExistsGrade = 2 };
  using delSelectedMiddleCallback =
      std::function<void(POPUP_QuickSelection& popup, UICardQuickSelectionItem& item)>;
  using delCheckedMiddleCallback = std::function<void(UICardQuickSelectionItem& item)>;
  using delSelectedSmallCallback =
      std::function<void(POPUP_QuickSelection& popup, UICardSmallQuickSelectionItem& item)>;
  using delCheckedSmallCallback = std::function<void(UICardSmallQuickSelectionItem& item)>;
  using delSelectedEquipCallback =
      std::function<void(POPUP_QuickSelection& popup, UIEquipQuickSelectionItem& item)>;
  using delCheckedEquipCallback = std::function<void(UIEquipQuickSelectionItem& item)>;
  // One tab: its object name and grade.
  struct Tab {
    std::string name;
    int grade = 0;
    bool operator==(const Tab&) const = default;
  };

  engine::Ref<engine::Transform> m_FrameTrans;
  engine::Ref<UILabel> m_TitleText;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<UICardQuickTabButton> m_TemplateTabButton;
  engine::Ref<UIDraggablePanel2> m_CardMiddleScroll;
  engine::Ref<UIDraggablePanel2> m_CardSmallScroll;
  engine::Ref<UIDraggablePanel2> m_EquipScroll;
  engine::Ref<UIWidget> m_HelpBtn;
  engine::Ref<UISprite> m_BottomMessage;
  engine::Ref<UILabel> m_BottomMessageText;
  // The middle list's bar, and the bar the small card and equipment lists share.
  engine::Ref<UIProgressBar> m_MiddleScrollBar;
  engine::Ref<UIProgressBar> m_SmallScrollBar;
  ENGINE_REFS(m_TitleText, m_TabManager, m_TabGrid, m_TemplateTabButton, m_CardMiddleScroll,
              m_CardSmallScroll)
  ENGINE_OPTIONAL_REFS(m_FrameTrans, m_EquipScroll, m_HelpBtn, m_BottomMessage, m_BottomMessageText,
                       m_MiddleScrollBar, m_SmallScrollBar, mCreatedButtonList)
  ENGINE_METHODS(OnHelpClicked)

  static void OpenPopupMiddle(bool multi_select, std::string title, std::string bottom_message,
                              std::string tooltip, std::vector<CardPairDataInfo> cards,
                              eShowTabButtonType tabs, delSelectedMiddleCallback selected,
                              delCheckedMiddleCallback checked, delegatePopupCallback closed);
  static void OpenPopupSmall(bool multi_select, std::string title, std::string bottom_message,
                             std::string tooltip, std::vector<CardPairDataInfo> cards,
                             eShowTabButtonType tabs, delSelectedSmallCallback selected,
                             delCheckedSmallCallback checked, delegatePopupCallback closed);
  static void OpenPopupEquip(bool multi_select, std::string title, std::string bottom_message,
                             std::string tooltip, std::vector<EquipmentPairDataInfo> equipment,
                             eShowTabButtonType tabs, delSelectedEquipCallback selected,
                             delCheckedEquipCallback checked, delegatePopupCallback closed);
  // The tabs in order: OnlyALL one "all" tab; ALLGrade "all" then max_view_grade down to 1;
  // ExistsGrade the grades present, highest first (one "all" tab without cards).
  static std::vector<Tab> TabsOf(eShowTabButtonType type,
                                 const std::vector<CardPairDataInfo>& cards, int max_view_grade);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  bool AutoEnableCollectionNotificaiton() override { return false; }

  void Refresh(bool reset_position);
  int32_t GetPrevCardIDN(int32_t card_idn) const { return Step(card_idn, -1); }
  int32_t GetNextCardIDN(int32_t card_idn) const { return Step(card_idn, 1); }
  int CurrentGrade() const { return mCurrentGrade; }
  const std::vector<const CardPairDataInfo*>& ShownCards() const { return mCurrentShowCardList; }
  const std::vector<const EquipmentPairDataInfo*>& ShownEquipment() const {
    return mCurrentShowEquipList;
  }
  // The help tooltip of the caller's text.
  void OnHelpClicked();
  const std::vector<engine::Ref<UITabButton>>& Tabs() const { return m_TabManager->m_TabButtons; }

 private:
  int32_t Step(int32_t card_idn, int step) const;
  UIDraggablePanel2& CurrentScroll() const;

  // Room for the bottom message: the list in use loses its height and moves up by half of it.
  void MakeRoomForMessage(UIDraggablePanel2& scroll, UIProgressBar* bar, float height);

  int mCurrentGrade = 0;
  std::vector<const CardPairDataInfo*> mCurrentShowCardList;
  std::vector<const EquipmentPairDataInfo*> mCurrentShowEquipList;
  std::vector<engine::Ref<UICardQuickTabButton>> mCreatedButtonList;
};

class PopupQuickSelectionProperty : public PopupProperty {
 public:
  PopupQuickSelectionProperty() { m_PopupName = POPUP_QuickSelection::kPopupName; }
  bool m_MultiSelect = false;
  std::string m_Title;
  std::string m_BottomMessage;
  POPUP_QuickSelection::eSelectionType m_SelectionType =
      POPUP_QuickSelection::eSelectionType::CardMiddle;
  std::vector<CardPairDataInfo> m_CardPairList;
  std::vector<EquipmentPairDataInfo> m_EquipPairList;
  std::string m_HelpTooltip;
  POPUP_QuickSelection::delSelectedMiddleCallback m_SelectedMiddleCallback;
  POPUP_QuickSelection::delCheckedMiddleCallback m_CheckedMiddleCallback;
  POPUP_QuickSelection::delSelectedSmallCallback m_SelectedSmallCallback;
  POPUP_QuickSelection::delCheckedSmallCallback m_CheckedSmallCallback;
  POPUP_QuickSelection::delSelectedEquipCallback m_SelectedEquipCallback;
  POPUP_QuickSelection::delCheckedEquipCallback m_CheckedEquipCallback;
  POPUP_QuickSelection::eShowTabButtonType m_ShowTabButtonType =
      POPUP_QuickSelection::eShowTabButtonType::OnlyALL;
};

void RegisterPOPUP_QuickSelectionTemplate();
