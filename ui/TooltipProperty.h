#pragma once
// TooltipProperty: the request from which every tooltip opens, and the shared pool of free
// requests.
//
//   auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
//   record->Setup(&widget, {"Some help"});
//   TooltipManager::Instance()->Open(std::move(record));
//
// A request lives in the pool, then in one tooltip layer, then in the pool again: the manager owns
// it from Open on, hands it back to the pool when the tooltip closes, and also when the layer
// refuses it (nothing shown, nothing lost). Ownership makes it impossible to pool one record twice.
// Records come out of the pool as their last Unset left them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIWidget.h"

class Tooltip;
class TooltipFrameBase;

class TooltipProperty {
 public:
  enum class eTooltipPosition { Auto = 0, Custom = 1 };
  enum class eTooltipPivot {
    None = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Center = 5,
    Right = 6,
    BottomLeft = 7,
    Bottom = 8,
    BottomRight = 9,
    Auto = 10,
  };

  TooltipProperty() = default;
  virtual ~TooltipProperty();
  TooltipProperty(const TooltipProperty&) = delete;
  TooltipProperty& operator=(const TooltipProperty&) = delete;

  // ---- the pool ----
  // The first pooled record that is a T (or derived from it), else a new T.
  template <class T>
  static std::unique_ptr<T> POP();
  // Unsets the record and pools it; none does nothing.
  static void PUSH(std::unique_ptr<TooltipProperty> record);
  static int PoolSize();
  // Empties the pool (tests).
  static void ClearPool();

  // ---- slots ----
  // The clicked widget, position Auto, custom position zero.
  virtual void Setup(UIWidget* clickedWidget);
  // Position Auto, no clicked widget, no width limit; the frame's link handling detached and the
  // frame cleared. Overrides release what they made, then call this.
  virtual void Unset();
  // Finds its frame kind in the layer, fills it and says whether a tooltip can show.
  virtual bool CreateTooltip(Tooltip& tooltip) = 0;

  void SetCustomPosition(float x, float y, float z, eTooltipPivot pivot);
  void SetMaxDescriptionWidth(int width) { mCustomMaxWidth = width; }

  UIWidget* ClickedWidget() const { return mClickedWidget.get(); }
  eTooltipPosition TooltipPosition() const { return mTooltipPosition; }
  const engine::Vector3& CustomWorldPosition() const { return mCustomWorldPosition; }
  eTooltipPivot CustomPivot() const { return mCustomPivot; }
  int CustomMaxWidth() const { return mCustomMaxWidth; }
  TooltipFrameBase* GetTooltipFrame() const;

 protected:
  engine::Ref<UIWidget> mClickedWidget;
  eTooltipPosition mTooltipPosition = eTooltipPosition::Auto;
  engine::Vector3 mCustomWorldPosition;
  eTooltipPivot mCustomPivot = eTooltipPivot::None;
  int mCustomMaxWidth = 0;
  engine::Ref<TooltipFrameBase> mTooltipFrame;

 private:
  static std::vector<std::unique_ptr<TooltipProperty>>& Pool();
};

template <class T>
std::unique_ptr<T> TooltipProperty::POP() {
  std::vector<std::unique_ptr<TooltipProperty>>& pool = Pool();
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    if (T* typed = dynamic_cast<T*>(it->get())) {
      it->release();  // NOLINT(bugprone-unused-return-value): ownership moves to `typed`
      pool.erase(it);
      return std::unique_ptr<T>(typed);
    }
  }
  return std::make_unique<T>();
}
