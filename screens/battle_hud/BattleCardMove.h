#pragma once
// The flight of a battle card widget (or its large view) between its deck slot and the front: the
// object's named sequence of its tween container, whose "MoveTo" tween takes the target. An object
// without the sequence gets a plain one of kMoveTime seconds, so a template need not author it.
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

class WaitEventDelegate;

inline constexpr float kBattleCardMoveTime = 0.3f;

// Moves the object to the world position; the wait (when given) waits for the move and
// `finished` runs at its end.
void PlayBattleCardMove(engine::GameObject& object, std::string_view sequence,
                        const engine::Vector3& target, WaitEventDelegate* wait,
                        std::function<void()> finished);
