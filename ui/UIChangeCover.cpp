/*
 * Builds and runs the slot-picking cover. Init makes a pool of markers copied from the template
 * marker, Setup takes one per slot widget and places it, and a touch on a marker or on the root
 * arrives in OnClickedChange, which reports the number and hides the cover. Hiding puts the
 * markers back in the pool, so Init has to run before Setup can show any.
 */
#include "ui/UIChangeCover.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIStretch.h"
#include "ui/DialoguePort.h"
#include "ui/TemplateParts.h"

// Only the two template references are copied. The pool has a single owner and the shown markers
// belong to the source, so a copy starts without them and needs its own Init.
UIChangeCover::UIChangeCover(const UIChangeCover& other)
    : Behaviour(other),
      m_MyRootwidget(other.m_MyRootwidget),
      m_FocusTamplate(other.m_FocusTamplate) {}

UIChangeCover::~UIChangeCover() = default;

namespace {

// The markers pulse, fading down and back up, for as long as they show.
engine::AnimationClip* PulseClip() {
  constexpr const char* kPath = "AnimationClip/UIChangeFocus_Pulse";
  // The clip is made once and then shared by every marker through the resource table.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(kPath)) return clip;
  constexpr float kHalfBeat = 0.5f;
  auto clip = std::make_unique<engine::AnimationClip>("UIChangeFocus_Pulse", kHalfBeat);
  // Alpha falls from 1 to 0.4 in half a second and PingPong plays it back, so a full pulse takes
  // one second.
  clip->SetCurve("", "alpha", engine::AnimationCurve::Linear(0.0f, 1.0f, kHalfBeat, 0.4f));
  clip->set_wrapMode(engine::ClipWrapMode::PingPong);
  engine::Resources::Add(kPath, std::move(clip));
  // Ownership went to the resource table with the move, so the pointer is fetched from there.
  return engine::Resources::Load<engine::AnimationClip>(kPath);
}

}  // namespace

UIChangeCover& UIChangeCover::BuildTemplate(const engine::TemplateNode& parent) {
  using namespace template_parts;
  engine::TemplateNode coverNode = Child(parent, "ChangeCover");
  coverNode.Add<UIPanel>().set_depth(20);
  UIChangeCover& cover = coverNode.Add<UIChangeCover>();
  engine::TemplateNode coverRoot = Child(coverNode, "Root");
  Collider(Widget<UIWidget>(coverRoot, 1440, 960, 0));
  coverRoot.Add<UIStretch>();  // the root sets it to fill the screen on its first frame
  cover.m_MyRootwidget = &coverRoot.Add<UIChangeRoot>();
  engine::TemplateNode focus = Child(coverRoot, "Focus");
  UISprite& frame = Widget<UISprite>(focus, 100, 100, 5);
  frame.set_spriteName("img_change_focus");
  frame.set_type(UISprite::Type::Sliced);  // the frame stretches to any slot
  Collider(frame);
  UIChangeFocus& marker = focus.Add<UIChangeFocus>();
  marker.m_FocusWidget = &frame;
  UISprite& pointer = Widget<UISprite>(Child(focus, "Pointer"), 48, 48, 6);
  pointer.set_spriteName("img_change_focus_pointer");
  marker.m_FocusPivot = &pointer;
  engine::Animation& pulse = focus.Add<engine::Animation>();
  // The marker's SetShow starts and stops the pulse, so it must not start by itself.
  pulse.set_playAutomatically(false);
  pulse.set_clip(PulseClip());
  marker.m_FocusAnimation = &pulse;
  cover.m_FocusTamplate = &marker;
  return cover;
}

void UIChangeCover::Init() {
  mPanel = GetComponent<UIPanel>();
  if (m_MyRootwidget) m_MyRootwidget->Init(*this);
  // The pool's factory keeps these references and tests them on each call, so it makes nothing
  // once the root is gone.
  engine::Ref<UIChangeCover> self(this);
  engine::Ref<UIChangeRoot> root = m_MyRootwidget;
  mFocusPool = std::make_unique<WQX_ComponentPool<UIChangeFocus>>(
      m_FocusTamplate ? &m_FocusTamplate->gameObject() : nullptr,
      [self, root](engine::GameObject* source) -> engine::GameObject* {
        if (source == nullptr || !root) return nullptr;
        engine::GameObject& copy = engine::Instantiate(*source, &root->transform());
        if (auto* focus = copy.GetComponent<UIChangeFocus>(); focus != nullptr && self)
          focus->Init(*self);
        return &copy;
      },
      3);
  // The template is only a source for copies and must not show as a marker itself; Setup activates
  // each marker it takes.
  if (m_FocusTamplate) m_FocusTamplate->gameObject().SetActive(false);
  SetShow(false);
}

void UIChangeCover::Setup(const std::vector<UIWidget*>& widgets,
                          DelOnClickedChaneSlot delegate_clickedslot) {
  SetShow(true);
  for (size_t i = 0; i < widgets.size(); ++i) {
    UIChangeFocus* focus = mFocusPool ? mFocusPool->POP() : nullptr;
    // If the pool yields no marker, the remaining widgets go without one; those already placed
    // stay usable.
    if (focus == nullptr) break;
    focus->gameObject().SetActive(true);
    focus->SetShow(true, widgets[i], static_cast<int>(i) + 1);
    mShowFocuslist.emplace_back(focus);
  }
  mDelOnClicked = std::move(delegate_clickedslot);
  DialoguePort::Get().CustomEvent("UIChangeCover_Setup", this);
}

void UIChangeCover::SetShow(bool show) {
  if (show) {
    if (mPanel) mPanel->set_alpha(1.0f);
    return;
  }
  for (engine::Ref<UIChangeFocus>& focus : mShowFocuslist) {
    if (!focus) continue;
    // The pulse is stopped before the marker goes back to the pool.
    focus->SetShow(false, nullptr, 0);
    if (mFocusPool) mFocusPool->Release(focus.get());
  }
  mShowFocuslist.clear();
  if (mPanel) mPanel->set_alpha(0.0f);
  mDelOnClicked = nullptr;
}

void UIChangeCover::OnClickedChange(int clicked) {
  // The callback runs while the cover still shows, and SetShow then clears the member; the local
  // copy keeps the function alive even if the callback hides the cover itself.
  DelOnClickedChaneSlot callback = mDelOnClicked;
  if (callback) callback(clicked);
  SetShow(false);
}

// The index counts from 0 while reported numbers count from 1, so slot 2 is found at index 1. An
// index out of range or a destroyed marker gives null.
engine::GameObject* UIChangeCover::GetFocusCover(int index) const {
  if (index < 0 || index >= static_cast<int>(mShowFocuslist.size()) || !mShowFocuslist[index])
    return nullptr;
  return &mShowFocuslist[index]->gameObject();
}

void UIChangeCover::UnInit() {
  // Markers on show are out of the pool, so they are destroyed here and the pool then deals with
  // its own.
  for (engine::Ref<UIChangeFocus>& focus : mShowFocuslist) {
    if (focus) engine::Destroy(&focus->gameObject());
  }
  mShowFocuslist.clear();
  if (mFocusPool) mFocusPool->Destroy();
}
