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
#include <pugixml.hpp>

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
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/RaidMessages.h"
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
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound." + std::string(sound));
  }

 private:
  Calls& calls_;
};

using T = eCHATTING_MESSAGE_TYPE;

// A chat configuration entry offered as a filter and an input mode.
inline CS_ChattingMessageTypeInfo ChatEntry(T type, int32_t min_level = 0) {
  CS_ChattingMessageTypeInfo entry;
  entry.filter_type = type;
  entry.input_min_level = min_level;
  entry.show_flag = static_cast<eChattingMessageTypeShowFlag>(3);
  return entry;
}

// The login post of a chat with the usual types, every option and the default tabs.
inline G2C_AccountLoginPostNotify ChatLoginPost() {
  G2C_AccountLoginPostNotify post;
  CS_ChattingConfig& config = post.chatting_config;
  config.server_reconnect_time = 10;
  config.input_delay_time = 0;
  config.max_input_character = 30;
  config.gm_max_input_character = 60;
  config.max_save_message = 50;
  config.max_channel = 3;
  config.block_user_max = 5;
  config.max_tab_name_length = 5;
  config.broadcasting_type = T::SBroadcast;
  config.max_chatting_macro_count = 3;
  config.has_flags = eChattingConfigHasFlags::UseDefaultTabs;
  config.invite_expire_sec = 60;
  config.option_flags = static_cast<eCHATTING_OPTION_TYPE>(0xFFFF);
  config.option_font_size_list = std::vector<uint8_t>{80, 100, 120};
  config.option_transparency_min = 50;
  config.filter_list = {ChatEntry(T::General), ChatEntry(T::Battle), ChatEntry(T::Whisper),
                        ChatEntry(T::Guild), ChatEntry(T::Invite)};
  return post;
}

// What the login leaves in the models.
struct Account {
  int64_t idx = 100027;
  std::string nickname = "Aster";
  int32_t level = 12;
  ePlayerSecurityLevel security{};
  int64_t guild = 0;
  CS_GameConfig game;
};

// Adds texts by key to the loaded string table.
inline void AddTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
  AddToStringTable(texts);
}

class SocialScene
    : public player_testing::RequestLog<
          C2G_ChatConnectionInfo, C2G_FriendSearch, C2G_FriendRequest, C2G_FriendDelete,
          C2G_FriendSendBP, C2G_ChatBlockUser, C2G_FriendOnlineListGet, C2G_FriendOnlineSearch,
          C2G_RaidInfoGet, C2G_RaidRoomEnter, C2G_FriendRejectAll, C2G_ProfileIntroduceChange,
          C2G_ProfileBadgeEditSave, C2G_ProfileSeasonBadgeChange> {
 public:
  explicit SocialScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterSocialTemplates();
    for (const char* page : {"PAGE_Main", "PAGE_RaidRoom", "PAGE_Battle", "PAGE_Title"})
      shell_testing::RegisterRecordingPage(page);
    SoundPort::Install(std::make_unique<FakeSound>(calls));
    ShellChatPort::Install(std::make_unique<SocialChatPort>());
    PlayerChatPort::Install(std::make_unique<SocialPlayerChatPort>());
    PlayerUiPort::Install(
        std::make_unique<SocialPlayerUi>(std::make_unique<shell_testing::ShellPlayerUi>()));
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
    // The line formats, so that a line's name and text show in it.
    std::vector<std::pair<std::string, std::string>> formats;
    for (const char* type : {"System", "General", "Battle", "Whisper", "Guild", "Shouting",
                             "GMChat", "GMNotice", "SBroadcast", "Invite"}) {
      formats.emplace_back(std::string("UI_Chatting_From") + type, "{0}: {1}");
      formats.emplace_back(std::string("UI_Chatting_To") + type, "{0}> {1}");
    }
    formats.emplace_back("UI_Chatting_RaidInviteMessage", "UI_Chatting_RaidInviteMessage {0}");
    formats.emplace_back("UI_Chatting_RaidInviteMessageExpired",
                         "UI_Chatting_RaidInviteMessageExpired {0}");
    AddTexts(formats);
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
    login.game_config = account.game;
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
    if (Alarm* alarm = shell.objects.alarms->GetAlarm(); alarm != nullptr && alarm->m_Text)
      alarm->m_Text->set_text("");
  }
  // The stored lines' texts, oldest first.
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const Chatting_Message_Data& line : chat()->GetAllMessage())
      texts.push_back(line.Chatting.message_txt);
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
  engine::GameObject* RowPart(std::string_view under, std::string_view text,
                              std::string_view part) const {
    engine::GameObject* label = ShownLabel(under, text);
    if (label == nullptr || label->parent() == nullptr) return nullptr;
    engine::Transform* found = label->parent()->transform().Find(part);
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  // A tap on the label where it shows that link, through the hit-test; false when it shows no such
  // link.
  bool TapLink(UILabel& label, std::string_view url) {
    UICamera* ui = UICamera::FindCameraForLayer(label.gameObject().layer());
    engine::Camera* camera = ui != nullptr ? ui->cachedCamera() : nullptr;
    if (camera == nullptr) return false;
    const engine::Vector4 rect = label.drawingDimensions();
    for (float y = rect.w - 2; y > rect.y; y -= 4) {    // NOLINT(cert-flp30-c): a coarse scan
      for (float x = rect.x + 2; x < rect.z; x += 4) {  // NOLINT(cert-flp30-c)
        const engine::Vector3 world = label.transform().TransformPoint({x, y, 0});
        if (label.GetUrlAtPosition(world) != url) continue;
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        h_.TapAt({screen.x, screen.y});
        return true;
      }
    }
    return false;
  }
  // The shown chat label holding the text, or null.
  UILabel* ChatLine(std::string_view part, bool broadcast = false) const {
    UI_Chatting* window = chat()->UIChatting();
    UI_ChattingWindow& area = broadcast ? *window->m_BroadCastingWindow : *window->m_ChattingWindow;
    for (UILabel* label : area.m_TextList->VisibleLabels()) {
      if (label->text().find(part) != std::string::npos) return label;
    }
    return nullptr;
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
