#pragma once
// POPUP_Profile: a player's profile (the player's own or another's; the record's isMine decides
// which controls work): level, nickname, guild with its emblem, introduction, key card, season
// badge and the badge board. It opens from the profile answer (PlayerProfileData asks). Two tab
// bodies (the information tab here, the badge missions from a later subsystem) and three panels
// drawn inside it: the season badges, the introduction editor and the badge information.
//
// The popup keeps the shown player's badge list in its record: the board, its editor and the
// information panel read it there, so that another profile opened meanwhile (which replaces the
// list PlayerProfileData holds) never becomes this board's Cancel or Save.
//
// Sections: the record; the introduction editor; the information tab; the popup.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_ProfileBadgeData.h"
#include "ui/PopupBase.h"
#include "ui/UIIcon.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

struct G2C_ProfileInfoGetAck;
struct G2C_ProfileSeasonBadgeInfoGetAck;
class POPUP_Profile;
class UIBase;
class UI_CardMiddle;
class UIPopupProfileBadgeEdit;
class UIPopupProfileBadgeInfo;
class UIPopupProfileSeasonBadge;
class UIProfileInfomationBadge;

class PopupProfileProperty : public PopupProperty {
 public:
  int64_t account_idx = 0;
  std::string nick_name;
  int32_t level = 0;
  int32_t key_card_idn = 0;
  int32_t badge_idn = 0;
  int64_t guild_idx = 0;
  std::string guild_name;
  std::string guild_emblem;
  std::string profile_introduce;
  bool enable_add_friend = false;
  std::vector<CS_ProfileBadgeData> badge_data_list;
  bool isMine = false;
};

// The introduction editor, shown by alpha.
class UIPopupProfileIntroduce : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupProfileIntroduce, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_root;
  engine::Ref<UILabel> m_lblMaxWord;
  engine::Ref<UIInput> m_input;
  ENGINE_REFS(m_root, m_lblMaxWord, m_input)
  ENGINE_OPTIONAL_REFS(m_popupProfile)
  ENGINE_METHODS(OnClickClose, OnClickConfirm)

  void Init(POPUP_Profile& popup);
  void UnInit() { m_popupProfile = nullptr; }
  bool IsShow() const { return m_root->alpha() == 1.0f; }
  // The input starts with the current introduction, so that an untouched confirm keeps it.
  void OpenPopup(const std::string& introduce);
  void OnClickClose();
  void OnClickConfirm();

 private:
  engine::Ref<POPUP_Profile> m_popupProfile;
};

class UIProfile_Infomation : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIProfile_Infomation, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIProfileInfomationBadge> m_infomationBadge;
  engine::Ref<UIPopupProfileBadgeEdit> m_BadgeEdit;
  engine::Ref<UILabel> m_lblLevel;
  engine::Ref<UILabel> m_lblNickName;
  engine::Ref<UILabel> m_lblGuildName;
  engine::Ref<UILabel> m_lblIntroduce;
  engine::Ref<UIIcon> m_iconBadge;
  engine::Ref<engine::GameObject> m_btnBadge;
  engine::Ref<engine::GameObject> m_objkeyCardParent;
  engine::Ref<engine::GameObject> m_objEmblemParent;
  engine::Ref<UIWidget> m_widgetEditOff;
  engine::Ref<UIWidget> m_widgetEditOn;
  ENGINE_REFS(m_Root, m_infomationBadge, m_BadgeEdit, m_lblLevel, m_lblNickName, m_lblGuildName,
              m_lblIntroduce, m_iconBadge, m_btnBadge, m_objkeyCardParent, m_objEmblemParent,
              m_widgetEditOff, m_widgetEditOn)
  ENGINE_OPTIONAL_REFS(mPopupProfile, mCardMiddle, mGuildEmblem)
  ENGINE_METHODS(OnClickLoadGuildPage, OnClickChangeNickName, OnClickEdit, OnClickReset,
                 OnClickCancel, OnClickSave)

  void Init(POPUP_Profile& popup, int addedDepth);
  void UnInit();
  void Show() override;
  void Hide() override;
  void SetData(PopupProfileProperty* property);
  POPUP_Profile* Popup() const { return mPopupProfile.get(); }
  PopupProfileProperty* Property() const { return mProperty; }
  bool IsMine() const { return mProperty != nullptr && mProperty->isMine; }
  // The shown player's badges as the popup keeps them.
  const std::vector<CS_ProfileBadgeData>& BadgeList() const;
  bool IsBadgeEdit() const { return misBadgeEdit; }

  void SetInfomationBadge(int32_t badgeIdn);
  void OpenPopupBadgeInfo(int32_t badgeIdn);
  void OnClickLoadGuildPage();
  void OnClickChangeNickName();
  void OnClickEdit();
  void OnClickReset();
  void OnClickCancel();
  void OnClickSave();
  void SetBadgeEditBtn(bool on);

 private:
  engine::Ref<POPUP_Profile> mPopupProfile;
  PopupProfileProperty* mProperty = nullptr;
  engine::Ref<UI_CardMiddle> mCardMiddle;
  engine::Ref<UIBase> mGuildEmblem;
  bool misBadgeEdit = false;
};

class POPUP_Profile : public PopupBase {
  ENGINE_COMPONENT(POPUP_Profile, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Profile";

  engine::Ref<UIPopupProfileSeasonBadge> m_seasonBadge;
  engine::Ref<UIPopupProfileIntroduce> m_introduce;
  engine::Ref<UIPopupProfileBadgeInfo> m_badgeInfo;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIProfile_Infomation> m_Infomation;
  engine::Ref<UITabButtonBodyBase> m_BadgeMission;
  std::vector<engine::Ref<UIWidget>> m_MineList;
  std::vector<engine::Ref<UIWidget>> m_OtherList;
  ENGINE_REFS(m_seasonBadge, m_introduce, m_badgeInfo, m_TabManager, m_Infomation, m_BadgeMission)
  ENGINE_OPTIONAL_REFS(m_MineList, m_OtherList)
  ENGINE_METHODS(OnClickSeasonBadge, OnClickIntroduce, OnClickAddFriend, OnClickWisperFriend)

  static void OpenPopup(const G2C_ProfileInfoGetAck& profile);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  PopupProfileProperty* Property() const { return mProp; }

  void ChangeSeasonBadge(int32_t badgeIdn);
  void ChangeIntroduce(const std::string& text);
  // The saved board: the popup's badge list becomes the answer's.
  void ChangeBadgeList(std::vector<CS_ProfileBadgeData> badges);
  void OpenPopupBadgeInfo(int32_t badgeIdn);
  void OpenPopupBadgeInfo(const std::vector<int32_t>* badgeIdnList, int initIndex);

  void OnClickSeasonBadge();
  void OnClickIntroduce();
  void OnClickAddFriend();
  void OnClickWisperFriend();

 private:
  PopupProfileProperty* mProp = nullptr;
};

void RegisterPOPUP_ProfileTemplate();
