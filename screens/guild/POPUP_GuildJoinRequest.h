#pragma once
// POPUP_GuildJoinRequest: the players who asked to join the guild; an officer with the join
// authority accepts or rejects each after a confirmation. An unexpected failure closes it with
// button 2 and the eGuildResult, which the opener reports.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"

class UIPopupGuildJoinReqestListContent;
struct G2C_GuildJoinAcceptAck;

class POPUP_GuildJoinRequest : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildJoinRequest, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildJoinRequest";

  engine::Ref<UIDraggablePanel2> m_JoinRequestUserListScrollview;
  ENGINE_REFS(m_JoinRequestUserListScrollview)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void Refresh();
  void OnAcception(int64_t guild_member_idx);
  void OnRejection(int64_t guild_member_idx);
  // Both answers are the one acknowledgement; only what follows a refusal differs.
  void G2C_GuildJoinAcceptAckHandler(const G2C_GuildJoinAcceptAck& answer);
  void G2C_GuildJoinRejectionAckHandler(const G2C_GuildJoinAcceptAck& answer);

 private:
  void SetupRow(UIPopupGuildJoinReqestListContent& row, int index);
  void Confirm(int64_t idx, bool accept);
  void OnAnswer(bool accept, eGuildResult result);
};

void RegisterPOPUP_GuildJoinRequestTemplate();
