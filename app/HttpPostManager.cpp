#include "app/HttpPostManager.h"
#include "engine/tasks/TaskHandle.h"

#include <algorithm>

#include "base/GameShell.h"
#include "base/SceneInstance.h"
#include "engine/time/Time.h"
#include "framework/core/WQX_WWW.h"
#include "framework/core/WebRequest.h"

HttpPostManager::HttpPostManager() = default;
HttpPostManager::~HttpPostManager() {
  for (HttpSend& send : mSendList) send.m_WWW->Cancel();
}

HttpPostManager* HttpPostManager::Instance() {
  return FindSceneInstance(_instance, "HttpPostManager instancing failed!");
}

void HttpPostManager::Awake() {
  _instance = this;
}

void HttpPostManager::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void HttpPostManager::Init() {
  const bool wasBusy = !mSendList.empty();
  for (HttpSend& send : mSendList) send.m_WWW->Cancel();
  mSendList.clear();
  mSendID = 0;
  if (wasBusy) GameShell::Get().ShowIndicator(false);
}

int HttpPostManager::SendJson(std::type_index type, std::string url, float timeOut,
                              std::string body, RawHandler callback) {
  if (std::any_of(mSendList.begin(), mSendList.end(),
                  [&](const HttpSend& s) { return s.m_SendType == type; })) {
    return -1;
  }
  const int id = ++mSendID;
  engine::Ref<HttpPostManager> self(this);
  auto www = std::make_shared<WQX_WWW>(
      id, std::move(url),
      [self](int id, float progress, const WebRequest* response, const std::string& error) {
        if (HttpPostManager* manager = self.get())
          manager->OnReceive(id, progress, response, error);
      });
  www->SetPost(std::vector<uint8_t>(body.begin(), body.end()), {{"Content-Type", "text/json"}});
  www->SetBodyLimit(WebRequest::kJsonAnswerLimit);
  // Not std::max: a NaN time-out gets the floor too.
  const float bounded = timeOut >= kMinTimeOutSeconds ? timeOut : kMinTimeOutSeconds;
  mSendList.push_back(HttpSend{type, id, www, std::move(callback), bounded});
  StartTask(www->Load(), "HttpPost");
  GameShell::Get().ShowIndicator(true);
  return id;
}

void HttpPostManager::OnReceive(int id, float progress, const WebRequest* response,
                                const std::string& error) {
  if (progress != 1.0f || (response == nullptr && error.empty())) return;
  auto it = std::find_if(mSendList.begin(), mSendList.end(),
                         [&](const HttpSend& s) { return s.m_ID == id; });
  // Cancelled or timed out meanwhile: it was answered already.
  if (it == mSendList.end()) return;
  HttpSend send = std::move(*it);
  mSendList.erase(it);
  HideIndicatorWhenIdle();
  if (send.m_Callback) {
    const std::string body = response != nullptr ? response->text() : std::string();
    send.m_Callback(response != nullptr ? &body : nullptr, error);
  }
}

void HttpPostManager::EndWithError(size_t index, const char* error) {
  HttpSend send = std::move(mSendList[index]);
  mSendList.erase(mSendList.begin() + static_cast<std::ptrdiff_t>(index));
  send.m_WWW->Cancel();
  HideIndicatorWhenIdle();
  if (send.m_Callback) send.m_Callback(nullptr, error);
}

void HttpPostManager::Cancel(int id) {
  auto it = std::find_if(mSendList.begin(), mSendList.end(),
                         [&](const HttpSend& s) { return s.m_ID == id; });
  if (it != mSendList.end()) EndWithError(static_cast<size_t>(it - mSendList.begin()), kCancelText);
}

void HttpPostManager::AllCancel() {
  std::vector<HttpSend> all = std::move(mSendList);
  mSendList.clear();
  for (HttpSend& send : all) send.m_WWW->Cancel();
  if (!all.empty()) GameShell::Get().ShowIndicator(false);
  for (HttpSend& send : all) {
    if (send.m_Callback) send.m_Callback(nullptr, kCancelText);
  }
}

void HttpPostManager::LateUpdate() {
  const float delta = engine::Time::unscaledDeltaTime();
  // A request ended here is taken out, so the next one moves into its place and is counted too.
  for (size_t i = 0; i < mSendList.size();) {
    mSendList[i].m_TimeOut -= delta;
    if (mSendList[i].m_TimeOut < 0.0f) {
      EndWithError(i, kTimeOutText);
    } else {
      ++i;
    }
  }
}

void HttpPostManager::HideIndicatorWhenIdle() {
  if (mSendList.empty()) GameShell::Get().ShowIndicator(false);
}
