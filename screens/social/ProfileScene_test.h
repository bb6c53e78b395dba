#pragma once
// ProfileScene: the social scene with profiles on, the badge rows the profile tests use and the
// profile popup opened through PlayerProfileData's request, as the answer's network handler and
// the popup port would. Make it after the harness.
//
//   ProfileScene p(h);
//   p.OpenProfile(p.Own({Badge(101, 1, 1)}));
#include <string>
#include <vector>

#include "data/BadgeInfoManager.h"
#include "engine/core/Scene.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerProfileData.h"
#include "screens/social/POPUP_Profile.h"
#include "screens/social/SocialScene_test.h"

namespace social_testing {

// Badges 101-104 are normal, 201-203 season badges of the arena, the soul tower and the raid.
inline void LoadBadges() {
  BadgeInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Badge">)"
      R"(<Row IDN="101" ID="B101" BadgeType="Normal" IconID="b101"/>)"
      R"(<Row IDN="102" ID="B102" BadgeType="Normal" IconID="b102"/>)"
      R"(<Row IDN="103" ID="B103" BadgeType="Normal" IconID="b103"/>)"
      R"(<Row IDN="104" ID="B104" BadgeType="Normal" IconID="b104"/>)"
      R"(<Row IDN="201" ID="S201" BadgeType="Season" SeasonBadgeCategory="Arena" IconID="s201"/>)"
      R"(<Row IDN="202" ID="S202" BadgeType="Season" SeasonBadgeCategory="SoulTower" IconID="s202"/>)"
      R"(<Row IDN="203" ID="S203" BadgeType="Season" SeasonBadgeCategory="CrackRaid" IconID="s203"/>)"
      R"(</DataList>)");
}

// A badge on page `page` (0: off the board) at depth `depth` and the place.
inline CS_ProfileBadgeData Badge(int32_t idn, int32_t page, int32_t depth, float x = 0, float y = 0,
                                 int day = 1) {
  CS_ProfileBadgeData badge;
  badge.badge_idn = idn;
  badge.badge_type = idn >= 200 ? eBADGE_TYPE::Season : eBADGE_TYPE::Normal;
  badge.is_get_badge = true;
  badge.created_time = KVL::DateTime(2026, 3, day, 0, 0, 0);
  badge.attach_page = page;
  badge.attach_depth = depth;
  badge.badge_position_x = x;
  badge.badge_position_y = y;
  return badge;
}

class ProfileScene : public SocialScene {
 public:
  explicit ProfileScene(engine::testing::Harness& h) : SocialScene(h), h_(h) {}

  // Started, requests kept, logged in, profiles on, the badge rows loaded.
  bool Begin() {
    if (!Start()) return false;
    KeepRequests();
    // The introduction limit as the login's game configuration carries it.
    Account account;
    account.game.introduce_max = 60;
    Login(account);
    G2C_AccountLoginPostNotify post;
    post.login_post_has_flag = eLOGINPOST_HAS_FLAG::ProfileAvailable;
    PlayerProfileData::Instance().SetupFromLoginPost(post);
    LoadBadges();
    return true;
  }

  static G2C_ProfileInfoGetAck Own(std::vector<CS_ProfileBadgeData> badges = {}) {
    G2C_ProfileInfoGetAck ack;
    ack.account_idx = Account{}.idx;
    ack.nick_name = Account{}.nickname;
    ack.level = 12;
    ack.profile_introduce = "Hello there";
    ack.max_badge_page = 3;
    ack.badge_data_list = std::move(badges);
    return ack;
  }
  static G2C_ProfileInfoGetAck Other(std::vector<CS_ProfileBadgeData> badges = {}) {
    G2C_ProfileInfoGetAck ack;
    ack.account_idx = 555;
    ack.nick_name = "Bryony";
    ack.level = 40;
    ack.enable_add_friend = true;
    ack.max_badge_page = 5;
    ack.badge_data_list = std::move(badges);
    return ack;
  }

  // Asks for the profile and answers with it; true once the popup is shown.
  bool OpenProfile(const G2C_ProfileInfoGetAck& ack) {
    PlayerProfileData& profiles = PlayerProfileData::Instance();
    if (!profiles.OpenPopupProfile(ack.account_idx)) return false;
    profiles.UpdateProfileInfo(ack, Account{}.idx);
    Answer("C2G_ProfileInfoGet", ack);
    for (int i = 0; i < 60; ++i) {
      if (TopProfile() != nullptr && TopProfile()->Property()->account_idx == ack.account_idx)
        break;
      h_.Frames(1);
    }
    h_.Frames(10);
    return TopProfile() != nullptr && TopProfile()->Property()->account_idx == ack.account_idx;
  }
  // The last opened profile popup.
  POPUP_Profile* TopProfile() const {
    POPUP_Profile* top = nullptr;
    for (POPUP_Profile* popup : engine::FindObjectsOfType<POPUP_Profile>()) {
      if (popup->Property() != nullptr && (top == nullptr || popup->gameObject().GetInstanceID() >
                                                                 top->gameObject().GetInstanceID()))
        top = popup;
    }
    return top;
  }
  UIProfile_Infomation& Info() const { return *TopProfile()->m_Infomation; }

 private:
  engine::testing::Harness& h_;
};

}  // namespace social_testing
