/*
 * Walks the player through the event page by answering three kinds of signal: named script events,
 * finished talks and finished guides. Begin opens talk 1401, whose guide leads to talk 1402 and
 * the banner; the mission button, the reward popup and talk 1403 follow as their events arrive. A
 * target that is not found leaves its step without a guide.
 */
#include "screens/event/Dialogue_UEvent.h"

#include "net/messages/Enums.h"
#include "player/PlayerEventData.h"
#include "screens/event/UIUEventRootDayMissions.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/UIRewardProgressManager.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;
using PF = eUEventObjectPlayerFlag;
constexpr const char* kPage = "PAGE_UEvent";

}  // namespace

bool Dialogue_UEvent::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (Context().CurrentPageName().empty()) return false;
  const bool base = Context().IsDue(*this, type);
  // Away from the event page this only answers whether the dialogue is due and starts nothing.
  if (!OnPage(kPage)) return base;
  if (!base || LastStep(type) != 0 || type != T::EventDailyMission) return false;
  set_RunGuide(kRunGuide);
  return true;
}

void Dialogue_UEvent::CustomEvent(std::string_view callScriptName, engine::Component* script) {
  if (RunGuide() != kRunGuide || callScriptName.empty()) return;
  if (callScriptName == "Begin") {
    TalkOn(1401);
  } else if (callScriptName == "SetupMission") {
    engine::GameObject* button =
        eventDayMainTypeMission ? eventDayMainTypeMission->GetMissionListBtnObject(0) : nullptr;
    if (button != nullptr) GuideOn(1402, 2, button);
  } else if (callScriptName == "POPUP_RewardItem_Begin") {
    auto* popup = script != nullptr ? engine::AsComponent<POPUP_RewardItem>(script) : nullptr;
    if (popup == nullptr || !popup->m_ButtonGrid) return;
    if (engine::Transform* first = popup->m_ButtonGrid->transform().GetChild(0))
      GuideOn(1402, 3, &first->gameObject());
  } else if (callScriptName == "Popup_RewardItem_OnBtnClicked") {
    TalkOn(1403);
  }
}

void Dialogue_UEvent::OnDialogueTalkFinished(int scene) {
  switch (scene) {
    case 1401: {
      if (!rewardProgressManager) return;
      // The last point is at count - 1: with 5 points, index 4.
      engine::GameObject* point = rewardProgressManager->GetPointItemListObject(
          rewardProgressManager->GetPointItemListCount() - 1);
      if (point != nullptr)
        Context().GuideWithoutButton(*this, 1401, 1, point->transform().position());
      break;
    }
    case 1402: {
      if (!eventDayMainTypeMission) return;
      const PlayerEventData& events = PlayerEventData::Instance();
      const CS_UEventObjectPlayerData* first = events.UEvent_FindObjectPlayerData(kEvent, 1);
      const CS_UEventObjectPlayerData* seventh = events.UEvent_FindObjectPlayerData(kEvent, 7);
      // The walk goes on only while object 7 is completed but not taken and object 1 has no player
      // data. If object 1 has data, the tutorial is completed here instead.
      const bool ready = first == nullptr && seventh != nullptr &&
                         seventh->HasFlag(PF::IsCompleted) && !seventh->HasFlag(PF::IsTaked);
      if (!ready) {
        // With the name cleared, CustomEvent ignores the script events that follow.
        set_RunGuide({});
        Complete(T::EventDailyMission);
        return;
      }
      engine::GameObject* banner =
          eventRootDayMissions ? eventRootDayMissions->GetBannerUserListObject(1) : nullptr;
      if (banner != nullptr) GuideOn(1402, 1, banner);
      break;
    }
    case 1403: {
      engine::GameObject* button =
          eventDayMainTypeMission ? eventDayMainTypeMission->GetMissionListBtnObject(0) : nullptr;
      if (button != nullptr) GuideOn(1403, 1, button);
      break;
    }
    default:
      break;
  }
}

void Dialogue_UEvent::OnGuideFinished(int scene, int step) {
  if (scene == 1401 && step == 1) {
    TalkOn(1402);
  } else if (scene == 1402 && step == 2) {
    // Step 1 is reported before the popup's guides, and CheckForcedDialogue starts only from step
    // 0. The run guide stays set, so the popup's events are still answered.
    Report(T::EventDailyMission, 1, true);
  }
}
