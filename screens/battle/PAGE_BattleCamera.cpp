// The battle page's camera (the battle camera's mover and blur) and the application's pause and
// resume: a pause that outlasts the battle's allowance ends the battle on resume.
#include <string>

#include "app/SetResolution.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/image/WQ_CameraMove.h"
#include "fx/CameraBlur.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"

namespace {

// These modes hang on the Arena content connection: after an overlong pause OnApplicationPause
// disconnects it and shows a message before finishing, where other modes finish at once.
bool IsArenaConnectionMode(eBattleMode mode) {
  return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
         mode == eBattleMode::ArenaLab;
}

}  // namespace

WQ_CameraMove* PAGE_Battle::BattleCameraMover() const {
  return mBattleCameraMover.get();
}

CameraBlur* PAGE_Battle::BattleCameraBlur() const {
  return mBattleCameraBlur.get();
}

// Builds the battle's own camera with its mover and blur. If a step fails the pointers stay unset,
// and the move methods below then do nothing and return 0.
void PAGE_Battle::SetupBattleCamera() {
  SetResolution* resolution = SetResolution::Instance();
  if (resolution == nullptr) return;
  mBattleCamera = resolution->CloneCamera(kBattleLayer, 6);
  resolution->SetMainCameraClearFlag(engine::CameraClearFlags::Depth);
  if (mBattleCamera == nullptr) return;
  engine::GameObject& camera = mBattleCamera->gameObject();
  WQ_CameraMove& mover = camera.AddComponent<WQ_CameraMove>();
  mover.m_UseSmoothing = true;
  mover.m_UseTarget = false;
  mBattleCameraMover = &mover;
  CameraBlur& blur = camera.AddComponent<CameraBlur>();
  // The blur's target widget is handed over before Init runs, so that Init can already see it.
  if (m_BattleFront)
    blur.m_RenderTextureTarget.m_TargetWidget = m_BattleFront->m_BackgroundRenderUI;
  blur.Init(mBattleCamera);
  mBattleCameraBlur = &blur;
}

// Returns the time the move takes, so a caller can wait for it; without a mover that is 0. zscale
// is the share of the home distance to close: with homeZ -10 and zscale 0.3 the camera goes to -10
// + 3 = -7, and 0 keeps the home distance.
float PAGE_Battle::BattleCameraMove(float x, float y, float /*z*/, float zscale, float duration) {
  WQ_CameraMove* mover = mBattleCameraMover.get();
  if (mover == nullptr) return 0.0f;
  const float homeZ = mover->OriginalPosition().z;
  mover->SetPosition({x * CAMERA_MOVE_RATIO, y * CAMERA_MOVE_RATIO, homeZ - homeZ * zscale},
                     duration);
  return duration;
}

float PAGE_Battle::BattleCameraMoveReset(float duration) {
  WQ_CameraMove* mover = mBattleCameraMover.get();
  if (mover == nullptr) return 0.0f;
  mover->ResetPosition(duration);
  return duration;
}

// The zoom is fixed by CAMERA_CARD_ZOOMIN; the card's own z is passed along but does not affect
// the move.
float PAGE_Battle::BattleCameraMoveToCard(const UIBattle_Card& card, float duration) {
  const engine::Vector3 at = card.WorldPosition();
  return BattleCameraMove(at.x, at.y, at.z, CAMERA_CARD_ZOOMIN, duration);
}

// A pause notes a deadline and the resume compares the clock with it. Too late, and the battle
// ends there; otherwise the server is told, and a pause may also switch on auto battle or open the
// back-key handling.
void PAGE_Battle::OnApplicationPause(bool paused) {
  PageBase::OnApplicationPause(paused);
  if (mBattle == nullptr) return;
  BattleData& data = BattleData::Instance();
  const eBattleMode mode = mBattle->mBattleMode;
  if (!paused) {
    const KVL::DateTime timeout = data.AppPauseTimeoutTime;
    // Reset as soon as it is read, so a second resume without a new pause cannot time out. With an
    // allowance of 60 seconds, a pause at 12:00:00 sets 12:01:00; a resume at 12:00:59 goes on,
    // one at exactly 12:01:00 ends the battle.
    data.AppPauseTimeoutTime = KVL::DateTime::MaxValue();
    if (data.AppPauseTimeoutSec > 0 && timeout <= TolvTime::REAL_TIME()) {
      // Running routines go first, so none of them carries on with a battle that is being
      // finished.
      DropAllRoutines();
      if (m_BattleUI) m_BattleUI->ShowNetworkStatePopup(false);
      if (!IsArenaConnectionMode(mode)) {
        OnBattleFinished(0, {});
        return;
      }
      NetworkContent::Instance().Disconnect(
          eContentServerFlags::Arena, static_cast<int32_t>(KVL::DisconnectErrorCode::Normal), "");
      if (mode == eBattleMode::Arena) PlayerArenaData::Instance().NeedServerCacheReset = true;
      // Here the battle finishes through the popup's callback, once the player has answered, not
      // right away.
      POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("Battle_NotFoundArenaBattle"),
                               {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)},
                               ScreenCallback(*this, &PAGE_Battle::OnBattleFinished));
      return;
    }
    NetworkContent::Instance().UpdateNetwork();
  } else if (data.AppPauseTimeoutSec > 0) {
    // Set only with a positive allowance; an allowance of 0 means a pause of any length is
    // accepted.
    data.AppPauseTimeoutTime = TolvTime::REAL_TIME().AddSeconds(data.AppPauseTimeoutSec);
  }
  // Sent for the pause and for an in-time resume alike, with is_pause telling them apart. Raids
  // report to the Raid server, the other modes to Arena.
  if (mBattle->WithServerSide()) {
    C2CS_BattleApplicationPause packet;
    packet.battle_mode = mode;
    packet.battle_key = mBattle->mBattleKey;
    packet.is_pause = paused;
    NetworkContent::Instance().SendPacket(std::move(packet), mode == eBattleMode::Raid
                                                                 ? eContentServerFlags::Raid
                                                                 : eContentServerFlags::Arena);
  }
  // An open dialogue keeps both steps below from happening on top of it.
  if (DialoguePort::Get().IsShow()) return;
  // Acts as if the player had pressed the auto button, so it must run only while auto battle is
  // off.
  if (paused && mBattle->WithServerSide() && !mIsCurrentAutoBattle && m_BattleUI &&
      mBattle->CanAutoBattle() && mBattle->AutoWhenPause()) {
    m_BattleUI->OnAutoBattleClicked();
  }
  if (paused && m_BattleUI && !m_BattleUI->IsUIPause()) _HandleBackKeyClicked(true);
}
