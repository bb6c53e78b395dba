#pragma once
// UISoulTowerFloorItem: a floor row of tower 1: its frame (a boss floor has its own), whether the
// player has reached it, its first-clear reward above the last floor or its repeat reward below,
// and the players who stopped there: the top player's picture and a dot per player, the player's
// own first. A tap on the players asks the page for the floor's list.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/modes/UISoulTowerFloorItemBase.h"
#include "ui/UIRewardListItem.h"

class UISoulTowerFloorItem : public UISoulTowerFloorItemBase {
  ENGINE_COMPONENT(UISoulTowerFloorItem, UISoulTowerFloorItemBase)

 public:
  engine::Ref<UISpriteMulti> m_FloorFrame;
  engine::Ref<UISpriteMulti> m_FloorOpen;
  engine::Ref<UIWidget> m_BossFloorOpen;
  engine::Ref<UILabel> m_FloorText;
  engine::Ref<UISpriteMulti> m_RewardFrame;
  engine::Ref<UIRewardListItem> m_FirstReward;
  engine::Ref<engine::GameObject> m_FloorFriendRoot;
  engine::Ref<WQYarrow_ImageLoader> m_FloorFriendsImage;
  std::vector<engine::Ref<UIWidget>> m_FloorFriendsItem;
  ENGINE_REFS(m_FloorFrame, m_FloorOpen, m_BossFloorOpen, m_FloorText, m_RewardFrame, m_FirstReward,
              m_FloorFriendRoot, m_FloorFriendsImage, m_FloorFriendsItem)
  ENGINE_METHODS(OnFloorUsersClicked)

  void Init(PAGE_SoulTower& page) override;
  void UnInit() override;
  void Setup(int32_t floor, bool play_clear_anim, bool show_clear) override;
  void SetupEmpty() override;
  void UpdateUser();
  void OnFloorUsersClicked();

  // The dots shown, for the tests' reading.
  int VisibleDots() const;

 private:
  void HideUsers();
};
