// The continue offer of a battle whose own side was wiped out: the defeat shown, a paid continue
// offered, its cost checked (the store where it falls short), the continue request sent and the
// cards brought back on its answer; declining finishes the battle as a loss.
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/Network.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerUiPort.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

constexpr float kDefeatEffectSeconds = 1.0f;

}  // namespace

const CS_BattleContinueCostData* PAGE_Battle::NextContinueCost() const {
  return mBattle != nullptr ? mBattle->FindContinueData(mBattle->CurrentContinueCount + 1) : nullptr;
}

engine::Task PAGE_Battle::Process_BattleContinueCheck(ActionRoutine* routine) {
  RoutineBegin(routine);
  BattleData::Instance().UpdateBattleTimeScale(false);
  if (mBattle != nullptr) mBattle->Time_PlayTotal_Pause = true;
  mTimePause = true;
  m_BattleUI->SetAlphaUIMode(1.0f);
  PlayMusic(false, false, false);
  CommandUnSelect();
  SoundPort::Get().PlayOneShot("UI_Defeat");
  HomeEffectPort::Get().PlayEffectAll("UI_BattleLose", nullptr, 1.0f);
  routine->wait->AddWaitTime(kDefeatEffectSeconds);
  co_await WaitOut(routine);
  CheckFinishedActionProcess("Process_BattleContinueCheck", true);
  if (const CS_BattleContinueCostData* cost = NextContinueCost()) {
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("Battle_ContinueMsg"), cost,
                                  ScreenCallback(*this, &PAGE_Battle::OnContinuePopupCallback));
  } else {
    OnContinuePopupCallback(0, {});
  }
  if (mBattle != nullptr) mBattle->PUSH_BattleAction(std::move(routine->action));
  if (routine->wait) WaitEventDelegate::Release(std::move(routine->wait));
  mBattleClickEnable = true;
}

void PAGE_Battle::OnContinuePopupCallback(int btnId, const ValueArray& /*parameters*/) {
  const CS_BattleContinueCostData* cost = NextContinueCost();
  if (btnId == 1 && cost != nullptr) {
    engine::Ref<PAGE_Battle> self(*this);
    const bool waits = PlayerData::Instance().CheckEnoughReward(
        *cost,
        [self](int button) {
          if (PAGE_Battle* page = self.get()) page->OnContinueEnoughCheckCallback(button, {});
        },
        ePointMixDisableContents::BattleContinue, true);
    if (waits) return;
  }
  OnDoNotContinue();
}

void PAGE_Battle::OnDoNotContinue() {
  if (mBattle == nullptr || mBattle->WithServerSide()) return;  // the server finishes those
  std::unique_ptr<BattleAction> finish = mBattle->POP_BattleAction();
  finish->action_type = eBattleActionType::BattleFinished;
  finish->floatValue = static_cast<float>(mBattle->Time_PlayTotal());
  finish->intValue = static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::AllDead);
  finish->owner_battle_index =
      static_cast<std::uint8_t>(mBattle->mPlayerCardDeck_1 != nullptr ? mBattle->mPlayerCardDeck_1->m_BattleIndex : 0);
  mBattle->AddBattleAction(std::move(finish), false);
}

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
  switch (mBattle->mBattleMode) {
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
    case eBattleMode::Raid:
      return;  // continues of the server-run battles go through their server
    default:
      break;
  }
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  C2G_BattleContinue request;
  request.battle_mode = mBattle->mBattleMode;
  request.args = std::to_string(mBattle->DungeonIDN) + "/" + std::to_string(mBattle->CurrentContinueCount + 1);
  engine::Ref<PAGE_Battle> self(*this);
  const bool sent = Network::Instance().SendPacket<C2G_BattleContinue, G2C_BattleContinueAck>(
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

void PAGE_Battle::OnStoreClose() {
  if (NextContinueCost() != nullptr) {
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("Battle_ContinueMsg"), NextContinueCost(),
                                  ScreenCallback(*this, &PAGE_Battle::OnContinuePopupCallback));
  } else {
    OnContinuePopupCallback(0, {});
  }
}

void PAGE_Battle::G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& /*ack*/) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (mBattle == nullptr || mBattle->WithServerSide()) return;
  // The cost's delta was applied by the game server's handlers.
  mBattle->Time_PlayTotal_Pause = false;
  mBattle->Respawn();
}
