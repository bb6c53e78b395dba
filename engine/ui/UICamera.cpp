/*
 * Turns raw touches and key presses into named messages. The first UI camera to update in a frame
 * handles the input for all of them: a touch is hit-tested when it starts, moves or ends, then
 * taken through press, drag, hold and release, and the resulting messages go out through Notify,
 * where the input lock can drop them. Touch state, selection and lock are static and shared by the
 * cameras, while culling and receiver masks are read per camera during the hit-test. Handlers run
 * in the middle of this sequence and may change the shared state, so the order of assignments and
 * messages matters.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <climits>

#include "engine/app/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

UICamera::MouseOrTouch* UICamera::currentTouch = nullptr;

engine::Camera* UICamera::cachedCamera() const {
  return GetComponent<engine::Camera>();
}

std::vector<UICamera*> UICamera::list() {
  std::vector<UICamera*> out = cameras_;
  // Sorted on each call, since depths can change between calls. Equal depths fall back on the
  // order of enabling, earliest first, and a UI camera without a Camera counts as depth 0.
  std::stable_sort(out.begin(), out.end(), [](const UICamera* a, const UICamera* b) {
    engine::Camera* ca = a->cachedCamera();
    engine::Camera* cb = b->cachedCamera();
    float da = ca != nullptr ? ca->depth() : 0.0f, db = cb != nullptr ? cb->depth() : 0.0f;
    if (da != db) return da > db;
    return a->order_ < b->order_;
  });
  return out;
}

// The layer is a shift count and must lie in 0 to 31. If several cameras draw it, the first in
// list() order wins; null means that none does.
UICamera* UICamera::FindCameraForLayer(int layer) {
  for (UICamera* c : list()) {
    engine::Camera* cam = c->cachedCamera();
    if (cam != nullptr && (cam->cullingMask() & (1 << layer)) != 0) return c;
  }
  return nullptr;
}

void UICamera::OnEnable() {
  // A camera switched off and on again takes a new number and so moves behind others of the same
  // depth.
  order_ = nextOrder_++;
  if (std::find(cameras_.begin(), cameras_.end(), this) == cameras_.end()) cameras_.push_back(this);
}

void UICamera::OnDisable() {
  std::erase(cameras_, this);
}

// The camera list and the order counter are left alone on purpose: cameras enter the list only in
// OnEnable, so clearing it would cut live ones out of the hit-test.
void UICamera::ResetStatics() {
  currentScheme = ControlScheme::Touch;
  currentTouchID = -1;
  currentTouch = nullptr;
  lastWorldPosition = Vector3::zero;
  lastEventPosition = Vector2::zero;
  lastHit = {};
  hoveredObject = nullptr;
  selectedObject = nullptr;
  genericEventHandler = nullptr;
  popupList = nullptr;
  onKey = nullptr;
  isDragging = false;
  mPressingTooltipDelayTimeDefault = UIConstants::kTooltipDelay;
  g_PressingTooltipDelayTime = UIConstants::kTooltipDelay;
  mPressingTooltipTouchPos = Vector2::zero;
  LockOnKey = false;
  LockInputNotify = false;
  LockInputExceptObject = nullptr;
  LockInputExceptCallback = nullptr;
  LockInputIgnoreObjects.clear();
  lastClick = ClickRecord{nullptr, false, -1};
  touches_.clear();
  processedFrame_ = -1;
  notifyDepth_ = 0;
}

// ---- notify ----

bool UICamera::Ignored(const GameObject* object) {
  if (object == nullptr) return false;
  for (const auto& ref : LockInputIgnoreObjects) {
    if (ref.get() == object) return true;
  }
  return false;
}

// The except-object test comes before the popup redirect, so it judges the object the caller
// named, not the popup that may receive the message in its place. True says that the message
// passed these gates to an active target, not that some component handled it.
bool UICamera::Notify(GameObject* target, std::string_view method, const engine::MessageArg& arg) {
  if (LockInputNotify) return false;
  if (GameObject* except = LockInputExceptObject.get()) {
    if (target != except && !Ignored(target)) return false;
    // Matches part of the name: OnDragStart, OnDrag, OnDragOver, OnDragOut and OnDragEnd are
    // dropped even for the except object and ignore-listed ones, while OnDrop and Tooltip_Draw
    // pass.
    if (method.find("Drag") != std::string_view::npos) return false;
  }
  // Ends chains of handlers that notify again. The counter is raised only after the last early
  // return, so a refused message leaves it balanced.
  if (notifyDepth_ > 10) return false;
  if (currentScheme == ControlScheme::Controller && popupList && popupList->activeInHierarchy()) {
    target = popupList.get();
  }
  if (target == nullptr || !target->activeInHierarchy()) return false;
  engine::Ref<GameObject> keep(target);  // a receiver may destroy it
  ++notifyDepth_;
  if (GameObject* copy = LockInputExceptCallback.get(); copy != nullptr && !Ignored(target)) {
    copy->SendMessage(method, arg);
  }
  // The copy sent above may have led to the target's destruction, so the Ref is tested again.
  if (keep) keep->SendMessage(method, arg);
  // Skipped when the generic handler is the target itself, which would otherwise get the message
  // twice.
  if (GameObject* generic = genericEventHandler.get();
      generic != nullptr && generic != keep.get()) {
    generic->SendMessage(method, arg);
  }
  --notifyDepth_;
  return true;
}

// ---- hit-test ----

namespace {

// INT_MAX marks that no enabled widget was found, and then 0 is returned. Enabled children at
// depths 7 and 3 with a disabled one at 1 give 3.
int LowestChildDepth(GameObject& object) {
  std::vector<UIWidget*> widgets;
  object.GetComponentsInChildren<UIWidget>(widgets, false);
  int depth = INT_MAX;
  for (UIWidget* w : widgets) {
    if (w->enabled()) depth = std::min(depth, w->depth());
  }
  return depth == INT_MAX ? 0 : depth;
}

}  // namespace

std::vector<UICamera::Hit> UICamera::RaycastAll(Vector2 screenPosition) {
  int frame = engine::Time::frameCount();
  std::vector<engine::RaycastHit> raw;
  for (UICamera* ui : list()) {
    engine::Camera* cam = ui->cachedCamera();
    if (cam == nullptr || !cam->isActiveAndEnabled()) continue;
    engine::Rect view = cam->pixelRect();
    if (screenPosition.x < view.xMin() || screenPosition.x > view.xMax() ||
        screenPosition.y < view.yMin() || screenPosition.y > view.yMax()) {
      continue;
    }
    engine::Ray ray = cam->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
    int mask = cam->cullingMask() & ui->eventReceiverMask;
    // Limits the ray to the depth of the view: clip planes at -10 and 10 give a length of 20.
    float distance = cam->farClipPlane() - cam->nearClipPlane();
    engine::Physics::RaycastAll(ray, raw, distance, mask);
    std::vector<Hit> hits;
    for (const engine::RaycastHit& h : raw) {
      Hit hit;
      hit.object = &h.collider->gameObject();
      hit.hit = h;
      hit.camera = ui;
      UIWidget* w = hit.object->GetComponent<UIWidget>();
      if (w != nullptr) {
        if (w->CalculateFinalAlpha(frame) <= UIConstants::kInvisibleAlpha)
          hit.verdict = Hit::Verdict::Invisible;
      } else if (UIRect* r = hit.object->GetComponentInParent<UIRect>()) {
        if (r->CalculateFinalAlpha(frame) <= UIConstants::kInvisibleAlpha)
          hit.verdict = Hit::Verdict::Invisible;
      }
      UIPanel* panel = UIPanel::Find(hit.object->transform());
      // Only hits still accepted are tested for clipping, so an object both invisible and clipped
      // is reported as invisible.
      if (hit.verdict == Hit::Verdict::Accepted && panel != nullptr && !panel->IsVisible(h.point)) {
        hit.verdict = Hit::Verdict::Clipped;
      }
      hit.panelDepth = panel != nullptr ? panel->depth() : 0;
      hit.widgetDepth = w != nullptr ? w->depth() : LowestChildDepth(*hit.object);
      hits.push_back(hit);
    }
    // Panel depth outranks widget depth: a widget of depth 0 in a panel of depth 5 comes before a
    // widget of depth 9 in a panel of depth 0. Rejected hits go last whatever their depth, so
    // looking at the front is enough to know whether anything was hit.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
      bool aa = a.verdict == Hit::Verdict::Accepted, ba = b.verdict == Hit::Verdict::Accepted;
      if (aa != ba) return aa;
      if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
      if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
      return a.hit.distance < b.hit.distance;  // equal distances keep the physics order
    });
    if (!hits.empty() && hits.front().verdict == Hit::Verdict::Accepted) return hits;
    if (!hits.empty()) return hits;  // only rejected hits: lower cameras never see through them
  }
  return {};
}

// A miss clears only hoveredObject; lastHit and lastWorldPosition keep the values of the last
// successful hit.
bool UICamera::Raycast(Vector2 screenPosition) {
  std::vector<Hit> hits = RaycastAll(screenPosition);
  if (hits.empty() || hits.front().verdict != Hit::Verdict::Accepted) {
    hoveredObject = nullptr;
    return false;
  }
  const Hit& best = hits.front();
  hoveredObject = best.object;
  lastHit = best.hit;
  lastWorldPosition = best.hit.point;
  return true;
}

// ---- touches and keys ----

void UICamera::Update() {
  int frame = engine::Time::frameCount();
  if (processedFrame_ == frame) return;  // the first UI camera of the frame routes for all
  processedFrame_ = frame;
  // The switches and the drag threshold are those of the camera that runs first in the frame, not
  // of the camera whose object is touched.
  if (useTouch) ProcessTouches(touchDragThreshold);
  if (useKeyboard) ProcessKeys();
}

void UICamera::ProcessTouches(float threshold) {
  for (const engine::Touch& t : engine::Input::touches()) {
    bool pressed = t.phase == engine::TouchPhase::Began;
    bool released = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    // A resting finger that is not tracked is skipped before touches_[...] would create an entry
    // for it. A moving untracked finger does get one, but with no pressed object ProcessTouch
    // sends nothing for it.
    if (!pressed && !released && t.phase == engine::TouchPhase::Stationary &&
        !touches_.contains(t.fingerId))
      continue;
    currentScheme = ControlScheme::Touch;
    currentTouchID = t.fingerId;
    MouseOrTouch& touch = touches_[t.fingerId];
    currentTouch = &touch;
    touch.delta = pressed ? Vector2::zero : t.position - touch.pos;
    touch.pos = t.position;
    lastEventPosition = t.position;
    // A still finger keeps the object found last, which saves a hit-test. If something slides in
    // under it, that is noticed at the next move or at the release.
    if (pressed || touch.delta.sqrMagnitude() > 0.0f || released) {
      Raycast(t.position);
      touch.current = hoveredObject;
    }
    ProcessTouch(touch, pressed, released, threshold);
    // Erased only after ProcessTouch has used the entry for the release; the next press with this
    // id starts from a fresh one.
    if (released) touches_.erase(t.fingerId);
    currentTouch = nullptr;
    currentTouchID = -1;
  }
}

// Release is handled after movement in the same call, so a last move that crosses the threshold
// makes the touch a drag before a click is considered. A touch that went down on nothing has no
// pressed object, and its moves and release send nothing.
void UICamera::ProcessTouch(MouseOrTouch& touch, bool pressed, bool released, float threshold) {
  float now = engine::RealTime::time();
  if (pressed) {
    touch.pressed = touch.current;
    touch.dragged = touch.current;
    touch.totalDelta = Vector2::zero;
    touch.dragStarted = false;
    touch.tooltipShown = false;
    touch.pressTime = now;
    GameObject* target = touch.pressed.get();
    Notify(target, "OnPress", true);
    // Pressing the selected object again sends no OnSelect. The old object is told before the
    // field changes, so it is still selectedObject during its OnSelect(false). Pressing empty
    // space clears the selection.
    if (selectedObject.get() != target) {
      if (GameObject* before = selectedObject.get()) Notify(before, "OnSelect", false);
      selectedObject = target;
      Notify(target, "OnSelect", true);
    }
    mPressingTooltipTouchPos = touch.pos;
    // Reset between OnPress and Tooltip_PreDraw: a delay set by a Tooltip_PreDraw handler lasts
    // until the next press, while one set in OnPress is overwritten here.
    g_PressingTooltipDelayTime = mPressingTooltipDelayTimeDefault;
    Notify(target, "Tooltip_PreDraw");
  } else if (touch.pressed) {
    if (touch.delta.sqrMagnitude() > 0.0f) {
      touch.totalDelta += touch.delta;
      GameObject* pressedObject = touch.pressed.get();
      // The distance from the start counts, not the path length. With a threshold of 10, two moves
      // of 6 the same way add up to 12 and start a drag, while 6 there and 6 back add up to 0.
      if (!touch.dragStarted && touch.totalDelta.magnitude() > threshold) {
        touch.dragStarted = true;
        isDragging = true;
        Notify(pressedObject, "OnDragStart");
        if (touch.tooltipShown) {
          touch.tooltipShown = false;
          Notify(pressedObject, "Tooltip_Draw", false);
          Notify(pressedObject, "Tooltip_DrawAdvance",
                 static_cast<int>(eTooltipMessageType::DragHide));
        }
        touch.dragged = touch.pressed;
        // The drag begins as if still over the pressed object, so a finger that has already left
        // it causes OnDragOut in this same step.
        touch.last = touch.pressed;
      }
      if (touch.dragStarted) {
        // Passes this step's movement alone; what was summed up before the drag began is not
        // delivered.
        Notify(touch.dragged.get(), "OnDrag", touch.delta);
      }
    }
    if (touch.dragStarted && touch.current.get() != touch.last.get()) {
      engine::Object* dragged = touch.dragged.get();
      if (GameObject* left = touch.last.get()) Notify(left, "OnDragOut", dragged);
      if (GameObject* entered = touch.current.get()) Notify(entered, "OnDragOver", dragged);
      touch.last = touch.current;
    }
    // A tracked finger comes through here also while it rests, so the delay can run out without
    // movement. tooltipShown keeps the messages to one per press.
    if (!touch.dragStarted && !touch.tooltipShown &&
        now - touch.pressTime >= g_PressingTooltipDelayTime) {
      touch.tooltipShown = true;
      Notify(touch.pressed.get(), "Tooltip_Draw", true);
      Notify(touch.pressed.get(), "Tooltip_DrawAdvance",
             static_cast<int>(eTooltipMessageType::Show));
    }
  }
  if (released && touch.pressed) {
    GameObject* pressedObject = touch.pressed.get();
    if (touch.dragStarted) {
      GameObject* over = touch.current.get();
      // Letting go over the dragged object itself sends no OnDrop, just OnDragEnd.
      if (over != nullptr && over != touch.dragged.get()) {
        Notify(over, "OnDrop", static_cast<engine::Object*>(touch.dragged.get()));
      }
      Notify(touch.dragged.get(), "OnDragEnd");
      isDragging = false;
    }
    Notify(pressedObject, "OnPress", false);
    if (touch.tooltipShown) {
      Notify(pressedObject, "Tooltip_Draw", false);
      Notify(pressedObject, "Tooltip_DrawAdvance",
             static_cast<int>(eTooltipMessageType::ReleaseHide));
    }
    // A click that Notify refuses is still recorded, with delivered false, so a locked click can
    // be told from a touch that missed.
    if (!touch.dragStarted && touch.current.get() == pressedObject) {
      lastClick.target = pressedObject;
      lastClick.frame = engine::Time::frameCount();
      lastClick.delivered = Notify(pressedObject, "OnClick");
    }
    touch.pressed = nullptr;
    touch.dragged = nullptr;
  }
}

// onKey is called directly, with null when nothing is selected, so the input lock does not hold it
// back; OnKey does pass through Notify. The target is read before the handler runs, so a selection
// changed there counts from the next key on.
void UICamera::ProcessKeys() {
  for (engine::KeyCode key : engine::Input::keysDown()) {
    GameObject* target = selectedObject.get();
    if (onKey) onKey(target, key);
    Notify(target, "OnKey", static_cast<int>(key));
  }
}
