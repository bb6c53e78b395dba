#pragma once
// UI_ChattingFilter: the chat window's options panel: one row per line type the player may filter
// (the General row with the channel button), the font size, the transparency slider, and the
// block and word-filter options. Touching a row toggles it on the working copy; closing the panel
// stores what changed (the current tab's filter, the options, the transparency) and refills the
// chat area.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"

class UI_Chatting;
class UI_ChattingFilter;

// One row: a line type or an option, its check mark and name, and an optional button.
class UI_ChattingFilterContent : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingFilterContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Check;
  engine::Ref<UILabel> m_Name;
  engine::Ref<engine::GameObject> m_Button;
  engine::Ref<UILabel> m_ButtonLabel;
  ENGINE_REFS(m_Check, m_Name, m_Button, m_ButtonLabel)
  ENGINE_OPTIONAL_REFS(mPanel)
  ENGINE_METHODS(OnClick, OnClickButton)

  void SetupFilter(UI_ChattingFilter& panel, eCHATTING_MESSAGE_TYPE type);
  void SetupOption(UI_ChattingFilter& panel, eCHATTING_OPTION_TYPE option);
  bool IsOption() const { return mIsOption; }
  eCHATTING_MESSAGE_TYPE FilterType() const { return mFilter; }
  eCHATTING_OPTION_TYPE OptionType() const { return mOption; }
  void OnClick();
  void OnClickButton();

 private:
  engine::Ref<UI_ChattingFilter> mPanel;
  bool mIsOption = false;
  eCHATTING_MESSAGE_TYPE mFilter = eCHATTING_MESSAGE_TYPE::None;
  eCHATTING_OPTION_TYPE mOption = eCHATTING_OPTION_TYPE::None;
};

class UI_ChattingFilter : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingFilter, engine::Behaviour)

 public:
  // The check mark's states: off, on in this tab, on in another tab only.
  static constexpr int kCheckOff = 0, kCheckOn = 1, kCheckOtherTab = 2;

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UI_ChattingFilterContent> m_RowTemplate;
  engine::Ref<engine::GameObject> m_FontSizeRow;
  engine::Ref<UILabel> m_FontSizeLabel;
  engine::Ref<engine::GameObject> m_TransparencyRow;
  engine::Ref<UISlider> m_Slider;
  engine::Ref<UILabel> m_TransparencyLabel;
  ENGINE_REFS(m_Root, m_Frame, m_Grid, m_RowTemplate, m_FontSizeRow, m_FontSizeLabel,
              m_TransparencyRow, m_Slider, m_TransparencyLabel)
  ENGINE_OPTIONAL_REFS(mUIChatting, mRows)
  ENGINE_METHODS(OnClickFontSize, OnSliderChange, OnClickClose)

  void Init(UI_Chatting& owner);
  // The rows of the types and the options the configuration allows.
  void Setup(const std::vector<eCHATTING_MESSAGE_TYPE>& filter_types,
             eCHATTING_OPTION_TYPE option_flags, float transparency_min);
  bool IsShow() const { return mShown; }
  void Show();
  // Stores what changed, then hides.
  void Close();
  // Hides without storing (the window closes).
  void Hide();
  void Toggle(UI_ChattingFilterContent& row);
  void OnRowButton(UI_ChattingFilterContent& row);
  void OnClickFontSize();
  void OnSliderChange();
  void OnClickClose() { Close(); }
  eCHATTING_MESSAGE_TYPE WorkingFilter() const { return mFilter; }
  uint16_t WorkingOptions() const { return mOptions; }
  const std::vector<engine::Ref<UI_ChattingFilterContent>>& Rows() const { return mRows; }

 private:
  void Draw();
  float ClampedTransparency(float value) const;

  engine::Ref<UI_Chatting> mUIChatting;
  std::vector<engine::Ref<UI_ChattingFilterContent>> mRows;
  eCHATTING_MESSAGE_TYPE mFilter = eCHATTING_MESSAGE_TYPE::None;
  eCHATTING_MESSAGE_TYPE mOtherTabs = eCHATTING_MESSAGE_TYPE::None;
  eCHATTING_MESSAGE_TYPE mShownFilter = eCHATTING_MESSAGE_TYPE::None;
  uint16_t mOptions = 0;
  uint16_t mShownOptions = 0;
  eCHATTING_OPTION_TYPE mOptionFlags = eCHATTING_OPTION_TYPE::None;
  float mTransparencyMin = 0.2f;
  float mBaseHeight = 0.0f;
  bool mShown = false;
};
