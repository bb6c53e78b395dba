/*
 * Runs the world ending as a chain in which each stage waits for the one before. The reported
 * step's answer starts the text over the first background, the text's end starts the background
 * animation, and that leads to the closing talk. The talk's end plays the last animation, after
 * which the home page loads.
 */
#include "screens/dialogue/Dialogue_WorldEnding.h"

#include "base/GlobalData.h"
#include "data/TalkInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "screens/dialogue/PAGE_WorldEnding.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

constexpr const char* kFirstBackground = "RadilEnding_01";
constexpr const char* kSecondBackground = "RadilEnding_Heaven";

}  // namespace

// An explicitly set host goes before the page's own component; the result can be null.
WorldEndingHost* Dialogue_WorldEnding::Host() {
  if (mHost != nullptr) return mHost;
  return gameObject().GetComponent<PAGE_WorldEnding>();
}

// No value means the talk is missing, which differs from a talk with no lines.
std::optional<std::vector<std::string>> Dialogue_WorldEnding::TalkTexts(int scene) {
  const TalkInfo* talk = TalkInfoManager::Instance().GetInfoByIntKey(scene);
  if (talk == nullptr) return std::nullopt;
  std::vector<std::string> texts;
  texts.reserve(talk->SequenceList.size());
  for (const TalkSequenceInfo& line : talk->SequenceList)
    texts.push_back(GlobalData::GetLocalizeText(line.ActorDialogueKey));
  return texts;
}

bool Dialogue_WorldEnding::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::World1_Ending || !DueOn(PAGE_WorldEnding::kPageName, type)) return false;
  // The page stays while the presentation runs: the step's answer starts it.
  RunGuideFor(type);
  Report(type, 1, true);
  return true;
}

void Dialogue_WorldEnding::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  if (packet.dialogue_type != T::World1_Ending || packet.complete_step != 1) return;
  std::optional<std::vector<std::string>> texts = TalkTexts(kEndingTextTalk);
  WorldEndingHost* host = Host();
  // With nothing to show, the guide is cleared and the player goes home instead of staying on an
  // idle page.
  if (!texts || host == nullptr) {
    mRunGuide.clear();
    Context().LoadPage("PAGE_Main");
    return;
  }
  host->Setup(kFirstBackground, std::move(*texts));
  host->Play();
}

void Dialogue_WorldEnding::CustomEvent(std::string_view name, engine::Component*) {
  if (!IsRunGuide()) return;
  const bool onPage = OnPage(PAGE_WorldEnding::kPageName);
  WorldEndingHost* host = Host();
  if (name == "UIEnding_TextAniFinish") {
    if (!onPage || host == nullptr) return;
    host->PlayBackgroundAni();
    host->Setup(kSecondBackground);
  } else if (name == "UIEnding_BackgroundAniFinish") {
    if (onPage) TalkOn(kEndingTalk);
  } else if (name == "UIEnding_BackgroundEndAniFinish") {
    Context().LoadPage("PAGE_Main");
  }
}

void Dialogue_WorldEnding::OnDialogueTalkFinished(int scene) {
  // Only the closing talk, finished while still on this page, may start the last animation.
  if (scene != kEndingTalk || !OnPage(PAGE_WorldEnding::kPageName)) return;
  if (WorldEndingHost* host = Host()) host->PlayBackgroundEndAni();
}
