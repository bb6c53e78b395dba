#include "startup/StartScreens.h"

#include <memory>

#include "app/ShellScreensPort.h"
#include "engine/core/Log.h"
#include "startup/PAGE_PageRelay.h"
#include "startup/PAGE_Splash.h"
#include "startup/PAGE_Title.h"
#include "startup/POPUP_AccountWithdrawal.h"
#include "startup/POPUP_Download.h"
#include "startup/POPUP_Login.h"
#include "startup/POPUP_Nickname.h"
#include "startup/POPUP_RealNameCert.h"
#include "startup/POPUP_TermsAndConditions.h"
#include "startup/POPUP_WorldSelect.h"

namespace {

class StartScreensPort : public ShellScreensPort {
 public:
  explicit StartScreensPort(StartScreens::Screens screens) : screens_(std::move(screens)) {}
  void OpenDownloadPopup(bool recovery, float blockAlpha, delegatePopupCallback callback) override {
    POPUP_Download::OpenPopup(recovery, blockAlpha, std::move(callback));
  }
  void OpenTermsPopup(int type, delegatePopupCallback callback) override {
    StartScreens::OpenTerms(type, std::move(callback));
  }
  void OpenCollectionComplete(const std::vector<int>& collections, const CS_RewardApplyData* delta,
                              delegatePopupCallback callback) override {
    if (!screens_.collectionComplete)
      return ShellScreensPort::OpenCollectionComplete(collections, delta, std::move(callback));
    screens_.collectionComplete(collections, delta, std::move(callback));
  }
  void OpenPvPBattle(ePvPType type, int64_t account, const std::string& nickname, int wait,
                     delegatePopupCallback callback) override {
    if (!screens_.pvpBattle)
      return ShellScreensPort::OpenPvPBattle(type, account, nickname, wait, std::move(callback));
    screens_.pvpBattle(type, account, nickname, wait, std::move(callback));
  }
  bool ArenaSearching() override {
    return screens_.arenaSearching ? screens_.arenaSearching() : false;
  }
  void ArenaEndSearching(std::string_view text, bool immediate) override {
    if (screens_.arenaEndSearching) screens_.arenaEndSearching(text, immediate);
  }

 private:
  StartScreens::Screens screens_;
};

}  // namespace

namespace StartScreens {

void Register() {
  RegisterPAGE_SplashTemplate();
  RegisterPAGE_PageRelayTemplate();
  RegisterPAGE_TitleTemplate();
  RegisterPOPUP_DownloadTemplate();
  RegisterPOPUP_WorldSelectTemplate();
  RegisterPOPUP_AccountWithdrawalTemplate();
  RegisterPOPUP_TermsAndConditionsTemplate();
  RegisterPOPUP_RealNameCertTemplate();
  RegisterPOPUP_NicknameTemplate();
  RegisterPOPUP_LoginTemplate();
}

void Install(Screens screens) {
  if (!ShellScreensPort::IsInstalled())
    ShellScreensPort::Install(std::make_unique<StartScreensPort>(std::move(screens)));
}

void OpenLoginIDPW(delegatePopupCallback callback, bool isFirstLogin) {
  POPUP_Login::OpenPopupIDPW(std::move(callback), isFirstLogin);
}
void OpenLoginPlatform(delegatePopupCallback callback, bool isFirstLogin) {
  POPUP_Login::OpenPopupPlatform(std::move(callback), isFirstLogin);
}
void OpenTerms(int type, delegatePopupCallback callback) {
  POPUP_TermsAndConditions::OpenPopup(static_cast<POPUP_TermsAndConditions::POPUP_TYPE>(type),
                                      std::move(callback));
}
void OpenRealNameCert(delegatePopupCallback callback) {
  POPUP_RealNameCert::OpenPopup(std::move(callback));
}

}  // namespace StartScreens
