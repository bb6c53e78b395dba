/*
 * Plays a one-time talk for an arena lab step and then points at that step's controls one by one.
 * The event name picks a scene and its save flag from a table; the finished talk opens guide 1,
 * and a finished guide opens the next. The run-guide name set meanwhile holds off further events
 * until the last guide clears it.
 */
#include "screens/arenalab/Dialogue_ArenaLab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "net/messages/Enums.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/arenalab/UIPageArenaLabElementDeck.h"

namespace {

struct Intro {
  std::string_view event;
  int scene;
  eClientDialogueFlagV2 flag;
};
constexpr Intro kIntros[] = {
    {"EnterEnterStep", 20001, eClientDialogueFlagV2::ArenaLabIntroduce1},
    {"EnterReadyStep", 20002, eClientDialogueFlagV2::ArenaLabIntroduce2},
    {"EnterInbattleStep", 20003, eClientDialogueFlagV2::ArenaLabIntroduce3}};

}  // namespace

UIPageArenaLabCard* Dialogue_ArenaLab::GetCardOnReadyStep(int position) {
  PAGE_ArenaLab* page = PAGE_ArenaLab::Current();
  if (page == nullptr || !page->m_StepReady || !page->m_StepReady->m_Deck) return nullptr;
  return page->m_StepReady->m_Deck->GetCard(position);
}

void Dialogue_ArenaLab::CustomEvent(std::string_view name, engine::Component* /*script*/) {
  if (IsRunGuide() || !OnPage(kPageName)) return;
  for (const Intro& intro : kIntros) {
    if (name != intro.event) continue;
    if (Context().IsClientDialogueDone(intro.flag)) return;
    // The flag is set before the talk starts, so an introduction that is broken off does not come
    // again.
    Context().CompleteClientDialogue(intro.flag);
    TalkOn(intro.scene);
    set_RunGuide(std::string(name));
    return;
  }
}

void Dialogue_ArenaLab::OnDialogueTalkFinished(int scene) {
  if (!OnPage(kPageName)) return;
  switch (scene) {
    case 20001:
      GuideAt(20001, 1, m_BattleRuleOnEnterStep.get());
      return;
    case 20002: {
      UIPageArenaLabCard* slot = GetCardOnReadyStep(0);
      if (slot == nullptr) {
        // Without a slot, guide 1 counts as finished. OnGuideFinished then finds no weapon socket
        // either, skips guide 2 the same way and lands on guide 3, the ban vote.
        OnGuideFinished(20002, 1);
        return;
      }
      GuideAt(20002, 1, &slot->gameObject());
      return;
    }
    case 20003:
      GuideAt(20003, 1, m_DefeatCountInfoOnInBattleStep.get());
      return;
    default:
      return;
  }
}

void Dialogue_ArenaLab::OnGuideFinished(int scene, int step) {
  if (scene == 20001 && step == 1) {
    GuideAt(20001, 2, m_EnterBattleBtnOnEnterStep.get());
  } else if (scene == 20003 && step == 1) {
    GuideAt(20003, 2, m_StopBattleBtnOnInBattleStep.get());
  } else if (scene == 20002 && step == 1) {
    UIPageArenaLabCard* slot = GetCardOnReadyStep(0);
    engine::GameObject* socket = slot != nullptr ? slot->m_ParentWeapon.get() : nullptr;
    if (socket == nullptr) {
      OnGuideFinished(20002, 2);
      return;
    }
    GuideAt(20002, 2, socket);
  } else if (scene == 20002 && step == 2) {
    GuideAt(20002, 3, m_VoteBanCardBtnOnReadyStep.get());
  } else {
    // Reached after guide 2 of scenes 20001 and 20003 and guide 3 of scene 20002; the empty name
    // lets CustomEvent take events again.
    set_RunGuide({});
  }
}
