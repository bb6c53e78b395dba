/*
 * Plays a staged ending on timers: a picture fades in, text lines fade in and out, the picture
 * fades away, and named events tell the dialogue manager which stage is over. Begin asks the
 * manager for a due dialogue and otherwise leaves for PAGE_Main; after that, Setup supplies
 * picture and lines and a play method starts a stage. PlayClip returns a clip's length and After
 * waits that long before the next step. The lower half builds the clips and the page's template,
 * whose child names have to match the curve paths.
 */
#include "screens/dialogue/PAGE_WorldEnding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "base/URLData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "screens/dialogue/DialogueManager.h"
#include "ui/TemplateParts.h"

void PAGE_WorldEnding::Begin() {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PageBase::Begin();
  m_RootWidget->set_alpha(0.0f);
  DialogueManager* dialogue = DialogueManager::Find();
  if (dialogue == nullptr || !dialogue->CheckAllDialogue()) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
  }
}

void PAGE_WorldEnding::UnInit() {
  PageBase::UnInit();
  m_BGImageLoader->UnSet();
  m_RootWidget->set_alpha(0.0f);
  mTextList.clear();
}

void PAGE_WorldEnding::LoadBackground(std::string_view image_id) {
  const URLData::ImageURL image = URLData::GetUIImage(image_id);
  WQYarrow_ImageLoader& loader = *m_BGImageLoader;
  // A set-up in force ignores the next one.
  loader.UnSet();
  loader.SetMakeScreenPerfect(static_cast<float>(m_RootWidget->width()),
                              static_cast<float>(m_RootWidget->height()));
  loader.Setup(image.tag, image.url, image.path);
}

void PAGE_WorldEnding::Setup(std::string_view image_id, std::vector<std::string> text_list) {
  LoadBackground(image_id);
  mTextList = std::move(text_list);
}

// Changes the picture alone: the lines of an earlier Setup stay in mTextList until UnInit or the
// next Setup with lines.
void PAGE_WorldEnding::Setup(std::string_view image_id) {
  LoadBackground(image_id);
}

// Starts the whole first stage: 1.5 s for the picture, 2 s and 1.5 s for the lines and 1 s for the
// picture's exit, so with the clips built below UIEnding_TextAniFinish comes about 6 s later.
void PAGE_WorldEnding::Play() {
  m_RootWidget->set_alpha(1.0f);
  engine::Ref<PAGE_WorldEnding> self(this);
  After(PlayClip("Anim_Ending_Start"), [self] {
    if (self) self->TextStep();
  });
}

void PAGE_WorldEnding::TextStep() {
  // With no lines the chain ends here: no text clip runs and UIEnding_TextAniFinish is not raised.
  if (mTextList.empty()) return;
  // The shorter list sets the count: three labels and five lines show the first three lines, and
  // labels beyond the last line are not touched.
  const size_t count = std::min(m_LabelList.size(), mTextList.size());
  for (size_t i = 0; i < count; ++i) {
    if (m_LabelList[i]) m_LabelList[i]->set_text(mTextList[i]);
  }
  engine::Ref<PAGE_WorldEnding> self(this);
  After(PlayClip("Anim_Ending_Text_Start"), [self] {
    if (!self) return;
    self->After(self->PlayClip("Anim_Ending_Text_End"), [self] {
      if (!self) return;
      self->After(self->PlayClip("Anim_Ending_End"), [self] {
        if (self) self->Raise("UIEnding_TextAniFinish");
      });
    });
  });
}

void PAGE_WorldEnding::PlayBackgroundAni() {
  m_RootWidget->set_alpha(1.0f);
  engine::Ref<PAGE_WorldEnding> self(this);
  After(PlayClip("Anim_Ending_Background_Start"), [self] {
    if (self) self->Raise("UIEnding_BackgroundAniFinish");
  });
}

void PAGE_WorldEnding::PlayBackgroundEndAni() {
  m_RootWidget->set_alpha(1.0f);
  engine::Ref<PAGE_WorldEnding> self(this);
  After(PlayClip("Anim_Ending_Background_End"), [self] {
    if (self) self->Raise("UIEnding_BackgroundEndAniFinish");
  });
}

// A missing clip answers 0, so the chain goes on to its next step instead of stalling.
float PAGE_WorldEnding::PlayClip(std::string_view clip) {
  engine::AnimationState* state = m_Animation->state(clip);
  if (state == nullptr) return 0.0f;
  m_Animation->Play(clip);
  return state->length();
}

// The wait is not tied to the animation and an earlier one is not stopped here, so starting a
// second stage during the first leaves both chains running.
void PAGE_WorldEnding::After(float seconds, std::function<void()> action) {
  StartTask(WaitThen(seconds, std::move(action)), "WaitThen");
}

// Both parameters are values: the coroutine keeps them in its frame across the wait, where a
// reference to the caller's lambda would dangle.
engine::Task PAGE_WorldEnding::WaitThen(float seconds, std::function<void()> action) {
  co_await engine::WaitSeconds{seconds};
  action();
}

void PAGE_WorldEnding::Raise(std::string_view event) {
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent(event, this);
}

namespace {

constexpr int kEndingLabelCount = 3;
// The design screen the page covers.
constexpr int kScreenWidth = 1440;
constexpr int kScreenHeight = 960;

// The presentation's clips, on the page's root: the first picture comes in, the lines fade in and
// out, the first picture goes, the second picture comes in and, after the last talk, everything
// goes. A curve's path names a child of the root ("Root", "Root/Background", "Root/Label_0", ...).
struct EndingCurve {
  std::string path;
  float from;
  float to;
};
struct EndingClip {
  const char* name;
  float length;
  std::vector<EndingCurve> curves;
};

// LabelCurves(0, 1) gives Root/Label_0 to Root/Label_2 the same ramp, so the lines fade together.
std::vector<EndingCurve> LabelCurves(float from, float to) {
  std::vector<EndingCurve> curves;
  for (int i = 0; i < kEndingLabelCount; ++i)
    curves.push_back({"Root/Label_" + std::to_string(i), from, to});
  return curves;
}

// A clip found under the resource path wins over a built one, and a built clip is stored there, so
// a later build of the template can reuse it. The second Load is needed because the move into
// Resources leaves the local pointer empty.
engine::AnimationClip* EndingClipOf(const EndingClip& ending) {
  const std::string path = std::string("AnimationClip/") + ending.name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(ending.name, ending.length);
  for (const EndingCurve& curve : ending.curves) {
    clip->SetCurve(curve.path, "alpha",
                   engine::AnimationCurve::Linear(0.0f, curve.from, ending.length, curve.to));
  }
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

const std::vector<EndingClip>& EndingClips() {
  static const std::vector<EndingClip> clips = {
      {"Anim_Ending_Start", 1.5f, {{"Root/Background", 0.0f, 1.0f}}},
      {"Anim_Ending_Text_Start", 2.0f, LabelCurves(0.0f, 1.0f)},
      {"Anim_Ending_Text_End", 1.5f, LabelCurves(1.0f, 0.0f)},
      {"Anim_Ending_End", 1.0f, {{"Root/Background", 1.0f, 0.0f}}},
      {"Anim_Ending_Background_Start", 2.0f, {{"Root/Background", 0.0f, 1.0f}}},
      {"Anim_Ending_Background_End", 1.5f, {{"Root/Background", 1.0f, 0.0f}}},
  };
  return clips;
}

}  // namespace

void RegisterPAGE_WorldEndingTemplate() {
  engine::TemplateRegistry::Register(
      "Prefabs/PAGE/PAGE_WorldEnding", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        engine::TemplateNode root = b.Root(PAGE_WorldEnding::kPageName).Layer(kUILayer);
        root.Add<UIPanel>();
        PAGE_WorldEnding& page = root.Add<PAGE_WorldEnding>();
        page.m_PageName = PAGE_WorldEnding::kPageName;
        root.Add<Dialogue_WorldEnding>();
        page.m_Animation = &root.Add<engine::Animation>();
        page.m_Animation->set_playAutomatically(false);
        for (const EndingClip& clip : EndingClips())
          page.m_Animation->AddClip(EndingClipOf(clip), clip.name);
        engine::TemplateNode body = Child(root, "Root");
        page.m_RootWidget = &Widget<UIWidget>(body, kScreenWidth, kScreenHeight, 0);
        engine::TemplateNode background = Child(body, "Background");
        Widget<UITexture>(background, kScreenWidth, kScreenHeight, 1);
        page.m_BGImageLoader = &background.Add<WQYarrow_ImageLoader>();
        for (int i = 0; i < kEndingLabelCount; ++i) {
          // The y offsets 120 - 120 * i put the three lines at 120, 0 and -120, from top to
          // bottom.
          engine::TemplateNode line =
              Child(body, "Label_" + std::to_string(i), {0.0f, 120.0f - 120.0f * i, 0.0f});
          page.m_LabelList.emplace_back(&Widget<UILabel>(line, 900, 80, 5));
        }
      });
}
