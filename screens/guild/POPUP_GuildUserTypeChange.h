#pragma once
// POPUP_GuildUserTypeChange: the members who can be given one member type (or the master role)
// and, after a confirmation, the change for the one the officer picks. It answers button 1 after a
// change and button 2 with the eGuildResult after a failure; the opener reports that.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_Guild_User.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"

class UIPopupGuildMasterChangeListContent;
struct G2C_GuildUserTypeChangeAck;

class POPUP_GuildUserTypeChange : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildUserTypeChange, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildUserTypeChange";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_JoinRequestUserListScrollview;
  ENGINE_REFS(m_Title, m_JoinRequestUserListScrollview)

  static void OpenPopup(eGuildUserType user_type, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void UnInit() override;
  void Refresh();
  void OnChange(int64_t guild_member_idx);
  // The change's answer, which the network handler has already applied to the guild model.
  void G2C_GuildUserTypeChangeAckHandler(const G2C_GuildUserTypeChangeAck& answer);

  eGuildUserType UserType() const;
  const std::vector<CS_Guild_User>& Candidates() const { return mGuildMember; }

 private:
  void SetupRow(UIPopupGuildMasterChangeListContent& row, int index);
  void CloseWith(int button, ValueArray parameters);

  std::vector<CS_Guild_User> mGuildMember;
};

class PopupGuildUserTypeChangeProperty : public PopupProperty {
 public:
  PopupGuildUserTypeChangeProperty() { m_PopupName = POPUP_GuildUserTypeChange::kPopupName; }
  eGuildUserType m_UserType = eGuildUserType::Normal;
};

void RegisterPOPUP_GuildUserTypeChangeTemplate();
