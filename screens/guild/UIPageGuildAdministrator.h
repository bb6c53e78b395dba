/*
 * Holds the state and handlers of one guild page tab, which its page drives through the Init,
 * Begin, Show, Refresh and UnInit overrides. The member list is kept as a vector that SetupRow
 * reads by row index, and the three combo boxes report a choice through the OnChange callbacks as
 * an integer key. Banning, destroying and the join type change talk to the server, while
 * LateUpdate follows the clock.
 */
#pragma once
// UIPageGuildAdministrator: the guild page's officer tab: the member list with ban buttons,
// today's donation and ban counters (the ban day rolls over while the tab is open), the join
// type and member type selectors, and the emblem, level-up, join-request, master change and
// destroy-or-leave buttons, each enabled from the player's authority.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_Guild_User.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/UIComboBox.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"

class UIPageGuildListContent;

class UIPageGuildAdministrator : public UIPageGuildTabBody {
  ENGINE_COMPONENT(UIPageGuildAdministrator, UIPageGuildTabBody)

 public:
  engine::Ref<UIComboBox> m_GuildUserComboBox;
  engine::Ref<UISpriteMulti> m_GuildUserDescending;
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UIDraggablePanel2> m_GuildMemberListScrollView;
  engine::Ref<UILabel> TodayDonationUser;
  engine::Ref<UILabel> m_TodayBanCountText;
  engine::Ref<UIDisable> m_GuildEmblemChangeDisable;
  engine::Ref<UIDisable> m_GuildLevelUpDisable;
  engine::Ref<UIWidget> m_GuildLevelUpAlarmIcon;
  engine::Ref<UIDisable> m_GuildJoinTypeDisable;
  engine::Ref<UIDisable> m_GuildJoinRequestDisable;
  engine::Ref<UIDisable> m_GuildGuildUserTypeChangeDisable;
  engine::Ref<UIComboBox> m_GuildJoinTypeComboBox;
  engine::Ref<UIWidget> m_JoinRequestIconWidget;
  engine::Ref<UILabel> m_JoinRequestCount;
  engine::Ref<UIComboBox> m_UserTypeChangeComboBox;
  engine::Ref<UISprite> m_UserTypePopupBG;
  // Listed with the optional references below, so a layout may leave these out; code that uses
  // them has to cope with an empty list.
  std::vector<engine::Ref<UIWidget>> m_PopupLine;
  engine::Ref<UILabel> m_DestroyText;
  engine::Ref<UIWidget> m_tooltipPos;
  ENGINE_REFS(m_GuildUserComboBox, m_GuildUserDescending, m_GuildMemberCount,
              m_GuildMemberListScrollView, TodayDonationUser, m_TodayBanCountText,
              m_GuildEmblemChangeDisable, m_GuildLevelUpDisable, m_GuildLevelUpAlarmIcon,
              m_GuildJoinTypeDisable, m_GuildJoinRequestDisable, m_GuildGuildUserTypeChangeDisable,
              m_GuildJoinTypeComboBox, m_JoinRequestIconWidget, m_JoinRequestCount,
              m_UserTypeChangeComboBox, m_UserTypePopupBG, m_DestroyText)
  ENGINE_OPTIONAL_REFS(m_PopupLine, m_tooltipPos)
  ENGINE_METHODS(OnJoinTypeClick, OnUserTypeChangeClick, OnOderByDescendingClicked,
                 OnGuildEmblemChangeClicked, OnGuildLevelUpClicked, OnJoinRequestClicked,
                 OnGuildMasterChangeClicked, OnGuildDestroyClicked, OnHelpTooltipClicked)

  void Init(PAGE_Guild& page) override;
  void Begin() override;
  void Show() override;
  // The base class's refresh without arguments means the form with join_request true; a caller
  // that wants false needs this class's own overload.
  void Refresh() override { Refresh(true); }
  void Refresh(bool join_request);
  void UnInit() override;
  void UpdateOrderByGuildUserDescendingIcon();

  void OnJoinTypeClick();
  void OnUserTypeChangeClick();
  // The key is the eGuildJoinType value as an integer, so 0 is FreeJoin. Choosing the type the
  // guild already has sends nothing.
  void OnChangeOrderByJoinTypeCallback(int key, bool is_force);
  void OnChangeUserType(int key, bool is_force);
  void OnChangeOrderByGuildUserCallback(int key, bool is_force);
  void OnOderByDescendingClicked();
  // Takes the account id, not the row index, so re-sorting the list cannot turn a ban on to
  // another member.
  void OnGuildMemberBan(int64_t account_idx);
  void OnGuildEmblemChangeClicked();
  void OnGuildLevelUpClicked();
  void OnJoinRequestClicked();
  void OnGuildMasterChangeClicked();
  void OnGuildDestroyClicked();
  void OnHelpTooltipClicked();

  // Hands out the live vector, not a copy: iterators and element pointers taken from it do not
  // survive a refill.
  const std::vector<CS_Guild_User>& Members() const { return mGuildMemeberList; }
  // Whether a member's row offers the ban button to the player.
  static bool ShowsBan(const CS_Guild_User& member, int64_t my_idx, eGuildUserType my_type,
                       bool may_ban);

 protected:
  void LateUpdate() override;

 private:
  void SetupRow(UIPageGuildListContent& row, int index);
  void SendDestroy();

  std::vector<CS_Guild_User> mGuildMemeberList;
  // A title belongs to the key at the same position, so each pair must be filled and cleared
  // together.
  std::vector<int> mOrderKeys, mJoinKeys, mUserTypeKeys;
  std::vector<std::string> mOrderTitles, mJoinTitles, mUserTypeTitles;
  int mTodayBanCountMax = 0;
  // Starts at the earliest date, so until it is set any real server time counts as later.
  KVL::DateTime mTodayBanLastTime = KVL::DateTime::MinValue();
  float tmp_sec = 0.0f;
};
