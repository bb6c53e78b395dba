#pragma once
// NetworkShellPort: what the network dispatch asks of the application shell (GameMain, the icon
// alarms) and of the page on screen. The shell fills it at start-up with NetworkShellPort::Install;
// this base answers as a client without a shell: no indicator, no page, and an unhandled
// exception goes to the engine's log as an exception entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"

enum class eBattleMode : std::uint8_t;

class NetworkShellPort : public ServicePort<NetworkShellPort> {
 public:
  // GameMain::ShowIndicator: the device's small busy indicator.
  virtual void ShowIndicator(bool /*show*/) {}
  // GameMain::UnHandledException: a listener or task failed; the text names the failure.
  virtual void UnHandledException(std::string_view text);
  // GameMain::CurrentPageName: the page on screen, empty when none.
  virtual std::string CurrentPageName() const { return {}; }
  // The mode of the battle the battle page plays (BattleData's); none when there is no battle (yet).
  virtual std::optional<eBattleMode> CurrentBattleMode() const;
  // IconAlarmManager::AllUpdate: refresh every registered icon alarm.
  virtual void IconAlarmAllUpdate() {}
  // PAGE_Main::CheckEventShortcutIcon, when the page on screen is the home page (nothing else).
  virtual void CheckEventShortcutIcon() {}
};
