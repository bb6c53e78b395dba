#pragma once
// The result requests' one shape: lock, send with a one-shot answer that reaches the page only
// while it lives, and leave the page when the request cannot go (nothing would ever answer it).
// Included by the battle page's end files only.
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "player/PlayerNetwork.h"
#include "screens/battle/PAGE_Battle.h"

namespace battle_result {

inline void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// connectedOnly: the lock without the busy indicator that holds only while the game connection is
// up; else the plain lock.
template <class Request, class Answer, class Handler>
bool Send(PAGE_Battle& page, Request request, bool connectedOnly, Handler handler) {
  if (GameMain* main = GameMain::Instance()) {
    if (connectedOnly) {
      main->LockInput(false, true);
    } else {
      main->LockInput();
    }
  }
  engine::Ref<PAGE_Battle> self(page);
  // The page waits on its answer: one that never comes ends in the shell's disconnect handling.
  const bool sent =
      PlayerNetwork::SendAwaited<Request, Answer>(request, [self, handler](const Answer& ack) {
        if (PAGE_Battle* live = self.get()) {
          handler(*live, ack);
        } else {
          Unlock();
        }
      });
  if (sent) return true;
  engine::Log::Warning(std::string("PAGE_Battle: the result request could not be sent: ") +
                       Request::kName);
  Unlock();
  page.OnBattleFinished(-1, {});
  return false;
}

}  // namespace battle_result
