/*
 * Input locking and per-frame waits for the battle's coroutines; a null wait event ends a wait at
 * once, and without a GameMain the lock calls do nothing.
 */
#include "screens/battle/PAGE_BattleSteps.h"

#include "app/GameMain.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "ui/PopupManager.h"

namespace battle_steps {

void LockInput() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

engine::Task WaitUntilDone(WaitEventDelegate* wait) {
  while (wait != nullptr && wait->IsWaitting()) co_await engine::NextFrame{};
}

engine::Task WaitForStepAnswer(WaitEventDelegate* wait, bool& relogin,
                               std::function<bool()> arrived, std::function<void()> send) {
  float timer = 0;
  while (wait != nullptr && wait->IsWaitting()) {
    if (relogin && !arrived()) {
      // Cleared before sending, so one relogin resends once; if the answer has arrived, the flag
      // stays set.
      relogin = false;
      send();
    }
    // Unscaled time, so a changed time scale does not stretch the second.
    timer += engine::Time::unscaledDeltaTime();
    if (timer >= 1.0f) {
      timer = 0;
      PopupManager* popups = PopupManager::Instance();
      if (popups != nullptr && popups->CurrentPopup() != nullptr) UnlockInput();
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace battle_steps
