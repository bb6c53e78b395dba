#pragma once
// HttpPostManager: the client's HTTP JSON services (card comment board, guild board, customer
// support, web texts). A caller gives a URL, a time-out, a request record and a callback; the
// record goes out as the JSON body of a POST with the one header "Content-Type: text/json", and
// the callback gets the answer read from the JSON body by member name, or an error text.
//
//   int id = HttpPostManager::Instance()->Send<CommentListReq, CommentListAns>(
//       url, 10.0f, request, [](std::optional<CommentListAns> answer, std::optional<std::string>
//       error) {...});
//
// Records convert through nlohmann::json's to_json and from_json of their own subsystem.
//
// Rules:
// - At most one request of each request type is pending: another Send of that type returns -1
//   and never calls back. Ids count from 1 after Init.
// - Exactly one callback call ends a pending request: its answer, its error (a transport or HTTP
//   error wins over a parsed body; a body that is no JSON of the answer type gives the parser's
//   text), "Request time is out" when its time-out ran out on unscaled time (so also at time
//   scale 0), or "Request cancel". An answer after that is ignored. A time-out under
//   kMinTimeOutSeconds (a configuration's 0) is that floor: a request always has a chance.
// - The busy indicator shows while any request is pending and hides when the last one ends.
// - An answer longer than WebRequest::kJsonAnswerLimit ends its request with the transfer's error
//   as soon as it passes the limit; records read their numbers checked (app/HttpJsonField.h).
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

class WQX_WWW;
class WebRequest;

class HttpPostManager : public engine::Behaviour {
  ENGINE_COMPONENT(HttpPostManager, engine::Behaviour)

 public:
  template <class Answer>
  using DelegateOnReceiveHandler =
      std::function<void(std::optional<Answer> answer, std::optional<std::string> error)>;

  static constexpr const char* kCancelText = "Request cancel";
  static constexpr const char* kTimeOutText = "Request time is out";
  static constexpr float kMinTimeOutSeconds = 1.0f;

  HttpPostManager();
  ~HttpPostManager() override;
  // One per run, set up by the scene; never copied.
  HttpPostManager(const HttpPostManager&) = delete;
  HttpPostManager& operator=(const HttpPostManager&) = delete;

  static HttpPostManager* Instance();

  // Forgets every pending request without calling back; ids start again from 1.
  void Init();
  template <class Request, class Answer>
  int Send(std::string url, float timeOut, const Request& request,
           DelegateOnReceiveHandler<Answer> callback);
  void Cancel(int id);
  void AllCancel();
  bool IsEmptySendingData() const { return mSendList.empty(); }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // The answer's body (none on failure) and the error text (empty on success).
  using RawHandler = std::function<void(const std::string* body, const std::string& error)>;
  struct HttpSend {
    std::type_index m_SendType;
    int m_ID = 0;
    std::shared_ptr<WQX_WWW> m_WWW;
    RawHandler m_Callback;
    float m_TimeOut = 0.0f;
  };

  int SendJson(std::type_index type, std::string url, float timeOut, std::string body,
               RawHandler callback);
  // The JSON writer and parser, compiled once (HttpPostManagerBody.cpp), not in every caller's
  // Send.
  static std::string WriteBody(const nlohmann::json& request);
  static nlohmann::json ReadBody(const std::string& text);
  void OnReceive(int id, float progress, const WebRequest* response, const std::string& error);
  // Ends one pending request (its web request cancelled) with the error text.
  void EndWithError(size_t index, const char* error);
  void HideIndicatorWhenIdle();

  std::vector<HttpSend> mSendList;
  int mSendID = 0;

  static inline engine::Ref<HttpPostManager> _instance;
};

template <class Request, class Answer>
int HttpPostManager::Send(std::string url, float timeOut, const Request& request,
                          DelegateOnReceiveHandler<Answer> callback) {
  std::string body = WriteBody(nlohmann::json(request));
  RawHandler handler = [callback = std::move(callback)](const std::string* text,
                                                        const std::string& transportError) {
    std::optional<Answer> answer;
    std::optional<std::string> error;
    if (text != nullptr) {
      try {
        answer = ReadBody(*text).get<Answer>();
      } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
        error = e.what();
      }
    }
    if (!transportError.empty()) {
      engine::Log::Warning(transportError);
      error = transportError;
    }
    if (callback) callback(std::move(answer), std::move(error));
  };
  return SendJson(std::type_index(typeid(Request)), std::move(url), timeOut, std::move(body),
                  std::move(handler));
}
