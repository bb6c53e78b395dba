#pragma once
// WQ_Util: the framework's task host, one scene component that lives for the whole run. The
// framework's static starters (web requests, bundle loads, zip extraction, end-of-frame and timed
// waits) run their tasks on it, so that callers without a component of their own can start such
// work. The first scene must contain one; the latest one created is the host. Without a host the
// starters log an error and start nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/AnyValue.h"
#include "framework/core/WQX_AssetBundle.h"
#include "framework/core/WQX_WWW.h"
#include "framework/core/WQX_ZIP.h"

class WQ_Util : public engine::Behaviour {
  ENGINE_COMPONENT(WQ_Util, engine::Behaviour)

  class WQX_WaitEndFrameClass {
   public:
    using deleagteWaitForEndOfFrame = std::function<void(int id, const ValueArray& values)>;
    int mID = 0;
    deleagteWaitForEndOfFrame mHandler;
    ValueArray mParam;
  };
  class WQX_WaitForSecondsClass {
   public:
    using deleagteWaitForSeconds = std::function<void(int id, const ValueArray& values)>;
    int mID = 0;
    deleagteWaitForSeconds mHandler;
    ValueArray mParam;
    float mSeconds = 0.0f;
  };

  // Keep the host across scene loads (for a root object).
  bool m_Persistent = true;

  static bool IsStart() { return mIsStart; }
  // The host, or null.
  static WQ_Util* Current() { return _Self.get(); }

  static engine::TaskHandle SelfCoroutine(engine::Task task);
  // Starts or stops a task method of the host by its name.
  static engine::TaskHandle SelfCoroutine(std::string_view name);
  static void SelfStopCoroutine(std::string_view name);

  // A GET started on the host; the request is returned so that the caller can cancel it or attach
  // data.
  static std::shared_ptr<WQX_WWW> LoadFromWWW(int id, std::string url,
                                              WQX_WWW::delegateCallback callback);

  // An asset-bundle load job for the URL, started on the host.
  static void LoadAssetBundle(std::string id, std::string url,
                              WQX_AssetBundle::delegateProgress onProgress,
                              WQX_AssetBundle::delegateComplete onComplete,
                              WQX_AssetBundle::delegateError onError);

  static void LoadFromZIP(int id, std::string archiveFilePath, std::string outputFolder,
                          std::string password, WQX_ZIP::delegateGetEntryCount onCount,
                          WQX_ZIP::delegateEntryProgress onProgress,
                          WQX_ZIP::delegateEntryComplete onEntry,
                          WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError);
  static void LoadFromZIP(int id, std::vector<uint8_t> archiveBytes, std::string outputFolder,
                          std::string password, WQX_ZIP::delegateGetEntryCount onCount,
                          WQX_ZIP::delegateEntryProgress onProgress,
                          WQX_ZIP::delegateEntryComplete onEntry,
                          WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError);
  static void LoadFromZIP(int id, std::vector<uint8_t> archiveBytes, std::string outputFolder,
                          std::string password, std::vector<std::string> ignoreFilters,
                          WQX_ZIP::delegateGetEntryCount onCount,
                          WQX_ZIP::delegateEntryProgress onProgress,
                          WQX_ZIP::delegateEntryComplete onEntry,
                          WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError);

  // Calls the handler at the end of the current frame, after it has been drawn.
  static void WaitEndFrame(int id, WQX_WaitEndFrameClass::deleagteWaitForEndOfFrame handler,
                           ValueArray values = {});
  // Calls the handler after that many seconds of scaled game time.
  static void WaitSeconds(int id, float seconds,
                          WQX_WaitForSecondsClass::deleagteWaitForSeconds handler,
                          ValueArray values = {});

  // The component and count - 1 copies of its object beside it (same parent and local position);
  // empty for a count below 1.
  template <class T>
  static std::vector<T*> CloneComponentArray(T& component, int count) {
    std::vector<T*> result;
    if (count < 1) return result;
    result.reserve(static_cast<size_t>(count));
    result.push_back(&component);
    engine::Transform* parent = component.transform().parent();
    for (int i = 1; i < count; ++i) {
      T* copy = engine::Instantiate(component, parent);
      if (copy != nullptr)
        copy->transform().set_localPosition(component.transform().localPosition());
      result.push_back(copy);
    }
    return result;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static WQ_Util* RequireHost(std::string_view what);
  static void StartZip(std::shared_ptr<WQX_ZIP> zip, WQX_ZIP::delegateGetEntryCount onCount,
                       WQX_ZIP::delegateEntryProgress onProgress,
                       WQX_ZIP::delegateEntryComplete onEntry,
                       WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError);
  static engine::Task WaitEndFrameTask(WQX_WaitEndFrameClass wait);
  static engine::Task WaitSecondsTask(WQX_WaitForSecondsClass wait);

  static inline engine::Ref<WQ_Util> _Self;
  static inline bool mIsStart = false;
};
