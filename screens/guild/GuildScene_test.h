/*
 * Runs the client shell with a guild model behind it, so that a test can tap through real pages
 * and check what they sent, played and showed. Start boots the shell and logs the player in, Join
 * or JoinWith fills the guild model, and Load then opens a page on it. The RequestLog base holds
 * the requests a page sends until Reply hands the answer to the model and then to the waiting
 * listener. The ports, the dialogue manager and the player data are shared by the whole process,
 * so the destructor takes them down before the next scene is built.
 */
#pragma once
// GuildScene: the client's scene for the guild screens' tests: booted, the player models in, the
// requests kept for the test to answer (the game connection up so that input locks), a player in
// a guild whose members, texts and authority the test chooses.
//
//   engine::testing::Harness h;
//   guild_testing::GuildScene s(h);
//   s.Start(); s.Join(Guild(), {Member(...)});
//   s.Load("PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, eGuildUITab::None});
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/guild/GuildTemplates.h"
#include "screens/social/SocialTemplates.h"
#include "ui/SoundPort.h"

namespace guild_testing {

using shell_testing::Calls;

// The account index that Start logs in with. Give one Member this index to put the player's own
// row into the guild's list.
inline constexpr int64_t kMe = 100027;

// Writes each sound and effect as a line into the caller's list, in the order played. It keeps
// only a reference, so the list must outlive the installed port.
class FakeSound : public SoundPort {
 public:
  explicit FakeSound(Calls& calls) : calls_(calls) {}
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound." + std::string(sound));
  }
  // Effects are recorded with the render queue they load at and the object they play on; each
  // plays for kEffectSeconds.
  static constexpr float kEffectSeconds = 3.0f;
  // Answers true without loading anything, so the caller goes on to play the effect and the test
  // sees both lines.
  bool LoadEffectImmediate(std::string_view effect, int queue) override {
    calls_.push_back("effect.load " + std::string(effect) + " at " + std::to_string(queue));
    return true;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    calls_.push_back("effect.play " + std::string(effect) + "/" + std::string(emitter));
    return kEffectSeconds;
  }
  // The target goes into the line by name, or as "nothing" when it is null. The two unnamed
  // arguments are dropped, so a test cannot check them here.
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view, float,
                                      engine::GameObject* target) override {
    calls_.push_back("effect.play " + std::string(effect) + "/" + std::string(emitter) + " on " +
                     (target != nullptr ? target->name() : std::string("nothing")));
    return kEffectSeconds;
  }

 private:
  Calls& calls_;
};

// Adds texts by key to the loaded string table.
inline void AddTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
  AddToStringTable(texts);
}

// The defaults give an offline normal member with a fixed login time and no donations, so a
// sorting test sets only the fields it compares. Two members left at the defaults tie on every
// sort key and keep their list order.
inline CS_Guild_User Member(int64_t idx, std::string nickname,
                            eGuildUserType type = eGuildUserType::Normal, bool online = false,
                            KVL::DateTime last_login = KVL::DateTime(2026, 4, 1, 9, 0, 0),
                            int32_t donation = 0) {
  CS_Guild_User user;
  user.account_idx = idx;
  user.nickname = std::move(nickname);
  user.account_level = 30;
  user.guild_user_type = type;
  user.guild_user_flag = online ? eGuildUserFlag::Online : eGuildUserFlag::None;
  user.last_login_time = last_login;
  user.total_donation_point = donation;
  return user;
}

// The member limit of 30 is fixed and does not follow the number of members handed to Join.
inline CS_GuildData Guild() {
  CS_GuildData guild;
  guild.guild_idx = 501;
  guild.guild_name = "Dawnguard";
  guild.master_nickname = "Bramble";
  guild.emblem = "E_3_EC_1_P_2_PC_2_BC_3";
  guild.notice = "Raid at nine";
  guild.introduction = "Friendly folk";
  guild.user_max_count = 30;
  guild.guild_level = 4;
  guild.guild_point = 1200;
  return guild;
}

// Every tab on, small text limits, a delay between edits.
inline CS_GuildConfig Config() {
  CS_GuildConfig config;
  // 127 sets the seven lowest bits; PAGE_Guild::PostInit hides the button of a tab whose flag is
  // not among the set ones.
  config.guild_ui_tabs = static_cast<eGuildUITab>(127);
  config.notice_string_length = 40;
  config.introduction_string_length = 60;
  config.notice_input_delay_seconds = 10;
  config.max_level = 10;
  return config;
}

// Normal members may edit the notice and the introduction; managers more.
inline std::vector<CS_GuildAuthorityData> Authorities(eGuildAuthority normal) {
  CS_GuildAuthorityData master;
  // user_type is a set of flags, so this one entry serves all three leading ranks.
  master.user_type = eGuildUserType::Master | eGuildUserType::SubMaster | eGuildUserType::Manager;
  // Sets the low 31 bits, so the leading ranks hold those authorities whatever the test grants to
  // normal members.
  master.authority_list = static_cast<eGuildAuthority>(0x7FFFFFFF);
  CS_GuildAuthorityData member;
  member.user_type = eGuildUserType::Normal;
  member.authority_list = normal;
  return {master, member};
}

class GuildScene
    : public player_testing::RequestLog<
          C2G_GuildInfoGet, C2G_GuildNoticeChange, C2G_GuildIntroductionChange,
          C2G_GuildRecommendGet, C2G_GuildSearch, C2G_GuildJoinRequest, C2G_GuildJoinRequestCancel,
          C2G_GuildUserListGet, C2G_GuildUserBan, C2G_GuildJoinTypeChange, C2G_GuildDonationInfoGet,
          C2G_GuildDonationMileageRewardTake, C2G_GuildEventGet, C2G_GuildUserTypeChange,
          C2G_GuildJoinAccept, C2G_GuildCreate, C2G_GuildEmblemChange, C2G_NameRandomSelect,
          C2G_GuildBBSSubmit, C2G_GuildHistoryGet, C2G_GuildSkillUp, C2G_GuildOpenSkillInfoChange,
          C2G_GuildDonation> {
 public:
  // Templates and the recording ports go in here, before Start boots the shell.
  explicit GuildScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterGuildTemplates();
    RegisterSocialTemplates();
    // The guild page leaves for these two pages, and a test needs only to see that they were
    // opened, so recording pages take their names.
    for (const char* page : {"PAGE_Main", "PAGE_Shop"}) {
      shell_testing::RegisterRecordingPage(page);
    }
    SoundPort::Install(std::make_unique<FakeSound>(calls));
    PlayerUiPort::Install(std::make_unique<shell_testing::ShellPlayerUi>());
  }
  // The capture hook is static and would outlive this scene, so it is cleared before anything else
  // goes. The members are destroyed only after this body, which means that shell outlives the
  // ports reset here.
  ~GuildScene() {
    PlayerNetwork::Capture = nullptr;
    // Released by hand while the ports and player data are still in place; left to the member
    // destructors, it would go after they were reset.
    live.reset();
    DialogueManager::ClearInstance();
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerNetworkPort::Reset();
    SoundPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  GuildScene(const GuildScene&) = delete;
  GuildScene& operator=(const GuildScene&) = delete;

  // On false no model, login or request capture has been set up, so a test must stop there.
  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    live = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    login.nick_name = "Aster";
    login.level = 12;
    login.app_config.webloading_timeout = 5;
    PlayerDataBaseManager::SetupFromLogin(login);
    shell_testing::SetLoggedIn(true);
    return true;
  }
  // The player is in the guild with these members, as the guild fetch leaves the model.
  static void Join(const CS_GuildData& guild, std::vector<CS_Guild_User> members,
                   eGuildAuthority normal = eGuildAuthority::NoticeChange |
                                            eGuildAuthority::IntroductionChange,
                   CS_GuildConfig config = Config()) {
    // The config is not part of the answer built below, so it is set separately, and first, to be
    // in place when Apply runs.
    PlayerGuildData::Instance().set_GuildConfig(config);
    G2C_GuildInfoGetAck ack;
    ack.result = eGuildResult::Success;
    ack.guild_info = guild;
    ack.user_list = std::move(members);
    ack.authority_data = Authorities(normal);
    PlayerGuildData::Instance().Apply(ack);
  }
  // The same with the server's own authority table.
  static void JoinWith(const CS_GuildData& guild, std::vector<CS_Guild_User> members,
                       std::vector<CS_GuildAuthorityData> table, CS_GuildConfig config = Config()) {
    PlayerGuildData::Instance().set_GuildConfig(config);
    G2C_GuildInfoGetAck ack;
    ack.result = eGuildResult::Success;
    ack.guild_info = guild;
    ack.user_list = std::move(members);
    ack.authority_data = std::move(table);
    PlayerGuildData::Instance().Apply(ack);
  }
  // For PAGE_Guild the parameters are the result, the user type and the tab, in that order. The
  // page's memory of its last tab is a static that outlives the scene, so pass a tab when the test
  // depends on which one opens.
  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  // The model takes the answer as its network handler would, then the request's listener.
  template <class Ack>
  void Reply(std::string_view request, const Ack& ack) {
    // An answer type that PlayerGuildData has no Apply for skips the model step at compile time.
    // The model goes first because listeners read from it: the one in
    // PAGE_Guild::GetForceGuildInfo redraws the page from the model, not from the answer.
    if constexpr (requires { PlayerGuildData::Instance().Apply(ack); })
      PlayerGuildData::Instance().Apply(ack);
    Answer(request, ack);
    // Gives work that the listener left for later frames time to finish before the test looks.
    h_.Frames(3);
  }
  // Empty when there is no alarm, no label or no text, so an empty result does not tell these
  // apart.
  std::string Toast() const {
    Alarm* alarm = shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Blanks the last message, so that a later check cannot pass on an old one.
  void ClearToast() const {
    if (Alarm* alarm = shell.objects.alarms->GetAlarm(); alarm != nullptr && alarm->m_Text)
      alarm->m_Text->set_text("");
  }
  static bool InputLocked() { return UICamera::LockInputNotify; }
  // A tap on a widget that may close its popup in the same frame.
  void TapClosing(std::string_view path) {
    // The path is turned into a screen point before the tap, and the widget is not looked up again
    // afterwards, when it may already be gone.
    engine::Vector2 point;
    std::string why;
    // A failed ASSERT returns from this helper only; the calling test runs on unless it checks for
    // the failure.
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << path << ": " << why;
    h_.TapAt(point);
  }

  // Declared before shell and live, so it is destroyed after them, and whatever they still record
  // while closing has a list to go to.
  Calls calls;
  shell_testing::ShellScene shell;
  std::unique_ptr<shell_testing::LiveGame> live;

 private:
  engine::testing::Harness& h_;
};

}  // namespace guild_testing
