/*
 * Shows the offered notification kinds as checkers, at most two to a group, and edits a working
 * copy of the saved flags. Init loads that copy and builds the groups, clicks change single bits
 * in it, and DoSave writes it back. ExternalPUSH is the exception: its click also reaches the
 * platform at once, without waiting for DoSave.
 */
#include "screens/home/UISettingPush.h"

#include <string>
#include <utility>

#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"

namespace {

// The named kinds end with DispatchComplete: the bits above it (which an offer of _ALL_ sets too)
// are no kind and get no row.
constexpr int32_t kLastKind = static_cast<int32_t>(eSettingNotificationFlag::DispatchComplete);

}  // namespace

// Kinds are taken in ascending bit order and paired, so three offered kinds give {first, second}
// and {third}. No offered kind gives an empty result.
std::vector<std::vector<eSettingNotificationFlag>> UISettingPush::Groups(
    eSettingNotificationFlag offered) {
  std::vector<std::vector<eSettingNotificationFlag>> groups;
  for (int32_t bit = 1; bit <= kLastKind; bit <<= 1) {
    const auto kind = static_cast<eSettingNotificationFlag>(bit);
    if (!HasAnyFlag(offered, kind)) continue;
    if (groups.empty() || groups.back().size() == 2) groups.emplace_back();
    groups.back().push_back(kind);
  }
  return groups;
}

eSettingNotificationFlag UISettingPush::Offered() {
  const PlayerData& player = PlayerData::Instance();
  int32_t offered = 0;
  for (int32_t bit = 1; bit <= kLastKind; bit <<= 1) {
    if (player.HasSettingNotificationFlag(static_cast<eSettingNotificationFlag>(bit)))
      offered |= bit;
  }
  return static_cast<eSettingNotificationFlag>(offered);
}

void UISettingPush::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  // Read before the rows are built, since their initial checks come from it. Calling Init again
  // drops any toggles not yet saved.
  mCheckedNotifictionFlags = SaveData::Instance().NotificationFlag();
  mGroups = Groups(Offered());
  ClearGroupCopies();
  // The row callback holds this reference instead of a bare pointer, so it can test it before
  // making the call.
  engine::Ref<UISettingPush> self(this);
  for (size_t i = 0; i < mGroups.size(); ++i) {
    const size_t number = i + 1;
    UISettingCheckerGroup* group = m_CheckGroupTemplate.get();
    if (number > 1) {
      engine::GameObject* copy =
          YarrowTools::AddChild(&m_Grid->gameObject(), &m_CheckGroupTemplate->gameObject());
      copy->set_name(m_CheckGroupTemplate->name() + " (" + std::to_string(number) + ")");
      group = copy->GetComponent<UISettingCheckerGroup>();
      mGroupCopies.emplace_back(group);
    }
    std::vector<UISettingCheckerGroup::CheckData> data;
    for (const eSettingNotificationFlag kind : mGroups[i]) {
      data.push_back(
          {GlobalData::GetLocalizeText(KVL::Format("POPUP_Setting_Notification_{0}", ToName(kind))),
           AnyValue(kind), HasAnyFlag(mCheckedNotifictionFlags, kind)});
    }
    // The first argument is true for every second group: false for group 1, true for group 2.
    group->Setup(number % 2 == 0, std::move(data), [self](UISettingAddedChecker& row) {
      if (self) self->OnClickedCallback(row);
    });
  }
  // Nothing offered: the tab stays out, and so does its first group.
  if (mGroups.empty()) m_CheckGroupTemplate->gameObject().SetActive(false);
  m_Grid->Reposition();
  // The collider is 10 units shorter than the clip region: a height of 400 gives 390. Without a
  // panel it keeps its height.
  if (UIPanel* clip = m_Scroll->panel())
    m_ScrollCollider->set_height(static_cast<int>(clip->baseClipRegion().w) - 10);
  m_Scroll->InvalidateBounds();
}

void UISettingPush::Show(bool show) {
  UISettingContent::Show(show);
  m_Scroll->set_alpha(show ? 1.0f : 0.0f);
  if (show) m_Scroll->ResetPosition();
  m_ScrollBar->set_alpha(show ? 1.0f : 0.0f);
}

void UISettingPush::UnInit() {
  ClearGroupCopies();
}

void UISettingPush::ClearGroupCopies() {
  for (const engine::Ref<UISettingCheckerGroup>& group : mGroupCopies) {
    if (group) YarrowTools::Destroy(&group->gameObject());
  }
  mGroupCopies.clear();
}

void UISettingPush::OnClickedCallback(UISettingAddedChecker& row) {
  // The parameter is the kind stored in the row's check data by Init; a row holding another type
  // is ignored.
  if (const auto* kind = row.GetParam().As<eSettingNotificationFlag>())
    OnClickedCallback(*kind, row.IsChecked());
}

void UISettingPush::OnClickedCallback(eSettingNotificationFlag kind, bool checked) {
  auto flags = static_cast<int32_t>(mCheckedNotifictionFlags);
  // Only the clicked kind's bit changes. From flags 5, unchecking kind 4 leaves 1, while checking
  // kind 2 gives 7.
  flags = checked ? flags | static_cast<int32_t>(kind) : flags & ~static_cast<int32_t>(kind);
  mCheckedNotifictionFlags = static_cast<eSettingNotificationFlag>(flags);
  if (kind == eSettingNotificationFlag::ExternalPUSH) PushSubscription(checked);
}

bool UISettingPush::DoSave() {
  // Writes the whole mask, so bits of kinds that have no row go back as they were loaded.
  SaveData::Instance().set_NotificationFlag(mCheckedNotifictionFlags);
  return false;
}

void UISettingPush::PushSubscription(bool enable) {
  ShellPlatformPort::Get().PushSubscription(enable);
}
