/*
 * Turns portal data into the rows of the content portal popup and sends a tap on one to the model
 * that owns its content. PortalsOf copies the portals of a family, AccessOf reads lock and alarm
 * from the player models, and Setup joins a portal, its access and a given time into texts,
 * banner, overlay and button state. The time comes in as a parameter, so list and rows can be
 * judged at the same moment. Init belongs before Setup, because the banner follows the family of
 * the parent popup. Setup also stores the content type, and OnEnterClicked later routes on that
 * alone.
 */
#include "screens/raid/UIPopupRaidPortalContent.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/DungeonInfo.h"
#include "engine/core/GameObject.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/raid/POPUP_RaidPortal.h"
#include "ui/SoundPort.h"

namespace {

using C = ePORTAL_CONTENS;

// The call that decides the lock is also handed lockValue, the number LockedText prints later. The
// alarm is raised when the points of the given type are at their maximum; without a point type it
// stays off.
UIPopupRaidPortalContent::Access Named(std::string_view name,
                                       ePOINT_TYPE point = ePOINT_TYPE::None) {
  UIPopupRaidPortalContent::Access access;
  access.locked = PlayerData::Instance().IsLockedContent(name, access.lockValue);
  if (point != ePOINT_TYPE::None) access.alarm = PlayerData::Instance().GetPointData(point).IsMax();
  return access;
}

}  // namespace

// Starts from an unlocked, silent Access, so a case writes just what differs. A content without a
// case, such as WorldDungeon, comes back enterable and without an alarm.
UIPopupRaidPortalContent::Access UIPopupRaidPortalContent::AccessOf(ePORTAL_CONTENS content) {
  const PlayerData& player = PlayerData::Instance();
  Access access;
  switch (content) {
    case C::PrisonBoss:
      return Named("Raid_1", ePOINT_TYPE::RP);
    case C::GuildBoss:
      // Guild index 0 means no guild. lockValue stays 0, as the guild text takes no number.
      access.locked = PlayerGuildData::Instance().CheckedGuildIdx() == 0;
      return access;
    case C::PrisonBoss2:
      return Named("Raid2_1", ePOINT_TYPE::RP2);
    case C::InstanceBoss:
      return Named("Raid_InstanceBoss");
    case C::SoulTower1:
      access.alarm = PlayerSoulTowerData::Instance().IsSoulTower_1_PlayAvilable();
      return access;
    case C::SoulTower2:
      access.locked = PlayerSoulTowerData::Instance().IsTower2Locked(access.lockValue);
      access.alarm = PlayerSoulTowerData::Instance().IsSoulTower_2_PlayAvilable();
      return access;
    case C::GuildCrackBoss:
      // This is the flag PortalsOf checks for listing. A portal with show type Show is listed
      // without it, and then appears locked with an empty reason.
      access.locked =
          !player.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::RaidGuildCrackBossOpen);
      return access;
    case C::Heavenial: {
      const auto& config = PlayerDungeonData::Instance().HeavenialConfig();
      // A missing config requires 0. With 30 required, a last completed id of 29 is locked and 30
      // is open.
      const int32_t required = config ? config->require_worlddungeon_clear : 0;
      access.locked = PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN < required;
      access.lockValue = required;
      return access;
    }
    case C::Arena:
      return Named("PvP_Arena", ePOINT_TYPE::AP);
    case C::ArenaLab:
      access = Named("PvP_ArenaLab");
      // Replaces the silent alarm from Named: the lab must be flagged open before a free entry
      // counts. The lock does not enter into it.
      access.alarm = player.HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::ArenaLabOpen) &&
                     PlayerArenaData::Instance().IsFreeEnterArenaLab();
      return access;
    case C::PrisonBoss3:
      return Named("Raid3", ePOINT_TYPE::RP3);
    case C::Duel2:
      return Named("PvP_Duel2");
    case C::TrainingCenter:
      return Named("TrainingCenter");
    case C::Dispatch:
      return Named("Dispatch");
    default:
      return access;
  }
}

// is_open is the master switch: when false, the window is not looked at. The end moment is already
// closed, matching PortalsOf, which drops a raid at that same moment.
bool UIPopupRaidPortalContent::IsOpenAt(const CS_PortalData& portal, KVL::DateTime now) {
  if (!portal.is_open) return false;
  return !portal.time_data ||
         (portal.time_data->begin_time <= now && now < portal.time_data->end_time);
}

// What lock_value means depends on the content: 25 fills the level text of a prison boss, the
// guild text ignores it, and Heavenial treats it as a dungeon id to look up the name.
std::string UIPopupRaidPortalContent::LockedText(ePORTAL_CONTENS content, int32_t lock_value) {
  switch (content) {
    case C::PrisonBoss:
    case C::PrisonBoss2:
    case C::InstanceBoss:
    case C::PrisonBoss3:
      return GlobalData::GetLocalizeText("POPUP_RaidPortal_LevelLocked", lock_value);
    case C::GuildBoss:
      return GlobalData::GetLocalizeText("POPUP_RaidPortal_GuildLocked");
    case C::SoulTower2:
      return GlobalData::GetLocalizeText("POPUP_RaidPortal_Locked_SoulTower2", lock_value);
    case C::Heavenial:
      return GlobalData::GetLocalizeText(
          "POPUP_RaidPortal_Locked_Heavenial",
          DungeonInfo::GetDungeonInfo(lock_value, DungeonInfo::eDungeonInfoCategory::Name));
    case C::ArenaLab:
      return GlobalData::GetLocalizeText("POPUP_RaidPortal_Locked_ArenaLab", lock_value);
    case C::TrainingCenter:
      return GlobalData::GetLocalizeText("POPUP_RaidPortal_Locked_TrainingCenter", lock_value);
    case C::Dispatch:
      return GlobalData::GetLocalizeText("POPUP_RaidPortal_Locked_Dispatch", lock_value);
    default:
      return {};  // no lock text: the overlay is cleared, never left with a recycled row's text
  }
}

void UIPopupRaidPortalContent::Init(POPUP_RaidPortal& parent) {
  mParent = &parent;
}

POPUP_RaidPortal* UIPopupRaidPortalContent::Parent() const {
  return mParent.get();
}

void UIPopupRaidPortalContent::Setup(const CS_PortalData& portal, Access access,
                                     KVL::DateTime now) {
  mContentType = portal.portal_contents;
  // A row without a parent still sets up, with the family None.
  const ePORTAL_TYPE family = mParent ? mParent->PortalType() : ePORTAL_TYPE::None;
  const std::string name = ToName(portal.portal_contents);
  // A custom title that is present but empty counts as missing. The fallback key ends in the
  // content's name, as in POPUP_RaidPortal_Title_PrisonBoss.
  m_PortalName->set_text(portal.custom_title && !portal.custom_title->empty()
                             ? *portal.custom_title
                             : GlobalData::GetLocalizeText("POPUP_RaidPortal_Title_" + name));
  m_Alarm->SetActive(access.alarm);
  if (WQYarrow_ImageLoader* loader = m_PortalImage.get()) {
    const URLData::ImageURL url = URLData::GetPortalImageURL(family, portal.image_name);
    // An unchanged tag keeps the loaded banner through a refresh. Otherwise the old image is unset
    // first, so a recycled row lets go of the former portal's banner.
    if (!loader->IsSetup() || loader->ImageTag() != url.tag) {
      loader->UnSet();
      loader->Setup(url.tag, url.url, url.path);
    }
  }
  m_Description->set_text(portal.custom_description && !portal.custom_description->empty()
                              ? *portal.custom_description
                              : GlobalData::GetLocalizeText("POPUP_RaidPortal_Desc_" + name));
  const bool open = IsOpenAt(portal, now);
  // Colour, overlay, button and tag below all derive from this one flag, which keeps them in step.
  // The alarm does not, so a locked row can still show it.
  mEnterable = open && !access.locked;
  UIColor::SetLabelTextColor(*m_Description,
                             UIColor::GetPresetColor(mEnterable ? UIColor::eCOLOR_PRE_SET::WhiteGra
                                                                : UIColor::eCOLOR_PRE_SET::Gray));
  m_DisablePortal->SetActive(!mEnterable);
  if (m_EnterButtonDisable) m_EnterButtonDisable->SetDisable(!mEnterable);
  m_EnterButton->set_isEnabled(mEnterable);
  // A closed or locked portal hides its tag even if it has a text; the label is emptied too, so
  // nothing stays from the row's last portal.
  const bool tag = mEnterable && !portal.tag_text.empty();
  m_TagFlag->SetActive(tag);
  m_TagFlagText->set_text(tag ? portal.tag_text : std::string());
  // Closed outranks locked: a portal that is both shows its close message, since meeting the
  // lock's condition would not open it yet.
  if (mEnterable) {
    m_DisableText->set_text(std::string());
  } else if (!open) {
    m_DisableText->set_text(portal.close_message.empty()
                                ? GlobalData::GetLocalizeText("POPUP_RaidPortal_ComingSoon")
                                : portal.close_message);
  } else {
    m_DisableText->set_text(LockedText(portal.portal_contents, access.lockValue));
  }
}

// Does not test mEnterable; it relies on Setup having disabled the button of a row that cannot be
// entered. Before the first Setup the content is None, so a click just plays the sound.
void UIPopupRaidPortalContent::OnEnterClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  switch (mContentType) {
    case C::PrisonBoss:
    case C::GuildBoss:
    case C::PrisonBoss2:
    case C::InstanceBoss:
    case C::GuildCrackBoss:
    case C::PrisonBoss3:
      PlayerRaidData::Instance().OnRaidPortalSelected(mContentType, 0);
      break;
    case C::SoulTower1:
    case C::SoulTower2:
      PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(mContentType, false);
      break;
    case C::WorldDungeon:
    case C::Heavenial:
      PlayerDungeonData::Instance().OnDungeonPortalSelected(mContentType, 0, 0,
                                                            eDUNGEON_DIFFICULTY::Normal);
      break;
    case C::Arena:
    case C::ArenaLab:
      PlayerArenaData::Instance().OnArenaPortalSelected(mContentType, false);
      break;
    // The duel 2 model also takes the training center and dispatch, as its portal list covers
    // their family.
    case C::Duel2:
    case C::TrainingCenter:
    case C::Dispatch:
      PlayerDuel2Data::Instance().OnDuel2PortalSelected(mContentType);
      break;
    default:
      break;
  }
}

namespace raid_portal {

// Returns copies, so the result stays valid when a model replaces its list. A list that is not
// there gives an empty result, as does an unknown family.
std::vector<CS_PortalData> PortalsOf(ePORTAL_TYPE family, KVL::DateTime now) {
  const auto copy = [](const std::optional<std::vector<CS_PortalData>>& list) {
    return list ? *list : std::vector<CS_PortalData>{};
  };
  switch (family) {
    case ePORTAL_TYPE::Raid: {
      const bool crackOpen = PlayerData::Instance().HasFlag_CheckUpdateData2(
          eCheckUpdateDataFlag2::RaidGuildCrackBossOpen);
      std::vector<CS_PortalData> shown;
      for (const CS_PortalData& portal : PlayerRaidData::Instance().PortalList()) {
        // Only the end is tested: a raid that has yet to begin stays listed, and its row shows as
        // closed.
        if (portal.time_data && now >= portal.time_data->end_time) continue;
        if (portal.portal_contents == C::GuildCrackBoss &&
            portal.show_type != ePortalShowType::Show && !crackOpen)
          continue;
        shown.push_back(portal);
      }
      return shown;
    }
    case ePORTAL_TYPE::SoulTower: {
      // Two layers can be absent here, the tower data and the list inside it; both end as an empty
      // list.
      const auto& data = PlayerSoulTowerData::Instance().PortalData();
      return data ? copy(data->portal_list) : std::vector<CS_PortalData>{};
    }
    case ePORTAL_TYPE::Dungeon:
      return copy(PlayerDungeonData::Instance().DungeonPortalList());
    case ePORTAL_TYPE::Arena:
      return copy(PlayerArenaData::Instance().ArenaPortalList());
    case ePORTAL_TYPE::Duel2:
      return copy(PlayerDuel2Data::Instance().Duel2PortalList());
    default:
      return {};
  }
}

// Returns a string table key, not display text. The keys share no common pattern, so a new family
// needs its own case; without one the key is empty.
std::string TitleKey(ePORTAL_TYPE family) {
  switch (family) {
    case ePORTAL_TYPE::Raid:
      return "POPUP_RaidPortal_Title";
    case ePORTAL_TYPE::SoulTower:
      return "POPUP_RaidPortal_TopTitle_SoulTower";
    case ePORTAL_TYPE::Dungeon:
      return "POPUP_RaidPortal_TopTitle_Dungeon";
    case ePORTAL_TYPE::Arena:
      return "POPUP_RaidPortal_TopTitle_Arena";
    case ePORTAL_TYPE::Duel2:
      return "Main_Entrance_Duel";
    default:
      return {};
  }
}

}  // namespace raid_portal
