#pragma once
// UI_MenuBase: what the page loader and the back key ask of the menu bar ("UI_Menu", made from its
// template on the first load of the main page). The home screen's menu derives from it; this base
// keeps no page stack and shows nothing.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "net/dispatch/NetworkShellPort.h"
#include "ui/UIBase.h"

class PageBase;
class WaitEventDelegate;
enum class ePOINT_TYPE : std::uint8_t;

class UI_MenuBase : public UIBase {
  ENGINE_COMPONENT(UI_MenuBase, UIBase)

 public:
  // The page stack's step for a change from the current page to the new one.
  virtual void ProcStack(PageBase* /*currentPage*/, PageBase* /*newPage*/) {}
  // The bar for a page: its buttons and the point counters (none: the page's defaults).
  virtual void SetMenuBar(std::string_view /*pageName*/, WaitEventDelegate* /*wait*/,
                          const std::optional<std::vector<ePOINT_TYPE>>& /*pointMenu*/) {}
  virtual void ShowBackgroundImage(bool /*show*/) {}
  virtual void SetGlobalNotifyCheckPaused(bool /*paused*/) {}
  // Lays the point counters out again.
  virtual void RepositionPointTable() {}
  // Back one page on the stack.
  virtual void OnClickBackPage() {}
  // The point counters' badges, after a purchase changed the points.
  virtual void CheckPointAlarm() {}
  // The global notice banners the game server's alarms queue; the notice's identity, 0 when the
  // bar queues none.
  virtual int32_t AddGlobalNotify(const NetworkShellPort::GlobalNotifyData& /*notice*/) {
    return 0;
  }
  virtual void RemoveGlobalNotify(int32_t /*identity*/) {}
  // Empties the banner queue: the title page's logout leaves no banner of the old account queued.
  virtual void ClearGlobalNotifyAll() {}
  // The home page's event shortcut icon after a purchase changed it; the bar belongs to the home
  // screen, which knows its page.
  virtual void CheckHomeEventShortcut() {}
  // Point counter index shows that point kind; reposition lays the counters out again.
  virtual void SetPointShow(size_t /*index*/, ePOINT_TYPE /*type*/, bool /*reposition*/) {}
  // The point kind counter index shows, and whether any counter shows that kind.
  virtual ePOINT_TYPE GetCurrentPointType(size_t /*index*/) const { return ePOINT_TYPE{}; }  // None
  virtual bool HasCurrentPointType(ePOINT_TYPE /*type*/) const { return false; }
  // The back button the tutorial's way home points at; none on a bar without one.
  virtual engine::GameObject* GuideBackButton() { return nullptr; }
};
