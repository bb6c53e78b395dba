/*
 * Runs the dialogue panel and builds its template. A talk or guide starts by storing its finish
 * callback, telling the observer and handing the content to the talk or guide view; the view
 * reports the end through OnTalkFinished or OnGuideFinished. A guide with a target also locks
 * input to one object through GameMain, and finishing the guide releases it. HideCurrentDialogue
 * saves what is visible and the lock's objects in the tmp_ fields, so it has to run before
 * ReShowCurrentDialogue, which restores or ends that dialogue. The builders at the end create the
 * nodes and fill the references that the methods test for null.
 */
#include "screens/dialogue/UI_Dialogue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/DialogueGuideInfoManager.h"
#include "data/TalkInfo.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TypewriterEffect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "screens/dialogue/UIGuide.h"
#include "screens/dialogue/UITalk.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Lists an object at most once in the shared static list, so a repeated Init adds no duplicate; a
// missing button is skipped.
void AddIgnored(engine::GameObject* object) {
  if (object == nullptr) return;
  auto& list = UICamera::LockInputIgnoreObjects;
  if (std::find(list.begin(), list.end(), engine::Ref<engine::GameObject>(object)) == list.end())
    list.emplace_back(object);
}

// Also sweeps out entries whose object is gone, so a call with null still tidies the list.
void RemoveIgnored(engine::GameObject* object) {
  auto& list = UICamera::LockInputIgnoreObjects;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<engine::GameObject>& entry) {
                              return !entry || entry.get() == object;
                            }),
             list.end());
}

}  // namespace

// The base and both views are set up before the option buttons are switched, since switching a
// button lays the table out again.
void UI_Dialogue::Init() {
  UIBase::Init();
  if (m_Talk) m_Talk->Init(this);
  if (m_Guide) m_Guide->Init(this);
  AddIgnored(m_SkipBtn.get());
  AddIgnored(m_AccountMigrationBtn.get());
  // True is only a request: ShowAccountMigration still checks the login platform and the tutorial
  // state.
  ShowAccountMigration(true);
  ShowSkipButton(false);
}

// The buttons leave the static list first, because that list outlives this panel. Finish callbacks
// still stored after the views are shut down are dropped here without a call.
void UI_Dialogue::Uninit() {
  RemoveIgnored(m_SkipBtn.get());
  RemoveIgnored(m_AccountMigrationBtn.get());
  if (m_Talk) m_Talk->UnInit();
  if (m_Guide) m_Guide->UnInit();
  mOnTalkFinishedCallback = nullptr;
  mOnGuideFinished = nullptr;
  mDialogueManager = nullptr;
  UIBase::Uninit();
}

// Showing the panel starts with both option buttons off, even one that Init switched on, so a
// caller that wants a button must ask for it after SetShow(true). Hiding returns early and leaves
// the buttons' own flags alone.
void UI_Dialogue::SetShow(bool bShow) {
  SetActiveUI(bShow);
  if (!bShow) return;
  if (m_SkipBtn) m_SkipBtn->SetActive(false);
  if (m_AccountMigrationBtn) m_AccountMigrationBtn->SetActive(false);
  OptionButtonTableRePosition();
}

void UI_Dialogue::ShowAccountMigration(bool bShow) {
  if (!m_AccountMigrationBtn) return;
  // Three conditions must hold together: the caller asks, the player is logged in as a guest, and
  // the basic guide is still to be done. If one fails, a button that was visible is switched off,
  // even when bShow is true.
  const bool show = bShow && GlobalData::g_LoginPlatform() == LoginPlatform::Guest &&
                    PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
  m_AccountMigrationBtn->SetActive(show);
  OptionButtonTableRePosition();
}

void UI_Dialogue::ShowSkipButton(bool is_show) {
  if (m_SkipBtn) m_SkipBtn->SetActive(is_show);
  OptionButtonTableRePosition();
}

// Reads the button's own active flag, not whether the panel around it is visible.
bool UI_Dialogue::IsSkipButtonShown() const {
  return m_SkipBtn && m_SkipBtn->activeSelf();
}

// Lays out the option buttons again after the set of active ones has changed; without a table
// object or its UITable it does nothing.
void UI_Dialogue::OptionButtonTableRePosition() {
  if (!m_OptionButtonTable) return;
  if (UITable* table = m_OptionButtonTable->GetComponent<UITable>()) table->Reposition();
}

bool UI_Dialogue::IsGuideShow() const {
  return m_Guide && m_Guide->IsShow();
}

bool UI_Dialogue::IsTalkShow() const {
  return m_Talk && m_Talk->IsShow();
}

// ---- talks -------------------------------------------------------------------------------------

void UI_Dialogue::ShowTalk(int scene_number, DialogueManager::delegateTalkFinished callback,
                           bool useBlackBG, bool useName, bool is_battle_talk,
                           const TalkInfo* custom_talk_info,
                           DialogueManager::delegateCheckTalkCallback check_talk_callback) {
  // Stored before the view starts, so it is in place even if the talk ends inside Show. A callback
  // still waiting from an earlier talk is replaced without being called.
  mOnTalkFinishedCallback = std::move(callback);
  if (!m_Talk) return;
  // For a custom talk the observer gets the talk's own Scene, and scene_number is ignored: with
  // scene_number 0 and a custom Scene of 7 it hears 7.
  if (onTalkBegin)
    onTalkBegin(custom_talk_info != nullptr ? custom_talk_info->Scene : scene_number);
  if (custom_talk_info != nullptr) {
    m_Talk->Show(*custom_talk_info, useBlackBG, useName, is_battle_talk,
                 std::move(check_talk_callback));
  } else {
    m_Talk->Show(scene_number, useBlackBG, useName, is_battle_talk, std::move(check_talk_callback));
  }
}

// The old talk is closed and the skip button hidden before the callback runs. In the other order,
// a talk started by the callback would be closed at once and lose its skip button.
void UI_Dialogue::OnTalkFinished(int finished_scene) {
  if (m_Talk) m_Talk->Close(false);
  // The callback moves to a local and the member is set to null explicitly, since a moved-from
  // std::function has no guaranteed state. ShowTalk called from within the callback can then store
  // a new one that nothing here overwrites.
  DialogueManager::delegateTalkFinished callback = std::move(mOnTalkFinishedCallback);
  mOnTalkFinishedCallback = nullptr;
  ShowSkipButton(false);
  if (callback) callback(finished_scene);
  // A talk closed without its callback (a skip) must not keep a battle routine's wait held.
  if (mDialogueManager) mDialogueManager->ReleaseTalkWait();
}

// ---- guides ------------------------------------------------------------------------------------

void UI_Dialogue::ShowGuide(int scene, int step, engine::GameObject* guide_object,
                            engine::GameObject* lock_except, bool auto_close,
                            const engine::Vector3& added_position,
                            DialogueManager::delegateGuideFinished callback) {
  mOnGuideFinished = std::move(callback);
  const DialogueGuideInfo* info =
      DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
  // An unknown scene and step pair stops here, before the input lock and the observer, so it
  // cannot leave the screen locked with no guide on it.
  if (info == nullptr || !m_Guide) return;
  // The object left usable is the guided one unless lock_except names another. With both given,
  // the guide points at guide_object while lock_except takes the input; with only lock_except
  // given, the guide has no position to take and starts from a default Vector3.
  engine::GameObject* except = lock_except != nullptr ? lock_except : guide_object;
  if (except == nullptr) {
    // A guide over nothing would lock the screen to no widget: it shows nothing.
    engine::Log::Warning("The guide " + std::to_string(scene) + "/" + std::to_string(step) +
                         " has no target");
    mOnGuideFinished = nullptr;
    return;
  }
  // auto_close is not stored: it only decides whether the guide's own object goes along as the
  // lock's callback object.
  if (GameMain* main = GameMain::Instance())
    main->LockInputExcept(except, auto_close ? &m_Guide->gameObject() : nullptr);
  if (onGuideBegin) onGuideBegin(scene, step);
  // The target's position is read once and passed as a value, so this method does not follow a
  // target that moves later.
  m_Guide->Show(*info,
                guide_object != nullptr ? guide_object->transform().position() : engine::Vector3(),
                false, added_position);
}

// Takes a position instead of a target and so sets no input lock. The true passed to Show marks
// this form for the view, where ShowGuide passes false.
void UI_Dialogue::ShowGuideWithoutButton(int scene, int step, const engine::Vector3& base_position,
                                         DialogueManager::delegateGuideFinished callback) {
  mOnGuideFinished = std::move(callback);
  const DialogueGuideInfo* info =
      DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
  if (info == nullptr || !m_Guide) return;
  if (onGuideBegin) onGuideBegin(scene, step);
  m_Guide->Show(*info, base_position, true);
}

// The lock is released before the callback runs, so a callback that opens the next guide keeps the
// lock which that guide sets. The release also runs for a guide without a button, which took no
// lock.
void UI_Dialogue::OnGuideFinished(int scene, int step) {
  if (GameMain* main = GameMain::Instance()) main->UnLockInputExcept();
  DialogueManager::delegateGuideFinished callback = std::move(mOnGuideFinished);
  mOnGuideFinished = nullptr;
  ShowSkipButton(false);
  if (callback) callback(scene, step);
}

void UI_Dialogue::CloseGuide(bool ignore_callback) {
  // Must come before Close, so that an end reported while closing finds no callback to call.
  if (ignore_callback) mOnGuideFinished = nullptr;
  if (m_Guide) m_Guide->Close(false);
}

// ---- hide and show again -----------------------------------------------------------------------

void UI_Dialogue::HideCurrentDialogue() {
  // Everything is saved before the calls below change it. A second hide without a
  // ReShowCurrentDialogue in between would save the skip button as hidden and lose its real state.
  tmp_guideShow = IsGuideShow();
  tmp_talkShow = IsTalkShow();
  tmp_skipShow = IsSkipButtonShown();
  tmp_except_object = UICamera::LockInputExceptObject;
  tmp_callback_object = UICamera::LockInputExceptCallback;
  if (GameMain* main = GameMain::Instance()) main->UnLockInputExcept();
  if (m_Guide) m_Guide->Hide();
  if (m_Talk) m_Talk->Hide();
  ShowSkipButton(false);
}

// With is_close false the saved dialogue comes back as it was; with true it is ended instead. The
// closing branch touches no lock, because HideCurrentDialogue has already released it.
void UI_Dialogue::ReShowCurrentDialogue(bool is_close, bool ignore_callback) {
  if (!is_close) {
    // The lock returns with the same two objects before the views are shown again.
    if (GameMain* main = GameMain::Instance())
      main->LockInputExcept(tmp_except_object.get(), tmp_callback_object.get());
    if (tmp_guideShow && m_Guide) m_Guide->Show();
    if (tmp_talkShow && m_Talk) m_Talk->Show();
    ShowSkipButton(tmp_skipShow);
    return;
  }
  if (tmp_guideShow) {
    if (ignore_callback) mOnGuideFinished = nullptr;
    if (m_Guide) m_Guide->Close(false);
  }
  if (tmp_talkShow) {
    if (ignore_callback) mOnTalkFinishedCallback = nullptr;
    // The talk ends without its callback; the controller still lets go of a held wait.
    if (m_Talk) m_Talk->OnSkipTalk();
  }
}

// ---- option buttons ----------------------------------------------------------------------------

void UI_Dialogue::OnSkipClick() {
  // The panel ends nothing itself; its controller decides what a skip means for the current step.
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mDialogueManager) mDialogueManager->SkipButtonClick();
}

void UI_Dialogue::OnAccountMigrationClicked() {
  // With neither a talk nor a guide on screen there is nothing to hide and restore, so the tap is
  // ignored.
  if (!IsGuideShow() && !IsTalkShow()) return;
  HideCurrentDialogue();
  // ReShowCurrentDialogue restores only the skip button, so after a No this one stays hidden until
  // ShowAccountMigration shows it.
  if (m_AccountMigrationBtn) m_AccountMigrationBtn->SetActive(false);
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The answer arrives later, when the panel may be gone. The lambda therefore holds a Ref that it
  // can test, not a bare this.
  engine::Ref<UI_Dialogue> self(this);
  POPUP_Message::OpenNoYesPopup(
      "DialogueGuide_AccountMigrationConfirm", [self](int btnid, const ValueArray&) {
        if (!self) return;
        // Button 0 is No and resumes the dialogue; button 1 is Yes and leaves for the title page.
        if (btnid == 0) {
          self->ReShowCurrentDialogue(false, false);
        } else if (btnid == 1) {
          // The stored platform is reset before the title page is asked for, so that page does not
          // find the guest login there. The dialogue is ended in between, with its finish
          // callbacks left in place.
          SaveMainData::Instance().set_LastLoginPlatform(LoginPlatform::None);
          self->ReShowCurrentDialogue(true, false);
          if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Title", {true});
        }
      });
}

// ---- template ----------------------------------------------------------------------------------

namespace {

using namespace template_parts;

// Size of the widgets that cover the whole screen: the talk's block, the guide's background and
// the guide's two root widgets.
constexpr int kScreenWidth = 1440;
constexpr int kScreenHeight = 960;

// The handler is bound by its name as a string, so the compiler does not notice a renamed method.
// The name has to match one in the target's ENGINE_METHODS list, such as OnTalkClicked in UITalk.
UIButton& ClickTo(const engine::TemplateNode& node, engine::Component& target, const char* method) {
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&target, method));
  return button;
}

// The panel's looping clips: the talk's next arrow and the guide's finger bob, each point mark of
// the guide swells and fades.
engine::AnimationClip* GuideClip(const char* name) {
  const std::string path = std::string("AnimationClip/") + name;
  // A clip already registered under this path is used as it is; the curves below are made only
  // when none is found, and then once for all users.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  const bool finger = std::string_view(name) == "Anim_GuideFinger";
  const bool arrow = std::string_view(name) == "Anim_NextTalkArrow";
  auto clip = std::make_unique<engine::AnimationClip>(name, finger || arrow ? 0.8f : 1.0f);
  if (finger) {
    // Rises 20 units by 0.4 s and is back at 0 by 0.8 s. Start and end are equal, so the loop has
    // no jump.
    clip->SetCurve("", "localPosition.y",
                   engine::AnimationCurve({{0.0f, 0.0f}, {0.4f, 20.0f}, {0.8f, 0.0f}}));
  } else if (arrow) {
    // The curve sets the local height itself, not an offset: -100 is the y that BuildTalk gives
    // the arrow, and it dips to -110. Moving the arrow in the template means changing these keys
    // too.
    clip->SetCurve("", "localPosition.y",
                   engine::AnimationCurve({{0.0f, -100.0f}, {0.4f, -110.0f}, {0.8f, -100.0f}}));
  } else {
    // Halfway, at 0.5 s, the mark has scale 1.0 and alpha 0.5. It is fully transparent at 1 s,
    // which hides the jump from 1.4 back to 0.6.
    clip->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.4f));
    clip->SetCurve("", "localScale.y", engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.4f));
    clip->SetCurve("", "alpha", engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
  }
  clip->set_wrapMode(engine::ClipWrapMode::Loop);
  // Resources takes ownership and leaves the local pointer empty, so the clip is fetched again by
  // its path.
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

engine::Animation& LoopingClip(const engine::TemplateNode& node, const char* name) {
  engine::Animation& animation = node.Add<engine::Animation>();
  // The clip does not start by itself; it waits until something plays it.
  animation.set_playAutomatically(false);
  animation.set_clip(GuideClip(name));
  animation.AddClip(GuideClip(name), name);
  return animation;
}

void BuildTalk(const engine::TemplateNode& parent, UI_Dialogue& panel) {
  engine::TemplateNode node = Child(parent, "Talk");
  UITalk& talk = node.Add<UITalk>();
  panel.m_Talk = &talk;
  engine::TemplateNode block = Child(node, "ScreenBlock");
  talk.m_ScreenBlock = &Widget<UISprite>(block, kScreenWidth, kScreenHeight, 1);
  // The collider covers the full-screen block, so a tap outside the text frame also reaches
  // OnTalkClicked.
  talk.m_ScreenCollider = &Collider(*talk.m_ScreenBlock);
  ClickTo(block, talk, "OnTalkClicked");
  // The skeletal actor stands over the screen block; the line's text lies above it.
  engine::TemplateNode skelva = Child(node, "SkelvaActorPanel", {0, -100, 0});
  UIPanel& skelvaPanel = skelva.Add<UIPanel>();
  // The root panel has depth 900 and the scrolling text 903, so 901 places the actor between them.
  skelvaPanel.set_depth(901);
  talk.m_SkelvaActorPanel = &skelvaPanel;
  engine::TemplateNode actor = Child(node, "ActorImage", {0, 60, 0});
  Widget<UITexture>(actor, 480, 640, 2);
  talk.m_ActorImage = &actor.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode frame = Child(node, "Frame", {0, -330, 0});
  talk.m_Frame = &Widget<UISprite>(frame, 1300, 260, 3);
  // Positions are relative to the parent: 150 above a frame at -330 puts the plate at -180 in the
  // talk. Its x of -300 equals the first default value of m_ActorPositionX.
  engine::TemplateNode nameBG = Child(frame, "ActorNameBG", {-300, 150, 0});
  talk.m_ActorNameBG = &Widget<UISprite>(nameBG, 320, 60, 4);
  talk.m_ActorName = &Widget<UILabel>(Child(nameBG, "ActorName"), 300, 44, 5);
  // A long line scrolls inside the frame; each new line starts at the top.
  engine::TemplateNode scroll = Child(frame, "TalkScroll", {0, -10, 0});
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(903);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The visible region has the size of the text label, 1200 by 180, so text that fits the label
  // needs no scrolling.
  clip.set_baseClipRegion({0, 0, 1200, 180});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  talk.m_TalkScroll = &view;
  engine::TemplateNode text = Child(scroll, "TalkText");
  talk.m_TalkText = &Widget<UILabel>(text, 1200, 180, 5);
  talk.m_TalkTypewriter = &text.Add<TypewriterEffect>();
  engine::TemplateNode arrow = Child(frame, "NextTalkArrow", {610, -100, 0});
  talk.m_NextTalkArrow = &Widget<UISprite>(arrow, 40, 40, 6);
  LoopingClip(arrow, "Anim_NextTalkArrow");
}

void BuildGuide(const engine::TemplateNode& parent, UI_Dialogue& panel) {
  engine::TemplateNode node = Child(parent, "Guide");
  UIGuide& guide = node.Add<UIGuide>();
  panel.m_Guide = &guide;
  guide.m_MainRoot = &Widget<UIWidget>(node, kScreenWidth, kScreenHeight, 0);
  engine::TemplateNode bg = Child(node, "GuideBG");
  guide.m_GuideBG = &Widget<UISprite>(bg, kScreenWidth, kScreenHeight, 1);
  Collider(*guide.m_GuideBG);
  ClickTo(bg, guide, "OnBackgroundClicked");
  engine::TemplateNode root = Child(node, "GuideRoot");
  guide.m_GuideRoot = &Widget<UIWidget>(root, kScreenWidth, kScreenHeight, 2);
  // The finger, points, image and text frame all hang under this node, so moving it moves them
  // together.
  engine::TemplateNode position = Child(root, "GuidePosition");
  guide.m_GuidePosition = &position.object();
  engine::TemplateNode finger = Child(position, "Finger");
  guide.m_Finger = &Widget<UISprite>(finger, 80, 80, 5);
  guide.m_FingerAnim = &LoopingClip(finger, "Anim_GuideFinger");
  engine::TemplateNode points = Child(position, "PointPosition");
  guide.m_PointPosition = &points.object();
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode point = Child(points, "Point" + std::to_string(i));
    // Both points use the same cached clip, but each gets its own Animation component.
    guide.m_Point.emplace_back(&Widget<UISprite>(point, 120, 120, 4));
    LoopingClip(point, "Anim_GuidePoint");
  }
  engine::TemplateNode image = Child(position, "GuideImage");
  Widget<UITexture>(image, 240, 320, 6);
  guide.m_GuideImage = &image.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode frame = Child(position, "GuideTextFrame");
  guide.m_GuideTextFrame = &Widget<UISprite>(frame, 400, 120, 7);
  guide.m_GuideText = &Widget<UILabel>(Child(frame, "GuideText"), 380, 100, 8);
  guide.m_GuideTextPosWithImage = {160, 0, 0};
}

void BuildDialogue(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_Dialogue::kTemplateName).Layer(kUILayer);
  UIPanel& panel = root.Add<UIPanel>();
  panel.set_depth(900);
  // The component has to exist before BuildTalk and BuildGuide run, since they write their view
  // references into it.
  UI_Dialogue& dialogue = root.Add<UI_Dialogue>();
  BuildTalk(root, dialogue);
  BuildGuide(root, dialogue);
  engine::TemplateNode options = Child(root, "OptionButtonTable", {600, 420, 0});
  options.Add<UITable>();
  dialogue.m_OptionButtonTable = &options.object();
  engine::TemplateNode skip = Child(options, "1.SkipBtn");
  Collider(Widget<UISprite>(skip, 160, 60, 20));
  ClickTo(skip, dialogue, "OnSkipClick");
  dialogue.m_SkipBtn = &skip.object();
  engine::TemplateNode migration = Child(options, "0.AccountMigrationBtn");
  Collider(Widget<UISprite>(migration, 160, 60, 20));
  ClickTo(migration, dialogue, "OnAccountMigrationClicked");
  dialogue.m_AccountMigrationBtn = &migration.object();
}

}  // namespace

// Has to run before the panel is first created from its template.
void RegisterUI_DialogueTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("UI", UI_Dialogue::kTemplateName),
                                     BuildDialogue);
}
