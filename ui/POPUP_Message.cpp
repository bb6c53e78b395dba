/*
 * Shows message boxes in two stages: static openers pack their arguments into a
 * PopupMessageProperty and hand it to the PopupManager, and the box instance later builds itself
 * from that record. Init fills the widgets and picks a button row, PostInit aligns the scroll
 * content by its finished height, Begin lets presses count, and UnInit releases what Init set up.
 * Two flags link these steps: mIsSettingButton says that a row matched the record, mClickEnable
 * that presses are accepted. A press runs from the button's lambda to OnBtnClicked, which stores
 * the answer in the record and then either closes the box or calls back at once.
 */
#include "ui/POPUP_Message.h"

#include "base/GlobalData.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"

// ---- records ----

PopupMessageButton::PopupMessageButton(int id, std::string textKey, bool close)
    : buttonId(id), buttonName(std::move(textKey)), closeWhenClicked(close) {}

// With four arguments, as in (0, "ico_ok", "POPUP_OK", true), the delay falls back to 0 from the
// declaration.
PopupMessageButton::PopupMessageButton(int id, std::string imageName, std::string textKey,
                                       bool close, int delaySeconds)
    : buttonId(id),
      buttonImgName(std::move(imageName)),
      buttonName(std::move(textKey)),
      closeWhenClicked(close),
      delay_seconds(delaySeconds) {}

// ---- the box ----

PopupMessageProperty* POPUP_Message::Prop() const {
  // The cast gives null both for no record and for one of another type, so callers need a single
  // test. The layout helpers dereference the result untested because Init calls them only after
  // its own type check.
  return dynamic_cast<PopupMessageProperty*>(GetProperty());
}

// The base call takes the record over, so whatever depends on it beforehand is read or written
// first; after that call the parameter is empty and the record is reached through Prop().
void POPUP_Message::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  int extraDepth = 0;
  if (auto* record = dynamic_cast<PopupMessageProperty*>(property.get())) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    // True for zero or one button; a No/Yes record with two gives false.
    mHasOnlyCloseButton = record->m_Btns.size() <= 1;
    // Overwrites what the caller put in the record, so an opener cannot choose its own animation
    // or block alpha for this box.
    record->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    record->m_PopupBlockAlpha = 0.5f;
    extraDepth = record->m_AddedPanelDepth;
  }
  m_Warning->set_alpha(0.0f);
  // The depths add up: 10 from the manager and 5 from the record open the box at 15.
  PopupBase::Init(addedPanelDepth + extraDepth, std::move(property));
  // Presses stay off until Begin. The row flag must be false here too, because SetupButtons
  // accepts a row only while it is false; a value left from an earlier record would make every row
  // fail to fit.
  mClickEnable = false;
  mIsSettingButton = false;
  // A record of another type leaves the box without buttons: it closes as it begins (-1).
  if (PropertyAs<PopupMessageProperty>() == nullptr) return;

  DestroyRewardLines();

  PopupMessageProperty& record = *Prop();
  // The block shows only when the membership has a rank other than None and a text that is not
  // empty; otherwise its whole root is switched off.
  if (record.m_Membership && record.m_Membership->IsValid()) {
    const PopupMessageMembership& membership = *record.m_Membership;
    m_MembershipBG->set_alpha(membership.m_MembershipUseBG ? 1.0f : 0.0f);
    m_MembershipIcon->SetupMembership(static_cast<int>(membership.m_MembershipType));
    m_MembershipText->set_text(membership.m_MembershipText);
    m_MembershipTable->Reposition();
  } else {
    m_MembershipRoot->gameObject().SetActive(false);
  }
  LayoutScrollArea();
  SetupRewards();
  SetupButtons();
  // The text and the reward rows must be in place before the table is repositioned, since the
  // message label grows with its text. PostInit then relies on the resulting table height.
  m_Message->SetText(record.m_Message);
  m_ScrollContentsTable->Reposition();
}

void POPUP_Message::DestroyRewardLines() {
  // Each line first gives its reward widget back to the template manager.
  for (engine::Ref<UIMessageReward>& row : mMessageRewardList) {
    if (!row) continue;
    row->UnInit();
    YarrowTools::Destroy(row.get());
  }
  // Emptying the list lets this run again without harm: UnInit and the next Init both call it, and
  // the second call finds nothing to destroy.
  mMessageRewardList.clear();
}

// Chooses between three layouts: check box, plain text below the message, or no strip at all. The
// check box wins when the record also has a sub-box text.
void POPUP_Message::LayoutScrollArea() {
  PopupMessageProperty& record = *Prop();
  float scrollY = 30.0f, clipHeight = 300.0f, barHeight = 300.0f;
  // Both the text and the handler are required. The point-mix opener uses this: without auto-use
  // it leaves the text empty, so the handler is neither shown nor stored in the box.
  if (!record.m_UseCheckBoxText.empty() && record.m_CheckboxHandler) {
    m_SubBoxArea->set_alpha(1.0f);
    m_SubBoxText->UpdateText(std::string());
    m_CheckBoxBG->set_alpha(1.0f);
    m_CheckBoxText->SetText(record.m_UseCheckBoxText);
    // Starts unticked; Begin asks the handler for the real state.
    m_CheckBoxChecker->set_alpha(0.0f);
    // Begin and OnCheckBoxCheck act only if this copy is set. The other branches do not touch it;
    // UnInit is what empties it.
    mOnCheckBoxHandler = record.m_CheckboxHandler;
  } else if (record.m_SubBoxText.empty()) {
    m_SubBoxArea->set_alpha(0.0f);
    // Without the strip the view grows downwards only. The template's clip centre is 40, so the
    // area runs from 30+40-150 = -80 to 220 with the strip, and from 0+40-180 = -140 to 220
    // without it: the top edge stays put. Change the offset and the height together.
    scrollY = 0.0f;
    clipHeight = 360.0f;
    barHeight = 330.0f;
  } else {
    m_SubBoxArea->set_alpha(1.0f);
    m_SubBoxText->SetText(record.m_SubBoxText);
    m_CheckBoxBG->set_alpha(0.0f);
    m_CheckBoxText->UpdateText(std::string());
  }
  // Only y is replaced; x and z keep the template's values, as do the clip's centre and width
  // below.
  engine::Transform& view = m_ScrollView->transform();
  engine::Vector3 position = view.localPosition();
  view.set_localPosition({position.x, scrollY, position.z});
  if (UIPanel* panel = m_ScrollView->panel()) {
    engine::Vector4 clip = panel->baseClipRegion();
    panel->set_baseClipRegion({clip.x, clip.y, clip.z, clipHeight});
  }
  m_ScrollBar->set_height(static_cast<int>(barHeight));
  m_ScrollBarThumb->set_height(static_cast<int>(barHeight));
}

void POPUP_Message::SetupRewards() {
  PopupMessageProperty& record = *Prop();
  if (record.m_RewardList.empty()) {
    m_RewardSource->gameObject().SetActive(false);
    return;
  }
  // The discount follows the presence of a membership, not IsValid, so it reaches the rows even
  // when the membership block is hidden.
  const float discount = record.m_Membership ? record.m_Membership->m_DiscountValue : 0.0f;
  // A named empty list gives the reference below something to bind to when there is no membership.
  // Both sides of the choice are lvalues, so the record's own list is used without a copy.
  const std::vector<eREWARD_TYPE> none;
  const std::vector<eREWARD_TYPE>& discountTypes =
      record.m_Membership ? record.m_Membership->m_DiscountRewardList : none;
  for (size_t j = 0; j < record.m_RewardList.size(); ++j) {
    engine::GameObject* copy =
        YarrowTools::AddChild(&m_ScrollContentsTable->gameObject(), &m_RewardSource->gameObject());
    // The first rows are named "10." and "11." plus the source's name. As text they sort after the
    // template's "0.Message" and in list order while the prefix has two digits, that is for up to
    // 90 rewards.
    copy->set_name(KVL::Format("{0}.{1}", static_cast<int>(j) + 10, m_RewardSource->name()));
    UIMessageReward* row = copy->GetComponent<UIMessageReward>();
    row->Setup(record.m_RewardList[j], record.m_RewardTitleCustomKey, discount, discountTypes);
    mMessageRewardList.emplace_back(row);
  }
  // Only the copies carry rewards; left on, the source would show as an extra line.
  m_RewardSource->gameObject().SetActive(false);
}

// Uses the first row with exactly as many buttons as the record and switches off the buttons of
// the others. For two buttons the one-button row is turned off, the two-button row is filled, and
// the three-button row is turned off.
void POPUP_Message::SetupButtons() {
  const std::vector<PopupMessageButton>& buttons = Prop()->m_Btns;
  mUIButtonCenterAlignList.clear();
  for (engine::Ref<UIArrange>& row : m_ButtonArrange) {
    if (!row) continue;
    // The flag is part of the test so that a second row of the same size is not filled as well. A
    // fitting row also guarantees that the index into the record's buttons below is in range.
    const bool fits = !mIsSettingButton && row->GetCount() == static_cast<int>(buttons.size());
    for (int i = 0; i < row->GetCount(); ++i) {
      UIButtonOnCenterAlign* button = row->GetUIComponet<UIButtonOnCenterAlign>(i);
      if (button == nullptr) continue;
      button->SetActive(fits);
      if (!fits) continue;
      const PopupMessageButton& b = buttons[i];
      // The lambda holds a Ref instead of the bare pointer and tests it on each press, because a
      // press can arrive when the box no longer exists.
      engine::Ref<POPUP_Message> self(this);
      button->Init(
          b.buttonImgName, b.buttonName, b.delay_seconds,
          [self](const AnyValue& value) {
            if (!self) return;
            if (const PopupMessageButton* pressed = value.As<PopupMessageButton>())
              self->OnBtnClicked(*pressed);
          },
          AnyValue(b));
      // Remembers just the buttons that were initialised, so UnInit leaves those of the unused
      // rows alone.
      mUIButtonCenterAlignList.emplace_back(button);
    }
    if (fits) {
      // Arranged after the loop, when the row's buttons have been switched on and given their
      // content.
      row->UpdateArrange(true);
      mIsSettingButton = true;
    }
  }
  // Reached with no buttons or, with the template's rows of one to three, with four or more. The
  // flag stays false and Begin closes the box.
  if (!mIsSettingButton)
    engine::Log::Error(KVL::Format("not exist button count : {0} ", buttons.size()));
}

// Content taller than the visible area is pinned to the top so reading starts at the first line;
// shorter content is centred. With 300 visible, a table of 420 is pinned and one of 120 centred.
void POPUP_Message::PostInit() {
  UIPanel* panel = m_ScrollView->panel();
  // Without a panel the visible height counts as 0, so content of any positive height is pinned to
  // the top.
  const float visible = panel != nullptr ? panel->GetViewSize().y : 0.0f;
  m_ScrollView->contentPivot = static_cast<float>(m_ScrollContentsTable->TableHeight()) > visible
                                   ? UIPivot::TopLeft
                                   : UIPivot::Center;
  // The pivot has to be set before this call, which places the content by it.
  m_ScrollView->ResetPosition();
  if (panel != nullptr) panel->Refresh();
}

void POPUP_Message::Begin() {
  PopupBase::Begin();
  mClickEnable = true;
  PopupMessageProperty* record = Prop();
  if (!mIsSettingButton || record == nullptr) {
    Close();
    return;
  }
  // Passing true asks for the current state without toggling it, so the tick is right before the
  // first click.
  if (mOnCheckBoxHandler)
    m_CheckBoxChecker->set_alpha(mOnCheckBoxHandler(true, *record) ? 1.0f : 0.0f);
  // Sent only for a box that stays open, because the failing case has already returned.
  DialoguePort::Get().CustomEvent("POPUP_Message_Begin", this);
}

void POPUP_Message::OnBtnClicked(const PopupMessageButton& button) {
  PopupMessageProperty* record = Prop();
  if (!mClickEnable || record == nullptr) return;
  // Stored before either path below, since the callback receives its answer through the record.
  record->SetCallbackBtnID(button.buttonId);
  if (button.closeWhenClicked) {
    // Turned off before closing so that a quick second press cannot replace the answer: after Yes
    // stores 1, a No pressed while the box closes is dropped.
    mClickEnable = false;
    Close();
  } else {
    // Clicks stay enabled for the next press. Nothing here uses the record after the callback,
    // which may itself close the box.
    record->ExecuteCallback();
  }
}

// Bound by its name as text in the template, so a rename must also reach that string and
// ENGINE_METHODS.
void POPUP_Message::OnCheckBoxCheck() {
  PopupMessageProperty* record = Prop();
  if (!mOnCheckBoxHandler || record == nullptr) return;
  m_CheckBoxChecker->set_alpha(mOnCheckBoxHandler(false, *record) ? 1.0f : 0.0f);
}

void POPUP_Message::HandleBackKeyClicked() {
  PopupMessageProperty* record = Prop();
  // Closes without storing a button id; when the record does not allow it, the base class decides
  // what the key does.
  if (record != nullptr && record->m_CloseWhenBackKey) {
    Close();
  } else {
    PopupBase::HandleBackKeyClicked();
  }
}

void POPUP_Message::UnInit() {
  DestroyRewardLines();
  for (engine::Ref<UIButtonOnCenterAlign>& button : mUIButtonCenterAlignList) {
    if (button) button->UnInit();
  }
  mUIButtonCenterAlignList.clear();
  // Drops the handler together with anything it captured, and keeps the next record from
  // inheriting a check box.
  mOnCheckBoxHandler = nullptr;
  m_Message->UpdateText(std::string());
  PopupBase::UnInit();
}

// ---- the openers ----

std::vector<PopupMessageButton> POPUP_Message::NoYesButtons() {
  // List order is screen order: the rows run left to right, so No stands on the left and Yes on
  // the right.
  return {PopupMessageButton(0, "POPUP_NO", true), PopupMessageButton(1, "POPUP_YES", true)};
}
std::vector<PopupMessageButton> POPUP_Message::CancelOkButtons() {
  return {PopupMessageButton(0, "POPUP_Cancel", true), PopupMessageButton(1, "POPUP_OK", true)};
}
std::vector<PopupMessageButton> POPUP_Message::OkButton() {
  // The answer is 0, the same as No and Cancel, so a callback that only tests for 1 does nothing
  // for this box.
  return {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)};
}

namespace {

// Turns an optional reward into a list: null gives an empty list and so no reward line. The reward
// is copied, so the caller's object need not outlive the call.
std::vector<CS_RewardData> One(const CS_RewardData* reward) {
  return reward != nullptr ? std::vector<CS_RewardData>{*reward} : std::vector<CS_RewardData>{};
}

// Without a manager the record is destroyed here and its callback does not run.
void Queue(std::unique_ptr<PopupMessageProperty> record) {
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

}  // namespace

// Copies the message and the membership into the record, so the view and the pointer need to be
// valid only during the call. The box appears later, from the record alone.
void POPUP_Message::OpenPopupDepth(bool closeWhenBackKey, std::string_view message,
                                   std::vector<CS_RewardData> rewards,
                                   const PopupMessageMembership* membership,
                                   std::vector<PopupMessageButton> buttons,
                                   delegatePopupCallback callback, int addedDepth,
                                   ValueArray parameters) {
  auto record = std::make_unique<PopupMessageProperty>();
  record->m_CloseWhenBackKey = closeWhenBackKey;
  record->m_Message = std::string(message);
  record->m_RewardList = std::move(rewards);
  // A null pointer leaves the optional empty, which hides the membership block and gives a
  // discount of 0.
  if (membership != nullptr) record->m_Membership = *membership;
  record->m_Btns = std::move(buttons);
  record->m_Callback = std::move(callback);
  record->m_AddedPanelDepth = addedDepth;
  record->m_CallbackParams = std::move(parameters);
  Queue(std::move(record));
}

// Like the other forms without a back-key argument, this passes false, which leaves the back key
// to PopupBase.
void POPUP_Message::OpenPopup(std::string_view message, std::vector<PopupMessageButton> buttons,
                              delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(false, message, {}, nullptr, std::move(buttons), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenPopup(std::string_view message, delegatePopupCallback callback,
                              ValueArray parameters) {
  OpenPopupDepth(false, message, {}, nullptr, OkButton(), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenPopup(std::string_view message, const CS_RewardData* reward,
                              std::vector<PopupMessageButton> buttons,
                              delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(false, message, One(reward), nullptr, std::move(buttons), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenPopup(bool closeWhenBackKey, std::string_view message,
                              const CS_RewardData* reward, const PopupMessageMembership* membership,
                              std::vector<PopupMessageButton> buttons,
                              delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, One(reward), membership, std::move(buttons),
                 std::move(callback), 0, std::move(parameters));
}
void POPUP_Message::OpenPopup(bool closeWhenBackKey, std::string_view message,
                              std::vector<PopupMessageButton> buttons,
                              delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, {}, nullptr, std::move(buttons), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(std::string_view message, delegatePopupCallback callback,
                                   ValueArray parameters) {
  OpenPopupDepth(false, message, {}, nullptr, NoYesButtons(), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                                   delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, {}, nullptr, NoYesButtons(), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(std::string_view message, const CS_RewardData* reward,
                                   delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(false, message, One(reward), nullptr, NoYesButtons(), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                                   const CS_RewardData* reward, delegatePopupCallback callback,
                                   ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, One(reward), nullptr, NoYesButtons(),
                 std::move(callback), 0, std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                                   const CS_RewardData* reward,
                                   const PopupMessageMembership* membership,
                                   delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, One(reward), membership, NoYesButtons(),
                 std::move(callback), 0, std::move(parameters));
}
// Differs from the single-reward form only in the pointer's type, so a bare nullptr as third
// argument is ambiguous and does not compile.
void POPUP_Message::OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                                   const PopupMessageMembership* membership,
                                   delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, {}, membership, NoYesButtons(), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(std::string_view message, std::vector<CS_RewardData> rewards,
                                   delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(false, message, std::move(rewards), nullptr, NoYesButtons(), std::move(callback),
                 0, std::move(parameters));
}
void POPUP_Message::OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                                   std::vector<CS_RewardData> rewards,
                                   delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, std::move(rewards), nullptr, NoYesButtons(),
                 std::move(callback), 0, std::move(parameters));
}
// Shares the ids of No/Yes, so the same callback serves both kinds of box.
void POPUP_Message::OpenCancelOkPopup(std::string_view message, delegatePopupCallback callback,
                                      ValueArray parameters) {
  OpenPopupDepth(false, message, {}, nullptr, CancelOkButtons(), std::move(callback), 0,
                 std::move(parameters));
}
void POPUP_Message::OpenCancelOkPopup(bool closeWhenBackKey, std::string_view message,
                                      delegatePopupCallback callback, ValueArray parameters) {
  OpenPopupDepth(closeWhenBackKey, message, {}, nullptr, CancelOkButtons(), std::move(callback), 0,
                 std::move(parameters));
}

void POPUP_Message::OpenNoYesCheckBoxPopup(std::string_view message, std::string_view checkBoxText,
                                           delCheckBoxClicked handler,
                                           delegatePopupCallback callback, ValueArray parameters) {
  // The extra empty reward list selects the six-argument overload, so this does not call itself.
  OpenNoYesCheckBoxPopup(message, {}, checkBoxText, std::move(handler), std::move(callback),
                         std::move(parameters));
}

// Fills the record directly because OpenPopupDepth has no parameters for a check box. With an
// empty check box text the box opens as a plain No/Yes box and the handler is not called.
void POPUP_Message::OpenNoYesCheckBoxPopup(std::string_view message,
                                           std::vector<CS_RewardData> rewards,
                                           std::string_view checkBoxText,
                                           delCheckBoxClicked handler,
                                           delegatePopupCallback callback, ValueArray parameters) {
  auto record = std::make_unique<PopupMessageProperty>();
  record->m_Message = std::string(message);
  record->m_RewardList = std::move(rewards);
  record->m_Btns = NoYesButtons();
  record->m_UseCheckBoxText = std::string(checkBoxText);
  record->m_CheckboxHandler = std::move(handler);
  record->m_Callback = std::move(callback);
  record->m_CallbackParams = std::move(parameters);
  Queue(std::move(record));
}

void POPUP_Message::OpenWarning(std::string_view message, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupMessageProperty>();
  record->m_PopupType = ePopupType::Warning;
  record->m_Message = std::string(message);
  record->m_Btns = OkButton();
  record->m_Callback = std::move(callback);
  Queue(std::move(record));
}

void POPUP_Message::OpenRewardChargePopup(const CS_RewardData& cost, const CS_RewardData& charge,
                                          delegatePopupCallback callback) {
  std::string message = GlobalData::GetLocalizeText("COMMON_NotEnoughChargePossible",
                                                    GlobalData::GetRewardNameText(&cost, false),
                                                    GlobalData::GetRewardNameText(&charge, false));
  // The missing cost appears only in the text, while the charge is also shown as a reward line.
  // The local string may end with this function because the opener copies it.
  OpenPopupDepth(true, message, {charge}, nullptr, CancelOkButtons(), std::move(callback), 0);
}

void POPUP_Message::OpenPointMixPopup(ePOINT_TYPE source, std::vector<CS_RewardData> rewards,
                                      bool autoUseAllowed, delCheckBoxClicked handler,
                                      delegatePopupCallback callback) {
  auto record = std::make_unique<PopupMessageProperty>();
  record->m_PopupType = ePopupType::PointMix;
  record->m_CloseWhenBackKey = true;
  record->m_Btns = CancelOkButtons();
  record->m_RewardTitleCustomKey = "POPUP_RewardMix";
  const std::string sourceName = GlobalData::GetPointNameText(source, false);
  std::string checkText;
  // Index 1 exists for certain only in this branch. With two rewards the texts name the second;
  // with none, one, or three and more they use the general wording, and the message names just the
  // source.
  if (rewards.size() == 2) {
    const std::string target = GlobalData::GetRewardNameText(&rewards[1], false);
    record->m_Message = GlobalData::GetLocalizeText("POPUP_MixTitleOne", sourceName, target);
    checkText = GlobalData::GetLocalizeText("POPUP_MixCheckTitleOne", target);
  } else {
    record->m_Message = GlobalData::GetLocalizeText("POPUP_MixTitleMulti", sourceName);
    checkText = GlobalData::GetLocalizeText("POPUP_MixCheckTitleMulti");
  }
  if (autoUseAllowed) record->m_UseCheckBoxText = std::move(checkText);
  record->m_CheckboxHandler = std::move(handler);
  // Moved only after the size test and the name lookup above; moved earlier, the list would be
  // empty and the general wording would be chosen each time.
  record->m_RewardList = std::move(rewards);
  record->m_Callback = std::move(callback);
  Queue(std::move(record));
}

// Leaves the message empty and sets no callback; OpenPopupProperty adds the callback when the
// filled record is opened.
std::unique_ptr<PopupMessageProperty> POPUP_Message::CreatePropertyCancelOk() {
  auto record = std::make_unique<PopupMessageProperty>();
  record->m_Btns = CancelOkButtons();
  record->m_CloseWhenBackKey = true;
  return record;
}

void POPUP_Message::OpenPopupProperty(std::unique_ptr<PopupMessageProperty> record,
                                      delegatePopupCallback callback) {
  // A null record opens nothing and the callback is dropped. Otherwise the argument replaces a
  // callback already set in the record.
  if (record == nullptr) return;
  record->m_Callback = std::move(callback);
  Queue(std::move(record));
}
