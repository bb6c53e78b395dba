/*
 * Carries a popup from its record to its release: Init takes the record, raises the panels and
 * prepares the block, the close button and the clips, and UnInit undoes the depth change and drops
 * the record. Open and Close play the clips in between. Control goes back to the manager through
 * ClosePopup when the close clip ends, or at once when there is none. A missing record, block or
 * clip skips the step that needs it.
 */
#include "ui/PopupBase.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WaitEventDelegate.h"
#include "ui/PlayerPort.h"
#include "ui/PopupManager.h"
#include "ui/SkinManager.h"
#include "ui/SoundPort.h"

namespace {

// A box collider that follows the widget's rectangle, unless the widget has a collider already.
void EnsureCollider(UIWidget& widget) {
  if (widget.GetComponent<engine::BoxCollider>() != nullptr) return;
  widget.gameObject().AddComponent<engine::BoxCollider>();
  widget.autoResizeBoxCollider = true;
  widget.ResizeCollider();
}

}  // namespace

// Takes in inactive panels too, since they may be switched on later. Adding one constant keeps
// their order, so depths 0 and 3 stay 3 apart. Each call adds the constant again.
void PopupBase::RaiseTemplatePanels(engine::GameObject& root) {
  std::vector<UIPanel*> panels;
  root.GetComponentsInChildren<UIPanel>(panels, true);
  for (UIPanel* panel : panels) panel->set_depth(panel->depth() + PopupManager::BASE_POPUP_DEPTH);
}

std::string PopupBase::PopupName() const {
  return mProperty.record ? mProperty.record->m_PopupName : std::string();
}

void PopupBase::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  YarrowTools::SetActive(&gameObject(), true);
  mCachedAtlases = SkinManager::InitBytesImageAtlasLoad(gameObject());

  mDefaultPlaySoundWhenClosed = true;
  mAddedPanelDepth = addedPanelDepth;
  mHasInteraction = false;
  mClosed = false;

  std::vector<UIPanel*> panels;
  gameObject().GetComponentsInChildren<UIPanel>(panels, true);
  // Remembers exactly the panels raised here, so that UnInit lowers these and leaves alone a panel
  // added later.
  mCachedChildPanels.assign(panels.begin(), panels.end());
  for (UIPanel* panel : panels) panel->set_depth(panel->depth() + mAddedPanelDepth);

  // Must come before the two setup calls below, which read the block alpha and the clip type from
  // the record.
  mProperty.record = std::move(property);

  // The server flag can switch outside closing on but never off: with the flag set and the
  // template's switch off, mHasOnlyCloseButton decides. A subclass must therefore set that field
  // before calling this Init.
  if (PlayerPort::Get().HasGameConfigFlag(eGameConfigFlag::EnableClosePopupOnlyHasCloseButton) &&
      !m_CloseWhenFrameOutside) {
    m_CloseWhenFrameOutside = mHasOnlyCloseButton;
  }
  SetupBlockAndFrame();
  // Only an empty list gets the handler, so a target set by the template stays the only one and a
  // repeated Init adds no second one.
  if (m_CloseButton && m_CloseButton->onClick.empty()) {
    EventDelegate::Add(m_CloseButton->onClick, EventDelegate(this, "OnCloseClicked"));
  }
  SetupAnimation();
}

void PopupBase::SetupBlockAndFrame() {
  if (!m_PopupBlock) return;
  if (mProperty.record) m_PopupBlock->set_alpha(mProperty.record->m_PopupBlockAlpha);
  EnsureCollider(*m_PopupBlock);
  if (!m_CloseWhenFrameOutside) return;
  if (m_PopupBlock->GetComponent<UIEventTrigger>() == nullptr) {
    UIEventTrigger& trigger = m_PopupBlock->gameObject().AddComponent<UIEventTrigger>();
    EventDelegate::Add(trigger.onClick, EventDelegate(this, "OnCloseClicked"));
  }
  // Taps on the frame must land on the frame, never on the block behind it.
  if (m_FrameRoot) EnsureCollider(*m_FrameRoot);
}

void PopupBase::SetupAnimation() {
  if (!m_AnimationTarget || !mProperty.record) return;
  ePOPUP_ANIMATION_TYPE type = mProperty.record->m_AnimationType;
  if (type == ePOPUP_ANIMATION_TYPE::None) return;
  engine::Animation* animation = m_AnimationTarget->GetComponent<engine::Animation>();
  if (animation == nullptr)
    animation = &m_AnimationTarget->gameObject().AddComponent<engine::Animation>();
  animation->set_playAutomatically(false);
  animation->set_wrapMode(engine::ClipWrapMode::Once);
  // Stored before the clips are looked up. If the manager or a clip is missing, GetClip finds
  // nothing later, so Open plays nothing and Close finishes directly.
  mPopupAnimation = animation;
  PopupManager* manager = PopupManager::Instance();
  if (manager == nullptr) return;
  if (engine::AnimationClip* open = manager->GetPopupAnim(type, ePOPUP_ANIMATION_OPEN_TYPE::Open)) {
    animation->AddClip(open, "Open");
  }
  if (engine::AnimationClip* close =
          manager->GetPopupAnim(type, ePOPUP_ANIMATION_OPEN_TYPE::Close)) {
    animation->AddClip(close, "Close");
  }
}

void PopupBase::SetParent(engine::GameObject* parent) {
  engine::Transform& t = transform();
  t.SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
  t.set_localScale(engine::Vector3::one);
  t.set_localRotation(engine::Quaternion::identity);
  YarrowTools::MarkParentAsChanged(&gameObject());
}

void PopupBase::Open(WaitEventDelegate* wait, engine::GameObject* /*parent*/) {
  transform().set_localPosition(engine::Vector3::zero);
  // The clip may end after the popup has been destroyed; the Ref is then empty and the hook is
  // skipped.
  engine::Ref<PopupBase> self(this);
  PlayOpenAnimation(wait, [self] {
    if (self) self->OnOpenAnimFinished();
  });
}

void PopupBase::PlayOpenAnimation(WaitEventDelegate* wait, std::function<void()> callback) {
  if (!mPopupAnimation || mPopupAnimation->GetClip("Open") == nullptr) return;
  // The counter's callback is taken only after the clip check above, so that the counter never
  // waits for a clip that does not play.
  std::function<void()> waited =
      wait != nullptr ? std::function<void()>(wait->GetCallback()) : nullptr;
  mPopupAnimation->Play("Open", [waited = std::move(waited), callback = std::move(callback)] {
    if (waited) waited();
    if (callback) callback();
  });
}

void PopupBase::BeginFinished() {
  if (!mProperty.record || !mProperty.record->m_CreatedCallback) return;
  // Called through a copy, because the callback may lead to the record being released, which would
  // destroy the stored function while it runs.
  delegatePopupCreatedCallback created = mProperty.record->m_CreatedCallback;
  created(*this);
}

void PopupBase::HandleBackKeyClicked() {
  if (!mProperty.record || !mProperty.record->m_BackKeyCallback) return;
  delegatePopupBackKeyCallback backKey = mProperty.record->m_BackKeyCallback;
  backKey(*this);
}

void PopupBase::Close() {
  if (mClosed) return;
  // Set before the clip starts, so that a second tap during the clip neither repeats the sound nor
  // hands the popup over twice.
  mClosed = true;
  UICamera::LockOnKey = true;
  if (mDefaultPlaySoundWhenClosed) SoundPort::Get().PlayOneShot("UI_Button_C");
  engine::Ref<PopupBase> self(this);
  if (!PlayCloseAnimation([self] {
        if (self) self->OnCloseAnimFinished();
      })) {
    OnCloseAnimFinished();
  }
}

void PopupBase::CloseDontCallback() {
  // Cleared before Close, which without a clip reaches the manager within the same call.
  if (mProperty.record) mProperty.record->m_Callback = nullptr;
  Close();
}

bool PopupBase::PlayCloseAnimation(std::function<void()> callback) {
  if (!mPopupAnimation || mPopupAnimation->GetClip("Close") == nullptr) return false;
  mPopupAnimation->Play("Close", std::move(callback));
  return true;
}

void PopupBase::OnCloseAnimFinished() {
  if (PopupManager* manager = PopupManager::Instance()) manager->ClosePopup(this);
}

void PopupBase::UnInit() {
  SkinManager::UnInitAtlasBytesImage(mCachedAtlases);
  for (const engine::Ref<UIPanel>& panel : mCachedChildPanels) {
    // Undoes the addition in Init: with an offset of 100, a panel at 4 went to 104 and returns to
    // 4. Destroyed panels have an empty Ref and are skipped. The offset may be reset only after
    // this loop.
    if (panel) panel->set_depth(panel->depth() - mAddedPanelDepth);
  }
  mCachedChildPanels.clear();
  mAddedPanelDepth = 0;
  mProperty.record.reset();
  if (mPopupAnimation) YarrowTools::Destroy(mPopupAnimation.get());
  mPopupAnimation = nullptr;
}
