/*
 * Looks up the waiting record of one content and turns it into a text and a shown or hidden frame.
 * While the component is enabled, a callback on the label resizes both frame sprites whenever the
 * text changes; StateUpdate picks the text and hands the result to SetShowIcon.
 */
#include "screens/home/UIOpenWaitAlarm.h"

#include "base/TolvTime.h"
#include "net/messages/CS_PageMainContentOpenWithValueData.h"
#include "player/PlayerData.h"

void UIOpenWaitAlarm::OnEnable() {
  if (UILabel* label = m_Text->Label()) {
    engine::Ref<UIOpenWaitAlarm> self(this);
    label->SetTextChangedCallback([self](UILabel& changed) {
      if (!self) return;
      // Both sprites get half the text plus the margin: a text 200 wide with the default 40 gives
      // 140 each.
      const int width = changed.width() / 2 + self->m_FrameAddWidth;
      self->m_Frame->set_width(width);
      self->m_FrameR->set_width(width);
    });
  }
  if (m_UseAlarmManager) Init();
}

void UIOpenWaitAlarm::OnDisable() {
  if (UILabel* label = m_Text->Label()) label->SetTextChangedCallback(nullptr);
  if (m_UseAlarmManager) {
    SetShowIcon(false);
    UnInit();
  }
}

void UIOpenWaitAlarm::StateUpdate() {
  // An empty content name counts as having no record, so the frame is hidden.
  const CS_PageMainContentOpenWithValueData* record =
      m_ContentName.empty()
          ? nullptr
          : PlayerData::Instance().GetContentOpenWait(m_ContentName, m_ContentValue);
  if (record == nullptr) {
    SetShowIcon(false);
    return;
  }
  if (record->open_time == KVL::DateTime::MaxValue()) {
    m_Text->SetText("COMMON_OpenWaitMax");
  } else {
    m_Text->SetText("COMMON_OpenWait",
                    std::vector<LocalizeText::Param>{TolvTime::ParseDatetimeGracefull(
                        record->open_time, static_cast<int>(TolvTime::eParseDatetimFlag::ALL))});
  }
  SetShowIcon(true);
}

void UIOpenWaitAlarm::SetShowIcon(bool show) {
  m_Frame->set_alpha(show ? 1.0f : 0.0f);
  if (m_Disabler) m_Disabler->SetDisable(show);
}
