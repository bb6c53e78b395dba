/*
 * Fills a loading screen from one table row, keeps the arithmetic of its gauge, and counts down to
 * a network overlay while packets are awaited. Show resets the gauge numbers; the step and value
 * setters then change only those numbers, and LateUpdate copies the result to the bar while the
 * gauge is live. Complete and Hide end that live state. The packet side meets the gauge only in
 * LateUpdate: WaittingPacket arms a countdown, and ReceivedPacket disarms it once the list is
 * empty.
 */
#include "app/LoadingManager.h"

#include <algorithm>

#include "app/LoadingImageInfoManager.h"
#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "base/URLData.h"
#include "data/LocalizeManager.h"
#include "data/LocalizeText.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"

LoadingManager::LoadingManager() = default;
LoadingManager::~LoadingManager() = default;

LoadingManager* LoadingManager::Instance() {
  return FindSceneInstance(_instance, "LoadingManager instancing failed!");
}

void LoadingManager::Awake() {
  _instance = this;
}

void LoadingManager::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void LoadingManager::Init() {
  if (m_LoadingRoot) m_LoadingRoot->SetActive(false);
  if (m_NetworkLoadingRoot) m_NetworkLoadingRoot->SetActive(false);
}

bool LoadingManager::LoadingShown() const {
  return m_LoadingRoot && m_LoadingRoot->activeSelf();
}

bool LoadingManager::NetworkLoadingShown() const {
  return m_NetworkLoadingRoot && m_NetworkLoadingRoot->activeSelf();
}

// A key that is itself a string ID gives that one text. Otherwise it is taken as a category, and
// idPrefix may stand anywhere in a record's ID: "Battle" matches "TIPS_Battle1". An empty prefix
// keeps every record.
std::string LoadingManager::PickTip(std::string_view key, std::string_view idPrefix) {
  if (key.empty()) return {};
  if (GlobalData::LocalizeTextContain(key)) return GlobalData::GetLocalizeText(key);
  const auto records = GlobalData::GetStringCategoryAll(key);
  if (!records) return {};
  std::vector<std::decay_t<decltype(records->front())>> tips;
  for (const auto* record : *records) {
    if (record->ID().find(idPrefix) != std::string::npos) tips.push_back(record);
  }
  if (tips.empty()) return {};
  const int count = static_cast<int>(tips.size());
  // -1 means no tip was picked yet, so the first pick is random and later ones go in turn. With
  // five tips and a start at 3 the picks are 3, 4, 0, 1. The index is shared by all keys, so a
  // shorter list than last time also wraps to 0.
  if (mLoadingTextIdx < 0) mLoadingTextIdx = engine::Random::Range(0, count);
  if (mLoadingTextIdx >= count) mLoadingTextIdx = 0;
  return tips[static_cast<size_t>(mLoadingTextIdx++)]->text();
}

// Images whose names contain imageName take turns in the same way as tips, with an index of their
// own. Without the bundle or a match, imageName itself is the answer.
std::string LoadingManager::PickBundleImage(const std::string& imageName) {
  const std::optional<BundleAssetMaker::BundleInfo> bundle =
      BundleAssetMaker::Get().FindImageBundle(kLoadingImageBundle);
  if (!bundle) return imageName;
  std::vector<std::string> names;
  std::copy_if(bundle->assetNames.begin(), bundle->assetNames.end(), std::back_inserter(names),
               [&](const std::string& name) { return name.find(imageName) != std::string::npos; });
  if (names.empty()) return imageName;
  // Sorted so that the turns do not depend on the order in which the bundle lists its assets.
  std::sort(names.begin(), names.end());
  const int count = static_cast<int>(names.size());
  if (mLoadingFromBundleIdx < 0) mLoadingFromBundleIdx = engine::Random::Range(0, count);
  if (mLoadingFromBundleIdx >= count) mLoadingFromBundleIdx = 0;
  std::string picked = names[static_cast<size_t>(mLoadingFromBundleIdx++)];
  if (bundle->useOptimize) {
    // Cuts out every "_opt": "load_opt_01_opt" becomes "load_01". The search goes on from the cut,
    // since the text after it has moved there.
    for (size_t at = picked.find("_opt"); at != std::string::npos; at = picked.find("_opt", at))
      picked.erase(at, 4);
  }
  return picked;
}

bool LoadingManager::Show(std::string_view loadingPage, std::string_view hidePage, bool isHide,
                          std::string_view param, std::span<const float> loadingStepValues) {
  const LoadingImageInfo* row =
      LoadingImageInfoManager::Instance().FindLoadingShow(loadingPage, hidePage, param, isHide);
  // Decided before any widget is touched, so a screen already up stays as it was.
  if (row == nullptr || row->ImageName.empty()) return false;
  if (m_LoadingRoot) m_LoadingRoot->SetActive(true);
  const int frameWidth = m_LoadingFrame ? m_LoadingFrame->width() : 0;
  const int frameHeight = m_LoadingFrame ? m_LoadingFrame->height() : 0;
  if (m_LoadingText) m_LoadingText->set_width(frameWidth - 20);

  const std::string tip = PickTip(row->LoadingTextKey, row->LoadingTextIDPrefix);
  // The tip frames are made transparent when there is no tip, so no empty box is drawn.
  const float tipAlpha = tip.empty() ? 0.0f : 1.0f;
  if (m_LoadingTextFrame1) m_LoadingTextFrame1->set_alpha(tipAlpha);
  if (m_LoadingTextFrame2) m_LoadingTextFrame2->set_alpha(tipAlpha);
  if (m_LoadingText) m_LoadingText->set_text(tip);

  const std::string imageName = row->FromBundle ? PickBundleImage(row->ImageName) : row->ImageName;
  URLData::ImageURL image;
  bool localised = false;
  // The image with the language suffix is used only if it is already cached; otherwise the plain
  // name is looked up below.
  if (row->UseLocalize) {
    const LocalizeManager* localize = LocalizeManager::Instance();
    image = URLData::GetLoadingImage(
        imageName + "_" + (localize != nullptr ? localize->GetLocalize() : std::string()));
    localised = image.cached;
  }
  if (!localised) image = URLData::GetLoadingImage(imageName);
  if (m_LoadingImageLoader) {
    m_LoadingImageLoader->UnSet();
    m_LoadingImageLoader->MakePixelPerfect(true);
    m_LoadingImageLoader->Setup(frameWidth, frameHeight, image.tag, image.url, image.path);
  }

  mLoadingTimeout = row->LoadingTimeout;
  if (m_LoadingGaugeBG) {
    engine::Transform& gauge = m_LoadingGaugeBG->transform();
    engine::Vector3 local = gauge.localPosition();
    // Half the frame height below its centre is the bottom edge, and the anchor is measured up
    // from there: 30 - 960 / 2 = -450. x and z keep their values.
    local.y = m_LoadingGuageAnchorBottom - static_cast<float>(frameHeight) / 2.0f;
    gauge.set_localPosition(local);
  }
  if (m_LoadingGaugeProgress) m_LoadingGaugeProgress->set_value(0.0f);
  mLoadingStep = 0;
  mLoadingStepValues.assign(loadingStepValues.begin(), loadingStepValues.end());
  mLoadingGaugeEnable = true;
  mLoadingGaugeValue = 0.0f;
  // The start of the current step must go back to 0 with the new table, or the sum of the last
  // screen would be carried into this one.
  mLoadingLastStepValue = 0.0f;
  return true;
}

bool LoadingManager::ChangeStepValue(std::span<const float> loadingStepValues) {
  if (!mLoadingGaugeEnable) return false;
  // The new base is the end of the current step: in step 1 of [0.2, 0.7, ...] it is 0.2 + 0.7 =
  // 0.9. A step outside the table has no weight to add. Step 0 of the new table is then current
  // already; setting it again would put the base back to 0.
  if (StepInTable(mLoadingStep))
    mLoadingLastStepValue += mLoadingStepValues[static_cast<size_t>(mLoadingStep)];
  mLoadingStep = 0;
  mLoadingStepValues.assign(loadingStepValues.begin(), loadingStepValues.end());
  mLoadingGaugeValue = 0.0f;
  return true;
}

// The base grows by the weight of the step before, so steps must be set one after another, once
// each. A jump from 1 to 3 would leave out the weight of 1, and a repeated step would add its
// predecessor twice.
void LoadingManager::set_LoadingStep(int step) {
  if (!StepInTable(step)) {
    mLoadingStep = step;
    return;
  }
  mLoadingLastStepValue =
      step == 0 ? 0.0f : mLoadingLastStepValue + mLoadingStepValues[static_cast<size_t>(step - 1)];
  mLoadingStep = step;
  set_LoadingGaugeValue(0.0f);
}

// In step 1 of [0.2, 0.7, ...] a value of 0.5 gives 0.2 + 0.7 * 0.5 = 0.55. Outside the table the
// value is taken as it is.
void LoadingManager::set_LoadingGaugeValue(float value) {
  mLoadingGaugeValue =
      StepInTable(mLoadingStep)
          ? mLoadingLastStepValue + mLoadingStepValues[static_cast<size_t>(mLoadingStep)] * value
          : value;
}

bool LoadingManager::WaittingTimeout(float elapsedTime) {
  // A timeout of 0 means no minimum time, and leaving here also avoids dividing by it. The gauge
  // keeps its last value when the answer is false.
  if (mLoadingTimeout == 0.0f || elapsedTime >= mLoadingTimeout) return false;
  set_LoadingGaugeValue(elapsedTime / mLoadingTimeout);
  return true;
}

void LoadingManager::Complete() {
  mLoadingGaugeValue = 1.0f;
  // Written to the bar directly, because LateUpdate stops copying once the gauge is off.
  if (m_LoadingGaugeProgress) m_LoadingGaugeProgress->set_value(1.0f);
  mLoadingGaugeEnable = false;
  mLoadingStepValues.clear();
}

void LoadingManager::Hide() {
  mLoadingGaugeEnable = false;
  if (m_LoadingText) m_LoadingText->set_text(std::string());
  if (m_LoadingImageLoader) m_LoadingImageLoader->UnSet();
  if (m_LoadingRoot) m_LoadingRoot->SetActive(false);
}

// Each call adds an entry, even for a type already in the list, and restarts the full wait for all
// of them.
void LoadingManager::WaittingPacket(int packetType) {
  mWaittingPacketList.push_back(static_cast<int16_t>(packetType));
  mWaittingPacketTimeout = kNetworkWaitSeconds;
}

void LoadingManager::ReceivedPacket(int packetType) {
  if (mWaittingPacketList.empty()) return;
  const auto it = std::find(mWaittingPacketList.begin(), mWaittingPacketList.end(),
                            static_cast<int16_t>(packetType));
  // Takes out one entry only: a type awaited twice needs two answers.
  if (it != mWaittingPacketList.end()) mWaittingPacketList.erase(it);
  if (mWaittingPacketList.empty()) {
    // Stops a countdown still running, which would otherwise bring up the overlay with nothing
    // awaited.
    mWaittingPacketTimeout = 0.0f;
    if (m_NetworkLoadingRoot) m_NetworkLoadingRoot->SetActive(false);
  }
}

void LoadingManager::LateUpdate() {
  if (mLoadingGaugeEnable && m_LoadingGaugeProgress)
    m_LoadingGaugeProgress->set_value(mLoadingGaugeValue);
  // Above 0 means armed. On expiry it is set to exactly 0, so the overlay is raised once per wait.
  // Unscaled time keeps the count independent of the game's time scale.
  if (mWaittingPacketTimeout > 0.0f) {
    mWaittingPacketTimeout -= engine::Time::unscaledDeltaTime();
    if (mWaittingPacketTimeout <= 0.0f) {
      mWaittingPacketTimeout = 0.0f;
      if (m_NetworkLoadingRoot) m_NetworkLoadingRoot->SetActive(true);
      if (m_NetworkLoadingText) m_NetworkLoadingText->SetText("Main_NetworkLoading");
    }
  }
}
