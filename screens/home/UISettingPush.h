#pragma once
// UISettingPush: the Push tab: one check per notification kind the server offers, two to a group.
// The remote push subscription follows its check at once; the kinds are stored when the popup
// closes.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/home/UISettingCheckerGroup.h"
#include "screens/home/UISettingContent.h"

class UISettingPush : public UISettingContent {
  ENGINE_COMPONENT(UISettingPush, UISettingContent)

 public:
  // The scroll area of the groups, its bar and the drag area behind them (the area's clip height
  // less 10).
  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UISprite> m_ScrollBar;
  engine::Ref<UIWidget> m_ScrollCollider;
  // The group grid; its first group is also the template of the others, copied under the grid.
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UISettingCheckerGroup> m_CheckGroupTemplate;
  ENGINE_REFS(m_Scroll, m_ScrollBar, m_ScrollCollider, m_Grid, m_CheckGroupTemplate)
  ENGINE_OPTIONAL_REFS(mGroupCopies)

  // The offered kinds in ascending order, two to a group.
  static std::vector<std::vector<eSettingNotificationFlag>> Groups(
      eSettingNotificationFlag offered);

  // The kinds the server offers (the login's notice); none leaves the tab out.
  static eSettingNotificationFlag Offered();

  void Init(POPUP_Setting* popup) override;
  void UnInit() override;
  // As the Game tab's: shown from the top with its bar, or hidden with it.
  void Show(bool show) override;
  bool DoSave() override;
  // A check of one kind toggled.
  void OnClickedCallback(eSettingNotificationFlag kind, bool checked);
  // A group's row toggled: only rows that stand for a kind count.
  void OnClickedCallback(UISettingAddedChecker& row);
  // The device's remote push subscription (the tab's check and the popup's save step switch it),
  // through the platform's port.
  static void PushSubscription(bool enable);

  eSettingNotificationFlag CheckedFlags() const { return mCheckedNotifictionFlags; }
  const std::vector<std::vector<eSettingNotificationFlag>>& ShownGroups() const { return mGroups; }

 private:
  void ClearGroupCopies();

  eSettingNotificationFlag mCheckedNotifictionFlags = eSettingNotificationFlag::None;
  std::vector<std::vector<eSettingNotificationFlag>> mGroups;
  // The groups from the second on, made for this opening.
  std::vector<engine::Ref<UISettingCheckerGroup>> mGroupCopies;
};
