#include "screens/home/UISettingPush.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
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
    if (player.HasSettingNotificationFlag(static_cast<eSettingNotificationFlag>(bit)))
      offered |= bit;
  }
  return static_cast<eSettingNotificationFlag>(offered);
}

void UISettingPush::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  mCheckedNotifictionFlags = SaveData::Instance().NotificationFlag();
  mGroups = Groups(Offered());
  ClearGroupCopies();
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
    group->Setup(number % 2 == 0, std::move(data), [self](UISettingAddedChecker& row) {
      if (self) self->OnClickedCallback(row);
    });
  }
  // Nothing offered: the tab stays out, and so does its first group.
  if (mGroups.empty()) m_CheckGroupTemplate->gameObject().SetActive(false);
  m_Grid->Reposition();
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
  if (const auto* kind = row.GetParam().As<eSettingNotificationFlag>())
    OnClickedCallback(*kind, row.IsChecked());
}

void UISettingPush::OnClickedCallback(eSettingNotificationFlag kind, bool checked) {
  auto flags = static_cast<int32_t>(mCheckedNotifictionFlags);
  flags = checked ? flags | static_cast<int32_t>(kind) : flags & ~static_cast<int32_t>(kind);
  mCheckedNotifictionFlags = static_cast<eSettingNotificationFlag>(flags);
  if (kind == eSettingNotificationFlag::ExternalPUSH) PushSubscription(checked);
}

bool UISettingPush::DoSave() {
  SaveData::Instance().set_NotificationFlag(mCheckedNotifictionFlags);
  return false;
}

// The subscription belongs to the platform's native bridge, above the screens, and no model holds
// it: until the bridge offers it to the screens the switch stays with the device.
void UISettingPush::PushSubscription(bool /*enable*/) {}
