/*
 * Places one guide row over a target, shows it, and reports its scene and step to the dialogue
 * when it ends. Show lays out the parts and keeps the root invisible; then AfterPicture, at once
 * or when the loader answers, fades it in and starts the marks. Close, reached by a touch or
 * called directly, hides the root and ends in Finish, which resets the parts and calls
 * OnGuideFinished. mIsShow and mInfo tell a late picture callback whether its guide is still
 * current.
 */
#include "screens/dialogue/UIGuide.h"

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/DialogueGuideInfo.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "player/PlayerData.h"
#include "screens/dialogue/UI_Dialogue.h"

namespace {

void SetCollider(UIWidget* widget, bool enabled) {
  if (widget == nullptr) return;
  if (auto* collider = widget->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(enabled);
}

// Moving an object at z -5 to (10, 20, 0) leaves it at (10, 20, -5), so the layout does not change
// its depth.
void PlaceLocalKeepingZ(engine::GameObject* object, const engine::Vector3& position) {
  if (object == nullptr) return;
  engine::Transform& t = object->transform();
  t.set_localPosition({position.x, position.y, t.localPosition().z});
}

void PlaceLocalKeepingZ(UIWidget* widget, const engine::Vector3& position) {
  if (widget != nullptr) PlaceLocalKeepingZ(&widget->gameObject(), position);
}

}  // namespace

void UIGuide::Init(UI_Dialogue* dialoge) {
  mDialogue = dialoge;
  if (m_GuideRoot) m_GuideRoot->set_alpha(0.0f);
  if (m_GuideBG) m_GuideBG->set_alpha(0.0f);
  SetCollider(m_GuideBG.get(), false);
  mIsShow = false;
}

// Drops the guide without reporting it: OnGuideFinished is not called, and the cleared flag and
// row make a pending picture callback do nothing.
void UIGuide::UnInit() {
  mIsShow = false;
  if (m_GuideImage) m_GuideImage->UnSet();
  mDialogue = nullptr;
  mInfo = nullptr;
}

void UIGuide::Show(const DialogueGuideInfo& info, const engine::Vector3& world_position,
                   bool without_button, const engine::Vector3& added_position) {
  mIsShow = true;
  if (m_GuideRoot) m_GuideRoot->set_alpha(0.0f);
  if (m_GuideBG) m_GuideBG->set_alpha(1.0f);
  // Without a target button the background has to take the touch itself; otherwise its collider is
  // off. AfterPicture later reads this state back to decide on the finger.
  SetCollider(m_GuideBG.get(), without_button);
  // Only the address is kept, so the row has to outlive the guide.
  mInfo = &info;
  if (m_GuidePosition) {
    engine::Transform& t = m_GuidePosition->transform();
    const engine::Vector3 target = world_position + added_position;
    t.set_position({target.x, target.y, t.position().z});
  }
  PlaceLocalKeepingZ(m_PointPosition.get(), info.PointPosition);
  if (m_GuideImage) PlaceLocalKeepingZ(&m_GuideImage->gameObject(), info.GuidePosition);
  PlaceLocalKeepingZ(m_GuideTextFrame.get(), info.GuidePosition);
  if (m_GuideText) {
    m_GuideText->set_text(
        GlobalData::GetLocalizeText(info.TextKey, info.GuideValue, info.GuideValue2));
    // Measured after the text is set: a printed width of 240.7 gives a frame of 240 + 100 = 340.
    if (m_GuideTextFrame)
      m_GuideTextFrame->set_width(static_cast<int>(m_GuideText->printedSize().x) + 100);
  }
  if (m_GuideImage) m_GuideImage->UnSet();
  if (mDialogue) {
    const bool skip = info.SkipButton && mDialogue->Manager() != nullptr &&
                      mDialogue->Manager()->EnableSkipButton();
    mDialogue->ShowSkipButton(skip);
  }
  if (info.FocusOnly || !m_GuideImage) {
    AfterPicture(false);
    return;
  }
  ShowPicture();
}

void UIGuide::ShowPicture() {
  const URLData::ImageURL url = URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::S, mInfo->GuideImage);
  engine::Ref<UIGuide> self(this);
  const DialogueGuideInfo* shown = mInfo;
  m_GuideImage->CallbackApply([self, shown](bool applied) {
    // A guide closed or replaced meanwhile does not go on with this picture.
    if (self && self->mIsShow && self->mInfo == shown) self->AfterPicture(applied);
  });
  m_GuideImage->Setup(url.tag, url.url, url.path);
}

void UIGuide::AfterPicture(bool applied) {
  const bool focusOnly = mInfo != nullptr && mInfo->FocusOnly;
  if (applied && m_GuideTextFrame)
    PlaceLocalKeepingZ(m_GuideTextFrame.get(), m_GuideTextPosWithImage);
  if (!focusOnly && m_GuideImage && m_MainRoot) {
    // The picture moves back inside the screen when it overhangs the main root's right edge.
    engine::Transform& uiRoot = m_MainRoot->transform().root();
    const engine::Bounds main =
        UIMath::CalculateRelativeWidgetBounds(uiRoot, m_MainRoot->transform());
    const engine::Bounds picture =
        UIMath::CalculateRelativeWidgetBounds(uiRoot, m_GuideImage->transform());
    // With the main root's right edge at 700 and the picture's at 740, the overhang is 40 and the
    // picture moves 40 to the left; the other edges are not checked.
    const float overhang = picture.max().x - main.max().x;
    if (overhang > 0.0f) {
      engine::Transform& t = m_GuideImage->transform();
      t.set_localPosition(t.localPosition() - engine::Vector3(overhang, 0, 0));
    }
  }
  if (m_GuideRoot) {
    TweenAlpha& fade = TweenAlpha::Begin(m_GuideRoot->gameObject(), kFadeSeconds, 1.0f);
    engine::Ref<UIGuide> self(this);
    EventDelegate::Set(fade.onFinished, [self] {
      if (self && self->mDialogue) self->mDialogue->ShowAccountMigration(true);
    });
  }
  if (m_GuideImage) m_GuideImage->SetAlpha(focusOnly ? 0.0f : 1.0f);
  const bool withoutButton =
      m_GuideBG && m_GuideBG->gameObject().GetComponent<engine::BoxCollider>() != nullptr &&
      m_GuideBG->gameObject().GetComponent<engine::BoxCollider>()->enabled();
  if (m_Finger) m_Finger->gameObject().SetActive(!withoutButton);
  if (!withoutButton && m_FingerAnim) m_FingerAnim->Play();
  for (auto& point : m_Point) {
    if (point) point->set_alpha(0.0f);
  }
  // A guide shown while the former marks still run would otherwise have two tasks lighting the
  // same marks.
  StopTask(mPointTask);
  mPointTask = StartTask(PointAnimation(), "PointAnimation");
}

// The wait grows by half a second per mark: marks 0, 1 and 2 light up at 0, 0.5 and 1.5 s. An
// empty entry still takes its wait.
engine::Task UIGuide::PointAnimation() {
  for (size_t i = 0; i < m_Point.size(); ++i) {
    if (m_Point[i]) {
      m_Point[i]->set_alpha(1.0f);
      if (auto* animation = m_Point[i]->gameObject().GetComponent<engine::Animation>())
        animation->Play();
    }
    co_await engine::WaitSeconds(static_cast<float>(i) * 0.5f + 0.5f);
  }
}

void UIGuide::Show() {
  if (m_GuideRoot) m_GuideRoot->set_alpha(1.0f);
  mIsShow = true;
}

// Hides without ending: mInfo stays for Show(), but a picture callback that arrives while hidden
// is ignored.
void UIGuide::Hide() {
  if (m_GuideRoot) m_GuideRoot->set_alpha(0.0f);
  mIsShow = false;
}

void UIGuide::Close(bool smooth) {
  if (mDialogue) mDialogue->ShowAccountMigration(false);
  // The flag falls before the fade, so IsShow is already false while mInfo stays readable until
  // Finish.
  mIsShow = false;
  if (smooth && m_GuideRoot) {
    TweenAlpha& fade = TweenAlpha::Begin(m_GuideRoot->gameObject(), kFadeSeconds, 0.0f);
    engine::Ref<UIGuide> self(this);
    EventDelegate::Set(fade.onFinished, [self] {
      if (self) self->Finish();
    });
    return;
  }
  if (m_GuideRoot) m_GuideRoot->set_alpha(0.0f);
  Finish();
}

void UIGuide::Finish() {
  // Copied before mInfo is cleared, since the report at the end needs them; without a row both are
  // 0.
  const int scene = mInfo != nullptr ? mInfo->Scene : 0;
  const int step = mInfo != nullptr ? mInfo->Step : 0;
  mInfo = nullptr;
  if (m_GuideBG) m_GuideBG->set_alpha(0.0f);
  SetCollider(m_GuideBG.get(), false);
  StopTask(mPointTask);
  for (auto& point : m_Point) {
    if (!point) continue;
    if (auto* animation = point->gameObject().GetComponent<engine::Animation>()) animation->Stop();
    point->set_alpha(0.0f);
  }
  if (m_FingerAnim) m_FingerAnim->Stop();
  if (m_GuideImage) m_GuideImage->UnSet();
  if (m_GuideText) m_GuideText->set_text("");
  // Comes last: whatever the dialogue starts from this call, such as another guide, is not wiped
  // by the resets above.
  if (mDialogue) mDialogue->OnGuideFinished(scene, step);
}

void UIGuide::OnBackgroundClicked() {
  Close(false);
}

void UIGuide::OnClick() {
  Close(false);
}
