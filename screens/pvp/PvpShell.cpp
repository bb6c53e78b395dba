/*
 * Forwards input locking, sounds and back navigation to the game's shared objects, and formats
 * shares as percentages; locking and navigation do nothing while there is no GameMain.
 */
#include "screens/pvp/PvpShell.h"

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "engine/core/GameObject.h"
#include "kvl/data/Format.h"
#include "screens/home/UI_Menu.h"
#include "ui/SoundPort.h"

namespace pvp_shell {

void Lock(bool checkNetwork) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, checkNetwork);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void Sound(std::string_view name) {
  SoundPort::Get().PlayOneShot(name);
}

void GotoBackPage() {
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  if (menu == nullptr) return;
  // A UI_Menu goes back through its own method; any other menu gets its back-click handler.
  if (auto* home = engine::AsComponent<UI_Menu>(menu)) {
    home->GotoBackPage();
  } else {
    menu->OnClickBackPage();
  }
}

std::string Percent(double share, int decimals) {
  // Two decimals give the format "F2", so a share of 0.125 is scaled to 12.5 and printed as
  // "12.50%".
  std::string format(1, 'F');
  format += std::to_string(decimals);
  return KVL::FormatNumber(share * 100.0, format) + "%";
}

}  // namespace pvp_shell
