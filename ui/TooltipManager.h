#pragma once
// TooltipManager: the scene's tooltips: two layers (a tooltip opened from inside the first goes to
// the second, which draws above it), placement that keeps frames on screen, and link texts that
// open tooltips ("[url=kind@id]text[/url]", kinds "equip", "card", "skilltag", "skill").
//
//   auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
//   record->Setup(&button, {text});
//   TooltipManager::Instance()->Open(std::move(record), [] { /* closed */ });
//
// Opening in the first layer closes both layers first; the second opens only over a showing first
// layer and never replaces a showing second one. A layer that refuses a request (no frame of its
// kind, a missing table row, no text) shows nothing, returns the request to the pool and calls no
// close callback. Popups and the shell reach the live manager through Current().
//
// Placement works in UI-root units inside mScreenSize (the safe area's width, the root's height),
// with frames whose local position is their top-left corner.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "ui/Tooltip.h"
#include "ui/TooltipProperty.h"

class TooltipManager : public engine::Behaviour {
  ENGINE_COMPONENT(TooltipManager, engine::Behaviour)

 public:
  using eTooltipPivot = TooltipProperty::eTooltipPivot;

  static constexpr const char* EQUIP_TOOLTIP_URL_PREFIX = "equip";
  static constexpr const char* CARD_TOOLTIP_URL_PREFIX = "card";
  static constexpr const char* SKILLTAG_TOOLTIP_URL_PREFIX = "skilltag";
  static constexpr const char* SKILL_TOOLTIP_URL_PREFIX = "skill";

  TooltipManager() = default;
  TooltipManager(const TooltipManager&) = delete;
  TooltipManager& operator=(const TooltipManager&) = delete;
  ~TooltipManager() override;

  // The UI root: placement bounds are relative to it.
  engine::Ref<engine::GameObject> m_Root;
  // Where Init puts the two layers (the shell's common root); the manager's own object when unset.
  engine::Ref<engine::GameObject> m_CommonRoot;
  ENGINE_OPTIONAL_REFS(m_Root, m_CommonRoot)

  // The instance; searched in the scene when unset, with a warning when there is none.
  static TooltipManager* Instance();
  // The manager that woke in this scene and is not destroyed, or none, without a word: for callers
  // that close or show a tooltip only when there are tooltips at all.
  static TooltipManager* Current() { return _instance.get(); }

  // Once: two layers from the template (the second 100 depths and queues higher) and the screen
  // area. Without the template every later open does nothing.
  void Init();
  bool IsInit() const { return mIsInit; }
  Tooltip* FirstLayer() const { return mTooltip.get(); }
  Tooltip* SecondLayer() const { return mTooltip2.get(); }

  // ---- opening and closing ----
  void Open(std::unique_ptr<TooltipProperty> property,
            std::function<void()> closeCallback = nullptr);
  void OpenFromTooltip(std::unique_ptr<TooltipProperty> property);
  // The second layer, then the first.
  void Close();
  // A one-text help tooltip: on the target widget, at a transform's position with a pivot, or at
  // the touch when neither is given.
  void ShowHelpTooltip(std::string_view text, UIWidget* target_widget = nullptr,
                       engine::Transform* custom_position = nullptr,
                       eTooltipPivot custom_pivot = eTooltipPivot::Auto);

  // ---- links ----
  // A link target: its kind (tested by prefix in the order equip, card, skilltag, skill) and the
  // part after "@" (a number for every kind but tags).
  struct Link {
    enum class Kind { Equip, Card, SkillTag, Skill };
    Kind kind;
    std::string id;
    int number = 0;
  };
  // None for an unknown kind, a target without "@", or a kind that needs a number and has none.
  static std::optional<Link> ParseLink(std::string_view url);
  static std::string MakeSkillTagTooltip(std::string_view text, eFUNCTION_TYPE function);
  static std::string MakeSkillTooltip(std::string_view text, int skillIdn);
  static std::string MakeFunctionTooltip(eFUNCTION_TYPE function);
  // Opens the tooltip a link target names; false (nothing opened, nothing closed) for an unknown
  // kind, a target without "@", a bad id, a skill the table lacks or an empty tag text.
  bool OpenFromText(std::string_view url, UIWidget* clickedWidget) {
    return OpenFromText(url, clickedWidget, engine::Vector3::zero, false, false);
  }
  bool OpenFromText(std::string_view url, UIWidget* clickedWidget, engine::Vector3 clickedPosition,
                    bool usePosition, bool fromTooltip);

  // ---- placement ----
  // Above the widget when there is room, else below it; centred and kept inside the screen.
  void MoveOnWidget(UIWidget& frame, UIWidget& clickedWidget);
  // Below and right of the touch, moved above or to the left where the screen ends.
  void MoveOnTouch(UIWidget& frame);
  // Shifts (x, y) so that the frame's box at it lies inside the screen; a frame larger than the
  // screen gets both shifts of an axis.
  void AdjustInnerPositionOnScreen(UIWidget& frame, float& x, float& y);
  const engine::Bounds& ScreenSize() const { return mScreenSize; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Bounds BoundsAt(UIWidget& frame, float x, float y) const;

  engine::Ref<Tooltip> mTooltip;
  engine::Ref<Tooltip> mTooltip2;
  bool mIsInit = false;
  engine::Bounds mScreenSize;
  float mfHalfScreenWidth = 0.0f;
  float mfHalfScreenHeight = 0.0f;
  float fScreenRatioWidth = 1.0f;
  float fScreenRatioHeight = 1.0f;

  static inline engine::Ref<TooltipManager> _instance;
};
