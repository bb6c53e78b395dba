/*
 * Helpers without state of their own: widgets, input lock, toasts, sounds, sorted cards, number
 * and clock arithmetic. The manager-backed ones look up their singleton on each call and do
 * nothing, or return null, while it is absent. Card and emblem takers share Take, and what they
 * return goes back through Release.
 */
#include "screens/modes/ModesWidgets.h"

#include <algorithm>
#include <tuple>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "player/PlayerCardData.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardSmall.h"

namespace modes {

namespace {

template <class T>
T* Take(std::string_view name, engine::GameObject* parent, int addDepth, int forcedLabelDepth) {
  // Callers must expect null: a missing pool, a null parent and a failed GetUI all end here before
  // the widget is touched.
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || parent == nullptr) return nullptr;
  T* widget = prefabs->GetUI<T>(name, parent);
  if (widget == nullptr) return nullptr;
  widget->AddWidgetsDepth(addDepth, forcedLabelDepth);
  widget->ClickEnable(false, nullptr);
  return widget;
}

}  // namespace

UI_CardSmall* TakeCardSmall(engine::GameObject* parent, int addDepth, int forcedLabelDepth) {
  return Take<UI_CardSmall>("UI_CardSmall", parent, addDepth, forcedLabelDepth);
}

UI_CardMiddle* TakeCardMiddle(engine::GameObject* parent, int addDepth, int forcedLabelDepth) {
  return Take<UI_CardMiddle>("UI_CardMiddle", parent, addDepth, forcedLabelDepth);
}

UIBase* TakeGuildEmblem(engine::GameObject* parent, int addDepth, int forcedLabelDepth) {
  // The path ends in the same name that Take asks for, so a renamed emblem needs both strings
  // changed.
  if (!engine::TemplateRegistry::Contains("Prefabs/UI/UI_GuildEmblem")) return nullptr;
  return Take<UIBase>("UI_GuildEmblem", parent, addDepth, forcedLabelDepth);
}

void Release(UIBase* widget) {
  if (widget == nullptr) return;
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(widget);
}

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}
void ToastArgs(std::string_view key, std::span<const KVL::FormatArg> args) {
  // The arguments are formatted into the localized text first, so the toast goes out as finished
  // text and not as a key.
  ToastText(GlobalData::GetLocalizeText(key, args));
}
void ToastText(const std::string& text) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowFinishedText(text);
}
std::vector<CardPairDataInfo> CardsStrongestFirst() {
  std::vector<CardPairDataInfo> cards =
      PlayerCardData::Instance().CreatePairData(false, false, false);
  // Tuples compare field by field, so power 500 with grade 3 comes before power 500 with grade 2.
  // Equal keys keep the order of CreatePairData.
  std::stable_sort(
      cards.begin(), cards.end(), [](const CardPairDataInfo& a, const CardPairDataInfo& b) {
        const auto key = [](const CardPairDataInfo& c) {
          // A missing card or info counts as 0, which avoids a null access.
          return std::make_tuple(c.m_Card ? c.m_Card->fighting_power : 0,
                                 c.m_Info != nullptr ? c.m_Info->Grade : 0,
                                 c.m_Card ? c.m_Card->level : 0, c.m_Card ? c.m_Card->card_idn : 0);
        };
        return key(a) > key(b);
      });
  return cards;
}

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}
void SoundB() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}
void SoundTooltip() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
}

std::string Thousands(int64_t value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose positive value does
  // not fit the signed type.
  uint64_t rest = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* at = end;
  int digits = 0;
  // Digits are written from the buffer's end backwards: 1234567 gets a comma before its fourth and
  // seventh digit from the right, giving 1,234,567. The do loop runs once for 0, so the text is
  // never empty.
  do {
    if (digits > 0 && digits % 3 == 0) *--at = ',';
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
    ++digits;
  } while (rest != 0);
  if (negative) *--at = '-';
  return std::string(at, end);
}

int64_t SecondsLeft(KVL::DateTime end, KVL::DateTime now) {
  if (end <= now) return 0;
  const int64_t ticks = (end - now).Ticks();
  constexpr int64_t kTicksPerSecond = 10'000'000;
  // Rounds up: 10,000,001 ticks left give 2 seconds, 10,000,000 give 1.
  return (ticks + kTicksPerSecond - 1) / kTicksPerSecond;
}

float Elapsed(KVL::DateTime begin, KVL::DateTime end, KVL::DateTime now) {
  const double total = static_cast<double>((end - begin).Ticks());
  // An empty or reversed window counts as over, which also keeps the division below from a zero
  // total.
  if (total <= 0) return 1.0f;
  return static_cast<float>(
      std::clamp(static_cast<double>((now - begin).Ticks()) / total, 0.0, 1.0));
}

}  // namespace modes
