/*
 * Reports the guild tutorial's first step when it is due, and on the waiting page chains talk
 * 1201, a guide on the create button and talk 1202 through the finish callbacks.
 */
#include "screens/dialogue/Dialogue_Guild.h"

#include "net/messages/Enums.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

bool Dialogue_Guild::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type == T::Guild && DueOn("PAGE_Guild", type)) Report(type, 1, true);
  return false;
}

bool Dialogue_GuildWaiting::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type == T::Guild && DueOn("PAGE_GuildWaiting", type)) {
    Report(type, 1, true);
    TalkOn(1201);
  }
  return false;
}

void Dialogue_GuildWaiting::OnDialogueTalkFinished(int scene) {
  if (scene == 1201) GuideAt(1201, 2, m_Guide_CreateBtn.get());
}

void Dialogue_GuildWaiting::OnGuideFinished(int, int) {
  TalkOn(1202);
}
