// GameMain: restoring purchases the game server has not confirmed yet, and answering another
// player's PvP challenge.
#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScreensPort.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/dispatch/Network.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"

// Returns whether a restore was due. On false the handler is dropped without being called, so the
// caller has to go on by itself. isForced alone is not enough: the player's IAPSyncForceLegacy
// flag must be set too.
bool GameMain::CheckIAPRestoreSilent(delCheckIAPRestoreFinishHandler finishedHandler,
                                     bool showMessage, bool isForced) {
  const bool due = ShellPlatformPort::Get().HasRestore() ||
                   (isForced && PlayerData::Instance().HasFlag_CheckUpdateData4(
                                    eCheckUpdateDataFlag4::IAPSyncForceLegacy));
  if (!due) return false;
  // Stored before either path starts, because the restore may only begin once the popup has been
  // answered. There is one slot, so a later due call replaces the handler.
  mRestoreIAPFinishedHandler = std::move(finishedHandler);
  if (showMessage) {
    // Input is not locked until the popup calls back. The button is not looked at, and the Ref
    // covers a GameMain that is gone by then.
    POPUP_Message::OpenPopup("Main_SyncPurchaseConfirm",
                             [self = engine::Ref<GameMain>(this)](int, const ValueArray&) {
                               if (GameMain* main = self.get()) main->StartPurchaseRestore();
                             });
  } else {
    StartPurchaseRestore();
  }
  return true;
}

void GameMain::StartPurchaseRestore() {
  // This lock and the paused ping check are both undone in EndPurchaseRestore.
  LockInput(false, true);
  Network::Instance().SetPingCheckEnable(false, 300.0f);
  // On the engine's clock: a change of the device's clock neither fires nor holds the time-out.
  mRestoreTimeoutTime = engine::Time::realtimeSinceStartupAsDouble() + RESTORE_TIMEOUT_SECONDS;
  // Flag, deadline and id are set before the task and the platform call start, since both depend
  // on them. A new id also ends an older time-out task: once mRestoreId is 2, the loop for 1
  // stops.
  mRestoreTimeoutCheck = true;
  const uint64_t restoreId = ++mRestoreId;
  StartTask(PurchaseRestoreTimeout(restoreId), "PurchaseRestoreTimeout");
  engine::Ref<GameMain> self(this);
  ShellPlatformPort::Get().DoPurchaseRestore(
      [self, restoreId](eInAppPurchaseResult result, const std::string& error) {
        if (GameMain* main = self.get()) main->OnPurchaseRestoreResult(result, error, restoreId);
      },
      [](int /*totalCount*/) {});
}

void GameMain::OnPurchaseRestoreResult(eInAppPurchaseResult result, const std::string& error,
                                       uint64_t restoreId) {
  engine::Log::Warning(
      KVL::Format("DoPurchaseRestore:{0}/{1}", KVL::EnumText::ToString(result), error));
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    // Any result other than success, errors included, shows the "empty" text.
    alarms->Show(result == eInAppPurchaseResult::RestroreSuccess ? "Main_SyncPurchaseFinished"
                                                                 : "Main_SyncPurchaseEmpty");
  }
  // A result after the time-out only tells the player: the lock and the ping check may belong to
  // another request by now, and the handler has run.
  if (restoreId != mRestoreId || !mRestoreTimeoutCheck) return;
  EndPurchaseRestore();
}

// Shared end for a result and for a time-out. Both callers first make sure that the restore is
// still running, so it is ended once.
void GameMain::EndPurchaseRestore() {
  Network::Instance().SetPingCheckEnable(true, 0.0f);
  UnlockInput();
  // Cleared before the handler runs, because the handler may start another restore, which sets the
  // flag again.
  mRestoreTimeoutCheck = false;
  // The slot is emptied before the call, so a handler that stores a successor does not have it
  // wiped afterwards.
  if (auto handler = std::exchange(mRestoreIAPFinishedHandler, nullptr)) handler();
}

// Looks at the clock once per frame and ends quietly when a result has come in or a newer restore
// has taken over.
engine::Task GameMain::PurchaseRestoreTimeout(uint64_t restoreId) {
  while (mRestoreTimeoutCheck && restoreId == mRestoreId) {
    if (engine::Time::realtimeSinceStartupAsDouble() > mRestoreTimeoutTime) {
      engine::Log::Warning("OnPurchaseSync:Timeout detected!");
      EndPurchaseRestore();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The first matching case decides the answer. For example, a dialogue shown on a battle page gives
// RejectTimeout and not InBattle. If no case matches, the challenge is put to the player and
// nothing is sent from here.
void GameMain::PvPRequestNotifyOpen(const G2C_PvPRequestNotify& packet) {
  const auto inList = [](std::span<const std::string_view> list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  PopupManager* popups = PopupManager::Instance();
  const auto open = [popups](std::string_view name) {
    // Without a popup manager nothing counts as open.
    return popups != nullptr && popups->IsAlreadyOpen(name);
  };
  PageBase* page = CurrentPage();
  std::optional<ePvPRequestResult> answer;
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
      DialoguePort::Get().IsShow()) {
    answer = ePvPRequestResult::RejectTimeout;
  } else if ((page != nullptr && !page->PvPAvailable()) ||
             inList(INBATTLE_PAGES, CurrentPageName()) ||
             inList(INBATTLE_PAGES, mLoadingPageName)) {
    // The page being loaded counts as well, so a player on the way into a battle is already busy.
    answer = ePvPRequestResult::InBattle;
  } else if (open("POPUP_PvPBattle") || PvPRequestPending()) {
    // Covers an earlier challenge from its wait for a page load until its box has been answered.
    answer = ePvPRequestResult::OtherRequest;
  } else if (std::any_of(std::begin(INBATTLE_POPUPS), std::end(INBATTLE_POPUPS), open)) {
    answer = ePvPRequestResult::InBattle;
  }
  if (!answer) {
    // Set before the task starts, so a second challenge during the wait is turned away as
    // OtherRequest.
    tmpPvPReqeustWait = true;
    mPvPWaitForLoad = StartTask(OpenPvPAfterLoad(packet), "PvPRequestWait");
    return;
  }
  C2G_PvPResponse response;
  // The other fields echo the challenge, so the answer names the request it belongs to.
  response.result = *answer;
  response.pvp_type = packet.pvp_type;
  response.req_account_idx = packet.req_account_idx;
  response.req_nickname = packet.req_nickname;
  Network::Instance().SendPacket(response);
}

// While the task waits, the flag stands as it is. Afterwards it holds only as long as the box is
// open or loading, and is cleared otherwise, so a box that vanished unanswered does not block
// later challenges.
bool GameMain::PvPRequestPending() {
  if (!tmpPvPReqeustWait || mPvPWaitForLoad.running()) return tmpPvPReqeustWait;
  PopupManager* popups = PopupManager::Instance();
  const PopupBase* loading = popups != nullptr ? popups->LoadingPopup() : nullptr;
  const bool boxExists =
      popups != nullptr && (popups->IsAlreadyOpen("POPUP_PvPBattle") ||
                            (loading && loading->PopupName() == "POPUP_PvPBattle"));
  if (!boxExists) tmpPvPReqeustWait = false;
  return tmpPvPReqeustWait;
}

// Takes the packet by value because the coroutine can outlive the reference its caller was given.
engine::Task GameMain::OpenPvPAfterLoad(G2C_PvPRequestNotify packet) {
  while (mPageLoadProgress) co_await engine::NextFrame{};
  engine::Ref<GameMain> self(this);
  ShellScreensPort::Get().OpenPvPBattle(packet.pvp_type, packet.req_account_idx,
                                        packet.req_nickname, packet.wait_timeout_seconds,
                                        [self](int btnId, const ValueArray&) {
                                          GameMain* main = self.get();
                                          if (main == nullptr) return;
                                          // Any answer frees the way for the next challenge, but
                                          // only button 1 goes on to the battle page.
                                          main->tmpPvPReqeustWait = false;
                                          if (btnId == 1) main->LoadPage("PAGE_Battle");
                                        });
}
