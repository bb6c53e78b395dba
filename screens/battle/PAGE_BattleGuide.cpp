// The opening's steps per mode once the decks have begun: the first battles' tutorial steps and
// their tracking events, the arena's forced dialogue, the crack boss's begin, and the auto switch
// told to the content server.
#include <string>

#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "engine/core/Log.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/PAGE_Battle.h"
#include "ui/DialoguePort.h"

namespace {

// The tracking events' tokens, one fixed code per event.
constexpr const char* kBattleGuideToken = "btltu1";
constexpr const char* kAutoBattleGuideToken = "btltu2";
constexpr const char* kThirdStageGuideToken = "btltu3";

void Track(const char* token, const char* event) {
  PlatformPort::Get().TrackingEvent(
      token,
      {{"event", event}, {"user_id", std::to_string(PlayerData::Instance().AccountPlayerIdx())}});
}

}  // namespace

bool PAGE_Battle::IsBasicGuideEnable(int step) const {
  const PlayerData& player = PlayerData::Instance();
  return player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) &&
         player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide) == step;
}

bool PAGE_Battle::IsAutoBattleGuideEnable() const {
  if (!GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) return IsBasicGuideEnable(5);
  DialoguePort& dialogue = DialoguePort::Get();
  if (mBattle == nullptr || !dialogue.CheckClientDialogue(eClientDialogueType::AutoBattle))
    return false;
  const std::optional<DialoguePort::GuideValues> row = dialogue.GetDialogueGuide(9971, 1);
  if (!row) return false;
  if (row->GuideValue == mBattle->DungeonIDN && row->GuideValue2 == mBattle->DungeonStageIdx)
    return true;
  // Past the guide's stage it can never show: it is no longer due.
  if (row->GuideValue < mBattle->DungeonIDN ||
      (row->GuideValue == mBattle->DungeonIDN && row->GuideValue2 < mBattle->DungeonStageIdx)) {
    SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
  }
  return false;
}

bool PAGE_Battle::IsAutoBattleGuideWaiting() const {
  // Without a tutorial on the page no guide shows and no talk would ever end: auto stays locked.
  return BattleData::Instance().GuideSceneStep == "341_1" && DialoguePort::Get().Exists() &&
         IsAutoBattleGuideEnable();
}

void PAGE_Battle::BattleBeginModeSteps() {
  if (mBattle == nullptr) return;
  Battle& battle = *mBattle;
  BattleData& data = BattleData::Instance();
  switch (battle.mBattleMode) {
    case eBattleMode::WorldDungeon:
      if (IsBasicGuideEnable(2)) {
        data.GuideSceneStep = "301_0";
        Track(kBattleGuideToken, "tutorial_battle_1-1");
      } else if (IsAutoBattleGuideEnable()) {
        data.GuideSceneStep = "341_0";
        Track(kAutoBattleGuideToken, "tutorial_battle_1-2");
      }
      if (battle.DungeonIDN == 1 && battle.DungeonStageIdx == 3 &&
          PlayerData::Instance().IsProgressingBasicGuide()) {
        Track(kThirdStageGuideToken, "tutorial_battle_1-3");
      }
      break;
    case eBattleMode::Arena:
      if (DialoguePort::Get().CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
          PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::PvP_Arena) == 1) {
        data.GuideSceneStep = "1003_0";
      }
      break;
    case eBattleMode::RaidGuildCrackBoss:
      // The server-run begin sends its own; the client-run crack boss tells the raid server here.
      if (!battle.WithServerSide()) {
        C2CS_BattleBegin begin;
        begin.battle_mode = battle.mBattleMode;
        begin.battle_key = battle.mBattleKey;
        if (!NetworkContent::Instance().SendBattlePacket(begin, battle.mBattleMode)) {
          engine::Log::Warning("PAGE_Battle: the crack boss's battle begin could not be sent");
        }
      }
      break;
    default:
      break;
  }
  Send2ServerAutoBattle(true);
}
