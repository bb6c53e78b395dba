// Server texts through the shell: a disconnect code and message (maintenance, update and blocked
// boxes with their links), the same text as a link and as a shortcut. Nothing may crash, and no
// address other than http and https may reach the browser.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/BootScene.h"
#include "app/GameMain.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/time/Clock.h"
#include "kvl/data/AsciiText.h"
#include "ui/PopupManager.h"

namespace {

struct Client {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  BootScene::Objects scene;
  Client() {
    static const bool registered = (BootScene::RegisterResources(), true);
    (void)registered;
    scene = BootScene::Build();
    Frames(10);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60.0);
      engine.Tick();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // A client of its own per input: no state carries over, and none outlives the process's statics.
  Client client;
  int32_t code = 0;
  if (size >= sizeof(code)) std::memcpy(&code, data, sizeof(code));
  const std::string text(
      reinterpret_cast<const char*>(data) + (size >= sizeof(code) ? sizeof(code) : 0),
      size - (size >= sizeof(code) ? sizeof(code) : 0));
  GameMain& main = *client.scene.main;
  main.CheckDisconnectedReason(code, text, nullptr);
  main.OpenURLText(text, true, nullptr);
  const size_t line = text.find('\n');
  main.ShortcutJump(text.substr(0, line), line == std::string::npos ? "" : text.substr(line + 1),
                    nullptr);
  main.OnPopupMaintenance(1, {nullptr, text, false});
  client.Frames(3);
  client.scene.popups->CloseAll(true);
  for (const std::string& url : engine::Application::openedURLs()) {
    const std::string_view scheme = std::string_view(url).substr(0, url.find(':'));
    if (!KVL::Ascii::EqualsIgnoreCase(scheme, "http") &&
        !KVL::Ascii::EqualsIgnoreCase(scheme, "https"))
      __builtin_trap();
  }
  return 0;
}
