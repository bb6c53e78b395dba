#pragma once
// PAGE_PrologHeavenial: the picture story before the heavenial dungeons open. One design row
// ("PAGE_PrologHeavenial" of the images table) lists the pictures; each comes in with its own
// zooms and pans on focus points while its story text scrolls up over it, then goes out. Holding
// fast forward speeds the running tweens up; skip ends the current picture at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/PageBase.h"

class ImagesInfo;
struct ImageNameInfo;

class PAGE_PrologHeavenial : public PageBase {
  ENGINE_COMPONENT(PAGE_PrologHeavenial, PageBase)

 public:
  static constexpr const char* kDesignRow = "PAGE_PrologHeavenial";
  static constexpr const char* kMusic = "Prolog_Heavenial";
  static constexpr const char* kImageFolder = "prologhevenial";
  static constexpr int kTextPoolSize = 10;
  static constexpr float kTextDelay = 0.5f;     // before the text starts to rise
  static constexpr float kLineFadeTime = 1.0f;  // a line that has risen out fades over this
  static constexpr float kWaitSlack = 10.0f;    // a picture gives up this long after its time
  static constexpr float kExitDelay = 0.5f;     // between the text's end and the exit motion

  engine::Ref<UIWidget> m_Root;
  engine::Ref<WQYarrow_ImageLoader> m_Image_1;
  engine::Ref<WQYarrow_ImageLoader> m_Image_2;
  engine::Ref<UIWidget> m_TextPositionRoot;
  engine::Ref<UITable> m_TextTable;
  engine::Ref<UILabel> m_TextSrc;
  engine::Ref<UISprite> m_LightSrc;
  engine::Ref<UISprite> m_SkipBtn;
  engine::Ref<UIWidget> m_FastForwardBtn;
  float m_FastForwardSpeed = 2;
  ENGINE_REFS(m_Root, m_Image_1, m_Image_2, m_TextPositionRoot, m_TextTable, m_TextSrc, m_LightSrc,
              m_SkipBtn)
  ENGINE_OPTIONAL_REFS(m_FastForwardBtn)
  ENGINE_METHODS(OnClickedSkip)

  PAGE_PrologHeavenial();
  engine::Task PostInit() override;
  void Begin() override;
  void BeginFinished() override;
  void UnInit() override;

  void OnClickedSkip();
  void OnPressFastForward(bool pressed);
  // Parks both pictures out of sight.
  void Reset();
  // Shows a picture in the loader, decoded from the asset's bytes when one is given, else by its
  // id from the loading pictures; scaled to the root's height, transparent, centred at zoom 1.
  // Returns the scale (root height / picture height) that places the focus points.
  float LoadImage(WQYarrow_ImageLoader& loader, const std::string& imageId,
                  const engine::TextAsset* asset);

  // ---- reads ----
  bool IsPlaying() const { return mIsPlaying; }
  int CurrentIndex() const { return mCurrentIdx; }
  float Speed() const { return mSpeed; }
  const std::vector<std::string>& TextLines() const { return mTextList; }
  std::size_t RunningTweenCount() const;
  int HiddenLineCount() const { return mHideTextIdx; }
  static const engine::Vector3& HidePosition() { return kHidePosition; }
  // Where a picture of that size at that zoom sits to bring the focus point (picture pixels) to
  // the screen centre.
  static engine::Vector3 FocusPosition(float width, float height, float factor,
                                       engine::Vector2 point, float zoom);

 protected:
  void Update() override;

 private:
  static constexpr engine::Vector3 kHidePosition{5000, 5000, 0};

  engine::Task DoPrologType1();
  void LoadText(int talkIdn);
  void RunEntrance(const ImageNameInfo& info, float factor);
  void RunExit(const ImageNameInfo& info, float factor);
  void ScrollText(float seconds, float delay);
  void CompleteTweens();
  void Finish();
  // Keeps the tween for fast forward and completion; it starts at the current speed.
  engine::Tween& Keep(engine::Tween& tween);
  engine::Tween& Fade(UIWidget& widget, float alpha, float seconds, float delay = 0);
  engine::Tween& Zoom(float zoom, float seconds, float delay = 0);
  engine::Tween& Move(const engine::Vector3& to, float seconds, float delay = 0);
  UIWidget* Picture() const;

  const ImagesInfo* mImageInfo = nullptr;
  std::vector<engine::Ref<UILabel>> mTextPool;
  std::vector<std::string> mTextList;
  std::vector<engine::Ref<engine::Tween>> mTweenerList;
  // The pictures decoded from a given asset, one per loader, which shows them while they live
  // (shared, so that the page stays copyable as a template component).
  std::shared_ptr<engine::Texture2D> mAssetPictures[2];
  bool mIsPlaying = false;
  bool mSkip = false;
  bool mFastForward = false;
  bool mTextDone = false;
  float mSpeed = 1;
  int mHideTextIdx = 0;
  int mPrevHideTextHeight = 0;
  int mBeginIdx = 0;
  int mCurrentIdx = -1;
  float mTextRestY = 0;
  engine::Vector2 mLightBaseSize{};
  float mPictureWidth = 0, mPictureHeight = 0;
};

// Registers "Prefabs/PAGE/PAGE_PrologHeavenial".
void RegisterPAGE_PrologHeavenialTemplate();
