// GameMain: the reaction to a lost connection or a failed login (one per disconnect code), the
// relogin and its page check, and the offer to download a bundle that failed to load again.
#include <filesystem>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellBattlePort.h"
#include "app/ShellScreensPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_Text.h"
#include "framework/core/WQX_Util.h"
#include "kvl/data/AsciiText.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"
#include "ui/TooltipManager.h"

namespace {

using Code = KVL::DisconnectErrorCode;
constexpr int32_t C(Code code) {
  return static_cast<int32_t>(code);
}

// Limits the text in the ClientException, KickUser and default boxes. The other boxes take the
// whole message, and those that split it at bars need it uncut, since a link may follow the text.
constexpr int kMessageCut = 100;

// The documents folder, when the path lies in it and the folder is gone, or something else (a
// file) stands where it was: then nothing in it can load, and a download would not mend that.
// Empty otherwise.
std::string GoneDocumentsFolder(std::string_view path) {
  // Both paths are normalised by their text alone, so that "a/./b" and "a/b" compare equal even
  // when nothing is left on the disk.
  std::string documents =
      std::filesystem::path(WQX_Path::GetDocumentsFilePath()).lexically_normal().string();
  while (documents.size() > 1 && documents.ends_with('/')) documents.pop_back();
  const std::string file = std::filesystem::path(std::string(path)).lexically_normal().string();
  // The slash keeps a neighbour out: "/x/docs2/a" does not lie in "/x/docs". For the same reason
  // trailing slashes were removed above, as "/x/docs//" would match no normalised path.
  if (documents.empty() || !file.starts_with(documents + "/")) return {};
  // Only a folder known to be missing or replaced: an unreadable one is left to the usual
  // handling.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(documents, error).type();
  // Tested before the error code, because the library can report a missing path with the error set
  // as well.
  if (type == std::filesystem::file_type::not_found) return documents;
  if (error || type == std::filesystem::file_type::directory ||
      type == std::filesystem::file_type::none || type == std::filesystem::file_type::unknown)
    return {};
  // What is left exists but is no folder, such as a regular file.
  return documents;
}

// Copies the views into strings of their own, so the parts do not depend on the life of the text.
// The callers read parts[0] directly and so count on at least one part.
std::vector<std::string> SplitBar(std::string_view text) {
  const std::vector<std::string_view> parts = WQX_Text::Split(text, '|');
  return {parts.begin(), parts.end()};
}

// A missing part reads as empty, which makes the link after the first bar optional. Blanks around
// a part are dropped, so "text| link " gives "link".
std::string Part(const std::vector<std::string>& parts, size_t index) {
  return index < parts.size() ? std::string(KVL::Ascii::Trim(parts[index])) : std::string();
}

// "true" or "false" in any letter case, blanks around ignored; anything else is false.
bool ReadBool(std::string_view text) {
  return KVL::Ascii::EqualsIgnoreCase(KVL::Ascii::Trim(text), "true");
}

}  // namespace

void GameMain::SetServerDisconnectedHandler() {
  // The handler is stored in a singleton that may outlive this object, so it holds a reference
  // that is checked on each call instead of a bare pointer.
  engine::Ref<GameMain> self(this);
  NetworkHandler::Instance().OnServerDisconnectedHandler.Set(
      [self](KVL::ServerType server, int32_t error, const std::string& message) {
        if (GameMain* main = self.get()) main->OnServerDisconnected(server, error, message);
      });
}

// Entry point for a lost connection: it notes the code in the action log, puts clock and indicator
// to rest and leaves the reaction to CheckDisconnectedReason. A relogin started from there reports
// back to OnRelogin.
void GameMain::OnServerDisconnected(KVL::ServerType server, int32_t error,
                                    const std::string& message) {
  AddGameActionLog(eGAME_ACTION_LOG_TYPE::ND, {std::to_string(error)});
  // The clock sync stops only with the game server; losing another server leaves it running.
  if (server == KVL::ServerType::GameServer) TolvTime::set_time_sync_enable(false);
  ShowIndicator(false);
  engine::Ref<GameMain> self(this);
  CheckDisconnectedReason(
      error, message,
      [self](bool ok, eLoginProgress progress, int32_t code, const std::string& text) {
        if (GameMain* main = self.get()) main->OnRelogin(ok, progress, code, text);
      });
}

void GameMain::StartRelogin(delegateLoginHandler handler, bool inputLock) {
  engine::Task relogin =
      ShellPlatformPort::Get().LoginWithNetworkCheck(std::move(handler), inputLock);
  // The port may hand back an empty task, and then there is nothing to start.
  if (relogin.valid()) StartTask(std::move(relogin), "LoginWithNetworkCheck");
}

void GameMain::CloseGuide() {
  if (DialoguePort::Get().Exists()) DialoguePort::Get().CloseGuide(true);
}

// The code travels as the box's parameter, so OnGotoSplash receives it when the player answers.
void GameMain::ShowOkToSplash(const std::string& message, int32_t code) {
  POPUP_Message::OpenPopup(message, POPUP_Message::OkButton(),
                           ScreenCallback(*this, &GameMain::OnGotoSplash), {code});
}

// Picks one of three kinds of reaction: nothing, a relogin at once, or a box whose answer decides.
// The relogin handler is used by the immediate relogins and kept in the maintenance and update
// boxes; the other reactions do not need it.
void GameMain::CheckDisconnectedReason(int32_t errorCode, const std::string& message,
                                       delegateLoginHandler reloginHandler) {
  const std::string cut = WQX_Text::EllipsisText(message, kMessageCut);
  switch (static_cast<Code>(errorCode)) {
    // The game itself passes ClientDisconnect when it moves to the splash page or the title, so a
    // box here would answer its own action.
    case Code::Normal:
    case Code::BackToLogin:
    case Code::ClientQuit:
    case Code::ClientDisconnect:
      return;
    // These codes start a new login without asking the player and without locking the input.
    case Code::HeartbeatError:
    case Code::UnknownError:
    case Code::PingCheckError:
      StartRelogin(std::move(reloginHandler), false);
      return;
    case Code::VersionToLive:
      // The custom host is cleared before the relogin starts, so that the new login does not find
      // it any more.
      Network::Instance().SetCustomLoginHost("", 0);
      StartRelogin(std::move(reloginHandler), false);
      return;
    case Code::ConnectFail:
      // A null callback selects OnReconnectServer, which builds a new relogin handler of its own;
      // the one passed in here is not used.
      ShowReconnectServer(message, errorCode, nullptr);
      return;
    case Code::ClientException:
      CloseGuide();
      ShowOkToSplash(GlobalData::GetLocalizeText("Main_ClientException", cut, errorCode),
                     errorCode);
      return;
    case Code::VersionInvalid: {
      // The message is "text|link". The link goes into the box as its second parameter, the place
      // where OnPopupClientDownload looks for it.
      const std::vector<std::string> parts = SplitBar(message);
      POPUP_Message::OpenPopup(parts[0], {PopupMessageButton(0, "POPUP_Update", true)},
                               ScreenCallback(*this, &GameMain::OnPopupClientDownload),
                               {reloginHandler, Part(parts, 1)});
      return;
    }
    case Code::UserLimit:
    case Code::VersionExpire:
    case Code::VersionMax:
    case Code::LoginWithdrawalAccount:
      ShowOkToSplash(message, errorCode);
      return;
    case Code::ServerMaintenance:
    case Code::Shutdown:
      ShowMaintenance(message, std::move(reloginHandler));
      return;
    case Code::InvalidConnectionKey:
      POPUP_Message::OpenPopup("Main_InvalidConnectionKey",
                               ScreenCallback(*this, &GameMain::OnGotoTitle));
      return;
    case Code::KickUser:
      // The content servers, such as the raid server, have connections of their own that the kick
      // leaves open. They are closed with Normal, a code that this table answers with nothing.
      NetworkContent::Instance().DisconnectAll(C(Code::Normal), "");
      ShowDisconneted_GotoTitle(cut, errorCode);
      return;
    case Code::LoginDuplicated:
      NetworkContent::Instance().DisconnectAll(C(Code::Normal), "");
      // A duplicated login also forgets the remembered platform, which a kick leaves in place, and
      // it shows the server's message uncut.
      SaveMainData::Instance().set_LastLoginPlatform(LoginPlatform::None);
      ShowDisconneted_GotoTitle(message, errorCode);
      return;
    case Code::LoginRegistBlocked:
      ShowBlocked(message);
      return;
    case Code::AddictionProtectV2PlayTime:
      CloseGuide();
      POPUP_Message::OpenPopup(message,
                               [self = engine::Ref<GameMain>(this)](int, const ValueArray&) {
                                 // The callback ignores the button, so answering the box in
                                 // whatever way ends the game.
                                 if (GameMain* main = self.get()) main->ApplicationQuit(false);
                               });
      return;
    case Code::NeedReloginFromTitle:
      POPUP_Message::OpenPopup("COMMON_FastLoginFaild", [self = engine::Ref<GameMain>(this),
                                                         errorCode](int, const ValueArray&) {
        if (GameMain* main = self.get()) main->GoToTitle(errorCode);
      });
      return;
    // A code without a case of its own leads to the title, so an unlisted number from the server
    // still gets a box.
    default:
      ShowDisconneted_GotoTitle(cut, errorCode);
      return;
  }
}

void GameMain::ShowDisconneted_GotoTitle(const std::string& message, int32_t error) {
  // A dialogue hidden for the reconnect box must not come back on the way to the title; with the
  // flag left set, a later relogin could show it again.
  mHasForceDialogue = false;
  CloseGuide();
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("Main_NetworkDisconnectedGoTitle", message, error),
      POPUP_Message::OkButton(), ScreenCallback(*this, &GameMain::OnGotoTitle), {error});
}

// Reads "text|link|flag". With "Closed|link|TRUE" the first button goes to the title; without the
// third part, or with another word there, it retries the login.
void GameMain::ShowMaintenance(const std::string& message, delegateLoginHandler reloginHandler) {
  const std::vector<std::string> parts = SplitBar(message);
  const std::string link = Part(parts, 1);
  const bool goTitle = parts.size() > 2 && ReadBool(parts[2]);
  // The notice button passes false where the first one passes true, and the box stays open after
  // it, so the player can read the notice and then still choose. The parameters are handler, link
  // and flag; OnPopupMaintenance reads them by position, so both places must change together.
  POPUP_Message::OpenPopup(parts[0],
                           {PopupMessageButton(0, goTitle ? "POPUP_GoTitle" : "POPUP_Retry", true),
                            PopupMessageButton(1, "POPUP_GoNotice", false)},
                           ScreenCallback(*this, &GameMain::OnPopupMaintenance),
                           {std::move(reloginHandler), link, goTitle});
}

void GameMain::OnPopupMaintenance(int btnId, const ValueArray& parameters) {
  // ShowMaintenance passes three parameters. With fewer the answer cannot be read, and the splash
  // page is the way out.
  if (parameters.size() < 3) {
    GoToSplash(C(Code::ClientDisconnect));
    return;
  }
  if (btnId == 1) {
    OpenURLText(WQX_Util::SafeCast<std::string>(parameters, 1, {}), false, nullptr);
  } else if (btnId == 0) {
    if (WQX_Util::SafeCast<bool>(parameters, 2, false)) {
      GoToTitle(C(Code::ClientDisconnect));
    } else {
      // The retry calls LoginToServer with the handler kept in the box, not the network check that
      // StartRelogin goes through.
      ShellPlatformPort::Get().LoginToServer(
          WQX_Util::SafeCast<delegateLoginHandler>(parameters, 0, {}), false);
    }
  }
}

void GameMain::ShowBlocked(const std::string& message) {
  const std::vector<std::string> parts = SplitBar(message);
  std::string link = Part(parts, 1);
  // Only the part after the first question mark is changed. The player's data is filled in first
  // and the result escaped afterwards; the other way round, the escaping would destroy the
  // brackets of a placeholder such as [#nickname].
  if (const size_t question = link.find('?'); !link.empty() && question != std::string::npos) {
    link = link.substr(0, question) + "?" +
           WQX_Text::EscapeDataString(PlayerData::Instance().GetPlayerTextParse(
               std::string_view(link).substr(question + 1)));
  }
  std::vector<PopupMessageButton> buttons{PopupMessageButton(0, "POPUP_OK", true)};
  // Without a link there is no support button, so the callback cannot get button 1 with nothing to
  // open.
  if (!link.empty()) buttons.emplace_back(1, "POPUP_GoCS", true);
  POPUP_Message::OpenPopup(
      parts[0], std::move(buttons),
      [self = engine::Ref<GameMain>(this), link](int btnId, const ValueArray&) {
        if (btnId == 1) GameOpenURL(link);
        if (GameMain* main = self.get()) main->ApplicationQuit(false);
      });
}

void GameMain::OnPopupClientDownload(int /*btnId*/, const ValueArray& parameters) {
  // Index 1 is the link as placed by the VersionInvalid case; index 0 holds the relogin handler,
  // which is not needed because the game quits with or without a link.
  const std::string link = WQX_Util::SafeCast<std::string>(parameters, 1, {});
  if (!link.empty()) GameOpenURL(link);
  ApplicationQuit(false);
}

void GameMain::ShowReconnectServer(const std::string& message, int32_t error,
                                   delegatePopupCallback callback) {
  DialoguePort& dialogue = DialoguePort::Get();
  // The state is read before the dialogue is hidden, since afterwards it could no longer tell that
  // there was one. ReloginCheckPage uses the flag to show the dialogue again.
  mHasForceDialogue = dialogue.IsShow();
  if (mHasForceDialogue) dialogue.HideCurrentDialogue();
  // A caller may bring its own callback; null means the usual answer, quit or relogin.
  if (!callback) callback = ScreenCallback(*this, &GameMain::OnReconnectServer);
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("Main_NetworkDisconnected", message, error),
                           {PopupMessageButton(0, "ico_cancel", "POPUP_Exit", true),
                            PopupMessageButton(1, "ico_ok", "POPUP_Reconnect", true)},
                           std::move(callback), {error});
}

void GameMain::OnReconnectServer(int btnId, const ValueArray& /*parameters*/) {
  if (btnId == 0) {
    ApplicationQuit(false);
  } else if (btnId == 1) {
    engine::Ref<GameMain> self(this);
    // The player asked for this relogin, and it runs with the input locked, unlike the ones the
    // table starts by itself. Relogin unlocks it once the login has finished.
    StartRelogin(
        [self](bool ok, eLoginProgress progress, int32_t code, const std::string& text) {
          if (GameMain* main = self.get()) main->OnRelogin(ok, progress, code, text);
        },
        true);
  }
}

// Shared body of OnRelogin and OnRelogin2, each of which names the other as next. A finished login
// goes on to the page check; a failure returns to CheckDisconnectedReason with next as the handler
// for a further attempt.
void GameMain::Relogin(bool success, eLoginProgress progress, int32_t error,
                       const std::string& message,
                       void (GameMain::*next)(bool, eLoginProgress, int32_t, const std::string&)) {
  if (success) {
    // Success is also reported for steps on the way, such as Login or Connect. Those leave the
    // input lock and the page as they are.
    if (progress == eLoginProgress::Finished || progress == eLoginProgress::FastFinished) {
      // Unlocked before the page check, which may open a box that the player has to answer.
      UnlockInput();
      ReloginCheckPage(progress);
    }
    return;
  }
  // The handlers take turns, so every further failure goes through the table again.
  engine::Ref<GameMain> self(this);
  CheckDisconnectedReason(
      error, message,
      [self, next](bool ok, eLoginProgress p, int32_t code, const std::string& text) {
        if (GameMain* main = self.get()) (main->*next)(ok, p, code, text);
      });
}

void GameMain::OnRelogin(bool success, eLoginProgress progress, int32_t error,
                         const std::string& message) {
  Relogin(success, progress, error, message, &GameMain::OnRelogin2);
}

void GameMain::OnRelogin2(bool success, eLoginProgress progress, int32_t error,
                          const std::string& message) {
  Relogin(success, progress, error, message, &GameMain::OnRelogin);
}

// Brings the current page in line with the new login, going by its name and by the kind of login.
// After Finished most pages are left or reloaded, while after FastFinished the player stays where
// he was and only running activities are told.
void GameMain::ReloginCheckPage(eLoginProgress progress) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_Login_FastLoginAlarm");
  PageBase* page = CurrentPage();
  if (page == nullptr) return;
  const std::string name = page->m_PageName;
  const bool finished = progress == eLoginProgress::Finished;
  const bool fast = progress == eLoginProgress::FastFinished;
  DialoguePort& dialogue = DialoguePort::Get();
  // On the start pages a full login clears away open tooltips and popups; a quick one changes
  // nothing here.
  if (name == "PAGE_Splash" || name == "PAGE_Title" || name == "PAGE_Prolog") {
    if (finished) {
      if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->Close();
      if (PopupManager* popups = PopupManager::Instance()) popups->CloseAll(true);
    }
  } else if (name == "PAGE_Main") {
    // The relay page is given the name of the page to go on to, so the main page is loaded anew.
    if (finished) LoadPage("PAGE_PageRelay", {std::string("PAGE_Main")});
  } else if (name == "PAGE_Battle") {
    ShellBattlePort& battle = ShellBattlePort::Get();
    if (finished) {
      // Paused first, so that the battle does not run on behind the box, whose answer leaves it
      // for the main page.
      battle.PauseBattle();
      POPUP_Message::OpenPopup("COMMON_FastLoginFaild",
                               [self = engine::Ref<GameMain>(this)](int, const ValueArray&) {
                                 if (GameMain* main = self.get()) main->LoadPage("PAGE_Main");
                               });
    } else if (fast) {
      // Without a current mode the optional is empty and equals none of the values below, so
      // nothing is told to anyone.
      const std::optional<eBattleMode> mode = battle.CurrentBattleMode();
      if (mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon) {
        PlayerDungeonData::Instance().IsRelogin = true;
      } else if (mode == eBattleMode::SoulTower) {
        PlayerSoulTowerData::Instance().IsRelogin = true;
      } else if (mode == eBattleMode::RaidGuildCrackBoss) {
        // The raid has a server connection of its own, which needs its own quick login; the battle
        // key and the game server's GUID tell it which battle and which server are meant.
        C2CS_BattleGameServerFastLogin packet;
        packet.battle_mode = eBattleMode::RaidGuildCrackBoss;
        packet.battle_key = battle.CurrentBattleKey();
        packet.gameserver_guid = ShellPlatformPort::Get().GameServerGUID();
        NetworkContent::Instance().SendRaidPacket(packet);
      }
    }
  } else if (name == "PAGE_Arena") {
    if (fast) {
      // A quick login ends a search that is under way; an arena page that is not searching stays
      // as it is.
      if (ShellScreensPort::Get().ArenaSearching()) {
        UnlockInput();
        ShellScreensPort::Get().ArenaEndSearching("", true);
      }
    } else if (finished) {
      LoadPage("PAGE_Main");
    }
  } else if (fast || finished) {
    if (mHasForceDialogue) {
      // Both arguments are true after a full login, where the main page follows, and false after a
      // quick one, where the page stays. Clearing the flag keeps the next relogin from showing the
      // dialogue a second time.
      dialogue.ReShowCurrentDialogue(finished, finished);
      mHasForceDialogue = false;
    }
    if (finished) LoadPage("PAGE_Main");
  }
}

void GameMain::OnAssetbundleLoadFailed(std::string_view assetbundlePath) {
  // On the title a failed bundle is neither recorded nor offered for download.
  if (CurrentPageName() == "PAGE_Title") return;
  // A vanished documents folder is no damaged bundle: said once as what it is, and the game ends.
  if (const std::string documents = GoneDocumentsFolder(assetbundlePath); !documents.empty()) {
    if (mDocumentsGoneShown) return;
    // Set before the box opens, because further bundles of the same folder fail the same way and
    // would each log an error and open another box.
    mDocumentsGoneShown = true;
    const std::string text = GlobalData::GetLocalizeText("Main_DocumentsFolderGone", documents,
                                                         std::string(assetbundlePath));
    Debug::LogError(text);
    POPUP_Message::OpenPopup(text, {PopupMessageButton(0, "POPUP_OK", true)},
                             [](int, const ValueArray&) { engine::Application::Quit(); });
    return;
  }
  // Recorded before the conditions for the offer are checked, so a failure that is not offered is
  // still in the list.
  SaveMainData::Instance().SetAssetbundleFailedList(std::string(assetbundlePath));
  // An offer needs the feature switched on, the account's consent and no other offer open. If a
  // second bundle fails while the first box is up, it is recorded without a box.
  if (!mRecoveryResourceEnabled || !SaveData::Instance().RecoveryResourceDirect() ||
      mIsRecoveryResourceOpened)
    return;
  mIsRecoveryResourceOpened = true;
  DialoguePort& dialogue = DialoguePort::Get();
  // Kept apart from mHasForceDialogue, so that a reconnect and a recovery each bring back the
  // dialogue they hid themselves.
  mRecoveryDialogueHidden = dialogue.IsShow();
  if (mRecoveryDialogueHidden) dialogue.HideCurrentDialogue();
  // The box shows the bare name: "bundle/fx/fire_01.bundle" becomes "fire_01".
  const std::string file = std::filesystem::path(std::string(assetbundlePath)).stem().string();
  POPUP_Message::OpenCancelOkPopup(
      true, GlobalData::GetLocalizeText("POPUP_Download_ResourceRecoveryConfirm", file),
      ScreenCallback(*this, &GameMain::OnAssetbundleRecoveryAnswer));
}

// Both answers lead to EndAssetbundleRecovery, the place that allows the next offer; a path that
// skipped it would leave the offer blocked.
void GameMain::OnAssetbundleRecoveryAnswer(int btnId, const ValueArray& /*parameters*/) {
  engine::Ref<GameMain> self(this);
  if (btnId == 1) {
    ShellScreensPort::Get().OpenDownloadPopup(true, 0.5f, [self](int, const ValueArray&) {
      // The page is looked up when the download popup answers, not when it opens, so the decision
      // fits the page the player is on by then.
      if (GameMain* main = self.get())
        main->EndAssetbundleRecovery(main->CurrentPageName() == "PAGE_Main");
    });
  } else {
    POPUP_Message::OpenPopup("POPUP_Download_ResourceRecoveryCancel",
                             [self](int, const ValueArray&) {
                               if (GameMain* main = self.get()) main->EndAssetbundleRecovery(false);
                             });
  }
}

void GameMain::EndAssetbundleRecovery(bool reloadMain) {
  // From here on a new failure may open an offer again.
  mIsRecoveryResourceOpened = false;
  if (mRecoveryDialogueHidden) {
    // The dialogue is told whether the main page is about to be reloaded, so it has to be shown
    // before the page change below.
    DialoguePort::Get().ReShowCurrentDialogue(reloadMain, false);
    mRecoveryDialogueHidden = false;
  }
  if (reloadMain) LoadPage("PAGE_PageRelay", {std::string("PAGE_Main")});
}
