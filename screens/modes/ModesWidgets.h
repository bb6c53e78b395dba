#pragma once
// The small steps the towers', training, hall-of-fame, statistics and dispatch screens repeat: the
// pooled card and guild-emblem widgets they place, the input lock, toasts, sounds and the clock
// texts they show.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/DateTime.h"
#include "kvl/data/Format.h"

namespace engine {
class GameObject;
}
class UIBase;
class UI_CardSmall;
class UI_CardMiddle;
struct CardPairDataInfo;

namespace modes {

// A small card from the widget pool under the parent, its widgets raised by the depth (labels to
// the forced depth when it is 1 or more) and its own clicks off; null without a pool.
UI_CardSmall* TakeCardSmall(engine::GameObject* parent, int addDepth, int forcedLabelDepth);
UI_CardMiddle* TakeCardMiddle(engine::GameObject* parent, int addDepth, int forcedLabelDepth);
// A guild emblem widget under the parent; null while the guild screens have not registered it.
UIBase* TakeGuildEmblem(engine::GameObject* parent, int addDepth, int forcedLabelDepth);
// Gives a pooled widget back; null does nothing.
void Release(UIBase* widget);

// The account's cards for a deck's card picker, strongest first: by fighting power, then grade,
// level and number.
std::vector<CardPairDataInfo> CardsStrongestFirst();

void Lock();
void Unlock();
void Toast(std::string_view key);
void ToastText(const std::string& text);
// UI_Button_A, UI_Button_B and UI_ToolTip.
void SoundA();
void SoundB();
void SoundTooltip();

// The number with thousands separators, as "{0:N0}" writes it (invariant culture), without the
// formatter: ranking lists write one per row as they scroll.
std::string Thousands(int64_t value);
// The seconds left until `end`, never below zero, a started second counting whole.
int64_t SecondsLeft(KVL::DateTime end, KVL::DateTime now);
// The elapsed share of the window from begin to end at now, within 0..1 (1 for an empty window).
float Elapsed(KVL::DateTime begin, KVL::DateTime end, KVL::DateTime now);

void ToastArgs(std::string_view key, std::span<const KVL::FormatArg> args);
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  const KVL::FormatArg list[] = {KVL::FormatArg(args)...};
  ToastArgs(key, list);
}

}  // namespace modes
