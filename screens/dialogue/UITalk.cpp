/*
 * Runs a talk line by line: fades a frame in, shows a line's actor if it has one, types the text,
 * plays the voice, and reports the scene when the lines run out or are skipped. The Show methods
 * that take a talk lead to Begin, and from there control goes through NextTalk to StartText; a
 * touch either completes the typing or calls NextTalk again. mCurrentSequence picks the line and,
 * with mIsShow and mTalkInfo, lets late fade and picture callbacks see that they are outdated.
 * FinishTalk hands the end to the dialogue, while Close and CleanUp take the talk down.
 */
#include "screens/dialogue/UITalk.h"

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/TalkInfo.h"
#include "data/TalkInfoManager.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TypewriterEffect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the mark is not
// expanded again: in "Hi [#p]!" the mark at 3 becomes "Kim" and the search goes on at 6. The text
// to find must not be empty, since an empty match would never run out.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void PlayArrow(UISprite* arrow, bool play) {
  if (arrow == nullptr) return;
  arrow->set_alpha(play ? 1.0f : 0.0f);
  if (auto* animation = arrow->gameObject().GetComponent<engine::Animation>()) {
    if (play) {
      animation->Play();
    } else {
      animation->Stop();
    }
  }
}

}  // namespace

void UITalk::Init(UI_Dialogue* dialogue) {
  mDialogue = dialogue;
  mIsShow = false;
  if (m_Frame) m_Frame->set_alpha(0.0f);
  if (m_ScreenBlock) m_ScreenBlock->set_alpha(0.0f);
  if (m_ScreenCollider) m_ScreenCollider->set_enabled(false);
  PlayArrow(m_NextTalkArrow.get(), false);
  if (m_TalkText) m_TalkText->set_text("");
  if (m_TalkTypewriter) m_TalkTypewriter->Clear();
}

void UITalk::UnInit() {
  mIsShow = false;
  if (m_ActorImage) m_ActorImage->UnSet();
  if (m_TalkText) {
    m_TalkText->set_text("");
    m_TalkText->set_alpha(0.0f);
  }
  if (m_TalkTypewriter) m_TalkTypewriter->Clear();
  mDialogue = nullptr;
}

bool UITalk::IsTyping() const {
  return m_TalkTypewriter && m_TalkTypewriter->isActive();
}

void UITalk::Show(int scene_number, bool useBlackBG, bool /*useName*/, bool is_battle_talk,
                  DialogueManager::delegateCheckTalkCallback check_talk_callback) {
  mOwnedCustomTalk.reset();
  Begin(TalkInfoManager::Instance().GetInfoByIntKey(scene_number), scene_number, useBlackBG,
        is_battle_talk, std::move(check_talk_callback));
}

void UITalk::Show(const TalkInfo& custom_talk_info, bool useBlackBG, bool /*useName*/,
                  bool is_battle_talk,
                  DialogueManager::delegateCheckTalkCallback check_talk_callback) {
  // The caller's record may not outlive the call: the talk keeps its own copy.
  mOwnedCustomTalk = std::make_shared<const TalkInfo>(custom_talk_info);
  Begin(mOwnedCustomTalk.get(), custom_talk_info.Scene, useBlackBG, is_battle_talk,
        std::move(check_talk_callback));
}

void UITalk::Begin(const TalkInfo* info, int scene_number, bool useBlackBG, bool is_battle_talk,
                   DialogueManager::delegateCheckTalkCallback check_talk_callback) {
  // Sequence 0 stands for a talk whose first line has not started; NextTalk raises it to 1, and
  // OnTalkClicked relies on the difference.
  mCurrentSequence = 0;
  mTalkSequence = nullptr;
  mIsShow = true;
  mIsBattleTalk = is_battle_talk;
  // Forgets the last picture, so the first line loads its own even when the previous talk ended
  // with the same actor.
  mLastTalkActorTag.clear();
  PlayArrow(m_NextTalkArrow.get(), false);
  mCheckTalkCallback = std::move(check_talk_callback);
  if (mDialogue) mDialogue->ShowSkipButton(false);
  mTalkInfo = info;
  // A scene without a record ends at once under the requested number, so whoever waits for its end
  // is still told.
  if (mTalkInfo == nullptr) {
    FinishTalk(scene_number);
    return;
  }
  if (m_TalkText) {
    m_TalkText->set_text("");
    m_TalkText->set_alpha(1.0f);
  }
  if (m_ScreenBlock) m_ScreenBlock->set_alpha(useBlackBG ? 0.5f : 0.0f);
  if (m_ScreenCollider) m_ScreenCollider->set_enabled(true);
  if (m_ActorNameBG) m_ActorNameBG->set_alpha(0.0f);
  if (!m_Frame) {
    NextTalk();
    return;
  }
  m_Frame->set_alpha(0.0f);
  TweenAlpha& fade = TweenAlpha::Begin(m_Frame->gameObject(), kFadeSeconds, 1.0f);
  engine::Ref<UITalk> self(this);
  const TalkInfo* started = mTalkInfo;
  EventDelegate::Set(fade.onFinished, [self, started] {
    // A talk closed or replaced during the fade must not have its lines advanced by this callback.
    if (!self || !self->mIsShow || self->mTalkInfo != started) return;
    if (self->mDialogue) self->mDialogue->ShowAccountMigration(true);
    self->NextTalk();
  });
}

void UITalk::NextTalk() {
  ++mCurrentSequence;
  PlayArrow(m_NextTalkArrow.get(), false);
  if (mSkelvaObject) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseSkelva(mSkelvaName);
    mSkelvaObject = nullptr;
    mSkelvaRenderer = nullptr;
    mSkelvaName.clear();
  }
  SoundPort::Get().UnloadVoiceAll();
  mTalkSequence = nullptr;
  // Lines are found by number, not by list position: their order is free, but a gap ends the talk,
  // so 1, 2, 4 stops after 2. Of two equal numbers the first in the list is used.
  for (const TalkSequenceInfo& line : mTalkInfo->SequenceList) {
    if (line.Sequence == mCurrentSequence) {
      mTalkSequence = &line;
      break;
    }
  }
  if (mTalkSequence == nullptr) {
    if (m_ActorImage) m_ActorImage->UnSet();
    FinishTalk(mTalkInfo->Scene);
    return;
  }
  const TalkSequenceInfo& line = *mTalkSequence;
  if (m_ActorNameBG) {
    if (line.ActorPosition != eTALK_ACTOR_POSITION::None) m_ActorNameBG->set_alpha(1.0f);
    engine::Transform& plate = m_ActorNameBG->transform();
    engine::Vector3 at = plate.localPosition();
    if (line.ActorPosition == eTALK_ACTOR_POSITION::Left) at.x = m_ActorPositionX.x;
    if (line.ActorPosition == eTALK_ACTOR_POSITION::Right) at.x = m_ActorPositionX.y;
    plate.set_localPosition(at);
  }
  using Reverse = TalkSequenceInfo::eTalkActorReverse;
  // Actors on the right are mirrored under Auto, those on the left under Left; other combinations
  // stay as drawn.
  mMirrored =
      (line.ActorPosition == eTALK_ACTOR_POSITION::Right && line.ActorReverse == Reverse::Auto) ||
      (line.ActorPosition == eTALK_ACTOR_POSITION::Left && line.ActorReverse == Reverse::Left);
  if (m_ActorName) m_ActorName->set_text(GlobalData::GetLocalizeText(line.ActorNameKey));
  if (m_TalkText) m_TalkText->set_text("");

  // The skip button: for a battle talk while another line follows and the setting allows it.
  if (mDialogue) {
    bool skip = false;
    if (mIsBattleTalk) {
      bool next = false;
      for (const TalkSequenceInfo& other : mTalkInfo->SequenceList)
        next = next || other.Sequence == mCurrentSequence + 1;
      skip = next && PlayerData::Instance().BattleTalkSkipButton() &&
             !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
    } else {
      skip = mDialogue->Manager() != nullptr && mDialogue->Manager()->EnableSkipButton();
    }
    mDialogue->ShowSkipButton(skip);
  }

  // A line that names a SkelvaActor does not use its ActorImage, and its text starts even when no
  // object was obtained.
  if (!line.SkelvaActor.empty()) {
    PrefabManager* prefabs = PrefabManager::Instance();
    engine::GameObject* actor = prefabs != nullptr ? prefabs->GetSkelva(line.SkelvaActor) : nullptr;
    if (actor != nullptr && m_SkelvaActorPanel) {
      mSkelvaObject = actor;
      mSkelvaName = line.SkelvaActor;
      engine::Transform& t = actor->transform();
      t.SetParent(&m_SkelvaActorPanel->transform(), true);
      t.set_position({});
      t.set_localPosition({});
      const engine::Vector3 scale = t.localScale();
      // The absolute value makes the result independent of the sign the object came with: -1.2
      // becomes 1.2 unmirrored and stays -1.2 mirrored.
      t.set_localScale({mMirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
      mSkelvaRenderer = actor->GetComponentInChildren<engine::Renderer>(true);
      KeepSkelvaRenderQueue();
    }
    SoundPort::Get().LoadVoice(line.GetVoiceID());
    StartText();
    return;
  }
  if (line.ActorImage.empty() || !m_ActorImage) {
    StartText();
    return;
  }
  const URLData::ImageURL url = URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::L, line.ActorImage);
  SoundPort::Get().LoadVoice(line.GetVoiceID());
  m_ActorImage->Reverse(mMirrored);
  // An earlier line already requested this picture, so no load is started and the text does not
  // wait for a callback. Reverse comes before this test, so the same actor can change sides
  // between lines.
  if (url.tag == mLastTalkActorTag) {
    StartText();
    return;
  }
  m_ActorImage->UnSet();
  mLastTalkActorTag = url.tag;
  m_ActorImage->MakePixelPerfect(true);
  engine::Ref<UITalk> self(this);
  // A touch can move the talk on while the picture loads; the remembered number stops the late
  // callback from starting another line's text. The callback's flag is ignored, so an answer of
  // false still starts the text.
  const int sequence = mCurrentSequence;
  m_ActorImage->CallbackApply([self, sequence](bool) {
    if (self && self->mIsShow && self->mCurrentSequence == sequence &&
        self->mTalkSequence != nullptr)
      self->StartText();
  });
  m_ActorImage->Setup(url.tag, url.url, url.path);
}

void UITalk::StartText() {
  const TalkSequenceInfo& line = *mTalkSequence;
  SoundPort::Get().PlayVoice(line.GetVoiceID());
  std::string text = ReplaceAll(GlobalData::GetLocalizeText(line.ActorDialogueKey), "[#p]",
                                PlayerData::Instance().AccountNickName());
  // A line without text ends here: the arrow invites the next touch and mCheckTalkCallback is not
  // told.
  if (text.empty()) {
    PlayArrow(m_NextTalkArrow.get(), true);
    return;
  }
  if (mCheckTalkCallback) mCheckTalkCallback(line.Scene, line.Sequence, text);
  if (!m_TalkText) return;
  m_TalkText->set_text("");
  if (m_TalkScroll) m_TalkScroll->ResetPosition();
  m_TalkText->set_text(text);
  if (!m_TalkTypewriter) {
    PlayArrow(m_NextTalkArrow.get(), true);
    return;
  }
  const int speed = mDialogue && mDialogue->Manager() != nullptr
                        ? mDialogue->Manager()->TalkTypingSpeed()
                        : DialogueManager::kDefaultTypingSpeed;
  m_TalkTypewriter->charsPerSecond = speed;
  m_TalkTypewriter->ResetToBeginning();
  if (!m_TalkTypewriter->isActive()) {
    PlayArrow(m_NextTalkArrow.get(), true);
    return;
  }
  engine::Ref<UITalk> self(this);
  // One-shot, because a listener is added for each typed line and would otherwise pile up on the
  // typewriter.
  EventDelegate::Add(
      m_TalkTypewriter->onFinished,
      [self] {
        if (self) PlayArrow(self->m_NextTalkArrow.get(), true);
      },
      /*oneShot*/ true);
}

void UITalk::KeepSkelvaRenderQueue() {
  engine::Renderer* renderer = mSkelvaRenderer.get();
  if (renderer == nullptr || !m_SkelvaActorPanel) return;
  engine::Material* material = renderer->material();
  // The actor has to draw in its panel's queue, so LateUpdate repeats this comparison while an
  // actor is up; the material is written only when the two differ.
  const int queue = m_SkelvaActorPanel->BeginRenderQueue();
  if (material != nullptr && material->renderQueue() != queue) material->set_renderQueue(queue);
}

void UITalk::LateUpdate() {
  if (mSkelvaObject) KeepSkelvaRenderQueue();
}

void UITalk::Show() {
  if (m_Frame) m_Frame->set_alpha(1.0f);
  if (m_ScreenBlock) m_ScreenBlock->set_alpha(0.5f);
  mIsShow = true;
  if (mSkelvaObject) mSkelvaObject->SetActive(true);
}

// Keeps the record and the current line, so Show() brings back the same talk; OnTalkClicked
// ignores touches meanwhile.
void UITalk::Hide() {
  if (m_Frame) m_Frame->set_alpha(0.0f);
  if (m_ScreenBlock) m_ScreenBlock->set_alpha(0.0f);
  mIsShow = false;
  if (mSkelvaObject) mSkelvaObject->SetActive(false);
}

void UITalk::OnTalkClicked() {
  if (!mIsShow || mTalkInfo == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The first touch completes the line being typed; another is needed to move on.
  if (IsTyping()) {
    m_TalkTypewriter->Finish();
    return;
  }
  // Before the frame has faded in, the first line has not started yet.
  if (mCurrentSequence == 0) return;
  NextTalk();
}

void UITalk::OnSkipTalk() {
  if (m_TalkTypewriter) m_TalkTypewriter->Clear();
  if (m_ActorImage) m_ActorImage->UnSet();
  FinishTalk(mTalkInfo != nullptr ? mTalkInfo->Scene : 0);
}

// With a dialogue the talk only reports here and does not reset itself; alone it closes at once.
void UITalk::FinishTalk(int scene) {
  if (mDialogue) {
    mDialogue->OnTalkFinished(scene);
  } else {
    Close(false);
  }
}

void UITalk::Close(bool smooth) {
  if (mDialogue) mDialogue->ShowAccountMigration(false);
  // Set before the fade, so touches and late callbacks are turned away at once, while the record
  // stays until CleanUp.
  mIsShow = false;
  PlayArrow(m_NextTalkArrow.get(), false);
  mCheckTalkCallback = nullptr;
  if (mDialogue) mDialogue->ShowSkipButton(false);
  if (smooth && m_Frame) {
    TweenAlpha& fade = TweenAlpha::Begin(m_Frame->gameObject(), kFadeSeconds, 0.0f);
    engine::Ref<UITalk> self(this);
    EventDelegate::Set(fade.onFinished, [self] {
      if (self) self->CleanUp();
    });
    return;
  }
  CleanUp();
}

void UITalk::CleanUp() {
  if (m_Frame) m_Frame->set_alpha(0.0f);
  if (m_ScreenBlock) m_ScreenBlock->set_alpha(0.0f);
  if (m_ScreenCollider) m_ScreenCollider->set_enabled(false);
  if (m_ActorImage) m_ActorImage->UnSet();
  if (m_TalkTypewriter) m_TalkTypewriter->Clear();
  if (m_TalkText) m_TalkText->set_text("");
  if (m_ActorNameBG) m_ActorNameBG->set_alpha(0.0f);
  // The references go before DestroySkelvaAll, so LateUpdate is not left with a destroyed object
  // to work on.
  mSkelvaObject = nullptr;
  mSkelvaRenderer = nullptr;
  mSkelvaName.clear();
  mTalkInfo = nullptr;
  mTalkSequence = nullptr;
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->DestroySkelvaAll();
  SoundPort::Get().UnloadVoiceAll();
}
