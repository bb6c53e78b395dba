#pragma once
// JsonTestScript: a developer script whose debug-GUI button fetches one web text from the
// developer notice service and reads the reply as JSON. The service's address is a setting and
// must be an http or https address; nothing is fetched from any other.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/GUI.h"
#include "engine/tasks/Task.h"

class JsonTestScript : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(JsonTestScript, engine::Behaviour)

  // The developer notice service, e.g. "https://notice.dev.example:8080".
  static inline std::string NoticeHost;
  static constexpr std::string_view kPath =
      "/Notice.svc/http/getWebLocalize?text_key=notice_desc_1&language=kr";

  bool is_process = false;

  JsonTestScript() = default;
  JsonTestScript(const JsonTestScript& other) : engine::Behaviour(other) {}

  void OnGUI() override;
  // The request's address; empty when the host is not an http or https address.
  static std::string RequestURL(std::string_view host);
  // The member "text" of the reply's first element; none for a reply that is not such a list.
  static std::optional<std::string> ReadNoticeText(std::string_view body);
  const std::optional<std::string>& LastText() const { return mLastText; }
  engine::Task _Process(engine::GameObject* holder);

 private:
  std::optional<std::string> mLastText;
};
