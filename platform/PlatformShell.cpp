/*
 * Looks up GameMain or AlarmManager afresh on each call, so no shell pointer is kept between
 * calls. Toasts need only AlarmManager, so they can show while the shell is inactive. Tasks are
 * the one request that is not dropped without a shell.
 */
#include "platform/PlatformShell.h"

#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/TaskHandle.h"

namespace {

// Runs the platform's tasks where the scene has no shell.
class PlatformTaskHost : public engine::Behaviour {
  ENGINE_COMPONENT(PlatformTaskHost, engine::Behaviour)
};

// An inactive shell counts as none, so callers test one pointer for both cases.
GameMain* Shell() {
  GameMain* main = GameMain::Instance();
  return main != nullptr && main->gameObject().activeInHierarchy() ? main : nullptr;
}

}  // namespace

namespace PlatformShell {

void LockInput(bool checkNetwork) {
  if (GameMain* main = Shell()) main->LockInput(false, checkNetwork);
}

void UnlockInput() {
  if (GameMain* main = Shell()) main->UnlockInput();
}

void Toast(const std::string& text) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(text);
}

std::string CurrentPageName() {
  GameMain* main = Shell();
  return main != nullptr ? main->CurrentPageName() : std::string();
}

void CheckPointAlarm() {
  if (GameMain* main = Shell()) {
    if (UI_MenuBase* menu = main->GetGameMenu()) menu->CheckPointAlarm();
  }
}

void StartTask(engine::Task task, std::string_view name) {
  // A finished task is dropped before a host object is made for it.
  if (task.done()) return;
  if (GameMain* main = Shell()) {
    main->StartTask(std::move(task), name);
    return;
  }
  // Made on first need and reused; DontDestroyOnLoad keeps its running tasks alive across scene
  // loads.
  static engine::Ref<PlatformTaskHost> host;
  if (!host) {
    engine::GameObject& object = engine::GameObject::Create("PlatformTaskHost");
    object.DontDestroyOnLoad();
    host = &object.AddComponent<PlatformTaskHost>();
  }
  host->StartTask(std::move(task), name);
}

}  // namespace PlatformShell
