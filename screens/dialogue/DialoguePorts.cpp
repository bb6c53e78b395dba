/*
 * Carries port calls to the tutorial objects of the moment and keeps no pointer between calls, so
 * a page change needs no rebinding here. The screen and player ports look up the controller
 * through Current, and those that need a visible panel go through Panel. The home port instead
 * works on a script component attached to the home page, which SetupMainDialogue adds if absent.
 * When the lookup finds nothing, queries answer false or empty and commands mostly do nothing;
 * Talk is the exception, since it still reports completion. Guide rows and the player's need for a
 * forced dialogue come from data singletons and need no page.
 */
#include "screens/dialogue/DialoguePorts.h"

#include "data/DialogueGuideInfoManager.h"
#include "player/PlayerData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_Main.h"
#include "screens/dialogue/PAGE_WorldEnding.h"
#include "screens/dialogue/UITalk.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "screens/home/PAGE_Main.h"

namespace {

// The ports are asked on every page, most of which have no tutorial: no warning here.
DialogueManager* Current() {
  return DialogueManager::Find();
}

// Gives the panel only while the controller reports itself shown, so a panel that exists but is
// hidden also comes back as null. Callers therefore need no visibility test of their own, but
// still need the null check.
UI_Dialogue* Panel() {
  DialogueManager* dialogue = Current();
  return dialogue != nullptr && dialogue->IsShow() ? dialogue->GetDialog() : nullptr;
}

}  // namespace

bool DialogueScreenPort::Exists() {
  return Current() != nullptr;
}

void DialogueScreenPort::Init() {
  if (DialogueManager* dialogue = Current()) dialogue->Init();
}

void DialogueScreenPort::UnInit() {
  if (DialogueManager* dialogue = Current()) dialogue->UnInit();
}

void DialogueScreenPort::CustomEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = Current()) dialogue->CustomEvent(name, sender);
}

bool DialogueScreenPort::IsShow() {
  DialogueManager* dialogue = Current();
  return dialogue != nullptr && dialogue->IsShow();
}

bool DialogueScreenPort::IsTalkShow() {
  UI_Dialogue* panel = Panel();
  return panel != nullptr && panel->IsTalkShow();
}

// A click counts only when the panel is visible, it is in talk mode and its talk part exists;
// otherwise it is ignored.
void DialogueScreenPort::TalkClicked() {
  UI_Dialogue* panel = Panel();
  if (panel != nullptr && panel->IsTalkShow() && panel->m_Talk) panel->m_Talk->OnTalkClicked();
}

// The flag picks the route as well as the callback. With false the controller closes the guide,
// whether or not it is shown; with true the call goes straight to the panel, and only if that is
// visible.
void DialogueScreenPort::CloseGuide(bool ignoreCallback) {
  if (!ignoreCallback) {
    if (DialogueManager* dialogue = Current()) dialogue->CloseGuide();
    return;
  }
  if (UI_Dialogue* panel = Panel()) panel->CloseGuide(true);
}

void DialogueScreenPort::HideCurrentDialogue() {
  if (UI_Dialogue* panel = Panel()) panel->HideCurrentDialogue();
}

// Takes the panel from the controller directly instead of through Panel, which would return null
// while the dialogue is hidden and so make it impossible to show it again.
void DialogueScreenPort::ReShowCurrentDialogue(bool isClose, bool ignoreCallback) {
  DialogueManager* dialogue = Current();
  if (dialogue != nullptr && dialogue->GetDialog() != nullptr)
    dialogue->GetDialog()->ReShowCurrentDialogue(isClose, ignoreCallback);
}

void DialogueScreenPort::SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool flag) {
  if (DialogueManager* dialogue = Current()) dialogue->SetForcedDialogueStep(type, step, flag);
}

void DialogueScreenPort::ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (DialogueManager* dialogue = Current()) dialogue->ForceCompleteForcedDialogue(type);
}

// Works on pages without a controller, because the row comes from the guide table. An empty result
// means there is no such row, which stays distinct from a row whose values are zero.
std::optional<DialoguePort::GuideValues> DialogueScreenPort::GetDialogueGuide(int scene, int step) {
  const DialogueGuideInfo* row = DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
  if (row == nullptr) return std::nullopt;
  return GuideValues{row->GuideValue, row->GuideValue2};
}

bool DialogueScreenPort::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  DialogueManager* dialogue = Current();
  return dialogue != nullptr && dialogue->CheckForcedDialogue(type);
}

bool DialogueScreenPort::CheckClientDialogue(eClientDialogueType type) {
  DialogueManager* dialogue = Current();
  return dialogue != nullptr && dialogue->CheckClientDialogue(type);
}

// Without a controller the callback runs before this method returns: Talk(7, ...) calls
// finished(7) synchronously. Callers must have their own state ready before calling.
void DialogueScreenPort::Talk(int scene, engine::GameObject* target, bool blackBackground,
                              bool showNames, bool battleTalk,
                              std::function<void(int scene)> finished) {
  DialogueManager* dialogue = Current();
  if (dialogue == nullptr) {
    // No tutorial on this page: the talk ends at once, as one the talk table lacks.
    if (finished) finished(scene);
    return;
  }
  // The callback is moved only on this path, after the early return above has had its chance to
  // use it.
  dialogue->Talk(scene, target, blackBackground, showNames, battleTalk, nullptr,
                 std::move(finished), nullptr);
}

void DialogueScreenPort::TalkWait(int scene, std::shared_ptr<WaitEventDelegate> wait,
                                  bool blackBackground, bool showNames, bool battleTalk) {
  if (DialogueManager* dialogue = Current())
    dialogue->TalkWait(scene, std::move(wait), blackBackground, showNames, battleTalk);
}

void DialogueScreenPort::Guide(int scene, int step, engine::GameObject* target, bool autoClose) {
  if (DialogueManager* dialogue = Current()) dialogue->Guide(scene, step, target, autoClose);
}

void DialogueScreenPort::GuideWithOffset(int scene, int step, engine::GameObject* target,
                                         const engine::Vector3& offset, bool autoClose) {
  if (DialogueManager* dialogue = Current())
    dialogue->Guide(scene, step, target, offset, autoClose);
}

// Unlike in Talk, the callback is not run when there is no controller.
void DialogueScreenPort::GuideWithoutButton(int scene, int step, const engine::Vector3& position,
                                            std::function<void(int scene, int step)> finished) {
  if (DialogueManager* dialogue = Current())
    dialogue->GuideWithoutButton(scene, step, position, std::move(finished));
}

// False also covers a page without a controller, in which case closed is not called from here.
bool DialogueScreenPort::CheckAllUnlockedPopup(delegatePopupCallback closed) {
  DialogueManager* dialogue = Current();
  return dialogue != nullptr && dialogue->CheckAllUnlockedPopup(std::move(closed));
}

// Wider than IsShow: a running guide counts even while the controller is not shown.
bool DialoguePlayerPort::IsDialogueRunning() {
  DialogueManager* dialogue = Current();
  return dialogue != nullptr && (dialogue->IsShow() || dialogue->IsRunGuide());
}

void DialoguePlayerPort::SetTalkTypingSpeed(int32_t speed) {
  if (DialogueManager* dialogue = Current()) dialogue->set_TalkTypingSpeed(speed);
}

void DialoguePlayerPort::CustomEvent(std::string_view name) {
  if (DialogueManager* dialogue = Current()) dialogue->CustomEvent(name);
}

namespace {

// Null has two causes: no home page at present, or a home page that does not carry the script, as
// before SetupMainDialogue has added it. The component is looked up on each call.
Dialogue_Main* HomeScript() {
  PAGE_Main* home = PAGE_Main::Current();
  return home != nullptr ? home->gameObject().GetComponent<Dialogue_Main>() : nullptr;
}

}  // namespace

bool DialogueHomeScreens::CheckAllDialogue() {
  Dialogue_Main* script = HomeScript();
  return script != nullptr && script->CheckAllDialogue();
}

void DialogueHomeScreens::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (Dialogue_Main* script = HomeScript()) script->CheckForcedDialogue(type);
}

// Asks the player data rather than the script, so the answer does not depend on the home page
// being open.
bool DialogueHomeScreens::NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  return PlayerData::Instance().NeedForcedDialogue(type);
}

bool DialogueHomeScreens::IsDialogueShowing() {
  Dialogue_Main* script = HomeScript();
  return script != nullptr && script->IsShow();
}

void DialogueHomeScreens::Guide(int scene, int step, engine::GameObject* target, bool autoClose) {
  if (Dialogue_Main* script = HomeScript()) script->Guide(scene, step, target, autoClose);
}

bool DialogueHomeScreens::CheckAllUnlockedPopup(delegatePopupCallback closed) {
  Dialogue_Main* script = HomeScript();
  return script != nullptr && script->CheckAllUnlockedPopup(std::move(closed));
}

void DialogueHomeScreens::SetupMainDialogue(
    const std::vector<UIMainContentsIconItem*>& contentIcons) {
  PAGE_Main* home = PAGE_Main::Current();
  if (home == nullptr) return;
  Dialogue_Main* script = home->gameObject().GetComponent<Dialogue_Main>();
  // An existing script is reused, so repeating the setup on the same page does not attach a second
  // one. Binding and Setup below still run each time, with the icons just passed in.
  if (script == nullptr) script = &home->gameObject().AddComponent<Dialogue_Main>();
  script->BindPageButtons();
  script->Setup(contentIcons);
}

void RegisterDialogueTemplates() {
  RegisterUI_DialogueTemplate();
  RegisterPAGE_WorldEndingTemplate();
}

// Goes through Instance instead of the quiet Find behind Current, yet still checks for null, so
// without a controller the step is dropped.
void DialogueContentUi::SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step, bool send) {
  if (DialogueManager* manager = DialogueManager::Instance())
    manager->SetForcedDialogueStep(type, step, send);
}

bool DialogueContentUi::CheckUnLockContent(std::string_view content) {
  DialogueManager* manager = DialogueManager::Instance();
  return manager != nullptr && manager->CheckUnLockContent(content);
}
