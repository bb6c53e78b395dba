#pragma once
// LoadingManager: the loading screen that covers a page change (an image chosen by the loading
// table, a tip from the string tables and a gauge that the page loader advances step by step), and
// the network-wait overlay that comes up when an awaited packet is two seconds late.
//
// Gauge: Show starts it at 0 with a table of step weights; LoadingStep = s starts step s at the sum
// of the weights before it; LoadingGaugeValue = v is progress within the step (the step's start
// plus its weight times v); after each frame's updates a live gauge shows its value. With the show
// table [0.2, 0.7, 0.05, 0.05] step 1 starts at 0.2, step 2 at 0.9, step 3 at 0.95, and the
// minimum showing time fills the last 0.05.
//
// The scene sets the widget fields; a missing widget is skipped.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LocalizeText;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;
class WQYarrow_ImageLoader;

class LoadingManager : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingManager, engine::Behaviour)

 public:
  static constexpr const char* kLoadingImageBundle = "i_loading";
  static constexpr float kNetworkWaitSeconds = 2.0f;

  // ---- scene settings ----
  engine::Ref<engine::GameObject> m_LoadingRoot;
  engine::Ref<UIWidget> m_LoadingFrame;
  engine::Ref<WQYarrow_ImageLoader> m_LoadingImageLoader;
  engine::Ref<UISprite> m_LoadingGaugeBG;
  engine::Ref<UIProgressBar> m_LoadingGaugeProgress;
  engine::Ref<UISprite> m_LoadingTextFrame1;
  engine::Ref<UISprite> m_LoadingTextFrame2;
  engine::Ref<UILabel> m_LoadingText;
  float m_LoadingGuageAnchorBottom = 30.0f;
  engine::Ref<engine::GameObject> m_NetworkLoadingRoot;
  engine::Ref<LocalizeText> m_NetworkLoadingText;

  LoadingManager();
  ~LoadingManager() override;
  // One per run, set up by the scene; never copied.
  LoadingManager(const LoadingManager&) = delete;
  LoadingManager& operator=(const LoadingManager&) = delete;
  ENGINE_OPTIONAL_REFS(m_LoadingRoot, m_LoadingFrame, m_LoadingImageLoader, m_LoadingGaugeBG,
                       m_LoadingGaugeProgress, m_LoadingTextFrame1, m_LoadingTextFrame2,
                       m_LoadingText, m_NetworkLoadingRoot, m_NetworkLoadingText)

  static LoadingManager* Instance();

  // Both screens hidden.
  void Init();
  // The loading screen of the row chosen for the pages and parameter, with a live gauge over the
  // step table; false (nothing changed) when no row applies or its image is empty.
  bool Show(std::string_view loadingPage, std::string_view hidePage, bool isHide,
            std::string_view param, std::span<const float> loadingStepValues);
  // A live gauge goes on with a new step table from the end of its current step; false when none is
  // live.
  bool ChangeStepValue(std::span<const float> loadingStepValues);
  void set_LoadingStep(int step);
  void set_LoadingGaugeValue(float value);
  // True while the row's minimum showing time has not passed (the gauge fills the step meanwhile).
  bool WaittingTimeout(float elapsedTime);
  // Gauge at 1 and stopped; the screen stays.
  void Complete();
  void Hide();
  // The overlay comes up unless every awaited packet arrives within the wait.
  void WaittingPacket(int packetType);
  void ReceivedPacket(int packetType);

  // ---- state, for the page loader and tests ----
  bool LoadingGaugeEnable() const { return mLoadingGaugeEnable; }
  float LoadingGaugeValue() const { return mLoadingGaugeValue; }
  int LoadingStep() const { return mLoadingStep; }
  float LoadingTimeout() const { return mLoadingTimeout; }
  bool LoadingShown() const;
  bool NetworkLoadingShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool StepInTable(int step) const {
    return step >= 0 && step < static_cast<int>(mLoadingStepValues.size());
  }
  std::string PickTip(std::string_view key, std::string_view idPrefix);
  std::string PickBundleImage(const std::string& imageName);

  bool mLoadingGaugeEnable = false;
  float mLoadingTimeout = 0.0f;
  float mLoadingGaugeValue = 0.0f;
  float mLoadingLastStepValue = 0.0f;
  int mLoadingStep = 0;
  std::vector<float> mLoadingStepValues;
  int mLoadingFromBundleIdx = -1;
  int mLoadingTextIdx = -1;
  std::vector<int16_t> mWaittingPacketList;
  float mWaittingPacketTimeout = 0.0f;

  static inline engine::Ref<LoadingManager> _instance;
};
