/*
 * Runs the raid room's tutorial as a chain of talks, timed tasks and server answers. Talk 903
 * leads to the task that adds the AIs and then to talk 904, which points at the start target. The
 * OnRoomEnterReady event brings talk 905, whose end leads to the player's ready. The ready answer
 * comes back as another event and starts the task that readies the AIs. Both events count only
 * while the guide is running.
 */
#include "screens/raid/Dialogue_RaidRoom.h"

#include "base/GlobalData.h"
#include "data/eGlobalType.h"
#include "engine/core/GameObject.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"
#include "screens/raid/PAGE_RaidRoom.h"

namespace {
using T = eFORCED_DIALOGUE_TYPE;

int64_t Me() {
  return PlayerData::Instance().AccountPlayerIdx();
}
}  // namespace

bool Dialogue_RaidRoom::CheckAllDialogue() {
  if (DialogueManager::CheckAllDialogue()) return true;
  return CheckForcedDialogue(T::Raid);
}

bool Dialogue_RaidRoom::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::Raid || !DueOn(kPageName, type) ||
      PlayerData::Instance().IsLockedContent(kContent))
    return false;
  // RoomData can be null here, so it is tested before the room type is read; a room that is not
  // private never starts the script.
  if (!mPage || mPage->RoomData() == nullptr ||
      mPage->RoomData()->room_type != eRAID_ROOM_TYPE::Private)
    return false;
  TalkOn(903);
  mRunGuide = kContent;
  return true;
}

void Dialogue_RaidRoom::OnDialogueTalkFinished(int scene) {
  if (!OnPage(kPageName) || !mPage) return;
  switch (scene) {
    case 903:
      StartTask(GuideAIRoutine(), "GuideAI");
      break;
    case 904:
      GuideOn(904, 1, mPage->m_TutorialStartTarget.get());
      break;
    case 905:
      Context().LockInput();
      // Where the step is not reported the player is readied at once.
      if (!GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) {
        // The report's answer arrives in the step handler below, which then sends the ready.
        Report(T::Raid, 1, true);
      } else {
        mPage->SendReady(true, PlayerData::Instance().AccountPlayerIdx());
      }
      break;
    default:
      break;
  }
}

void Dialogue_RaidRoom::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  // Answers for other dialogues or for steps past 1 must not ready the player.
  if (packet.dialogue_type != T::Raid || packet.complete_step > 1) return;
  if (!OnPage(kPageName) || !mPage || mPage->RoomData() == nullptr) return;
  mPage->SendReady(true, Me());
}

void Dialogue_RaidRoom::CustomEvent(std::string_view name, engine::Component*) {
  if (!IsRunGuide()) return;
  if (name == "OnRoomEnterReady") {
    TalkOn(905);
  } else if (name == "CS2C_RaidRoomReadyAckHandler") {
    // The page raises it only for an answer that made the player ready.
    if (OnPage(kPageName) && mPage && mPage->RoomData() != nullptr)
      StartTask(AIReadyRoutine(), "AIReady");
  }
}

engine::Task Dialogue_RaidRoom::GuideAIRoutine() {
  Context().LockInput();
  co_await engine::WaitSeconds{0.4f};
  // Seats 2 to 4 are filled one at a time with 0.3 seconds after each request; with the first
  // wait, input stays locked for about 1.3 seconds.
  for (int position = 2; position <= 4; ++position) {
    C2CS_RaidRoomAIAdd add;
    add.player_idx = Me();
    add.position = static_cast<uint8_t>(position);
    add.raid_key = PlayerRaidData::Instance().RaidKey();
    NetworkContent::Instance().SendRaidPacket(add);
    co_await engine::WaitSeconds{0.3f};
  }
  Context().UnlockInput();
  TalkOn(904);
}

engine::Task Dialogue_RaidRoom::AIReadyRoutine() {
  Context().LockInput();
  co_await engine::WaitSeconds{0.5f};
  // These must be the seats GuideAIRoutine filled, since the ids are built from them: for account
  // 123, seats 2, 3 and 4 answer as -1232, -1233 and -1234.
  for (int position = 2; position <= 4; ++position) {
    C2CS_RaidRoomReady ready;
    ready.raid_key = PlayerRaidData::Instance().RaidKey();
    ready.is_ready = true;
    ready.use_auto_first_skill = false;
    // The guide AIs sit under the player's id: -10 x account - seat.
    ready.player_idx = Me() * -10 - position;
    NetworkContent::Instance().SendRaidPacket(ready);
    co_await engine::WaitSeconds{0.7f};
  }
  Context().UnlockInput();
}
