/*
 * Flies a card object to a world position by playing a named sequence of its tween container. The
 * sequence is looked up first and built only when missing, then aimed at the new target, then
 * played with both end callbacks.
 */
#include "screens/battle_hud/BattleCardMove.h"

#include <string>

#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"

void PlayBattleCardMove(engine::GameObject& object, std::string_view sequence,
                        const engine::Vector3& target, WaitEventDelegate* wait,
                        std::function<void()> finished) {
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(object);
  std::shared_ptr<FlitterMiniAnim> anim = container.GetAnim(sequence);
  if (!anim) {
    anim = FlitterMiniContainer::CreateAnim(std::string(sequence));
    anim->AddTween(FlitterMini::MoveTo(
        object, FlitterMini::Hash({"position", target, "time", kBattleCardMoveTime, "islocal",
                                   false, "customid", "MoveTo", "easetype", "easeOutQuad"})));
    container.AddAnim(anim);
  }
  // A kept sequence may still hold the target of an earlier flight, so the target is written on
  // each call; a sequence without a "MoveTo" tween plays as it is.
  if (std::shared_ptr<FlitterMini> move = anim->GetTweenByCustomID("MoveTo")) {
    FlitterMini::AddArgument(move->TweenArguments(), "position", target);
  }
  std::function<void()> done = wait != nullptr ? wait->GetCallbackTween() : std::function<void()>();
  container.set_enabled(true);
  // The caller's `finished` runs before the wait's own callback.
  container.PlayAnim(anim, [finished = std::move(finished), done = std::move(done)] {
    if (finished) finished();
    if (done) done();
  });
}
