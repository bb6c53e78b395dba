#pragma once
// Steps the battle page's routine files share: input locked as the page locks it (no shade, touches
// held), waiting out a wait event, and waiting out a step answer across a relogin.
#include <functional>

#include "engine/tasks/Task.h"

class WaitEventDelegate;

namespace battle_steps {

void LockInput();
void UnlockInput();
engine::Task WaitUntilDone(WaitEventDelegate* wait);
// Waits while `wait` is set. A relogin before the answer came (`relogin` set, `arrived` false)
// sends the request again; once a second an error or reconnect popup gets input back so that it can
// be used while the answer is awaited.
engine::Task WaitForStepAnswer(WaitEventDelegate* wait, bool& relogin,
                               std::function<bool()> arrived, std::function<void()> send);

}  // namespace battle_steps
