/*
 * A button press starts a coroutine that builds the address, polls one web request frame by frame
 * and stores the text found in the reply. is_process is raised when the coroutine begins and
 * lowered on both of its ways out, which keeps a second press from starting another request
 * meanwhile. A failed request leaves the last text as it was.
 */
#include "fx/devscenes/JsonTestScript.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/WebRequest.h"

std::string JsonTestScript::RequestURL(std::string_view host) {
  if (!host.starts_with("http://") && !host.starts_with("https://")) return {};
  std::string url(host);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + std::string(kPath);
}

std::optional<std::string> JsonTestScript::ReadNoticeText(std::string_view body) {
  // With exceptions switched off, malformed input yields a discarded value, which the next line
  // tests.
  const nlohmann::json reply = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (reply.is_discarded() || !reply.is_array() || reply.empty()) return std::nullopt;
  const nlohmann::json& first = reply.front();
  if (!first.is_object()) return std::nullopt;
  auto text = first.find("text");
  if (text == first.end() || !text->is_string()) return std::nullopt;
  return text->get<std::string>();
}

void JsonTestScript::OnGUI() {
  // Button stands first in the condition so that it is drawn while a request runs, too.
  if (!engine::GUI::Button(engine::Rect(10, 10, 200, 50), "Load JSON") || is_process) return;
  engine::GameObject& holder = engine::GameObject::Create("TESTDestryoObject");
  StartTask(_Process(&holder));
  engine::Destroy(&holder);
}

engine::Task JsonTestScript::_Process(engine::GameObject*) {
  is_process = true;
  const std::string url = RequestURL(NoticeHost);
  if (url.empty()) {
    engine::Log::Warning("JsonTestScript: the notice host \"" + NoticeHost +
                         "\" is no http or https address");
    is_process = false;
    co_return;
  }
  std::unique_ptr<WebRequest> request = WebRequest::Get(url);
  while (!request->isDone()) {
    request->Poll();
    // Leaves at once when this poll finished the request, instead of waiting one more frame.
    if (request->isDone()) break;
    co_await engine::NextFrame{};
  }
  if (request->error().empty()) {
    mLastText = ReadNoticeText(request->text());
  } else {
    engine::Log::Warning(request->error());
  }
  request.reset();
  is_process = false;
}
