#pragma once
// The content-progress models behind the home screens, as the home tests use them: the tests set
// the models through their own setters, and ShellModelUi lets the models lock input, show toasts
// and load pages through the shell, as the client's player UI does.
//
//   home_testing::ShellModelUi ui;   // until it goes
//   PlayerEventData::Instance().UpdateUEventDayMissionInfo({mission}, true);
#include <memory>
#include <string>
#include <string_view>

#include "app/GameMain.h"
#include "app/ShellScene_test.h"

namespace home_testing {

class ShellModelUi {
 public:
  ShellModelUi() { PlayerUiPort::Install(std::make_unique<Port>()); }
  ~ShellModelUi() { PlayerUiPort::Reset(); }
  ShellModelUi(const ShellModelUi&) = delete;
  ShellModelUi& operator=(const ShellModelUi&) = delete;

 private:
  // The shell's answers, and the pages the models load through it.
  struct Port : shell_testing::ShellPlayerUi {
    void LoadPage(std::string_view page, const ValueArray& parameters) override {
      if (GameMain* main = GameMain::Instance()) main->LoadPage(page, parameters);
    }
  };
};

}  // namespace home_testing
