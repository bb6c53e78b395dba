/*
 * Fills one drop guide row from a record and sends its click onward. Setup copies the record into
 * infoData, splits on IsWorldDungeon into two layouts that share the same labels and background,
 * and settles on one background key, which SetBackground turns into an image number for the
 * loader. OnClick later reads the same infoData, so it acts on the last record set up. A row can
 * be set up again with another kind of place, so each layout switches all three roots and writes
 * or clears the difficulty.
 */
#include "ui/UI_DropListItem.h"

#include <charconv>
#include <utility>

#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "engine/core/GameObject.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"

namespace {

void Show(UISprite* sprite, bool show) {
  if (sprite != nullptr) sprite->gameObject().SetActive(show);
}

void Toast(std::string_view key) {
  GameShell::Get().ShowToast(GlobalData::GetLocalizeText(key));
}

}  // namespace

std::optional<int> UI_DropListItem::BackgroundImageId(std::string_view key) {
  int value = 0;
  const char* end = key.data() + key.size();
  auto [ptr, ec] = std::from_chars(key.data(), end, value);
  // from_chars also succeeds on a number followed by other text, so the end check is what rejects
  // "12x", where it reads 12 and stops at the x. "bg_12" fails for want of digits and
  // "99999999999" because it does not fit an int. A leading minus is accepted; a leading plus or
  // space is not.
  if (key.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

const char* UI_DropListItem::ContentFrameSprite(eDropGuideContentType type) {
  switch (type) {
    case eDropGuideContentType::EventDungeon:
      return "frm_SPdunSlot_top_1";
    case eDropGuideContentType::SoulTower2:
      return "frm_SoulTower2Slot_top_1";
    case eDropGuideContentType::ArenaLab:
      return "frm_ArenaLabSlot_top_1";
    case eDropGuideContentType::Duel:
      return "frm_Duel2Slot_top_1";
    default:
      return "frm_dunSlot_top_1";
  }
}

// Several contents share one title: GuildCrackBoss gives "Title_PrisonBoss", which Setup completes
// to the key "POPUP_Guide_Title_PrisonBoss".
const char* UI_DropListItem::ContentTitleSuffix(eDropGuideContentType type) {
  switch (type) {
    case eDropGuideContentType::EventDungeon:
      return "Title_EventDungeon";
    case eDropGuideContentType::SoulTower2:
    case eDropGuideContentType::SoulTower:
      return "Title_SoulTower";
    case eDropGuideContentType::PrisonBoss:
    case eDropGuideContentType::PrisonBoss2:
    case eDropGuideContentType::GuildBossRaid:
    case eDropGuideContentType::GuildCrackBoss:
      return "Title_PrisonBoss";
    case eDropGuideContentType::Arena:
    case eDropGuideContentType::ArenaLab:
      return "Title_Arena";
    case eDropGuideContentType::Duel:
    case eDropGuideContentType::TrainingCenter:
      return "Title_Duel";
    default:
      return "Title_Main";
  }
}

// The data check is what lets Setup dereference dungeon_data. A WorldDungeon record without it
// takes the content layout, with the plain frame and "Title_Main".
bool UI_DropListItem::IsWorldDungeon() const {
  return infoData.csData.content_type == eDropGuideContentType::WorldDungeon &&
         infoData.dungeon_data.has_value();
}

void UI_DropListItem::UnInit() {
  if (m_BackImage) m_BackImage->UnSet();
}

void UI_DropListItem::Setup(const DropGuideInfoClientData& data) {
  infoData = data;
  const CS_DropGuideInfoData& cs = infoData.csData;
  std::string background = cs.bgi_image;
  if (IsWorldDungeon()) {
    const CS_DropGuideDungeonData& dungeon = *infoData.dungeon_data;
    // The name and background are looked up only for a number the dungeon table has. An unknown
    // one gets an empty name and an empty key, which ends as no image; the record's own bgi_image
    // is not used in this branch.
    const bool known =
        DungeonInfoManager::Instance().GetInfoByIntKey(dungeon.dungeon_idn) != nullptr;
    if (m_DungeonName) {
      m_DungeonName->SetText(known
                                 ? DungeonInfo::GetDungeonInfoOnlyKey(
                                       dungeon.dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name)
                                 : std::string());
    }
    background = known
                     ? DungeonInfo::GetDungeonInfoOnlyKey(
                           dungeon.dungeon_idn, DungeonInfo::eDungeonInfoCategory::BackGroundImage)
                     : std::string();
    // Strictly above the base: 1003 shows as heavenial stage 3, while 1000 itself still counts as
    // a plain stage.
    const bool heavenial = dungeon.dungeon_idn > kHeavenialBase;
    Show(m_HeavenialRoot.get(), heavenial);
    Show(m_RadillRoot.get(), !heavenial);
    Show(m_ContentRoot.get(), false);
    if (heavenial) {
      if (m_HeavenialDungeonNo) {
        m_HeavenialDungeonNo->SetText(
            "POPUP_Guide_Heavenial", {{LocalizeText::Param(dungeon.dungeon_idn - kHeavenialBase)}});
      }
    } else if (m_RadillDungeonNo) {
      m_RadillDungeonNo->SetText("POPUP_Guide_Dungeon",
                                 {{LocalizeText::Param(dungeon.dungeon_idn)}});
    }
    if (m_DungeonDifficulty)
      m_DungeonDifficulty->SetText(KVL::Format("POPUP_Guide_Step{0}", ToName(dungeon.difficulty)));
  } else {
    Show(m_HeavenialRoot.get(), false);
    Show(m_RadillRoot.get(), false);
    Show(m_ContentRoot.get(), true);
    const char* frame = ContentFrameSprite(cs.content_type);
    if (m_ContentRoot) m_ContentRoot->set_spriteName(frame);
    if (m_ContentTop_Right) m_ContentTop_Right->set_spriteName(frame);
    if (m_ContentTitle)
      m_ContentTitle->SetText(std::string("POPUP_Guide_") + ContentTitleSuffix(cs.content_type));
    const bool eventDungeon = cs.content_type == eDropGuideContentType::EventDungeon &&
                              infoData.event_dungeon_data.has_value();
    if (m_DungeonName) {
      // An event dungeon passes the name its record carries; other contents pass a key built from
      // the type, such as "Popup_Guide_GuildCrackBoss". That prefix differs in case from the
      // title's "POPUP_Guide_".
      m_DungeonName->SetText(eventDungeon
                                 ? infoData.event_dungeon_data->dungeon_name
                                 : KVL::Format("Popup_Guide_{0}", ToName(cs.content_type)));
    }
    // The event's own image wins only when it has one; otherwise the key from the row's record
    // stays.
    if (eventDungeon && !infoData.event_dungeon_data->bgi_image.empty())
      background = infoData.event_dungeon_data->bgi_image;
    // Clears the difficulty that an earlier world dungeon may have left in this row.
    if (m_DungeonDifficulty) m_DungeonDifficulty->UpdateText(std::string());
  }
  SetBackground(background);
  Show(m_IMGDisable.get(), !infoData.isPlayEnable);
}

void UI_DropListItem::SetBackground(const std::string& imageKey) {
  if (!m_BackImage) return;
  // The key comes from the server or a table: one that is no image number shows no image.
  const std::optional<int> id = BackgroundImageId(imageKey);
  // Without this the row would go on showing the picture of the place it held before.
  if (!id) {
    m_BackImage->UnSet();
    return;
  }
  const URLData::ImageURL image = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, *id);
  // Setting up the same place again keeps the image already held instead of dropping and
  // requesting it once more.
  if (image.tag == m_BackImage->ImageTag()) return;
  m_BackImage->UnSet();
  m_BackImage->Setup(image.tag, image.url, image.path);
}

void UI_DropListItem::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_DropGuideInfoData& cs = infoData.csData;
  switch (cs.content_type) {
    case eDropGuideContentType::WorldDungeon:
      // A world dungeon answers a refused click with its own toast and returns, so the level toast
      // at the end is not reached from here.
      if (infoData.isPlayEnable && mOpenDungeonPopup && infoData.dungeon_data) {
        if (cs.shortcut_jump) {
          GameShell::Get().ShortcutJump(*cs.shortcut_jump);
        } else {
          mOpenDungeonPopup(infoData.dungeon_data->dungeon_idn, infoData.dungeon_data->difficulty);
        }
      } else {
        Toast("POPUP_Guide_NotDungeonClear");
      }
      return;
    case eDropGuideContentType::EventDungeon:
      // From here on, break means "not open yet" and leads to the level toast, while return ends
      // the click without one.
      if (!infoData.isPlayEnable) break;
      if (infoData.event_dungeon_data) {
        if (cs.shortcut_jump) {
          GameShell::Get().ShortcutJump(*cs.shortcut_jump);
        } else {
          GameShell::Get().LoadPage("PAGE_EventDungeon",
                                    {infoData.event_dungeon_data->dungeon_idn});
        }
      }
      return;
    default:
      if (!infoData.isPlayEnable) break;
      if (cs.shortcut_jump) {
        // The battle type is stored before the jump, so it is already in place when the jump runs.
        if (cs.content_type == eDropGuideContentType::GuildCrackBoss)
          PlayerPort::Get().SetLastSelectedGuildBattleType(2);
        if (cs.content_type == eDropGuideContentType::GuildBossRaid)
          PlayerPort::Get().SetLastSelectedGuildBattleType(3);
        GameShell::Get().ShortcutJump(*cs.shortcut_jump);
      }
      return;
  }
  GameShell::Get().ShowToast(
      GlobalData::GetLocalizeText("COMMON_LevelLockedContent", infoData.unlockLevel));
}
