#pragma once
// The profile's badges.
//   UIProfileInfomationBadge      the board: pages (one tab each) on which badges lie where the
//                                 owner put them, stacked by depth; edits work on a copy
//   UIProfileInfomationBadgeInfo  a badge on the board: the selected one can be dragged (never out
//                                 of the board's view) or removed
//   UIPopupProfileBadgeEdit       the editor: every badge, ordered and filtered; a row puts its
//                                 badge on the board (a press shows its information)
//   UIProfileBadgeEditInfo        an editor row
//   UIPopupProfileBadgeInfo       a badge's name, description and date, stepping through a list
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_ProfileBadgeData.h"
#include "screens/home/UI_Badge.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UITabManager.h"

class POPUP_Profile;
class UIProfile_Infomation;
class UIProfileInfomationBadge;

class UIProfileInfomationBadgeInfo : public UIDragDropItem {
  ENGINE_COMPONENT(UIProfileInfomationBadgeInfo, UIDragDropItem)

 public:
  engine::Ref<UIWidget> m_root;
  engine::Ref<UI_Badge> m_badge;
  engine::Ref<engine::GameObject> m_removeBtn;
  engine::Ref<engine::BoxCollider> m_boxCollider;
  ENGINE_REFS(m_root, m_badge, m_removeBtn, m_boxCollider)
  ENGINE_OPTIONAL_REFS(mProfileInfomationBadge, mPanel)
  ENGINE_METHODS(OnClickRemove)

  // The item being dragged, or null.
  static UIProfileInfomationBadgeInfo* DragAndDropContent();

  void Init(UIProfileInfomationBadge& board, UIPanel& panel);
  // Hidden without a record; else shown at its place, drawn at stacking index k.
  void Setup(CS_ProfileBadgeData* badge, int k, bool selected);
  void Hide();
  bool IsDragEnable() const { return misSelect; }
  const CS_ProfileBadgeData* Badge() const { return mBadgeData; }
  void OnClickRemove();
  // Keeps the local position inside the board panel's view, the collider box whole.
  void ClampToPanel();

 protected:
  void StartDragging() override;
  void OnDragDropMove(engine::Vector2 screenDelta) override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  engine::Ref<UIProfileInfomationBadge> mProfileInfomationBadge;
  engine::Ref<UIPanel> mPanel;
  CS_ProfileBadgeData* mBadgeData = nullptr;
  bool misSelect = false;
};

class UIProfileInfomationBadge : public engine::Behaviour {
  ENGINE_COMPONENT(UIProfileInfomationBadge, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_parentTemplate;
  engine::Ref<UIPanel> m_panel;
  engine::Ref<UIProfileInfomationBadgeInfo> m_Template;
  engine::Ref<UILabel> m_lblNone;
  engine::Ref<UITabManager> m_tabManager;
  ENGINE_REFS(m_parentTemplate, m_panel, m_Template, m_lblNone, m_tabManager)
  ENGINE_OPTIONAL_REFS(mProfileInfomation, mBadgeInfoList)

  void Init(UIProfile_Infomation& infomation);
  void Begin();
  void Setup();
  void RefreshBadge();
  void SelectBadge(int32_t badgeIdn);
  void RemoveBadge(int32_t badgeIdn);
  void ClearBadge();
  void CancelBadge() { Setup(); }
  // The whole working list, the attached badges' depths renumbered from 0 in stacking order.
  std::vector<CS_ProfileBadgeData> SaveBadge();
  void UnInit();

  int32_t SelectPage() const { return mSelectPage; }
  int32_t SelectBadgeIdn() const { return mSelectBadgeIdn; }
  const std::vector<CS_ProfileBadgeData>& Working() const { return mBadgeDataList; }
  const std::vector<engine::Ref<UIProfileInfomationBadgeInfo>>& Items() const {
    return mBadgeInfoList;
  }

 private:
  void OnChangeTabCallback(UITabButton* button);
  CS_ProfileBadgeData* Find(int32_t badgeIdn);

  engine::Ref<UIProfile_Infomation> mProfileInfomation;
  std::vector<CS_ProfileBadgeData> mBadgeDataList;
  std::vector<CS_ProfileBadgeData*> mFilterDataList;
  std::vector<engine::Ref<UIProfileInfomationBadgeInfo>> mBadgeInfoList;
  int32_t mSelectPage = 1;
  int32_t mSelectBadgeIdn = 0;
  int32_t mInitBadgeDepth = 0;
};

class UIProfileBadgeEditInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIProfileBadgeEditInfo, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_iconBadge;
  engine::Ref<UIButton> m_button;
  ENGINE_REFS(m_iconBadge, m_button)
  ENGINE_OPTIONAL_REFS(m_profileInfomation)
  ENGINE_METHODS(OnClick, OnPressing)

  void Init(UIProfile_Infomation& infomation) { m_profileInfomation = &infomation; }
  void Setup(int32_t badgeIdn);
  int32_t BadgeIdn() const { return mBadgeIdn; }
  void OnClick();
  void OnPressing();

 private:
  engine::Ref<UIProfile_Infomation> m_profileInfomation;
  int32_t mBadgeIdn = 0;
};

class UIPopupProfileBadgeEdit : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupProfileBadgeEdit, engine::Behaviour)

 public:
  enum class eListOrderBy : int { CreatedTime = 0, Use = 1, Type = 2 };

  // The panel that holds the editor: its alpha shows or hides everything in it.
  engine::Ref<UIPanel> m_root;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UIComboBox> m_ComboBox_Order;
  engine::Ref<UIComboBox> m_ComboBox_Filter;
  engine::Ref<UISpriteMulti> m_sprOrder;
  ENGINE_REFS(m_root, m_scrollView, m_ComboBox_Order, m_ComboBox_Filter, m_sprOrder)
  ENGINE_OPTIONAL_REFS(m_profileInfomation)
  ENGINE_METHODS(OnClickOrder)

  // Stable; ascending or descending by the order's keys.
  static void Sort(std::vector<CS_ProfileBadgeData>& badges, eListOrderBy order, bool ascending);

  UIPopupProfileBadgeEdit();
  void Init(UIProfile_Infomation& infomation);
  void OpenPopup();
  void ClosePopup() { m_root->set_alpha(0.0f); }
  void UnInit();
  bool IsShow() const { return m_root->alpha() == 1.0f; }
  void SetOrderAscending(bool ascending);
  void OnClickOrder();
  void RefreshScroll();
  const std::vector<CS_ProfileBadgeData>& Shown() const { return filterDataList; }

 private:
  void SetupEditor();
  void SortAndRefresh();

  std::map<int, std::string> mOrderByList;
  engine::Ref<UIProfile_Infomation> m_profileInfomation;
  std::vector<CS_ProfileBadgeData> profileBadgeDataList;
  std::vector<CS_ProfileBadgeData> filterDataList;
  eListOrderBy mSelectListOrder = eListOrderBy::CreatedTime;
  eBADGE_TYPE mSelectBadgeType = eBADGE_TYPE::None;
  bool mIsAscending = false;
};

class UIPopupProfileBadgeInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupProfileBadgeInfo, engine::Behaviour)

 public:
  // The panel that holds the information: its alpha shows or hides everything in it.
  engine::Ref<UIPanel> m_root;
  engine::Ref<UILabel> m_lblTitle;
  engine::Ref<UILabel> m_lblBadgeName;
  engine::Ref<UILabel> m_lblBadgeDesc;
  engine::Ref<UI_Badge> m_badge;
  engine::Ref<UILabel> m_lblStartDate;
  engine::Ref<engine::GameObject> m_btnPrev;
  engine::Ref<engine::GameObject> m_btnNext;
  ENGINE_REFS(m_root, m_lblTitle, m_lblBadgeName, m_lblBadgeDesc, m_badge, m_lblStartDate,
              m_btnPrev, m_btnNext)
  ENGINE_OPTIONAL_REFS(m_popupProfile)
  ENGINE_METHODS(OnClickClose, OnClickPrev, OnClickNext)

  void Init(POPUP_Profile& popup);
  void UnInit() { m_popupProfile = nullptr; }
  void OpenPopup(int32_t badgeIdn);
  void OpenPopup(const std::vector<int32_t>* badgeIdnList, int index);
  bool IsShow() const { return m_root->alpha() == 1.0f; }
  void OnClickClose();
  void OnClickPrev();
  void OnClickNext();
  int CurrentIndex() const { return mCurrentIndex; }

 private:
  void ShowData(int index);

  std::vector<int32_t> mBadgeIdnList;
  engine::Ref<POPUP_Profile> m_popupProfile;
  int mCurrentIndex = 0;
};
