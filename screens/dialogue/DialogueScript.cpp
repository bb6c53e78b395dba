#include "screens/dialogue/DialogueScript.h"

#include <map>

#include "app/GameMain.h"
#include "data/DialogueGuideInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kvl/data/EnumNames.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "ui/PopupManager.h"
#include "ui/eREWARD_EFFECT_ID.h"

DialogueScriptContext& DialogueScriptContext::Live() {
  static DialogueScriptContext live;
  return live;
}

std::string DialogueScriptContext::CurrentPageName() {
  const GameMain* main = GameMain::Instance();
  return main != nullptr ? main->CurrentPageName() : std::string();
}

bool DialogueScriptContext::IsDue(DialogueManager& self, eFORCED_DIALOGUE_TYPE type) {
  return self.DialogueManager::CheckForcedDialogue(type);
}

bool DialogueScriptContext::NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  return PlayerData::Instance().NeedForcedDialogue(type);
}

int DialogueScriptContext::LastStep(eFORCED_DIALOGUE_TYPE type) {
  return PlayerData::Instance().GetForcedDialogueLastStep(type);
}

const DialogueGuideInfo* DialogueScriptContext::GuideRow(int scene, int step) {
  return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

bool DialogueScriptContext::IsClientDialogueDone(eClientDialogueFlagV2 flag) {
  return SaveData::Instance().ClientDialogueFlagV2_Has(flag);
}

void DialogueScriptContext::CompleteClientDialogue(eClientDialogueFlagV2 flag) {
  SaveData::Instance().ClientDialogueFlagV2_Complete(flag);
}

void DialogueScriptContext::Talk(DialogueManager& self, int scene, engine::GameObject* target) {
  self.Talk(scene, target, true);
}

void DialogueScriptContext::Guide(DialogueManager& self, int scene, int step,
                                  engine::GameObject* target) {
  self.Guide(scene, step, target, true);
}

void DialogueScriptContext::GuideWithoutButton(DialogueManager& self, int scene, int step,
                                               const engine::Vector3& position) {
  engine::Ref<DialogueManager> script(&self);
  self.GuideWithoutButton(scene, step, position, [script](int s, int t) {
    if (script) script->OnGuideFinished(s, t);
  });
}

void DialogueScriptContext::Report(DialogueManager& self, eFORCED_DIALOGUE_TYPE type, int step,
                                   bool wait) {
  self.SetForcedDialogueStep(type, step, wait);
}

void DialogueScriptContext::ReportWithSkip(DialogueManager& self, eFORCED_DIALOGUE_TYPE type,
                                           int step) {
  self.SetForcedDialogueStepWithSkip(type, step);
}

void DialogueScriptContext::Complete(DialogueManager& self, eFORCED_DIALOGUE_TYPE type) {
  self.ForceCompleteForcedDialogue(type);
}

void DialogueScriptContext::SendCustomSetting(DialogueManager& self,
                                              const C2G_ForceDialogueCustomSetting& packet) {
  self.SendForceDialogueCustomSetting(packet);
}

bool DialogueScriptContext::GameConfigFlag(eGameConfigFlag flag) {
  return PlayerData::Instance().mGameConfig().HasFlag(flag);
}

engine::Task DialogueScriptContext::PresentRewards(std::vector<CS_RewardData> rewards,
                                                   std::optional<CS_RewardApplyData> delta) {
  return PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(delta), false,
                                                  eREWARD_EFFECT_ID::UI_GetItem, true);
}

void DialogueScriptContext::GoHome(DialogueManager& self) {
  self.SetForceGotoMainPage();
}

void DialogueScriptContext::LoadPage(std::string_view page) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page);
}

void DialogueScriptContext::LockInput() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void DialogueScriptContext::LockInputWithoutNetworkCheck() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
}

void DialogueScriptContext::UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void DialogueScriptContext::CloseAllPopups() {
  if (PopupManager* popups = PopupManager::Instance()) popups->CloseAll(false);
}

bool DialogueScript::DueOn(std::string_view page, eFORCED_DIALOGUE_TYPE type) {
  return OnPage(page) && Context().IsDue(*this, type);
}

void DialogueScript::GuideAt(int scene, int step, engine::GameObject* target) {
  if (target == nullptr) {
    // A guide at nothing would lock input to nothing: leave it out.
    engine::Log::Warning("The guide " + std::to_string(scene) + "/" + std::to_string(step) +
                         " has no target");
    return;
  }
  Context().GuideWithoutButton(*this, scene, step, target->transform().position());
}

void DialogueScript::RunGuideFor(eFORCED_DIALOGUE_TYPE type) {
  if (const std::optional<std::string_view> name = KVL::EnumText::NameOf(type))
    mRunGuide = std::string(*name);
}

bool DialogueScript::Running(eFORCED_DIALOGUE_TYPE type) const {
  const std::optional<std::string_view> name = KVL::EnumText::NameOf(type);
  return name.has_value() && mRunGuide == *name;
}

void DialogueScriptContext::TrackingEvent(const std::string& token, const std::string& event) {
  const std::map<std::string, std::string> parameters{
      {"event", event}, {"user_id", std::to_string(PlayerData::Instance().AccountPlayerIdx())}};
  PlatformPort::Get().TrackingEvent(token, parameters);
}
