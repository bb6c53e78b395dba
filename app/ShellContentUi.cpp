// What the content-progress models open, on the shell's and the widgets' popups. The portal popup
// and the charge popup have no screens yet: they keep the port's answers (nothing opens); the
// ban-vote picker and the dialogue steps are the card and tutorial screens'; the battle channel is
// the chat manager's.
#include "app/ShellContentUi.h"

#include <memory>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "engine/core/Ref.h"
#include "net/dispatch/ChattingManager.h"
#include "player/PlayerContentUiPort.h"
#include "ui/POPUP_Progress.h"
#include "ui/PopupManager.h"

namespace {

class ScreenContentUi : public PlayerContentUiPort {
 public:
  bool OpenProgressPopup(std::function<void()> created,
                         std::function<void(int button_id)> closed) override {
    if (PopupManager::Instance() == nullptr) return false;
    POPUP_Progress::OpenPopup(
        0.2f,
        [open = open_, created = std::move(created)](PopupBase& popup) {
          *open = dynamic_cast<POPUP_Progress*>(&popup);
          if (created) created();
        },
        [open = open_, closed = std::move(closed)](int button_id, const ValueArray&) {
          *open = nullptr;
          if (closed) closed(button_id);
        });
    return true;
  }
  void ShowProgress(const std::string& text, float from, float to, float seconds) override {
    if (POPUP_Progress* popup = open_->get()) popup->ShowProgress(text, from, to, seconds);
  }
  void CloseProgressPopup(int button_id, float delay_seconds) override {
    if (POPUP_Progress* popup = open_->get()) popup->CloseAdvance(button_id, delay_seconds);
  }
  void DisableUEventProgressNotification() override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->set_EnabledUEventProgressNotification(false);
  }
  void RevertUEventProgressNotifySetByCurrentPage() override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->RevertUEventProgressNotifySetByCurrentPage();
  }
  void EnterBattleChannel(bool enter) override {
    if (ChattingManager* chat = ChattingManager::Instance()) chat->EnterBattleChannel(enter);
  }
  std::string CurrentPageName() const override {
    const GameMain* main = GameMain::Instance();
    return main != nullptr ? main->CurrentPageName() : std::string();
  }

 private:
  // Shared with the popup's callbacks, which may outlive this port.
  std::shared_ptr<engine::Ref<POPUP_Progress>> open_ =
      std::make_shared<engine::Ref<POPUP_Progress>>();
};

}  // namespace

std::unique_ptr<PlayerContentUiPort> MakeShellContentUi() {
  return std::make_unique<ScreenContentUi>();
}
