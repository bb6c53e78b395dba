#pragma once
// PAGE_Prolog: where a new account goes after its first login. It plays the first video, builds
// the scripted prologue battle from the string table and hands it to the battle page; loaded back
// from the battle (first parameter true) it plays the second video and goes on to the title page
// (a download still pending) or the home page. The videos play in the phone's native video view
// (on iOS and in the China build they end at once, as they do off phones).
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PageBase.h"

class PAGE_Prolog : public PageBase {
  ENGINE_COMPONENT(PAGE_Prolog, PageBase)

 public:
  static constexpr const char* PROLOG_VIDEO_A = "prolog_video_a";
  static constexpr const char* PROLOG_VIDEO_B = "prolog_video_b";
  enum class eProcessStep : int {
    None = 0,
    Play1stVideo = 1,
    BattleFinished = 2,
    Play2ndVideo = 3,
    PrologFinished = 4
  };

  engine::Ref<UIWidget> m_BG;
  engine::Ref<UILabel> m_SubtitleText;
  engine::Vector2 m_PrologVideo_A_Size{1280, 720};
  float m_PrologVideo_A_length = 60.0f;
  engine::Vector2 m_PrologVideo_B_Size{1280, 720};
  float m_PrologVideo_B_length = 60.0f;
  bool m_VideoSkipEnabled = true;
  ENGINE_REFS(m_BG, m_SubtitleText)

  PAGE_Prolog();
  engine::Task PostInit() override;
  void Begin() override;
  void BeginFinished() override;

  // Builds the prologue battle into the battle data; false when its decks cannot be read.
  static bool BuildPrologBattle();
  eProcessStep ProcessStep() const { return mProcessStep; }

 private:
  engine::Task Process();
  engine::Task PlayVideo(const std::string& name, float length);
  void PrologFinished();
  // Before the first download the prologue's pictures, skins and sounds come from its own bundle.
  static void LoadPrologBundle();

  eProcessStep mProcessStep = eProcessStep::None;
  bool mPrologBattleFinished = false;
};

// The bundle the application ships for the prologue, in its content folder.
inline constexpr const char* PROLOG_BUNDLE = "ca_prolog.qbundle";

// Registers "Prefabs/PAGE/PAGE_Prolog".
void RegisterPAGE_PrologTemplate();
