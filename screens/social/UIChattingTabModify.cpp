/*
 * Keeps the index of the tab it was opened for, hands a rename to a text popup and a deletion to
 * the chat window. Both actions copy what they need before Close, which empties the name label and
 * hides the panel. Init comes first: it stores the owner and starts the panel closed.
 */
#include "screens/social/UIChattingTabModify.h"

#include "base/GlobalData.h"
#include "engine/ui/YarrowTools.h"
#include "player/SaveData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UI_Chatting.h"
#include "ui/POPUP_InputText.h"
#include "ui/SoundPort.h"

void UIChattingTabModify::Init(UI_Chatting& owner) {
  mUIChatting = &owner;
  Close();
}

void UIChattingTabModify::Open(int tab_index, const std::string& name,
                               const engine::Vector3& tab_world) {
  // A second Open while the panel is shown is ignored; it keeps its first tab until Close.
  if (mShown) return;
  mShown = true;
  mTabIndex = tab_index;
  YarrowTools::SetActive(&gameObject(), true);
  m_Name->set_text(name);
  engine::Transform& frame = m_Frame->transform();
  // Set in world space first, so that localPosition gives the tab's place in the units of the
  // offset below.
  frame.set_position(tab_world);
  const engine::Vector3 at = frame.localPosition();
  // With a width of 200 and the default 20 in m_AddedPosition.x, dx is 120.
  const float dx = m_AddedPosition.x + static_cast<float>(m_Frame->width()) / 2.0f;
  const float dy = m_AddedPosition.y + static_cast<float>(m_Frame->height()) / 2.0f;
  // A tab in the lower half opens the panel above it, one in the upper half below it.
  frame.set_localPosition({at.x + dx, tab_world.y < 0.0f ? at.y + dy : at.y - dy, at.z});
}

void UIChattingTabModify::Close() {
  mShown = false;
  m_Name->set_text("");
  YarrowTools::SetActive(&gameObject(), false);
}

void UIChattingTabModify::OnClickRename() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int tab = mTabIndex;
  const std::string current = m_Name->text();
  Close();
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const int max = chat != nullptr ? chat->Config().max_tab_name_length : 0;
  engine::Ref<UI_Chatting> owner(mUIChatting);
  POPUP_InputText::OpenPopup(
      GlobalData::GetLocalizeText("UI_Chatting_TabTitle_Change"),
      GlobalData::GetLocalizeText("UI_Chatting_TabInformation", max), current, max,
      [](const std::string& text, const std::string&, int, bool, bool) {
        return UI_Chatting::CheckTabName(text);
      },
      [owner, tab](int button, const ValueArray& params) {
        // The chat window may be gone by the time the popup closes; then nothing is renamed.
        if (button != 1 || params.empty() || !owner) return;
        const std::string* name = params[0].As<std::string>();
        if (name == nullptr) return;
        SaveData::Instance().ChangeChattingFilterName(tab, *name);
        owner->RedrawTabs();
      });
}

void UIChattingTabModify::OnClickDelete() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int tab = mTabIndex;
  Close();
  if (mUIChatting) mUIChatting->DeleteTab(tab);
}

void UIChattingTabModify::OnClickBackground() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  Close();
}
