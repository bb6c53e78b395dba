#pragma once
// POPUP_Message: the common message box: a scrollable message, a row of one to three buttons,
// and optionally reward lines, a membership block, a check box or a sub-box text.
//
//   POPUP_Message::OpenNoYesPopup("POPUP_Post_TakeAll", [](int id, const ValueArray&) {
//     if (id == 1) TakeAll();
//   });
//
// Answers: in the two-button boxes 1 is the positive button (Yes, OK) and 0 the negative one
// (No, Cancel); the OK-only box answers 0; a box closed without a button answers -1 (the back key
// when the record allows it, an outside tap where the server allows it, a button count that the
// template has no row for). A button that does not close calls back on every press and the box
// stays. Presses before the box has begun are ignored.
//
// Sections: records; the box; the openers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RewardData.h"
#include "ui/PopupBase.h"
#include "ui/UIArrange.h"
#include "ui/UIButtonOnCenterAlign.h"
#include "ui/UIIcon.h"
#include "ui/UIMessageReward.h"

class PopupMessageProperty;

// ---- records ----

struct PopupMessageButton {
  int buttonId = 0;
  std::string buttonImgName;  // the icon's sprite; empty: none
  std::string buttonName;     // localisation key of the text
  bool closeWhenClicked = true;
  int delay_seconds = 0;  // seconds before presses count, shown as a countdown

  PopupMessageButton(int id, std::string textKey, bool close);
  PopupMessageButton(int id, std::string imageName, std::string textKey, bool close,
                     int delaySeconds = 0);
  // An icon and a text key without the close flag would bind the key to the flag: refused.
  PopupMessageButton(int id, std::string imageName, const char* textKey) = delete;
};

// The membership ranks a message box can show.
enum class eClientMembershipTypeFlag : int { None = 0, Silver = 1, Gold = 2 };

struct PopupMessageMembership {
  bool m_MembershipUseBG = false;
  eClientMembershipTypeFlag m_MembershipType = eClientMembershipTypeFlag::None;
  std::string m_MembershipText;
  float m_DiscountValue = 0.0f;
  std::vector<eREWARD_TYPE> m_DiscountRewardList;
  bool IsValid() const {
    return m_MembershipType != eClientMembershipTypeFlag::None && !m_MembershipText.empty();
  }
};

// ---- the box ----

class POPUP_Message : public PopupBase {
  ENGINE_COMPONENT(POPUP_Message, PopupBase)

 public:
  enum class ePopupType : int { Normal = 0, PointMix = 1, Warning = 2 };
  // Called with true when the box begins (report the state) and with false at each click on the
  // check box (toggle and report); answers whether the box is checked.
  using delCheckBoxClicked = std::function<bool(bool firstCall, PopupMessageProperty& record)>;

  static constexpr const char* kPopupName = "POPUP_Message";

  // ---- template settings ----
  engine::Ref<LocalizeText> m_Message;
  std::vector<engine::Ref<UIArrange>> m_ButtonArrange;  // rows of different sizes
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UISprite> m_ScrollBar;
  engine::Ref<UISprite> m_ScrollBarThumb;
  engine::Ref<UITable> m_ScrollContentsTable;
  engine::Ref<UIMessageReward> m_RewardSource;
  engine::Ref<UIWidget> m_SubBoxArea;
  engine::Ref<UISprite> m_CheckBoxBG;
  engine::Ref<LocalizeText> m_CheckBoxText;
  engine::Ref<UISprite> m_CheckBoxChecker;
  engine::Ref<LocalizeText> m_SubBoxText;
  engine::Ref<UIWidget> m_MembershipRoot;
  engine::Ref<UISprite> m_MembershipBG;
  engine::Ref<UITable> m_MembershipTable;
  engine::Ref<UIIcon> m_MembershipIcon;
  engine::Ref<UILabel> m_MembershipText;
  engine::Ref<UISprite> m_Warning;

  ENGINE_REFS(m_Message, m_ButtonArrange, m_ScrollView, m_ScrollBar, m_ScrollBarThumb,
              m_ScrollContentsTable, m_RewardSource, m_SubBoxArea, m_CheckBoxBG, m_CheckBoxText,
              m_CheckBoxChecker, m_SubBoxText, m_MembershipRoot, m_MembershipBG, m_MembershipTable,
              m_MembershipIcon, m_MembershipText, m_Warning)
  ENGINE_OPTIONAL_REFS(mMessageRewardList, mUIButtonCenterAlignList)
  ENGINE_METHODS(OnCheckBoxCheck)

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void HandleBackKeyClicked() override;
  bool AutoEnableUEventProgressNotification() override { return false; }
  void UnInit() override;

  void OnBtnClicked(const PopupMessageButton& button);
  void OnCheckBoxCheck();

  // ---- the openers ----
  static void OpenPopup(std::string_view message, std::vector<PopupMessageButton> buttons,
                        delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenPopup(std::string_view message, delegatePopupCallback callback,
                        ValueArray parameters = {});
  static void OpenPopup(std::string_view message, const CS_RewardData* reward,
                        std::vector<PopupMessageButton> buttons, delegatePopupCallback callback,
                        ValueArray parameters = {});
  static void OpenPopup(bool closeWhenBackKey, std::string_view message,
                        const CS_RewardData* reward, const PopupMessageMembership* membership,
                        std::vector<PopupMessageButton> buttons, delegatePopupCallback callback,
                        ValueArray parameters = {});
  static void OpenPopup(bool closeWhenBackKey, std::string_view message,
                        std::vector<PopupMessageButton> buttons, delegatePopupCallback callback,
                        ValueArray parameters = {});
  static void OpenNoYesPopup(std::string_view message, delegatePopupCallback callback,
                             ValueArray parameters = {});
  static void OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                             delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenNoYesPopup(std::string_view message, const CS_RewardData* reward,
                             delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                             const CS_RewardData* reward, delegatePopupCallback callback,
                             ValueArray parameters = {});
  static void OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                             const CS_RewardData* reward, const PopupMessageMembership* membership,
                             delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                             const PopupMessageMembership* membership,
                             delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenNoYesPopup(std::string_view message, std::vector<CS_RewardData> rewards,
                             delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenNoYesPopup(bool closeWhenBackKey, std::string_view message,
                             std::vector<CS_RewardData> rewards, delegatePopupCallback callback,
                             ValueArray parameters = {});
  static void OpenCancelOkPopup(std::string_view message, delegatePopupCallback callback,
                                ValueArray parameters = {});
  static void OpenCancelOkPopup(bool closeWhenBackKey, std::string_view message,
                                delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenNoYesCheckBoxPopup(std::string_view message, std::string_view checkBoxText,
                                     delCheckBoxClicked handler, delegatePopupCallback callback,
                                     ValueArray parameters = {});
  static void OpenNoYesCheckBoxPopup(std::string_view message, std::vector<CS_RewardData> rewards,
                                     std::string_view checkBoxText, delCheckBoxClicked handler,
                                     delegatePopupCallback callback, ValueArray parameters = {});
  static void OpenWarning(std::string_view message, delegatePopupCallback callback);
  // The general form the others use.
  static void OpenPopupDepth(bool closeWhenBackKey, std::string_view message,
                             std::vector<CS_RewardData> rewards,
                             const PopupMessageMembership* membership,
                             std::vector<PopupMessageButton> buttons,
                             delegatePopupCallback callback, int addedDepth,
                             ValueArray parameters = {});
  // "Not enough {0}; charge {1}?" with the charge as reward line.
  static void OpenRewardChargePopup(const CS_RewardData& cost, const CS_RewardData& charge,
                                    delegatePopupCallback callback);
  // Mixing points: with exactly two rewards it names the second one; the check box only with
  // auto-use allowed.
  static void OpenPointMixPopup(ePOINT_TYPE source, std::vector<CS_RewardData> rewards,
                                bool autoUseAllowed, delCheckBoxClicked handler,
                                delegatePopupCallback callback);
  // A Cancel/OK record with the back key on and the name set, for the caller to fill.
  static std::unique_ptr<PopupMessageProperty> CreatePropertyCancelOk();
  static void OpenPopupProperty(std::unique_ptr<PopupMessageProperty> record,
                                delegatePopupCallback callback);

  static std::vector<PopupMessageButton> NoYesButtons();
  static std::vector<PopupMessageButton> CancelOkButtons();
  static std::vector<PopupMessageButton> OkButton();

 private:
  void LayoutScrollArea();
  void SetupRewards();
  void DestroyRewardLines();
  void SetupButtons();
  // The open box's record; none before Init, after the close and for a record of another type.
  PopupMessageProperty* Prop() const;

  std::vector<engine::Ref<UIMessageReward>> mMessageRewardList;
  delCheckBoxClicked mOnCheckBoxHandler;
  bool mClickEnable = false;
  bool mIsSettingButton = false;
  std::vector<engine::Ref<UIButtonOnCenterAlign>> mUIButtonCenterAlignList;
};

class PopupMessageProperty : public PopupProperty {
 public:
  PopupMessageProperty() { m_PopupName = POPUP_Message::kPopupName; }

  POPUP_Message::ePopupType m_PopupType = POPUP_Message::ePopupType::Normal;
  std::string m_Message;  // a localisation key or a finished text
  std::vector<PopupMessageButton> m_Btns;
  int m_AddedPanelDepth = 0;
  std::vector<CS_RewardData> m_RewardList;
  bool m_CloseWhenBackKey = false;
  std::string m_RewardTitleCustomKey;
  std::string m_UseCheckBoxText;
  std::string m_SubBoxText;
  POPUP_Message::delCheckBoxClicked m_CheckboxHandler;
  std::optional<PopupMessageMembership> m_Membership;
};

// Registers "Prefabs/POPUP/POPUP_Message".
void RegisterPOPUP_MessageTemplate();
