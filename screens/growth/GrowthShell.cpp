#include "screens/growth/GrowthShell.h"

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "engine/core/GameObject.h"
#include "screens/home/UI_Menu.h"

namespace growth_shell {

void LockInput(bool checkNetwork) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, checkNetwork);
}

void UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void GotoBackPage() {
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  if (menu == nullptr) return;
  // The home screen's bar asks the page first; another bar only has its button's step.
  if (auto* home = engine::AsComponent<UI_Menu>(menu)) {
    home->GotoBackPage();
  } else {
    menu->OnClickBackPage();
  }
}

}  // namespace growth_shell
