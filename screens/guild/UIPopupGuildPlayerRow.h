#pragma once
// The rows of the guild popups that list players (members to promote, players who asked to join):
// key card, "level and name" and how long ago the player was on. Rows are reused, so Setup sets
// every part.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"

class POPUP_GuildUserTypeChange;
class POPUP_GuildJoinRequest;

class UIPopupGuildPlayerRow : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildPlayerRow, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_UserCard;
  engine::Ref<UILabel> m_GuildMemberName;
  engine::Ref<UILabel> m_LastConnect;
  ENGINE_REFS(m_UserCard, m_GuildMemberName, m_LastConnect)

  void UnInit();
  virtual void Setup(int64_t user_idn, int32_t user_card, int32_t user_level,
                     const std::string& user_name, KVL::DateTime last_connected);
  void UpdateLastConnect();
  int64_t UserIDN() const { return mUserIDN; }

 protected:
  int64_t mUserIDN = 0;
  KVL::DateTime mLastConnectedTime;
};

// A member who can be given the popup's member type.
class UIPopupGuildMasterChangeListContent : public UIPopupGuildPlayerRow {
  ENGINE_COMPONENT(UIPopupGuildMasterChangeListContent, UIPopupGuildPlayerRow)

 public:
  engine::Ref<UILabel> m_ButtonText;
  ENGINE_REFS(m_ButtonText)
  ENGINE_OPTIONAL_REFS(mPOPUP_GuildUserTypeChange)
  ENGINE_METHODS(OnGiveClicked)

  void Init(POPUP_GuildUserTypeChange& popup);
  void Setup(int64_t user_idn, int32_t user_card, int32_t user_level, const std::string& user_name,
             KVL::DateTime last_connected) override;
  void OnGiveClicked();

 private:
  engine::Ref<POPUP_GuildUserTypeChange> mPOPUP_GuildUserTypeChange;
};

// A player waiting to join, with accept and reject buttons.
class UIPopupGuildJoinReqestListContent : public UIPopupGuildPlayerRow {
  ENGINE_COMPONENT(UIPopupGuildJoinReqestListContent, UIPopupGuildPlayerRow)

 public:
  ENGINE_OPTIONAL_REFS(mPOPUP_GuildJoinRequest)
  ENGINE_METHODS(OnAlllowClicked, OnRejectionClicked)

  void Init(POPUP_GuildJoinRequest& popup);
  void OnAlllowClicked();
  void OnRejectionClicked();

 private:
  engine::Ref<POPUP_GuildJoinRequest> mPOPUP_GuildJoinRequest;
};
