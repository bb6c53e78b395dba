#pragma once
// GameShell: what the template manager, the popup manager, the screen bases and the network
// dispatch ask of the application shell (GameMain, its notice switches and its loading screen).
// GameMain installs its own while it exists; until then these answers hold: the log and the notices
// and toasts do nothing, a critical bug is only handed back, pages and jumps go nowhere, the input
// lock is the UI camera's one uncounted switch, there is no page and no busy indicator, and an
// unhandled exception is only logged.
#include <string>
#include <string_view>

#include "base/eGAME_ACTION_LOG_TYPE.h"
#include "framework/core/AnyValue.h"
#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class PageBase;
struct CS_ShortcutContentsData;

class GameShell : public ServicePort<GameShell> {
 public:
  // One entry of the game action log, with one parameter.
  virtual void AddGameActionLog(eGAME_ACTION_LOG_TYPE /*type*/, std::string_view /*parameter*/) {}
  // Records a critical-bug text and hands it back.
  virtual std::string AddCriticalBug(std::string text) { return text; }
  // Touches blocked (without busy indicator or network check) and free again; not counted.
  virtual void LockInput();
  virtual void UnlockInput();
  // The page that is current, or none.
  virtual PageBase* CurrentPage() { return nullptr; }
  // Widgets that lead elsewhere: a page load with its parameters, and a server's shortcut jump.
  virtual void LoadPage(std::string_view /*pageName*/, ValueArray /*parameters*/) {}
  virtual void ShortcutJump(const CS_ShortcutContentsData& /*shortcut*/) {}
  // The web-notice check after a page or popup opened; its answer is always false.
  virtual bool CheckWebView(eWebViewCondition /*condition*/, std::string_view /*value*/) {
    return false;
  }
  // The three notice switches (completion banners, collection notices, event progress).
  virtual void EnabledCompleteNotification(bool /*enabled*/) {}
  virtual void EnabledCollectionNotification(bool /*enabled*/) {}
  virtual void EnabledUEventProgressNotification(bool /*enabled*/) {}
  // The loading screen's gauge, 0 to 1.
  virtual void LoadingGaugeValue(float /*value*/) {}
  // The device's small busy indicator.
  virtual void ShowIndicator(bool /*show*/) {}
  // A toast of a finished text over every screen (AlarmManager's).
  virtual void ShowToast(const std::string& /*text*/) {}
  // A listener, task or presentation routine failed; the text names the failure.
  virtual void UnHandledException(std::string_view text);
};
