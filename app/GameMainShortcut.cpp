// GameMain: shortcut jumps (a contents name and its parameter to a page or a popup) and link texts.
#include <memory>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScreensPort.h"
#include "base/URLData.h"
#include "engine/app/Application.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/ValueText.h"
#include "kvl/data/AsciiText.h"
#include "net/messages/CS_ShortcutContentsData.h"
#include "net/messages/Enums.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"

namespace {

// A parameter as a value of T: an enumerator's exact name or a number; the fallback when neither.
template <class T>
T Read(std::string_view text, T fallback) {
  // The value is used only if the whole read succeeds, so a failed read cannot pass on a half-set
  // result: "77" with fallback 0 gives 77, "seven" gives 0.
  T value{};
  std::string error;
  return ValueText::Read(text, value, error, true) ? value : fallback;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  // The length is compared first, so a text shorter than the prefix fails without comparing
  // letters.
  return text.size() >= prefix.size() &&
         KVL::Ascii::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The text without any occurrence of the tag, letters compared without regard to case.
std::string RemoveIgnoreCase(std::string_view text, std::string_view tag) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // At a match the index jumps over the whole tag, otherwise one character is copied as it is,
    // keeping its case. The tag must not be empty, because the index would then stand still.
    if (StartsWithIgnoreCase(text.substr(i), tag)) {
      i += tag.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The world dungeon a heavenial dungeon needs cleared; none before the login's configuration.
int32_t HeavenialRequireWorldDungeonClear() {
  const auto& config = PlayerDungeonData::Instance().HeavenialConfig();
  // With 0 as the requirement, a last completed number of 0 or more passes the check in
  // CheckShortcutJumpPage.
  return config ? config->require_worlddungeon_clear : 0;
}

// A raid-portal shortcut opens the portal through its content's model; other kinds open nothing.
void LoadPortal(ePORTAL_TYPE portal) {
  // None, the value a misspelt parameter is read as, lands in the default branch. ShortcutJump
  // still answers 2 for it.
  switch (portal) {
    case ePORTAL_TYPE::Raid:
      PlayerRaidData::Instance().LoadPortal();
      break;
    case ePORTAL_TYPE::SoulTower:
      PlayerSoulTowerData::Instance().LoadPortal();
      break;
    case ePORTAL_TYPE::Dungeon:
      PlayerDungeonData::Instance().LoadPortal();
      break;
    case ePORTAL_TYPE::Arena:
      PlayerArenaData::Instance().LoadPortal();
      break;
    case ePORTAL_TYPE::Duel2:
      PlayerDuel2Data::Instance().LoadPortal();
      break;
    default:
      break;
  }
}

void Toast(std::string_view key) {
  // Without an alarm manager the message is dropped silently.
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

}  // namespace

// A jump from a data record carries no close callback, and a null record counts as an unknown
// name.
int GameMain::ShortcutJump(const CS_ShortcutContentsData* shortcut) {
  if (shortcut == nullptr) return 0;
  return ShortcutJump(shortcut->contents_name, shortcut->contents_param, nullptr);
}

// The result names the kind of shortcut, not its success: 0 for a name that is neither page nor
// popup, 1 for a page, 2 for a popup. "PAGE_RaidLobby" with "nonsense|3" answers 1 although
// nothing opens. The close callback is not used for pages.
int GameMain::ShortcutJump(std::string_view contentsName, std::string_view contentsParam,
                           delegatePopupCallback popupClosed) {
  if (contentsName.empty()) return 0;
  if (contentsName.starts_with("PAGE_")) {
    // The views belong to the caller, so the callback holds its own copies of both texts. It
    // reaches GameMain through a reference that is tested for null when it runs.
    engine::Ref<GameMain> self(this);
    CheckShortcutJumpPage(
        contentsName, contentsParam,
        [self, name = std::string(contentsName), param = std::string(contentsParam)] {
          if (GameMain* main = self.get()) main->LoadPageByShortcut(name, param);
        });
    return 1;
  }
  if (!contentsName.starts_with("POPUP_")) return 0;
  PopupManager* popups = PopupManager::Instance();
  // An open popup of that name counts as handled. The new parameter and the new callback are
  // dropped, and the callback is not run.
  if (popups != nullptr && popups->IsAlreadyOpen(contentsName)) return 2;
  if (contentsName == "POPUP_RaidPortal") {
    LoadPortal(Read(contentsParam, ePORTAL_TYPE::None));
  } else if (contentsName == "POPUP_GemStore") {
    const ePOINT_TYPE point = Read(contentsParam, ePOINT_TYPE::None);
    // Gold and Gem are the two points with a store. Any other value, an unreadable one included,
    // opens nothing and does not run the callback.
    if (point == ePOINT_TYPE::Gold) {
      ShellScreensPort::Get().OpenGemStoreForPoint(ePOINT_TYPE::Gold, std::move(popupClosed));
    } else if (point == ePOINT_TYPE::Gem) {
      ShellScreensPort::Get().OpenGemStore(std::move(popupClosed));
    }
  } else if (contentsName == "POPUP_QuickSelection") {
    if (contentsParam == "ArenaLabVoteBanCard") PlayerArenaData::Instance().OpenPopupVoteBanCard();
  } else if (contentsName == "POPUP_IAPPackage") {
    const int id = Read(contentsParam, 0);
    // The fallback of 0 puts text that is no number into the same case as an id below 1: nothing
    // opens.
    if (id >= 1) {
      // The package popup answers with its button alone.
      PlayerPackageData::Instance().OpenPopupIAPPackage(
          id, [closed = std::move(popupClosed)](int button) {
            // The generic callback also expects a list of values, so an empty one is passed. The
            // test is needed because callers may give no callback.
            if (closed) closed(button, {});
          });
    }
  } else if (popups != nullptr) {
    // Any popup without a branch of its own comes here, with the parameter handed over unparsed as
    // a string. The property's ownership passes to the popup manager.
    auto property = std::make_unique<PopupProperty>();
    property->m_PopupName = std::string(contentsName);
    property->m_Callback = std::move(popupClosed);
    property->m_CustomParams = std::string(contentsParam);
    popups->OpenPopup(std::move(property));
  }
  return 2;
}

// Pages with an entry of their own are routed to their model, which gets the parameter in the type
// it needs. The success callback runs just for names that no branch takes, so adding a branch here
// also takes that page away from the plain load.
void GameMain::CheckShortcutJumpPage(std::string_view pageName, std::string_view contentParam,
                                     std::function<void()> success) {
  if (pageName == "PAGE_SoulTower") {
    int32_t unlockLevel = 0;
    // The call also fills in the level that the toast names. Returning here comes before the input
    // lock, so a locked tower leaves the input free.
    if (PlayerData::Instance().IsLockedContent("SoulTower", unlockLevel)) {
      if (AlarmManager* alarms = AlarmManager::Instance())
        alarms->Show("COMMON_LevelLockedContent", unlockLevel);
      return;
    }
    LockInput(false, true);
    PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(
        contentParam == "2" ? ePORTAL_CONTENS::SoulTower2 : ePORTAL_CONTENS::SoulTower1, false);
  } else if (pageName == "PAGE_InAppPackage") {
    PlayerPackageData::Instance().GoInAppPackagePage(Read(contentParam, 0));
  } else if (pageName == "PAGE_Membership") {
    PlayerMembershipData::Instance().LoadMembership();
  } else if (pageName == "PAGE_Duel2") {
    PlayerDuel2Data::Instance().LoadDuel2();
  } else if (pageName == "PAGE_TrainingCenter") {
    PlayerTrainingCenterData::Instance().LoadTrainingCenter(nullptr);
  } else if (pageName == "PAGE_Guild") {
    PlayerGuildData::Instance().CheckLoadGuildPage(Read(contentParam, eGuildUITab::Lobby));
  } else if (pageName == "PAGE_RaidLobby") {
    // The parameter is a content with an optional number: "GuildBoss|12" gives GuildBoss and 12,
    // "PrisonBoss" gives PrisonBoss and 0. Without a bar the first part is the whole text.
    const size_t bar = contentParam.find('|');
    const ePORTAL_CONTENS contents = Read(contentParam.substr(0, bar), ePORTAL_CONTENS::None);
    const int idn = bar == std::string_view::npos ? 0 : Read(contentParam.substr(bar + 1), 0);
    // A content that cannot be read stops the jump, whatever number follows it.
    if (contents != ePORTAL_CONTENS::None)
      PlayerRaidData::Instance().OnRaidPortalSelected(contents, idn);
  } else if (pageName == "PAGE_WorldDungeonMap") {
    const int dungeon = Read(contentParam.substr(0, contentParam.find('|')), 0);
    // Numbers from 1000 up need the world dungeon cleared first. For "1000|2|1", with 40 required
    // and 5 completed, the toast appears and no page loads; "12|3" skips this test.
    if (dungeon >= 1000 && PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN <
                               HeavenialRequireWorldDungeonClear()) {
      Toast("POPUP_Guide_NotDungeonClear");
      return;
    }
    // Passes on the whole parameter, not just the number read above, so the parts after the bar
    // reach the page.
    LoadPageCheck(pageName, contentParam, {});
  } else if (pageName == "PAGE_EventDungeon") {
    PlayerEventDungeonData::Instance().LoadEventDungeon(Read(contentParam, 0));
  } else if (pageName == "PAGE_Arena") {
    PlayerArenaData::Instance().LoadArena();
  } else if (pageName == "PAGE_Shop" && CurrentPageName() == "PAGE_Shop") {
    // Applies when the shop is already the current page: the open page takes the parameter without
    // a reload. From any other page the condition fails and the shop is loaded through the success
    // callback.
    CurrentPage()->RunShortcutParam(contentParam);
  } else if (pageName == "PAGE_CardPieceManagement") {
    PlayerCardData::Instance().LoadCardPiecePage();
  } else if (pageName == "PAGE_ArenaLab") {
    PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false);
  } else if (pageName == "PAGE_Duel") {
    PlayerDuelData::Instance().LoadDuel();
  } else if (success) {
    success();
  }
}

// True means that an address was handed to GameOpenURL, even if the platform then refuses it. Game
// jumps, plug links, hidden pages and unknown texts give false. The popup callback serves game
// jumps alone.
bool GameMain::OpenURLText(std::string_view urlText, bool checkHideToday,
                           delegatePopupCallback callback) {
  if (urlText.starts_with(LINK_GAME)) {
    std::string rest;
    // Takes out every occurrence of the game tag, not just the leading one, and matches it by
    // exact case.
    for (size_t i = 0; i < urlText.size();) {
      if (urlText.substr(i).starts_with(LINK_GAME)) {
        i += LINK_GAME.size();
      } else {
        rest += urlText[i++];
      }
    }
    // Splits at the first bar, so later bars stay in the parameter: "PAGE_Shop|a|b|c" becomes
    // PAGE_Shop and "a|b|c". Without a bar the parameter is empty.
    const size_t bar = rest.find('|');
    const std::string name = rest.substr(0, bar);
    const std::string param = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
    ShortcutJump(name, param, std::move(callback));
    return false;
  }
  if (urlText.starts_with(LINK_PLUG)) return false;
  if (StartsWithIgnoreCase(urlText, LINK_QVRWEB)) {
    GameOpenURL(RemoveIgnoreCase(urlText, LINK_QVRWEB));
    return true;
  }
  if (StartsWithIgnoreCase(urlText, LINK_QVRWEBHT)) {
    GameOpenURL(RemoveIgnoreCase(urlText, LINK_QVRWEBHT));
    return true;
  }
  // The prefix covers https as well. The hide-for-today test belongs to this branch, so the tagged
  // web links above open without it.
  if (StartsWithIgnoreCase(urlText, "http")) {
    if (checkHideToday && !PlayerNoticeData::Instance().EnableWebViewToday(urlText)) return false;
    GameOpenURL(urlText);
    return true;
  }
  return false;
}

bool GameMain::GameOpenURL(std::string_view url) {
  // Server-sent addresses open only as web pages; the platform refuses (and logs) other schemes.
  return engine::Application::OpenURL(url);
}
