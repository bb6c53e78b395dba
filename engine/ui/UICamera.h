#pragma once
// UICamera: sends touches and keys to the objects under them, as named messages.
//
// The UI camera with the highest camera depth that has a collider under the touch decides what the
// touch hits (UICamera::Raycast): every enabled box collider under the point on the layers of both
// the camera's culling mask and this component's eventReceiverMask, except those whose widget (or,
// without a widget, the rect above the collider) is invisible (final alpha at most
// UIConstants::kInvisibleAlpha) and those whose point lies outside the clip region of a panel
// above them. Of the rest, the one in the deepest panel wins, then the deepest widget (an object
// without a widget counts by the lowest of its child widgets), then the nearest.
//
// Messages, to the objects a touch pressed, dragged and released over (no receiver required):
//   press     "OnPress"(true), "OnSelect"(false) to the object selected before and "OnSelect"(true)
//             to the pressed one, "Tooltip_PreDraw"
//   hold      after g_PressingTooltipDelayTime without dragging: "Tooltip_Draw"(true) and
//             "Tooltip_DrawAdvance"(Show)
//   move      past the drag threshold: "OnDragStart" (and a shown tooltip closes with DragHide);
//             then every move "OnDrag"(delta) to the dragged object, and "OnDragOut"/"OnDragOver"
//             (dragged object) when the touch crosses from one object to another
//   release   "OnDrop"(dragged) to the object under the touch and "OnDragEnd" when dragging, then
//             "OnPress"(false) (a shown tooltip closes with ReleaseHide), then "OnClick" when the
//             touch was not dragged and is still over the pressed object
//   keys      onKey(selected object, key) and "OnKey"(key) to the selected object
// Touches do not hover. Every message passes through Notify, which applies the input lock.
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/UIConstants.h"

namespace engine {
class Camera;
}

class UICamera : public engine::Behaviour {
  ENGINE_COMPONENT(UICamera, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = -1000;

  enum class ControlScheme { Mouse = 0, Touch = 1, Controller = 2 };
  enum class eTooltipMessageType { Show = 0, DragHide = 1, ReleaseHide = 2 };
  using KeyCodeDelegate = std::function<void(engine::GameObject*, engine::KeyCode)>;

  struct MouseOrTouch {
    engine::Vector2 pos, delta, totalDelta;
    engine::Ref<engine::GameObject> current;  // under the touch now
    engine::Ref<engine::GameObject> pressed;
    engine::Ref<engine::GameObject> dragged;
    engine::Ref<engine::GameObject> last;  // under the touch at the previous drag move
    float pressTime = 0.0f;
    bool dragStarted = false;
    bool tooltipShown = false;
  };

  // A collider under a point, as the hit-test saw it.
  struct Hit {
    enum class Verdict { Accepted, Invisible, Clipped };
    engine::GameObject* object = nullptr;
    engine::RaycastHit hit;
    int panelDepth = 0;
    int widgetDepth = 0;
    Verdict verdict = Verdict::Accepted;
    UICamera* camera = nullptr;
  };

  // ---- per camera ----
  int eventReceiverMask = -1;
  bool useTouch = true;
  bool useKeyboard = true;
  float touchDragThreshold = UIConstants::kDragThresholdPixels;
  engine::Camera* cachedCamera() const;

  // Enabled UI cameras, highest camera depth first.
  static std::vector<UICamera*> list();
  // The UI camera whose camera draws the layer.
  static UICamera* FindCameraForLayer(int layer);

  // ---- the shared state of touch routing ----
  static inline ControlScheme currentScheme = ControlScheme::Touch;
  static inline int currentTouchID = -1;
  static MouseOrTouch* currentTouch;
  static inline engine::Vector3 lastWorldPosition;
  static inline engine::Vector2 lastEventPosition;
  static inline engine::RaycastHit lastHit;
  static inline engine::Ref<engine::GameObject> hoveredObject;
  static inline engine::Ref<engine::GameObject> selectedObject;
  // Receives a copy of every message (besides its target).
  static inline engine::Ref<engine::GameObject> genericEventHandler;
  // While set under the controller scheme, it receives the messages meant for other objects.
  static inline engine::Ref<engine::GameObject> popupList;
  static inline KeyCodeDelegate onKey;
  static inline bool isDragging = false;
  static inline float mPressingTooltipDelayTimeDefault = UIConstants::kTooltipDelay;
  static inline float g_PressingTooltipDelayTime = UIConstants::kTooltipDelay;
  static inline engine::Vector2 mPressingTooltipTouchPos;

  // ---- the input lock ----
  static inline bool LockOnKey = false;
  static inline bool LockInputNotify = false;
  static inline engine::Ref<engine::GameObject> LockInputExceptObject;
  static inline engine::Ref<engine::GameObject> LockInputExceptCallback;
  static inline std::vector<engine::Ref<engine::GameObject>> LockInputIgnoreObjects;

  // Sends a message through the lock; true when it reached the target.
  static bool Notify(engine::GameObject* target, std::string_view method,
                     const engine::MessageArg& arg = {});

  // The hit-test at a screen point: sets hoveredObject, lastHit and lastWorldPosition; false when
  // nothing was hit.
  static bool Raycast(engine::Vector2 screenPosition);
  // Every collider under the point for the camera that decides it (winner first, the rejected
  // last).
  static std::vector<Hit> RaycastAll(engine::Vector2 screenPosition);

  // What happened to the last click: the object it was for and whether the lock let it through.
  struct ClickRecord {
    engine::Ref<engine::GameObject> target;
    bool delivered;
    int frame;
  };
  static inline ClickRecord lastClick{nullptr, false, -1};

  // Back to the start-up state: no touches, no lock, no handlers (tests).
  static void ResetStatics();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static void ProcessTouches(float threshold);
  static void ProcessTouch(MouseOrTouch& touch, bool pressed, bool released, float threshold);
  static void ProcessKeys();
  static bool Ignored(const engine::GameObject* object);

  static inline std::vector<UICamera*> cameras_;
  static inline std::unordered_map<int, MouseOrTouch> touches_;
  static inline int processedFrame_ = -1;
  static inline int notifyDepth_ = 0;
  uint64_t order_ = 0;
  static inline uint64_t nextOrder_ = 1;
};
