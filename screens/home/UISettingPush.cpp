#include "screens/home/UISettingPush.h"

#include "player/PlayerData.h"
#include "player/SaveData.h"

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

eSettingNotificationFlag UISettingPush::Offered() {
  const PlayerData& player = PlayerData::Instance();
  int32_t offered = 0;
  for (int32_t bit = 1; bit < static_cast<int32_t>(eSettingNotificationFlag::_ALL_); bit <<= 1) {
    if (player.HasSettingNotificationFlag(static_cast<eSettingNotificationFlag>(bit))) offered |= bit;
  }
  return static_cast<eSettingNotificationFlag>(offered);
}

void UISettingPush::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  mCheckedNotifictionFlags = SaveData::Instance().NotificationFlag();
  mGroups = Groups(Offered());
}

void UISettingPush::OnClickedCallback(eSettingNotificationFlag kind, bool checked) {
  auto flags = static_cast<int32_t>(mCheckedNotifictionFlags);
  flags = checked ? flags | static_cast<int32_t>(kind) : flags & ~static_cast<int32_t>(kind);
  mCheckedNotifictionFlags = static_cast<eSettingNotificationFlag>(flags);
  if (kind == eSettingNotificationFlag::ExternalPUSH)
    PushSubscription(checked);
}

bool UISettingPush::DoSave() {
  SaveData::Instance().set_NotificationFlag(mCheckedNotifictionFlags);
  return false;
}

// The subscription belongs to the platform's native bridge, above the screens, and no model holds
// it: until the bridge offers it to the screens the switch stays with the device.
void UISettingPush::PushSubscription(bool /*enable*/) {}
