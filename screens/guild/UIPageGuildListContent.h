#pragma once
// UIPageGuildListContent: one member row of the guild's recycling lists (lobby, administration,
// the information page): key card, rank icon, level, name with season badge, and either the
// member's donation total or when they were last on. Rows are reused, so Setup sets every part.
#include <cstdint>
#include <functional>
#include <string>

#include "base/TolvTime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "ui/UIIcon.h"

class UIDraggablePanel2;

class UIPageGuildListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildListContent, engine::Behaviour)

 public:
  using DelegateBanButtonCallback = std::function<void(int64_t user_idn)>;

  engine::Ref<WQYarrow_ImageLoader> m_UserCard;
  engine::Ref<UISprite> m_GuildMasterIcon;
  engine::Ref<UILabel> m_GuildMemberLevel;
  engine::Ref<UILabel> m_GuildMemberName;
  engine::Ref<UILabel> m_LastConnect;
  engine::Ref<engine::GameObject> m_BanButton;
  engine::Ref<engine::GameObject> m_SupporterButton;
  engine::Ref<engine::GameObject> m_profileBtn;
  engine::Ref<UIIcon> m_badgeIcon;
  engine::Ref<UITable> m_nameTable;
  ENGINE_REFS(m_UserCard, m_GuildMasterIcon, m_GuildMemberLevel, m_GuildMemberName, m_LastConnect,
              m_nameTable)
  ENGINE_OPTIONAL_REFS(m_BanButton, m_SupporterButton, m_profileBtn, m_badgeIcon)
  ENGINE_METHODS(OnBanButtonClicked, OnSupporterButtonClicked, OnClick, OnClickPopupProfile)

  void Init(DelegateBanButtonCallback callback) { mBanButtonCallback = std::move(callback); }
  // Makes `list` a list of guild members: each row's ban button calls `ban` (none: no ban), and a
  // row that needs a refresh is named "Member_N" and set up by `setup` with its index.
  static void BindMemberList(UIDraggablePanel2& list, DelegateBanButtonCallback ban,
                             std::function<void(UIPageGuildListContent& row, int index)> setup);
  void Setup(int64_t user_idn, int32_t user_card, int32_t user_level, const std::string& user_name,
             int32_t season_badge_idn, eGuildUserType user_type, KVL::DateTime last_connected,
             int32_t total_donation_point, bool is_show_time, bool is_show_ban_btn, bool is_online,
             bool is_show_suppoter_btn);
  void UnInit();
  int64_t UserIDN() const { return mUserIDN; }
  // The key card's icon-size image on the loader; an unknown card clears it.
  static void LoadKeyCard(WQYarrow_ImageLoader& loader, int32_t card_idn);

  void OnBanButtonClicked();
  void OnSupporterButtonClicked();
  void OnClick();
  void OnClickPopupProfile();

 private:
  int64_t mUserIDN = 0;
  std::string mUserName;
  // What the reused row shows already, so that a refill formats and looks up only what differs.
  enum class Status { None, Donation, Online, LastConnect };
  Status mShownStatus = Status::None;
  uint64_t mShownTexts = 0;  // the string tables' generation the status was formed in
  int32_t mShownDonation = 0;
  TolvTime::ShortSpan mShownElapsed;
  int32_t mShownLevel = -1;
  int32_t mShownBadgeIdn = -1;
  bool mShownBadgeIcon = false;
  bool mNameLaidOut = false;
  bool mLaidOutBadge = false;
  int mLaidOutNameWidth = 0;
  int mLaidOutNameHeight = 0;
  // A button's widget, found again only when the button is another object (a copied row).
  struct ButtonWidget {
    const engine::GameObject* of = nullptr;
    engine::Ref<UIWidget> widget;
  };
  static void ShowButton(ButtonWidget& cached, engine::GameObject* button, bool shown);
  ButtonWidget mBanWidget, mSupporterWidget;
  DelegateBanButtonCallback mBanButtonCallback;
};
