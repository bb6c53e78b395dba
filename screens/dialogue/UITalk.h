#pragma once
// UITalk: shows a talk line by line: the speaker's picture (or skeletal actor) on the left or
// right, the name, the line typed out letter by letter with a voice, and a "next" arrow. A touch
// finishes the typing or goes to the next line; lines are numbered from 1 and a gap ends the talk.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "screens/dialogue/DialogueManager.h"

class TalkInfo;
class TalkSequenceInfo;
class TypewriterEffect;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UI_Dialogue;
class WQYarrow_ImageLoader;
namespace engine {
class BoxCollider;
class Renderer;
}  // namespace engine

class UITalk : public engine::Behaviour {
  ENGINE_COMPONENT(UITalk, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_ScreenBlock, m_ScreenCollider, m_Frame, m_ActorNameBG, m_ActorName,
                       m_ActorImage, m_TalkText, m_TalkScroll, m_TalkTypewriter, m_NextTalkArrow,
                       m_SkelvaActorPanel, mSkelvaObject, mSkelvaRenderer, mDialogue)
  ENGINE_METHODS(OnTalkClicked)

 public:
  static constexpr float kFadeSeconds = 0.2f;

  engine::Ref<UISprite> m_ScreenBlock;
  engine::Ref<engine::BoxCollider> m_ScreenCollider;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UISprite> m_ActorNameBG;
  engine::Vector2 m_ActorPositionX{-300.0f, 300.0f};
  engine::Ref<UILabel> m_ActorName;
  engine::Ref<WQYarrow_ImageLoader> m_ActorImage;
  engine::Ref<UILabel> m_TalkText;
  engine::Ref<UIScrollView> m_TalkScroll;
  engine::Ref<TypewriterEffect> m_TalkTypewriter;
  engine::Ref<UISprite> m_NextTalkArrow;
  engine::Ref<UIPanel> m_SkelvaActorPanel;

  void Init(UI_Dialogue* dialogue);
  void UnInit();
  bool IsShow() const { return mIsShow; }
  int CurrentSequence() const { return mCurrentSequence; }
  bool IsTyping() const;
  // Whether the line's speaker is mirrored.
  bool IsMirrored() const { return mMirrored; }
  const std::string& LastTalkActorTag() const { return mLastTalkActorTag; }
  engine::GameObject* SkelvaObject() const { return mSkelvaObject.get(); }

  void Show(int scene_number, bool useBlackBG, bool useName, bool is_battle_talk,
            DialogueManager::delegateCheckTalkCallback check_talk_callback);
  void Show(const TalkInfo& custom_talk_info, bool useBlackBG, bool useName, bool is_battle_talk,
            DialogueManager::delegateCheckTalkCallback check_talk_callback);
  void Show();
  void Hide();
  void OnTalkClicked();
  void OnSkipTalk();
  void Close(bool smooth);

 protected:
  // A skeletal actor draws in the actor panel's first render queue, kept there each frame.
  void LateUpdate() override;

 private:
  void Begin(const TalkInfo* info, int scene_number, bool useBlackBG, bool is_battle_talk,
             DialogueManager::delegateCheckTalkCallback check_talk_callback);
  void NextTalk();
  void StartText();
  void CleanUp();
  void FinishTalk(int scene);
  void KeepSkelvaRenderQueue();

  const TalkInfo* mTalkInfo = nullptr;
  // Shared so that the component stays copyable as templates need.
  std::shared_ptr<const TalkInfo> mOwnedCustomTalk;
  int mCurrentSequence = 0;
  const TalkSequenceInfo* mTalkSequence = nullptr;
  engine::Ref<UI_Dialogue> mDialogue;
  engine::Ref<engine::GameObject> mSkelvaObject;
  engine::Ref<engine::Renderer> mSkelvaRenderer;
  std::string mSkelvaName;
  std::string mLastTalkActorTag;
  bool mIsShow = false;
  bool mIsBattleTalk = false;
  bool mMirrored = false;
  DialogueManager::delegateCheckTalkCallback mCheckTalkCallback;
};
