/*
 * Declares the panel together with its tab and row components. A tab carries the category it
 * stands for, and a row carries a copy of one badge and reports clicks back to the panel. The
 * panel owns the full list, the filtered list and the two ids, and changes to them are shown
 * through RefreshScroll. Init must run before OpenPopup, because it sets up the tab manager and
 * the scroll view's row callbacks.
 */
#pragma once
// The season badge panel of the own profile: the season badges by category, a preview of the
// selected one, and the button that sets it on the profile (or unsets the one set).
#include <cstdint>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_ProfileBadgeData.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UITabButton.h"
#include "ui/UITabManager.h"

struct G2C_ProfileSeasonBadgeInfoGetAck;
class POPUP_Profile;
class UIPopupProfileSeasonBadge;

class UIPopupProfileSeasonBadgeTab : public UITabButton {
  ENGINE_COMPONENT(UIPopupProfileSeasonBadgeTab, UITabButton)

 public:
  // Compared with each badge's category when the tab is chosen; None lets every badge through.
  eBADGE_CATEGORY_TYPE m_Badge_Category_Type = eBADGE_CATEGORY_TYPE::None;

  void Init(ClickedCallback clickedCallback) override;
};

class UIProfileSeasonBadgeInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIProfileSeasonBadgeInfo, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_iconBadge;
  engine::Ref<UIWidget> m_widgetPreview;
  engine::Ref<UIWidget> m_widgetSelect;
  ENGINE_REFS(m_iconBadge, m_widgetPreview, m_widgetSelect)
  ENGINE_OPTIONAL_REFS(m_ProfileSeasonBadge)
  ENGINE_METHODS(OnClickSelect, OnClickUnSelect)

  void Init(UIPopupProfileSeasonBadge& panel) { m_ProfileSeasonBadge = &panel; }
  void Setup(const CS_ProfileBadgeData& badge, bool selected);
  void UnInit() {}
  const CS_ProfileBadgeData& Data() const { return m_Data; }
  // Read from the widget rather than from a flag of its own. The exact comparison works because
  // Setup writes only 1 or 0.
  bool Selected() const { return m_widgetSelect->alpha() == 1.0f; }
  void OnClickSelect();
  void OnClickUnSelect();

 private:
  // Set by Init; the click handlers do nothing beyond the sound while it is null.
  engine::Ref<UIPopupProfileSeasonBadge> m_ProfileSeasonBadge;
  CS_ProfileBadgeData m_Data;
};

class UIPopupProfileSeasonBadge : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupProfileSeasonBadge, engine::Behaviour)

 public:
  // The panel that holds the season badges: its alpha shows or hides everything in it.
  engine::Ref<UIPanel> m_root;
  engine::Ref<UIWidget> m_widgetPreview;
  engine::Ref<UILabel> m_lblBadgeName;
  engine::Ref<UIIcon> m_iconBadge;
  engine::Ref<UILabel> m_lblBadgeDesc;
  engine::Ref<LocalizeText> m_lblBadgeSetBtn;
  engine::Ref<UITabManager> m_tabManager;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  ENGINE_REFS(m_root, m_widgetPreview, m_lblBadgeName, m_iconBadge, m_lblBadgeDesc,
              m_lblBadgeSetBtn, m_tabManager, m_scrollView)
  ENGINE_OPTIONAL_REFS(m_popupProfile)
  ENGINE_METHODS(OnClickSetBadge, OnClickPopupClose)

  void Init(POPUP_Profile& popup);
  void UnInit();
  // Visibility has no flag of its own: OpenPopup writes alpha 1, Init and OnClickPopupClose write
  // 0. A partial alpha, as in a fade, would count as hidden.
  bool IsShow() const { return m_root->alpha() == 1.0f; }
  void OpenPopup(const G2C_ProfileSeasonBadgeInfoGetAck& answer);
  void SelectSeasonBadge(int32_t badgeIdn, bool select);
  void OnClickSetBadge();
  void OnClickPopupClose();
  int32_t SetBadgeIdn() const { return m_setSeasonBadgeIdn; }
  int32_t SelectedBadgeIdn() const { return m_selectBadgeIdn; }
  const std::vector<CS_ProfileBadgeData>& Shown() const { return filterDataList; }

 private:
  void OnChangeTabCallback(UITabButton* button);
  void RefreshScroll();
  void SetupPreview();

  engine::Ref<POPUP_Profile> m_popupProfile;
  // The full list from the last answer. Filtering reads it without changing it, so switching tabs
  // needs no new request.
  std::vector<CS_ProfileBadgeData> profileBadgeDataList;
  // Copies of the badges that pass the category, in the order of the full list; a row's index
  // refers to this vector.
  std::vector<CS_ProfileBadgeData> filterDataList;
  eBADGE_CATEGORY_TYPE selectBadgeCategoryType = eBADGE_CATEGORY_TYPE::None;
  // The badge set on the profile according to the last answer, or 0.
  int32_t m_setSeasonBadgeIdn = 0;
  // The badge picked in the list, or 0 after deselecting. It can differ from the set one until
  // OnClickSetBadge is answered.
  int32_t m_selectBadgeIdn = 0;
};
