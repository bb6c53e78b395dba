#pragma once
// UIGuide: shows one row of the guide table over a target widget: a dark background, a finger
// pointer, animated point marks, a text box and an optional character picture. A touch on the
// target (through the input lock's callback object) or, without a target button, on the
// background finishes the guide at once.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

class DialogueGuideInfo;
class UILabel;
class UISprite;
class UIWidget;
class UI_Dialogue;
class WQYarrow_ImageLoader;
namespace engine {
class Animation;
class Transform;
}  // namespace engine

class UIGuide : public engine::Behaviour {
  ENGINE_COMPONENT(UIGuide, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_MainRoot, m_GuideRoot, m_GuideBG, m_GuideImage, m_GuideTextFrame,
                       m_GuideText, m_FingerAnim, m_Finger, m_GuidePosition, m_PointPosition,
                       m_Point, mDialogue)
  ENGINE_METHODS(OnBackgroundClicked, OnClick)

 public:
  static constexpr float kFadeSeconds = 0.2f;

  engine::Ref<UIWidget> m_MainRoot;
  engine::Ref<UIWidget> m_GuideRoot;
  engine::Ref<UISprite> m_GuideBG;
  engine::Ref<WQYarrow_ImageLoader> m_GuideImage;
  engine::Vector3 m_GuideTextPosWithImage;
  engine::Ref<UISprite> m_GuideTextFrame;
  engine::Ref<UILabel> m_GuideText;
  engine::Ref<engine::Animation> m_FingerAnim;
  engine::Ref<UISprite> m_Finger;
  engine::Ref<engine::GameObject> m_GuidePosition;
  engine::Ref<engine::GameObject> m_PointPosition;
  std::vector<engine::Ref<UISprite>> m_Point;

  void Init(UI_Dialogue* dialoge);
  void UnInit();
  bool IsShow() const { return mIsShow; }
  const DialogueGuideInfo* Info() const { return mInfo; }
  void Show(const DialogueGuideInfo& info, const engine::Vector3& world_position,
            bool without_button, const engine::Vector3& added_position = {});
  void Show();
  void Hide();
  void Close(bool smooth);
  void OnBackgroundClicked();
  void OnClick();

 private:
  void ShowPicture();
  void AfterPicture(bool applied);
  void Finish();
  engine::Task PointAnimation();

  const DialogueGuideInfo* mInfo = nullptr;
  engine::Ref<UI_Dialogue> mDialogue;
  bool mIsShow = false;
  engine::TaskHandle mPointTask;
};
