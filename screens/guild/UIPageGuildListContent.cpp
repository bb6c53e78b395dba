/*
 * Fills the rows of a guild member list and handles the taps on them. BindMemberList connects a
 * scroll list: new rows receive the ban handler, and rows that need refreshing go to the list
 * owner's setup function, which can fill them through Setup. Setup remembers what the row last
 * showed and skips texts, pictures and layout that would come out the same, because rows are
 * reused and refreshed often. The tap handlers work on the user id and name stored by the latest
 * Setup, so a row must be set up before its taps mean anything.
 */
#include "screens/guild/UIPageGuildListContent.h"

#include <string_view>
#include <vector>

#include "app/GameMain.h"
#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerProfileData.h"
#include "screens/dungeons/POPUP_GuildSupporter.h"
#include "screens/guild/PAGE_Guild.h"
#include "screens/social/UserManager.h"
#include "ui/SoundPort.h"
#include "ui/UIDraggablePanel2.h"

namespace {
// "icon_guild" and the rank's name, formed once.
const std::string& RankIconName(eGuildUserType rank) {
  static const auto name = [](eGuildUserType type) {
    return KVL::Format("icon_guild{0}", KVL::EnumText::ToString(type));
  };
  static const std::string master = name(eGuildUserType::Master),
                           sub = name(eGuildUserType::SubMaster),
                           manager = name(eGuildUserType::Manager);
  return rank == eGuildUserType::Master      ? master
         : rank == eGuildUserType::SubMaster ? sub
                                             : manager;
}

// "Lv.{0:N0}"; the levels players reach are formed once.
std::string_view LevelText(int32_t level) {
  // Levels 0 to 999 are formed at first use and kept; the vector never changes size, so those
  // views stay valid. Another level, such as 1200 giving "Lv.1,200", goes through one string per
  // thread that the next such call overwrites, so use the result before asking again.
  constexpr int32_t kCached = 1000;
  static std::vector<std::string> texts(kCached);
  thread_local std::string other;
  if (level >= 0 && level < kCached) {
    std::string& text = texts[static_cast<size_t>(level)];
    if (text.empty()) text = KVL::Format("Lv.{0:N0}", level);
    return text;
  }
  other = KVL::Format("Lv.{0:N0}", level);
  return other;
}

}  // namespace

// Shows or hides a button through its widget's alpha and leaves the object active. The widget is
// looked up once and kept; the lookup is repeated when the button is another object or the kept
// widget is gone. A missing button is skipped.
void UIPageGuildListContent::ShowButton(ButtonWidget& cached, engine::GameObject* button,
                                        bool shown) {
  if (button == nullptr) return;
  if (cached.of != button || !cached.widget) {
    cached.of = button;
    cached.widget = button->GetComponent<UIWidget>();
  }
  if (UIWidget* widget = cached.widget.get()) widget->set_alpha(shown ? 1.0f : 0.0f);
}

void UIPageGuildListContent::LoadKeyCard(WQYarrow_ImageLoader& loader, int32_t card_idn) {
  if (const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(card_idn)) {
    const URLData::ImageURL image =
        URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
    // A reused row that already shows this card keeps its image instead of loading it again.
    if (loader.ImageTag() != image.tag) {
      loader.UnSet();
      loader.Setup(image.tag, image.url, image.path);
    }
  } else {
    // A card id with no card data empties the picture, or a reused row would go on showing the
    // previous member's card.
    loader.UnSet();
  }
}

// The status label shows one of three things, decided in this order: the donation total if
// is_show_time is false, whatever is_online says; "online" if the member is connected; otherwise
// the time since the last connection.
void UIPageGuildListContent::Setup(int64_t user_idn, int32_t user_card, int32_t user_level,
                                   const std::string& user_name, int32_t season_badge_idn,
                                   eGuildUserType user_type, KVL::DateTime last_connected,
                                   int32_t total_donation_point, bool is_show_time,
                                   bool is_show_ban_btn, bool is_online,
                                   bool is_show_suppoter_btn) {
  mUserIDN = user_idn;
  mUserName = user_name;
  LoadKeyCard(*m_UserCard, user_card);
  // The user type is tested as a set of flags from the highest rank down, and the first match
  // wins: a member with both the Master and the Manager flag gets the Master icon. Without a match
  // the icon is hidden.
  eGuildUserType rank = eGuildUserType::None;
  for (eGuildUserType type :
       {eGuildUserType::Master, eGuildUserType::SubMaster, eGuildUserType::Manager}) {
    if (HasAnyFlag(user_type, type)) {
      rank = type;
      break;
    }
  }
  if (rank != eGuildUserType::None) {
    m_GuildMasterIcon->set_alpha(1.0f);
    m_GuildMasterIcon->set_spriteName(RankIconName(rank));
  } else {
    m_GuildMasterIcon->set_alpha(0.0f);
  }
  // The level's text is set again just when the number differs from the one the row already shows.
  if (user_level != mShownLevel) {
    mShownLevel = user_level;
    m_GuildMemberLevel->set_text(LevelText(user_level));
  }
  m_GuildMemberName->set_text(user_name);
  ShowButton(mBanWidget, m_BanButton.get(), is_show_ban_btn);
  ShowButton(mSupporterWidget, m_SupporterButton.get(), is_show_suppoter_btn);
  // A status formed from texts that changed since is formed again.
  if (const uint64_t texts = KVL::ClientStringData::Instance().Generation(); texts != mShownTexts) {
    mShownTexts = texts;
    // None matches none of the three states below, so whichever branch runs sees a difference and
    // forms its text again in the new wording.
    mShownStatus = Status::None;
  }
  if (!is_show_time) {
    // Both the kind and the number are compared. A total of 500 shown twice in a row is skipped,
    // but 500 after "online" is written again, because the label's text and color were replaced in
    // between.
    if (mShownStatus != Status::Donation || mShownDonation != total_donation_point) {
      mShownStatus = Status::Donation;
      mShownDonation = total_donation_point;
      thread_local const auto donated =
          KVL::ClientStringData::CachedKey("PAGE_Guild_TotalDonationPoint");
      m_LastConnect->set_text(donated.Text(total_donation_point));
      m_LastConnect->ApplyColorPreset("BeigeWeak");
    }
  } else if (is_online) {
    if (mShownStatus != Status::Online) {
      mShownStatus = Status::Online;
      thread_local const auto online = KVL::ClientStringData::CachedKey("PAGE_Guild_Online");
      m_LastConnect->set_text(online.Text());
      m_LastConnect->ApplyColorPreset("Green");
    }
  } else {
    // The span's shown unit and count decide: the text is formed only when they change.
    const TolvTime::ShortSpan elapsed = TolvTime::ShortOf(TolvTime::REAL_TIME() - last_connected);
    if (mShownStatus != Status::LastConnect || mShownElapsed != elapsed) {
      mShownStatus = Status::LastConnect;
      // Stored in its shortened form, so a few more seconds that leave the shown unit and count
      // alone do not cause a new text.
      mShownElapsed = elapsed;
      thread_local const auto last_on = KVL::ClientStringData::CachedKey("COMMON_LastConnectTime");
      m_LastConnect->set_text(last_on.Text(TolvTime::ParserShort(elapsed)));
      m_LastConnect->ApplyColorPreset("BeigeWeak");
    }
  }
  // While profiles are unavailable the profile button is inactive and the badge stays hidden,
  // whatever badge id is passed.
  const bool profiles = PlayerProfileData::Instance().ProfileAvailable();
  // Activating marks every rect below as re-parented, so a button already in that state is left.
  if (m_profileBtn && m_profileBtn->activeSelf() != profiles)
    YarrowTools::SetActive(m_profileBtn.get(), profiles);
  bool badge = false;
  if (m_badgeIcon) {
    // The badge's alpha is set once to what it ends as: every alpha change has the panel look at
    // all its widgets again.
    if (profiles && season_badge_idn != mShownBadgeIdn) {
      // Remembered just when profiles are available, so a badge that changed in the meantime is
      // still picked up once they are. Whether the id has an icon is kept too, which spares the
      // lookup while the id is unchanged.
      mShownBadgeIdn = season_badge_idn;
      const std::string icon = PlayerProfileData::GetIconID(season_badge_idn);
      mShownBadgeIcon = !icon.empty();
      if (mShownBadgeIcon) m_badgeIcon->SetupBadgeNickname(icon);
    }
    badge = profiles && mShownBadgeIcon;
    m_badgeIcon->SetAlpha(badge ? 1.0f : 0.0f);
  }
  // The table places its cells by their sizes alone: laid out again only when the badge comes or
  // goes or the name's size changes.
  const int name_width = m_GuildMemberName->width(), name_height = m_GuildMemberName->height();
  // The sizes are read after the new name was set, so they belong to this member. The first flag
  // forces one layout on a new row, when the remembered values describe no real layout yet.
  if (!mNameLaidOut || badge != mLaidOutBadge || name_width != mLaidOutNameWidth ||
      name_height != mLaidOutNameHeight) {
    mNameLaidOut = true;
    mLaidOutBadge = badge;
    mLaidOutNameWidth = name_width;
    mLaidOutNameHeight = name_height;
    m_nameTable->Reposition();
  }
}

// Releases the card picture when the list lets go of its rows.
void UIPageGuildListContent::UnInit() {
  m_UserCard->UnSet();
}

void UIPageGuildListContent::OnBanButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The row bans nobody itself: it passes the stored user id to the handler given at Init and does
  // nothing if there is none.
  if (mBanButtonCallback) mBanButtonCallback(mUserIDN);
}

// Fetches the player's supporters before opening their popup, with input locked meanwhile. The
// answer's callback captures nothing of the row, so the row may be refilled or destroyed before
// the answer arrives.
void UIPageGuildListContent::OnSupporterButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildMySupporterListGet, G2C_GuildMySupporterListGetAck>(
          C2G_GuildMySupporterListGet{}, [](const G2C_GuildMySupporterListGetAck& ack) {
            // Released before the result is looked at, so success and failure both end the lock.
            if (GameMain* shell = GameMain::Instance()) shell->UnlockInput();
            if (ack.result == eGuildResult::Success) {
              POPUP_GuildSupporter::OpenPopup();
              return;
            }
            PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
            // The page is looked up when the answer arrives, as the player may be on another one
            // by then; the cast gives null for a page that is not the guild page, and the refetch
            // is skipped.
            if (auto* page = dynamic_cast<PAGE_Guild*>(GameShell::Get().CurrentPage()))
              page->GetForceGuildInfo();
          });
  // With no request sent there is no answer to release the lock, so it is released here, under the
  // same condition it was taken.
  if (!sent && main != nullptr) main->UnlockInput();
}

void UIPageGuildListContent::OnClick() {
  // The tooltip goes by the member's name, while the profile popup below goes by the user id;
  // Setup stores both so that they belong to the same member.
  if (UserManager* users = UserManager::Instance())
    users->ShowTooltip(mUserName, UserManager::eButtonManageType::GuildMember);
}

void UIPageGuildListContent::OnClickPopupProfile() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerProfileData::Instance().OpenPopupProfile(mUserIDN);
}

// Both functions are moved into the list's callbacks and live as long as those do, so whatever
// they capture must last as long or be checked when they run.
void UIPageGuildListContent::BindMemberList(
    UIDraggablePanel2& list, DelegateBanButtonCallback ban,
    std::function<void(UIPageGuildListContent& row, int index)> setup) {
  list.Init<UIPageGuildListContent>(
      0,
      [ban = std::move(ban)](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildListContent>()) content->Init(ban);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildListContent>()) content->UnInit();
        }
      },
      [setup = std::move(setup)](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Leaves rows alone that are not marked for refresh, which spares them a full Setup.
          if (!row->NeedRefresh) continue;
          if (auto* content = row->ItemComponent<UIPageGuildListContent>()) {
            content->gameObject().set_name("Member_" + std::to_string(row->Index()));
            // The index is passed on without comparing it to the size of the owner's data, so the
            // setup function has to check the range itself.
            setup(*content, row->Index());
          }
        }
      });
}
