#include "screens/home/UISettingPush.h"

#include "screens/home/HomeSettingsPort.h"

std::vector<std::vector<eSettingNotificationFlag>> UISettingPush::Groups(
    eSettingNotificationFlag offered) {
  std::vector<std::vector<eSettingNotificationFlag>> groups;
  for (int32_t bit = 1; bit < static_cast<int32_t>(eSettingNotificationFlag::_ALL_); bit <<= 1) {
    const auto kind = static_cast<eSettingNotificationFlag>(bit);
    if (!HasAnyFlag(offered, kind)) continue;
    if (groups.empty() || groups.back().size() == 2) groups.emplace_back();
    groups.back().push_back(kind);
  }
  return groups;
}

void UISettingPush::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  HomeSettingsPort& settings = HomeSettingsPort::Get();
  mCheckedNotifictionFlags = settings.NotificationFlags();
  mGroups = Groups(settings.SettingNotificationFlags());
}

void UISettingPush::OnClickedCallback(eSettingNotificationFlag kind, bool checked) {
  auto flags = static_cast<int32_t>(mCheckedNotifictionFlags);
  flags = checked ? flags | static_cast<int32_t>(kind) : flags & ~static_cast<int32_t>(kind);
  mCheckedNotifictionFlags = static_cast<eSettingNotificationFlag>(flags);
  if (kind == eSettingNotificationFlag::ExternalPUSH)
    HomeSettingsPort::Get().PushSubscription(checked);
}

bool UISettingPush::DoSave() {
  HomeSettingsPort::Get().SetNotificationFlags(mCheckedNotifictionFlags);
  return false;
}
