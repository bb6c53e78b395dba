/*
 * Connects the start screens and the player models to the running game by implementing their port
 * interfaces over the login, save, device and popup singletons. The adapters hold almost no state:
 * a call is passed on to the singleton that exists at that moment, and callbacks are wrapped to
 * fit the caller's signature. Install puts an adapter into each port that is still empty, so a
 * port set earlier keeps its implementation. The Make functions build single adapters without
 * installing them.
 */
#include "platform/StartClientPorts.h"

#include <memory>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "data/AchievementInfo.h"
#include "data/GameCalculator.h"
#include "engine/tasks/TaskHandle.h"
#include "net/dispatch/Network.h"
#include "platform/PlatformStartPort.h"
#include "platform/QVRLogin.h"
#include "platform/WQN_System.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "startup/POPUP_WorldSelect.h"
#include "startup/StartAccountPort.h"
#include "startup/StartDevicePort.h"
#include "startup/StartLoginPort.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PopupManager.h"
#include "ui/PopupProperty.h"

namespace {

class LoginFromQVRLogin : public StartLoginPort {
 public:
  void PlatformLogin(const std::string& loginId, const std::string& loginKey,
                     const std::string& loginName, eLoginTypeFlag loginType, LoginPlatform platform,
                     delegateLoginProcess handler) override {
    QVRLogin::Instance().PlatformLogin(loginId, loginKey, loginName, loginType, platform,
                                       std::move(handler));
  }
  void PlatformLoginHack(delegateLoginProcess handler) override {
    QVRLogin::Instance().PlatformLoginHack(std::move(handler));
  }
  void CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback) override {
    // The wrapper passes all seven values on in the same order and accepts an empty callback. It
    // holds its own copy of the callback, so the caller's may be gone when the platform answers.
    QVRLogin::Instance().CheckPlatformLogin(
        platform, [callback](LoginPlatform p, const std::string& error, const std::string& userId,
                             const std::string& token, const std::string& userName,
                             QVRLogin::ePlatformLoginExtra extra, const std::string& added) {
          if (callback) callback(p, error, userId, token, userName, extra, added);
        });
  }
  void PlatformLogout(LoginPlatform platform) override {
    QVRLogin::Instance().PlatformLogout(platform);
  }
  void Logout(LoginPlatform platform, eLoginTypeFlag loginType) override {
    QVRLogin::Instance().Logout(platform, loginType);
  }
  std::string GetWorldName() override { return QVRLogin::Instance().GetWorldName(); }
  void ClearLoginHandler() override { QVRLogin::Instance().ClearLoginHandler(); }
  // Hands on a reference and no copy, so the caller sees the list as QVRLogin holds it.
  const std::vector<P_LoginV2Data>& LoginV2DataList() override {
    return QVRLogin::Instance().LoginV2DataList();
  }
  int32_t CurrentWorldIDN() override { return QVRLogin::Instance().CurrentWorldIDN(); }
  int32_t LoginV2RefreshTimeout() override { return QVRLogin::Instance().LoginV2RefreshTimeout(); }
};

// Answers account questions from three places: the login state from PlayerDataBaseManager, the
// has-flags and player index from PlayerData, and the last platform from SaveMainData.
class AccountFromPlayer : public StartAccountPort {
 public:
  bool IsLogin() override { return PlayerDataBaseManager::mIsLogin(); }
  void ClearFromLogout() override { PlayerDataBaseManager::ClearFromLogout(); }
  bool HasLoginFlag(eLOGIN_HAS_FLAG flag) override {
    return PlayerData::Instance().HasFlag_LoginHasFlag(flag);
  }
  void RemoveLoginFlag(eLOGIN_HAS_FLAG flag) override {
    PlayerData::Instance().RemoveFlag_LoginFlag(flag);
  }
  bool HasLoginPostFlag(eLOGINPOST_HAS_FLAG flag) override {
    return PlayerData::Instance().HasFlag_LoginPostHasFlag(flag);
  }
  void RemoveLoginPostFlag(eLOGINPOST_HAS_FLAG flag) override {
    PlayerData::Instance().RemoveFlag_LoginPostFlag(flag);
  }
  int64_t PlayerIdx() override { return PlayerData::Instance().AccountPlayerIdx(); }
  LoginPlatform LastLoginPlatform() override {
    return SaveMainData::Instance().LastLoginPlatform();
  }
  void SetLastLoginPlatform(LoginPlatform platform) override {
    SaveMainData::Instance().set_LastLoginPlatform(platform);
  }
  // The save keeps the platform whose last login succeeded.
  bool LastLoginPlatformSuccess() override {
    // The platform of the last success must equal the last one used. The test for None is needed
    // because a save with None in both fields would otherwise compare as equal and count as a
    // success.
    const SaveMainData& save = SaveMainData::Instance();
    return save.LastLoginPlatformSuccess() != LoginPlatform::None &&
           save.LastLoginPlatformSuccess() == save.LastLoginPlatform();
  }
  void SetLastLoginPlatformSuccess(bool success) override {
    SaveMainData& save = SaveMainData::Instance();
    // Success is stored as the platform itself, so SetLastLoginPlatform has to come before this
    // call. If the last platform changes afterwards, the answer turns false until the new one
    // succeeds as well.
    save.set_LastLoginPlatformSuccess(success ? save.LastLoginPlatform() : LoginPlatform::None);
  }
  void ForgetAutoLogin() override {
    SaveMainData::Instance().UpdateAuthNode("", LoginPlatform::None);
  }
};

class DeviceFromSystem : public StartDevicePort {
 public:
  void CheckPermission(bool requestOnly, const std::string& rationale,
                       const std::vector<std::string>& permissions,
                       delegatePermission callback) override {
    // The system instance must exist by now, since the pointer is used directly here and in the
    // two methods below.
    WQN_System::Instance()->CheckPermission(
        requestOnly, rationale, permissions,
        [callback = std::move(callback)](WQN_System::eCheckPermissionResult result,
                                         const std::vector<std::string>&) {
          // The result is converted by its number, so both enums must keep the same values in the
          // same order. The list of permissions in the answer is not passed on.
          if (callback) callback(static_cast<ePermissionResult>(result));
        });
  }
  void OpenAppSetting(const std::string& setting) override {
    WQN_System::Instance()->OpenAppSetting(setting);
  }
  void SetClipboard(const std::string& text) override {
    WQN_System::Instance()->SetClipboard(text);
  }
};

// Lets the platform sign-in ask for a world without knowing the popup or its parameter list.
class WorldSelectForSignIn : public PlatformStartPort {
 public:
  void OpenWorldSelect(WorldSelectAnswer answer) override {
    POPUP_WorldSelect::OpenPopup(
        POPUP_WorldSelect::eOpenType::ShowAllWorld,
        [answer](int btnId, const ValueArray& parameters) {
          if (!answer) return;
          // The world number is optional in the answer: an empty list or a first value of another
          // type gives nullopt. A world with number 0 therefore stays different from no world at
          // all.
          const int32_t* idn = parameters.empty() ? nullptr : parameters[0].As<int32_t>();
          answer(btnId, idn != nullptr ? std::optional<int32_t>(*idn) : std::nullopt);
        });
  }
};

// What the player models show, through the shell: the input lock, toasts (texts the models have
// localised already), page loads, the common message boxes and presentations on GameMain's clock.
// The shop and gacha popups keep the port's refusing answers until their screens exist. Rewards
// show in the reward popup with their effect (one) or the multi-reward popup (several). The key
// card popup opens by its name.
class PlayerUiFromShell : public PlayerUiPort {
 public:
  explicit PlayerUiFromShell(StartClientPorts::Screens screens) : screens_(std::move(screens)) {}
  void LockInput() override {
    // The shell may not be there, before it starts or after it ends; this call and the similar
    // ones below then do nothing.
    if (GameMain* main = GameMain::Instance()) main->LockInput();
  }
  void UnlockInput() override {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
  void ShowToast(const std::string& text) override {
    AlarmManager* alarms = AlarmManager::Instance();
    // Both the manager and a free alarm are needed. If either is missing the toast is dropped, and
    // nothing tells the caller.
    if (Alarm* alarm = alarms != nullptr ? alarms->GetAlarm() : nullptr) {
      alarm->Show(text, engine::Vector3::zero, eAlarmAnchor::Center, 0);
    }
  }
  void ShowActivityIndicator(bool show) override {
    if (GameMain* main = GameMain::Instance()) main->ShowIndicator(show);
  }
  void IconAlarmAllUpdate() override {
    if (IconAlarmManager* marks = IconAlarmManager::Instance()) marks->AllUpdate();
  }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    if (GameMain* main = GameMain::Instance()) main->LoadPage(page, parameters);
  }
  void SetPingCheck(bool enabled) override {
    // Goes to the network directly and so works without GameMain. The 30 is passed for switching
    // off as well as on.
    Network::Instance().SetPingCheckEnable(enabled, 30.0f);
  }
  // A task is not dropped when the shell is missing: the base port takes it instead. The return
  // matters, because the task has been moved away by then and must not be started twice.
  void StartTask(engine::Task task) override {
    if (GameMain* main = GameMain::Instance()) {
      main->StartTask(std::move(task));
      return;
    }
    PlayerUiPort::StartTask(std::move(task));
  }
  bool OpenYesNoMessage(const std::string& text, ButtonCallback answer) override {
    // False tells the model that no box was opened and that its answer will not be called, so it
    // has to go on by itself.
    if (GameMain::Instance() == nullptr) return false;
    POPUP_Message::OpenNoYesPopup(text, [answer](int button, const ValueArray&) {
      if (answer) answer(button);
    });
    return true;
  }
  // The OK-only box answers 0; the models hear its one button as 1.
  bool OpenOkMessage(const std::string& text, ButtonCallback answer) override {
    if (GameMain::Instance() == nullptr) return false;
    // The button has the number 0 here, and the callback ignores what it gets and reports 1. Any
    // way the box calls back counts as its one button.
    POPUP_Message::OpenPopup(text, {PopupMessageButton(0, "POPUP_OK", true)},
                             [answer](int, const ValueArray&) {
                               if (answer) answer(1);
                             });
    return true;
  }
  // The missing amount of the point first, then what each target point pays for it; the check
  // box (only where the configuration allows auto use) keeps the offer away for a while.
  bool OpenPointMixPopup(const CS_PointMixConfig& config, ePOINT_TYPE point, int need,
                         ButtonCallback answer) override {
    if (PopupManager::Instance() == nullptr) return false;
    std::vector<CS_RewardData> rewards;
    // Turns a point type and an amount into a reward entry, because the popup shows its amounts as
    // rewards.
    const auto add = [&rewards](ePOINT_TYPE type, int count) {
      CS_RewardData reward;
      reward.reward_type = GameCalculator::Point2Reward(type);
      reward.reward_count = count;
      rewards.push_back(reward);
    };
    add(point, need);
    for (const CS_Point& target : config.mix_target_list) {
      // Skips unset targets, the missing point itself, which already stands first, and targets
      // without a price. The price is per missing point: with 12 missing and a target point of 3,
      // the entry shows 36.
      if (target.point_type != ePOINT_TYPE::None && target.point_type != point && target.point > 0)
        add(target.point_type, need * target.point);
    }
    // Shared because the callback may be copied and each copy must see the same state; a bool
    // captured by value could not be changed inside the lambda either. The box starts unchecked at
    // every opening.
    auto checked = std::make_shared<bool>(false);
    POPUP_Message::OpenPointMixPopup(
        point, std::move(rewards), config.auto_use_enable,
        [checked, point](bool first, PopupMessageProperty&) {
          // The first call just asks for the state to show. Each later one flips it and saves it,
          // so two clicks store true and then false, and the returned value is what the box shows.
          if (!first) {
            *checked = !*checked;
            SaveData::Instance().SetPointMixChecked(point, *checked);
          }
          return *checked;
        },
        [answer](int button, const ValueArray&) {
          if (answer) answer(button);
        });
    return true;
  }
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID effect,
                       Closed closed) override {
    // Closed is called even when nothing can be shown, because the caller may have put its next
    // step there and would wait for a popup that does not come.
    if (PopupManager::Instance() == nullptr || rewards.empty()) {
      if (closed) closed();
      return;
    }
    // Wraps the callback once for both popups and drops the button and parameters, which the
    // caller does not ask for.
    const auto done = [closed](int, const ValueArray&) {
      if (closed) closed();
    };
    if (rewards.size() == 1) {
      POPUP_RewardItem::OpenPopup(rewards.front(), effect, done);
    } else {
      POPUP_MultiRewardItem::OpenPopup(rewards, {}, false, done);
    }
  }
  // One reward of an achievement shows under its title; several show as any other rewards.
  void OpenAchievementRewardPopup(const std::vector<CS_RewardData>& rewards,
                                  eREWARD_EFFECT_ID effect, const AchievementInfo& achievement,
                                  Closed closed) override {
    // None or several rewards, or no popup manager, go to the general method, which also takes
    // care of calling closed. Past this point there is exactly one reward, so front() is valid.
    if (PopupManager::Instance() == nullptr || rewards.size() != 1) {
      OpenRewardPopup(rewards, effect, std::move(closed));
      return;
    }
    POPUP_RewardItem::OpenAchievementPopup(rewards.front(), effect, achievement.NameKey,
                                           [closed](int, const ValueArray&) {
                                             if (closed) closed();
                                           });
  }
  // Pieces need the list's rows, which show a piece's own upgrade and resources.
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards,
                       const std::vector<C_RewardDataEquipmentExpand>& pieces,
                       eREWARD_EFFECT_ID effect, Closed closed) override {
    // Without pieces the plain method decides between the single and the multi popup. With pieces
    // the list opens even for one piece or an empty reward list, and the effect is not used.
    if (pieces.empty()) {
      OpenRewardPopup(rewards, effect, std::move(closed));
      return;
    }
    if (PopupManager::Instance() == nullptr) {
      if (closed) closed();
      return;
    }
    POPUP_MultiRewardItem::OpenPopup(rewards, pieces, {}, false, [closed](int, const ValueArray&) {
      if (closed) closed();
    });
  }
  // The key card popup takes a plain record of its name; its close answers 1 after a change.
  bool OpenKeyCardSet(ButtonCallback answer) override {
    // Looked up before the record is built, so a false answer leaves nothing half done.
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) return false;
    auto record = std::make_unique<PopupProperty>();
    record->m_PopupName = "POPUP_KeyCardSet";
    record->m_Callback = [answer = std::move(answer)](int button, const ValueArray&) {
      if (answer) answer(button);
    };
    // The manager takes ownership of the record, so it must be filled in completely before this
    // call.
    popups->OpenPopup(std::move(record));
    return true;
  }
  bool OpenDeckGuide(const CS_CardDeckGuideConfig& guide, ButtonCallback closed) override {
    // This screen comes from outside through Screens. If none was given the answer is false, as
    // for the boxes that cannot open, and closed is not called.
    return screens_.deckGuide ? screens_.deckGuide(guide, std::move(closed)) : false;
  }

 private:
  StartClientPorts::Screens screens_;
};

}  // namespace

namespace StartClientPorts {

// Gives the caller an adapter of its own and does not touch the installed port. Several may exist
// side by side, since the login state lives in QVRLogin.
std::unique_ptr<StartLoginPort> MakeLogin() {
  return std::make_unique<LoginFromQVRLogin>();
}

std::unique_ptr<PlayerUiPort> MakePlayerUi(Screens screens) {
  return std::make_unique<PlayerUiFromShell>(std::move(screens));
}

std::unique_ptr<StartDevicePort> MakeDevice() {
  return std::make_unique<DeviceFromSystem>();
}

// Each port is checked by itself, so a second call changes nothing and a replacement installed
// beforehand stays. That goes for the screens too: if a PlayerUiPort is already there, the screens
// passed here are dropped and the earlier ones keep working.
void Install(Screens screens) {
  if (!StartLoginPort::IsInstalled())
    StartLoginPort::Install(std::make_unique<LoginFromQVRLogin>());
  if (!StartAccountPort::IsInstalled())
    StartAccountPort::Install(std::make_unique<AccountFromPlayer>());
  if (!PlatformStartPort::IsInstalled())
    PlatformStartPort::Install(std::make_unique<WorldSelectForSignIn>());
  if (!StartDevicePort::IsInstalled()) StartDevicePort::Install(MakeDevice());
  // The screens are moved only when the adapter is really made, and nothing after this line uses
  // them.
  if (!PlayerUiPort::IsInstalled())
    PlayerUiPort::Install(std::make_unique<PlayerUiFromShell>(std::move(screens)));
}

}  // namespace StartClientPorts
