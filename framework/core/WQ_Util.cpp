#include "framework/core/WQ_Util.h"

#include "engine/core/GameObject.h"
#include "framework/core/Debug.h"

void WQ_Util::Awake() {
  _Self = this;
}

void WQ_Util::Start() {
  mIsStart = true;
  if (m_Persistent && gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void WQ_Util::OnDestroy() {
  if (_Self.get() == this) {
    _Self = nullptr;
    mIsStart = false;
  }
}

WQ_Util* WQ_Util::RequireHost(std::string_view what) {
  WQ_Util* host = _Self.get();
  if (host == nullptr) Debug::LogErrorFormat("WQ_Util : no task host for {0}", what);
  return host;
}

engine::TaskHandle WQ_Util::SelfCoroutine(engine::Task task) {
  WQ_Util* host = RequireHost("a task");
  return host != nullptr ? host->StartTask(std::move(task)) : engine::TaskHandle();
}

engine::TaskHandle WQ_Util::SelfCoroutine(std::string_view name) {
  WQ_Util* host = RequireHost(name);
  return host != nullptr ? host->StartTask(name) : engine::TaskHandle();
}

void WQ_Util::SelfStopCoroutine(std::string_view name) {
  if (WQ_Util* host = _Self.get()) host->StopTask(name);
}

std::shared_ptr<WQX_WWW> WQ_Util::LoadFromWWW(int id, std::string url,
                                              WQX_WWW::delegateCallback callback) {
  auto request = std::make_shared<WQX_WWW>(id, std::move(url), std::move(callback));
  if (WQ_Util* host = RequireHost("a web request")) host->StartTask(request->Load());
  return request;
}

void WQ_Util::LoadAssetBundle(std::string id, std::string url,
                              WQX_AssetBundle::delegateProgress onProgress,
                              WQX_AssetBundle::delegateComplete onComplete,
                              WQX_AssetBundle::delegateError onError) {
  auto job = std::make_shared<WQX_AssetBundle>(std::move(id), std::move(url), std::move(onProgress),
                                               std::move(onComplete), std::move(onError));
  if (WQ_Util* host = RequireHost("an asset-bundle load")) host->StartTask(job->Load());
}

void WQ_Util::StartZip(std::shared_ptr<WQX_ZIP> zip, WQX_ZIP::delegateGetEntryCount onCount,
                       WQX_ZIP::delegateEntryProgress onProgress,
                       WQX_ZIP::delegateEntryComplete onEntry,
                       WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError) {
  WQ_Util* host = RequireHost("a zip extraction");
  if (host == nullptr) return;
  host->StartTask(zip->DecompressAsync(std::move(onCount), std::move(onProgress),
                                       std::move(onEntry), std::move(onComplete),
                                       std::move(onError)));
}

void WQ_Util::LoadFromZIP(int id, std::string archiveFilePath, std::string outputFolder,
                          std::string password, WQX_ZIP::delegateGetEntryCount onCount,
                          WQX_ZIP::delegateEntryProgress onProgress,
                          WQX_ZIP::delegateEntryComplete onEntry,
                          WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError) {
  auto zip = std::make_shared<WQX_ZIP>(id, std::move(archiveFilePath), std::move(outputFolder));
  zip->SetPassword(std::move(password));
  StartZip(std::move(zip), std::move(onCount), std::move(onProgress), std::move(onEntry),
           std::move(onComplete), std::move(onError));
}

void WQ_Util::LoadFromZIP(int id, std::vector<uint8_t> archiveBytes, std::string outputFolder,
                          std::string password, WQX_ZIP::delegateGetEntryCount onCount,
                          WQX_ZIP::delegateEntryProgress onProgress,
                          WQX_ZIP::delegateEntryComplete onEntry,
                          WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError) {
  LoadFromZIP(id, std::move(archiveBytes), std::move(outputFolder), std::move(password), {},
              std::move(onCount), std::move(onProgress), std::move(onEntry), std::move(onComplete),
              std::move(onError));
}

void WQ_Util::LoadFromZIP(int id, std::vector<uint8_t> archiveBytes, std::string outputFolder,
                          std::string password, std::vector<std::string> ignoreFilters,
                          WQX_ZIP::delegateGetEntryCount onCount,
                          WQX_ZIP::delegateEntryProgress onProgress,
                          WQX_ZIP::delegateEntryComplete onEntry,
                          WQX_ZIP::delegateZIPComplete onComplete, WQX_ZIP::delegateError onError) {
  auto zip = std::make_shared<WQX_ZIP>(id, std::move(archiveBytes), std::move(outputFolder));
  zip->SetPassword(std::move(password));
  zip->SetIgnoreFilter(std::move(ignoreFilters));
  StartZip(std::move(zip), std::move(onCount), std::move(onProgress), std::move(onEntry),
           std::move(onComplete), std::move(onError));
}

engine::Task WQ_Util::WaitEndFrameTask(WQX_WaitEndFrameClass wait) {
  co_await engine::EndOfFrame{};
  if (wait.mHandler) wait.mHandler(wait.mID, wait.mParam);
}

engine::Task WQ_Util::WaitSecondsTask(WQX_WaitForSecondsClass wait) {
  co_await engine::WaitSeconds{wait.mSeconds};
  if (wait.mHandler) wait.mHandler(wait.mID, wait.mParam);
}

void WQ_Util::WaitEndFrame(int id, WQX_WaitEndFrameClass::deleagteWaitForEndOfFrame handler,
                           ValueArray values) {
  if (WQ_Util* host = RequireHost("an end-of-frame wait")) {
    host->StartTask(WaitEndFrameTask({id, std::move(handler), std::move(values)}));
  }
}

void WQ_Util::WaitSeconds(int id, float seconds,
                          WQX_WaitForSecondsClass::deleagteWaitForSeconds handler,
                          ValueArray values) {
  if (WQ_Util* host = RequireHost("a timed wait")) {
    host->StartTask(WaitSecondsTask({id, std::move(handler), std::move(values), seconds}));
  }
}
