/*
 * Decides whether the mark shows and polls only while it is hidden. StateUpdate sets both the icon
 * and the polling flag, and Update calls it again when a second has built up. Once shown, the mark
 * stops its own checks, so hiding it again takes a StateUpdate from elsewhere.
 */
#include "screens/home/UIGatchaAlarm.h"

#include "engine/time/Time.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"

void UIGatchaAlarm::StateUpdate() {
  int32_t level = 0;
  const bool available = PlayerGachaShopData::Instance().IsExistEnableFreeGacha() &&
                         !PlayerData::Instance().IsLockedContent("GachaShop", level);
  SetShowIcon(available);
  mOnUpdate = !available;
  if (mOnUpdate) tmpCheckSeconds = 0.0f;
}

void UIGatchaAlarm::Update() {
  if (!mOnUpdate) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  StateUpdate();
}
