#include "screens/battle_hud/UIBattle_Buff.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"

void UIBattle_Buff::Setup(UIBattle_Card* card, bool forLarge, std::int32_t id,
                          eFUNCTION_TYPE function, eSKILL_BUFF_TYPE type, float duration,
                          float remain, float value, std::uint64_t sortIdx, std::string effectId) {
  gameObject().SetActive(true);
  mCard = card;
  mForLarge = forLarge;
  mBuffID = id;
  mBuffFunctionType = function;
  mBuffType = type;
  mDuration = duration;
  mRemainDuration = remain;
  mProcessValue = value;
  mSortIdx = sortIdx;
  mEffectID = std::move(effectId);
  if (m_Frame) {
    int frame = 0;
    if (type == eSKILL_BUFF_TYPE::DeBuff) {
      frame = 2;
    } else if (type == eSKILL_BUFF_TYPE::Buff) {
      frame = 1;
    } else if (duration == kPermanentDuration) {
      frame = 3;
    }
    m_Frame->set_activeIndex(frame);
  }
  if (m_Icon) m_Icon->set_spriteName("icon_buff_" + std::to_string(static_cast<int>(function)));
  SetDisable(false);
  mShownSeconds = -1;
  ShowTime();
}

void UIBattle_Buff::Tick(float deltaTime, bool frozen) {
  if (mBuffID == 0 || mDuration <= 0) return;
  if (frozen && mBuffFunctionType != eFUNCTION_TYPE::Freeze) return;
  if (mRemainDuration <= 0) return;
  mRemainDuration = std::max(0.0f, mRemainDuration - deltaTime);
  ShowTime();
}

void UIBattle_Buff::SetDisable(bool disable) {
  if (m_Disable) m_Disable->set_alpha(disable ? 1.0f : 0.0f);
}

void UIBattle_Buff::Clear() {
  mBuffID = 0;
  mBuffFunctionType = eFUNCTION_TYPE::None;
  mBuffType = eSKILL_BUFF_TYPE::None;
  mEffectID.clear();
  mEmitterName.clear();
  mEffectShared = false;
  mCard = nullptr;
}

void UIBattle_Buff::ShowTime() {
  if (!m_TimeText) return;
  if (mDuration <= 0) {
    m_TimeText->set_text("");
    mShownSeconds = -1;
    return;
  }
  // Rounded as "%.0f" rounds (to nearest, ties to even).
  const float seconds = std::nearbyint(mRemainDuration);
  if (seconds == mShownSeconds) return;
  mShownSeconds = seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(mRemainDuration));
  m_TimeText->set_text(text);
}
