#pragma once
// SocialScene: the client's scene (shell_testing::ShellScene) with the social screens' templates,
// the chat and user managers made by the game initialisation, the real player models and the
// design tables the social screens read. Requests are kept for the test to answer once
// CaptureRequests is called; a live test connects the sandbox instead (Live). Make it after the
// harness; it puts every model, port and table back when it goes.
//
//   engine::testing::Harness h;
//   social_testing::SocialScene s(h);
//   ASSERT_TRUE(s.Start());
//   s.Login();
//   s.chat()->PushMessageSystem("hello", false, eCHATTING_MESSAGE_TYPE::None);
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "data/BadgeInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/RaidInfoManager.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "sandbox/Sandbox.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/SocialPorts.h"
#include "screens/social/SocialTemplates.h"
#include "screens/social/UserManager.h"
#include "ui/SoundPort.h"

namespace social_testing {

using shell_testing::Calls;
using shell_testing::Contains;

class FakeSound : public SoundPort {
 public:
  explicit FakeSound(Calls& calls) : calls_(calls) {}
  void PlayOneShot(std::string_view sound) override { calls_.push_back("sound." + std::string(sound)); }

 private:
  Calls& calls_;
};

// What the login leaves in the models.
struct Account {
  int64_t idx = 100027;
  std::string nickname = "Aster";
  int32_t level = 12;
  ePlayerSecurityLevel security{};
  int64_t guild = 0;
};

class SocialScene
    : public player_testing::RequestLog<C2G_ChatConnectionInfo, C2G_FriendSearch, C2G_FriendRequest, C2G_FriendDelete,
                                        C2G_FriendSendBP, C2G_ChatBlockUser, C2G_FriendOnlineListGet,
                                        C2G_FriendOnlineSearch> {
 public:
  explicit SocialScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterSocialTemplates();
    for (const char* page : {"PAGE_Main", "PAGE_RaidRoom", "PAGE_Battle"}) shell_testing::RegisterRecordingPage(page);
    SoundPort::Install(std::make_unique<FakeSound>(calls));
    ShellChatPort::Install(std::make_unique<SocialChatPort>());
    PlayerChatPort::Install(std::make_unique<SocialPlayerChatPort>());
    PlayerUiPort::Install(std::make_unique<shell_testing::ShellPlayerUi>());
  }
  ~SocialScene() {
    PlayerNetwork::Capture = nullptr;
    live.reset();
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerNetworkPort::Reset();
    PlayerChatPort::Reset();
    SoundPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
    ChattingManagerComponent::onChannelEntered = nullptr;
  }
  SocialScene(const SocialScene&) = delete;
  SocialScene& operator=(const SocialScene&) = delete;

  // Booted with the game initialised: the chat and user managers exist.
  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    LoadTable(CardTypeInfoManager::Instance(), "TBL_CardType.xml");
    LoadTable(CardInfoManager::Instance(), "TBL_Card.xml");
    LoadTable(RaidInfoManager::Instance(), "TBL_Raid.xml");
    LoadTable(BadgeInfoManager::Instance(), "TBL_Badge.xml");
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    return chat() != nullptr && users() != nullptr;
  }
  // The game connection up against a sandbox playing the scenario, whose requests it answers.
  bool Live(std::string_view scenario) {
    live = std::make_unique<shell_testing::LiveGame>(scenario);
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    return true;
  }
  // The game connection up, the requests kept for the test (the input lock needs the connection).
  void KeepRequests() {
    live = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
  }

  static void Login(const Account& account = {}) {
    G2C_AccountLoginAck login;
    login.player_idx = account.idx;
    login.nick_name = account.nickname;
    login.level = account.level;
    login.security_level = account.security;
    PlayerDataBaseManager::SetupFromLogin(login);
    shell_testing::SetLoggedIn(true);
  }

  ChattingManagerComponent* chat() const { return ChattingManagerComponent::Instance(); }
  UserManager* users() const { return UserManager::Instance(); }

  // Frames, pumping the sandbox between them, until the condition holds.
  bool RunUntil(const std::function<bool()>& done, std::string_view what, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (live) live->sandbox().Update();
      h_.Frames(1);
      if (live) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ADD_FAILURE() << "never: " << what;
    return false;
  }
  std::string Toast() const {
    Alarm* alarm = shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  void ClearToast() const {
    if (Alarm* alarm = shell.objects.alarms->GetAlarm(); alarm != nullptr && alarm->m_Text) alarm->m_Text->set_text("");
  }
  // The stored lines' texts, oldest first.
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const Chatting_Message_Data& line : chat()->GetAllMessage()) texts.push_back(line.Chatting.message_txt);
    return texts;
  }
  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  static bool InputLocked() { return UICamera::LockInputNotify; }
  // The shown label with that text under the object at the path, or null.
  engine::GameObject* ShownLabel(std::string_view under, std::string_view text) const {
    engine::GameObject* root = h_.Find(under);
    if (root == nullptr) return nullptr;
    std::vector<UILabel*> labels;
    root->GetComponentsInChildren(labels, false);
    for (UILabel* label : labels) {
      if (label->text() == text) return &label->gameObject();
    }
    return nullptr;
  }
  // A tap on the object's collider through the hit-test (it may close its popup at once).
  void TapObject(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(*object, point, &why)) << why;
    h_.TapAt(point);
  }
  // The sibling of a row's shown label (its button), by name.
  engine::GameObject* RowPart(std::string_view under, std::string_view text, std::string_view part) const {
    engine::GameObject* label = ShownLabel(under, text);
    if (label == nullptr || label->parent() == nullptr) return nullptr;
    engine::Transform* found = label->parent()->transform().Find(part);
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  // A tap on a widget that may close its popup in the same frame.
  void TapClosing(std::string_view path) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << path << ": " << why;
    h_.TapAt(point);
  }

  Calls calls;
  shell_testing::ShellScene shell;
  std::unique_ptr<shell_testing::LiveGame> live;

 private:
  template <class Manager>
  static void LoadTable(Manager& manager, const char* file) {
    std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config" / file);
    std::stringstream text;
    text << in.rdbuf();
    manager.ImmediateLoad(text.str());
  }

  engine::testing::Harness& h_;
};

}  // namespace social_testing
