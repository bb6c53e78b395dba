#pragma once
// PAGE_Splash: the first page of a run. It plays the build's splash entries (texts, images and
// videos from the application property's splash record), each fading in, holding and fading out
// (a video plays for its length); a touch skips a holding or fading-out entry. After the last
// entry it fades to black and loads "PAGE_Title"; without entries it loads it at once.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/video/VideoPlayer.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/PageBase.h"

class AppPropertyInfo;

class PAGE_Splash : public PageBase {
  ENGINE_COMPONENT(PAGE_Splash, PageBase)

 public:
  enum class eCIPlayType : int { None = 0, FadeIn = 1, Idle = 2, FadeOut = 3, PlayVideo = 4 };

  struct CIMovieData {
    std::string m_CIMovieName;  // empty for images and texts
    float m_CIMovieLength = 0.0f;
    engine::Vector2 m_CIMovieSize{1.0f, 1.0f};  // a text's font size (x) and line spacing (y)
    std::string m_CIResourcePath;
    engine::Color m_CITextureBGColor = engine::Color::black;
    engine::Vector3 m_CIFadeTime{1.0f, 1.0f, 1.0f};  // fade-in, hold, fade-out seconds
    bool m_IsImageBundle = false;
    bool m_IsText = false;
    std::string m_Text;
  };

  static constexpr const char* kPageName = "PAGE_Splash";
  static constexpr float kVideoPrepareSeconds = 5.0f;

  engine::Ref<UISprite> m_BG;
  engine::Ref<UISprite> m_FadeBlack;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<engine::VideoPlayer> m_VideoPlayer;
  engine::Ref<UILabel> m_SplashText;
  ENGINE_REFS(m_BG, m_FadeBlack, m_ImageLoader, m_VideoPlayer, m_SplashText)
  ENGINE_METHODS(OnBackgroundClicked)

  PAGE_Splash();

  bool GlobalNotifyIgnore() override { return true; }
  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;

  void OnBackgroundClicked();

  // Why the start cannot go on (a documents folder that takes no file), said once to the player
  // before the application ends; empty when nothing stopped it.
  static const std::string& StartFailure() { return sStartFailure; }
  // Why the game cannot start in this documents folder ("the documents folder F cannot be written,
  // so the game cannot start: CAUSE"), empty when a file can be saved there. The probe is no save:
  // it is not reported as a file the game goes on without.
  static std::string DocumentsStartFailure();

  // The entries of a splash record in play order (entries without text and name are left out).
  static std::vector<CIMovieData> BuildMovieList(const AppPropertyInfo* property,
                                                 float& pageFadeTime);

  // The company videos play on the main camera, their sound by the device's effect-sound
  // settings (muted when those are off).
  static void SetupVideoPlayer(engine::VideoPlayer& player);

  const std::vector<CIMovieData>& MovieList() const { return mCIMovieList; }
  int CurrentIndex() const { return mCurrentCIIndex; }
  eCIPlayType PlayType() const { return mCIPlayType; }

 private:
  engine::Task Sequence();
  // One frame of the current entry; false once the list has ended.
  bool StepEntry(const CIMovieData& entry);
  void StartCoverFade(const CIMovieData& entry);
  void NextEntry();
  void AdvancePhase(const CIMovieData& entry);
  void ApplyAlpha(const CIMovieData& entry);
  engine::Task Finish();

  float mPageFadeTime = 0.5f;
  bool mCanCIPlay = false;
  int mCurrentCIIndex = 0;
  float mCIPlayTime = 0.0f;
  eCIPlayType mCIPlayType = eCIPlayType::None;
  std::vector<CIMovieData> mCIMovieList;
  float tmpAlpha = 0.0f;
  float mCheckTime = 0.0f;
  // The black cover's own fade (to clear at an entry's start, to black at the end).
  float mCoverFrom = 1.0f, mCoverTo = 1.0f, mCoverTime = 0.0f;
  bool mLoadedTitle = false;
  static inline std::string sStartFailure;
};

// Registers "Prefabs/PAGE/PAGE_Splash".
void RegisterPAGE_SplashTemplate();
