// The continue offer of a battle whose own side was wiped out: the defeat shown, a paid continue
// offered, its cost checked (the store where it falls short), the continue request sent and the
// cards brought back on its answer; declining finishes the battle as a loss.
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleSteps.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

// Gives the cost row of the next continue, numbered one above the continues already taken: with
// CurrentContinueCount at 0 it looks up row 1, after two continues row 3. Null means there is no
// battle or no such row, and the offer is then skipped and the battle declined. The steps below
// look the row up afresh instead of holding the pointer while a popup or store is open.
const CS_BattleContinueCostData* PAGE_Battle::NextContinueCost() const {
  return mBattle != nullptr ? mBattle->FindContinueData(mBattle->CurrentContinueCount + 1)
                            : nullptr;
}

engine::Task PAGE_Battle::Process_BattleContinueCheck(ActionRoutine* routine) {
  RoutineBegin(routine);
  BattleData::Instance().UpdateBattleTimeScale(false);
  CloseBattleChat();
  m_BattleUI->HideBattleCardInfo();
  // The battle's play clock stays held for as long as the offer is open;
  // G2C_BattleContinueAckHandler releases it just before the cards come back.
  if (mBattle != nullptr) mBattle->Time_PlayTotal_Pause = true;
  mTimePause = true;
  // Taps stay off while the defeat plays and come back at the end of the routine, once a popup is
  // up or the decline is queued.
  mBattleClickEnable = false;
  BattleCameraMoveReset(0.5f);
  m_BattleUI->SetAlphaUIMode(1.0f);
  PlayMusic(false, false, false);
  Vibrate();
  CommandUnSelect();
  SoundPort::Get().PlayOneShot("UI_Defeat");
  // The value PlayEndEffect returns is added as waiting time, so no popup opens over the running
  // defeat effect.
  routine->wait->AddWaitTime(PlayEndEffect("UI_BattleLose"));
  co_await WaitOut(routine);
  CheckFinishedActionProcess("Process_BattleContinueCheck", true);
  const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData();
  bool instanceBoss = false;
  // In a raid the boss announcement shares the same wait and is waited out too, so it ends before
  // any popup opens. A missing room or raid row leaves instanceBoss false, and the ordinary cost
  // offer decides.
  if (mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Raid && room != nullptr) {
    if (UIBattle_UIRaidMode* raid = m_BattleUI->RaidMode()) {
      raid->CheckBossAnnounce(routine->wait.get());
      co_await WaitOut(routine);
    }
    const RaidInfo* info = RaidInfoManager::Instance().FindRaidInfo(room->raid_idn);
    instanceBoss = info != nullptr && info->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
  }
  if (instanceBoss) {
    // The instance boss offers its continue on its defeat popup's resurrection button.
    auto defeat = std::make_unique<Popup_RaidDefeatProperty>();
    // Finishing from this popup calls OnBattleFinished directly; no BattleFinished action is
    // queued on that way.
    defeat->m_BattleFinish = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleDefeat::OpenPopup(std::move(defeat));
  } else if (const CS_BattleContinueCostData* cost = NextContinueCost()) {
    // Button 1 accepts; OnContinuePopupCallback treats every other button as a decline.
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("Battle_ContinueMsg"), cost,
                                  ScreenCallback(*this, &PAGE_Battle::OnContinuePopupCallback));
  } else {
    // Without a cost row nothing can be offered, so button 0 is passed in by hand and the decline
    // runs at once, without a popup.
    OnContinuePopupCallback(0, {});
  }
  // The routine closes itself here without waiting for the player: the action goes back to the
  // battle and the wait is released, while the rest of the flow runs through the popup callbacks.
  // A decline made just above has queued an action of its own, so handing this one back doesn't
  // disturb it.
  if (mBattle != nullptr) mBattle->PUSH_BattleAction(std::move(routine->action));
  if (routine->wait) WaitEventDelegate::Release(std::move(routine->wait));
  mBattleClickEnable = true;
}

// Runs the cost check for an accepted offer. Any other button, or a cost row that is gone by now,
// falls through to the decline.
void PAGE_Battle::OnContinuePopupCallback(int btnId, const ValueArray& /*parameters*/) {
  const CS_BattleContinueCostData* cost = NextContinueCost();
  if (btnId == 1 && cost != nullptr) {
    // The check may answer after the page has gone, so the callback holds a Ref and tests it
    // instead of capturing the page itself.
    engine::Ref<PAGE_Battle> self(*this);
    const bool waits = PlayerData::Instance().CheckEnoughReward(
        *cost,
        [self](int button) {
          if (PAGE_Battle* page = self.get()) page->OnContinueEnoughCheckCallback(button, {});
        },
        ePointMixDisableContents::BattleContinue, true);
    // True means the callback will carry the flow on; declining here as well would end a battle
    // that may still be continued.
    if (waits) return;
  }
  OnDoNotContinue();
}

void PAGE_Battle::OnDoNotContinue() {
  if (mBattle == nullptr || mBattle->WithServerSide()) return;  // the server finishes those
  // The action's general fields carry the result: floatValue the total play time, intValue the
  // AllDead reason, and owner_battle_index the own deck's index, or 0 without a deck.
  std::unique_ptr<BattleAction> finish = mBattle->POP_BattleAction();
  finish->action_type = eBattleActionType::BattleFinished;
  finish->floatValue = static_cast<float>(mBattle->Time_PlayTotal());
  finish->intValue = static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::AllDead);
  finish->owner_battle_index = static_cast<std::uint8_t>(
      mBattle->mPlayerCardDeck_1 != nullptr ? mBattle->mPlayerCardDeck_1->m_BattleIndex : 0);
  mBattle->AddBattleAction(std::move(finish), false);
}

// Takes the result of the cost check: button 1 goes on to the request, anything else counts as too
// little to pay and leads to the store.
void PAGE_Battle::OnContinueEnoughCheckCallback(int btnId, const ValueArray& /*parameters*/) {
  const CS_BattleContinueCostData* cost = NextContinueCost();
  if (btnId != 1) {
    // Short: the store of the cost's point, then the offer again.
    engine::Ref<PAGE_Battle> self(*this);
    const auto closed = [self] {
      if (PAGE_Battle* page = self.get()) page->OnStoreClose();
    };
    PlayerUiPort& ui = PlayerUiPort::Get();
    bool opened = false;
    // A missing cost row is read as None and lands in the default branch with the kinds that have
    // no store here, so both decline. Gem and BlueGem share one store.
    switch (cost != nullptr ? cost->reward_type : eREWARD_TYPE::None) {
      case eREWARD_TYPE::SP:
        opened = ui.OpenPurchaseSP(closed);
        break;
      case eREWARD_TYPE::Gold:
        opened = ui.OpenPurchaseGold(closed);
        break;
      case eREWARD_TYPE::Gem:
      case eREWARD_TYPE::BlueGem:
        opened = ui.OpenGemStore(false, closed);
        break;
      default:
        OnDoNotContinue();
        return;
    }
    // Without a store on this client the offer comes back at once.
    if (!opened) OnStoreClose();
    return;
  }
  if (mBattle == nullptr) return;
  // The three arena modes send nothing. A raid asks the raid server first, and the other modes go
  // straight to the game server with their dungeon number.
  switch (mBattle->mBattleMode) {
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return;
    case eBattleMode::Raid: {
      // The raid server agrees first; its answer has the game server charge the continue.
      if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
      C2CS_BattleContinue request;
      request.battle_mode = mBattle->mBattleMode;
      request.raid_key = PlayerRaidData::Instance().RaidKey();
      // The answer carries this flag as well, and CS2C_BattleContinueAckHandler goes on to the
      // charge only where it is set.
      request.is_continue = true;
      engine::Ref<PAGE_Battle> self(*this);
      const bool sent =
          NetworkContent::Instance().SendAwaitedPacket<C2CS_BattleContinue, CS2C_BattleContinueAck>(
              request, eContentServerFlags::Raid, [self](const CS2C_BattleContinueAck& ack) {
                if (PAGE_Battle* page = self.get()) {
                  page->CS2C_BattleContinueAckHandler(ack);
                } else if (GameMain* main = GameMain::Instance()) {
                  // The input lock belongs to GameMain, not to the page, so it has to be lifted
                  // even when the page is gone by the time the answer comes.
                  main->UnlockInput();
                }
              });
      // A request that did not go out gets no answer, so the lock taken above must be lifted here.
      if (!sent) {
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("Battle_ContinueFaild");
      }
      return;
    }
    default:
      break;
  }
  SendGameContinue(mBattle->DungeonIDN);
}

void PAGE_Battle::CS2C_BattleContinueAckHandler(const CS2C_BattleContinueAck& ack) {
  // Unlocking comes first so that every early return below leaves input free; SendGameContinue
  // then takes a lock of its own.
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (!ack.is_success) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("Battle_ContinueFaild");
    return;
  }
  if (!ack.is_continue || mBattle == nullptr) return;
  std::int32_t raid = 0;
  if (mBattle->mBattleMode == eBattleMode::Raid) {
    // An instance boss makes its offer on the defeat popup, so that popup is closed once the raid
    // server has agreed.
    if (PopupManager* popups = PopupManager::Instance())
      popups->CloseCurrentPopupByName("POPUP_BattleDefeat");
    if (const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData())
      raid = room->raid_idn;
  }
  SendGameContinue(raid);
}

void PAGE_Battle::SendGameContinue(std::int32_t contentIdn) {
  if (mBattle == nullptr) return;
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  C2G_BattleContinue request;
  request.battle_mode = mBattle->mBattleMode;
  // The argument is the content number, a slash and the number of the continue: content 120 with
  // none taken yet gives "120/1". That second number is the one NextContinueCost looks up, so the
  // request and the price shown refer to the same row.
  request.args =
      std::to_string(contentIdn) + "/" + std::to_string(mBattle->CurrentContinueCount + 1);
  engine::Ref<PAGE_Battle> self(*this);
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_BattleContinue, G2C_BattleContinueAck>(
          request, [self](const G2C_BattleContinueAck& ack) {
            if (PAGE_Battle* page = self.get()) {
              page->G2C_BattleContinueAckHandler(ack);
            } else if (GameMain* main = GameMain::Instance()) {
              main->UnlockInput();
            }
          });
  if (!sent) {
    // Nothing will answer: the battle ends as declined rather than hanging with input locked.
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
    OnDoNotContinue();
  }
}

// The store does not report whether anything was bought. The offer is simply made again, and
// accepting it repeats the cost check, so a player who bought nothing comes back to the store.
void PAGE_Battle::OnStoreClose() {
  if (NextContinueCost() != nullptr) {
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("Battle_ContinueMsg"),
                                  NextContinueCost(),
                                  ScreenCallback(*this, &PAGE_Battle::OnContinuePopupCallback));
  } else {
    OnContinuePopupCallback(0, {});
  }
}

void PAGE_Battle::G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& /*ack*/) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  // A battle run by the server side stops here with only the input unlocked; the respawn below is
  // for battles run on the client.
  if (mBattle == nullptr || mBattle->WithServerSide()) return;
  // The cost's delta was applied by the game server's handlers.
  mBattle->Time_PlayTotal_Pause = false;
  mBattle->Respawn();
}
