#pragma once
// UISimpleIconAlarm: the general mark, configured by its alarm key (m_AlarmTypeText, set in the
// template) and up to two values (event, package or day numbers). While enabled it is registered
// with IconAlarmManager; each evaluation shows the mark exactly when the key's condition holds
// (UISimpleIconAlarmKeys.cpp holds the conditions). An empty or unknown key never shows.
//
// Showing sets the dot (and its optional icon) to alpha 1, with a sprite name when one was given,
// pulses the optional "new" label and plays the optional tweens; hiding reverses it. With a table,
// the marks are also switched on and off and the table is laid out again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITweener.h"
#include "ui/UIIcon.h"
#include "ui/UI_IconAlarm.h"

class FlitterMiniContainer;

class UISimpleIconAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UISimpleIconAlarm, UI_IconAlarm)

 public:
  static constexpr const char* ANIM_LABEL_NAME = "NewIconAnim";

  // ---- template settings ----
  engine::Ref<UITable> m_UseTable;
  engine::Ref<UISprite> m_Icon;
  engine::Ref<UIIcon> m_UIIcon;
  engine::Ref<engine::GameObject> m_NewLabelTrans;
  std::string m_AlarmTypeText;
  engine::Ref<UISprite> m_AdditionalFrame;
  engine::Ref<UILabel> m_AdditionalText;
  std::vector<engine::Ref<UITweener>> m_TweenList;

  ENGINE_OPTIONAL_REFS(m_UseTable, m_Icon, m_UIIcon, m_NewLabelTrans, m_AdditionalFrame,
                       m_AdditionalText, m_TweenList, mAnimContainer)

  int32_t IntValue() const { return mIntValue; }
  int32_t IntValue2() const { return mIntValue2; }
  // Store the value and, while enabled, evaluate at once.
  void set_IntValue(int32_t value);
  void set_IntValue2(int32_t value);
  void set_UIIconName(std::string name) { mUIIconName = std::move(name); }
  bool IsEnabled() const { return mOnEnabled; }

  // The key's condition with the stored values, or with the given ones.
  bool GetIconState() { return GetIconState(mIntValue, mIntValue2); }
  bool GetIconState(int32_t value1, int32_t value2);

  void StateUpdate() override;
  void SetShowIcon(bool show) override;
  bool IsSimpleAlarmOf(std::string_view alarmKey) const override {
    return m_AlarmTypeText == alarmKey;
  }

  // The additional speech frame of "main_itemshop": shown with the text, hidden for empty text.
  void ShowAdditionalText(const std::string& text);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<FlitterMiniContainer> mAnimContainer;
  int32_t mIntValue = 0;
  int32_t mIntValue2 = 0;
  std::string mUIIconName;
  bool mOnEnabled = false;
};
