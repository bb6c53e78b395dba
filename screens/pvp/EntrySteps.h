#pragma once
// The content server steps of a screen that waits there for its battle (the arena and arena lab
// searches, the friend battle popup). Each runs only while the screen lives: the verified
// connection goes on with the screen's enter request, a failed connect ends the wait, and a lost
// connection ends it with the server's box (its code and text) or, closed without a code, a toast.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "player/ContentEntry.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_Message.h"

namespace pvp_entry {

// The messages of a lost connection (string-table keys).
struct LostKeys {
  std::string_view box;    // with the server's code and text
  std::string_view toast;  // closed without a code
};

// A page's search overlay goes before the message shows; a popup closes under its message.
enum class EndLost { BeforeMessage, AfterMessage };

template <class Screen>
using Ending = std::type_identity_t<std::function<void(Screen&)>>;

template <class Screen>
ContentEntry::Steps Steps(engine::Ref<Screen> self, void (Screen::*reconnected)(),
                          Ending<Screen> failed, Ending<Screen> lost, LostKeys keys, EndLost when) {
  return {.reconnected =
              [self, reconnected] {
                if (self) ((*self).*reconnected)();
              },
          .connectFailed =
              [self, failed = std::move(failed)] {
                if (self) failed(*self);
              },
          .disconnected =
              [self, lost = std::move(lost), keys, when](int32_t code, const std::string& text) {
                if (!self) return;
                if (when == EndLost::BeforeMessage) lost(*self);
                if (code != 0) {
                  POPUP_Message::OpenPopup(pvp_shell::Text(keys.box, code, text), nullptr);
                } else {
                  pvp_shell::Toast(keys.toast);
                }
                if (when == EndLost::AfterMessage) lost(*self);
              }};
}

}  // namespace pvp_entry
