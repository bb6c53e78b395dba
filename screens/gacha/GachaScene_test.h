/*
 * Stands up the client shell with the gacha templates and swaps the sound, dialogue and player UI
 * ports for ones a test can inspect. The recorders append plain strings to lists owned by
 * GachaScene, so a test checks behaviour by reading those lists. A test normally calls Start, then
 * Login, then loads a page and feeds it answers built by Info or Draw. AnswerInfo and AnswerDraw
 * update the models before the waiting caller hears the answer. The ports are global, so the
 * scene's destructor resets them.
 */
#pragma once
// GachaScene: the client's scene with the gacha screens' templates, a small card table, the real
// player models and the gacha screens' player UI, a recording effect player and a recording
// tutorial port. Requests are kept and answered by the test, which applies an answer to the models
// first as the network dispatch does (ApplyInfo, ApplyDraw).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "app/UI_MenuBase.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/gacha/GachaScreens.h"
#include "ui/DialoguePort.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace gacha_testing {

// What the effect player was asked, in order: "load:ID", "play:ID/EMITTER", "clone:ID/EMITTER",
// "halt:ID", "halt:ID/EMITTER", "destroy:ID"; and the sound sets, "loadsound:NAME",
// "unloadsound:NAME". Emitters last 0 s unless told otherwise.
class RecordingFx : public SoundPort {
 public:
  // Holds references only, so both containers must outlive the recorder. Besides the entries
  // listed above, it writes "sound:", "voice:" and "unloadvoice:" lines.
  RecordingFx(std::vector<std::string>& calls, std::map<std::string, float>& lengths)
      : calls_(calls), lengths_(lengths) {}
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound:" + std::string(sound));
  }
  void UnloadVoice(std::string_view voice) override {
    calls_.push_back("unloadvoice:" + std::string(voice));
  }
  // The star marks a call for all voices, which keeps it apart from unloading a single named
  // voice.
  void UnloadVoiceAll() override { calls_.emplace_back("unloadvoice:*"); }
  float PlayVoice(std::string_view voice) override {
    calls_.push_back("voice:" + std::string(voice));
    // Voices are looked up in the lengths map by their bare name, while emitters use "ID/EMITTER".
    return Length(voice);
  }
  void Load(std::string_view sound) override {
    calls_.push_back("loadsound:" + std::string(sound));
  }
  void Unload(std::string_view sound) override {
    calls_.push_back("unloadsound:" + std::string(sound));
  }
  // Reports success for every effect, so the screens never take their load failure path here. The
  // integer argument is not recorded.
  bool LoadEffectImmediate(std::string_view effect, int) override {
    calls_.push_back("load:" + std::string(effect));
    return true;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    const std::string name = std::string(effect) + "/" + std::string(emitter);
    calls_.push_back("play:" + name);
    return Length(name);
  }
  // Also "on:ID/STATIC@TARGET*SCALE" (TARGET "-" without one).
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view staticName, float scale,
                                      engine::GameObject* target) override {
    // Leaves two entries, this one and then the "play:" entry from the call below. With effect 7,
    // emitter a, static name b and no target, the list gets "on:7/b@-*" followed by the scale,
    // then "play:7/a". The length is looked up under "7/a", not under the static name.
    calls_.push_back("on:" + std::string(effect) + "/" + std::string(staticName) + "@" +
                     (target != nullptr ? target->name() : std::string("-")) + "*" +
                     KVL::Format("{0:0.##}", scale));
    return PlayEffectEmitterStaticName(effect, emitter);
  }
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject*, std::string* cloneName) override {
    const std::string name = std::string(effect) + "/" + std::string(emitter);
    calls_.push_back("clone:" + name);
    // The counter is shared by all effects and goes up only when the caller asks for a name.
    // Asking for clones of a and then b gives "a_CLONE_1" and "b_CLONE_2".
    if (cloneName != nullptr)
      *cloneName = std::string(emitter) + "_CLONE_" + std::to_string(++clones_);
    return Length(name);
  }
  void HaltEffect(std::string_view effect) override {
    calls_.push_back("halt:" + std::string(effect));
  }
  void HaltEffectEmitter(std::string_view effect, std::string_view emitter) override {
    calls_.push_back("halt:" + std::string(effect) + "/" + std::string(emitter));
  }
  void DestroyEffect(std::string_view effect) override {
    calls_.push_back("destroy:" + std::string(effect));
  }

 private:
  // A name without an entry lasts 0 seconds, so a test sets lengths only for the effects or voices
  // whose waiting it wants to observe.
  float Length(std::string_view name) const {
    const auto found = lengths_.find(std::string(name));
    return found != lengths_.end() ? found->second : 0.0f;
  }
  std::vector<std::string>& calls_;
  std::map<std::string, float>& lengths_;
  int clones_ = 0;
};

// The tutorial's events as the screens raise them.
class RecordingDialogue : public DialoguePort {
 public:
  // Shares its list with RecordingPlayerDialogue, so events from the screens and from the models
  // appear in the one order in which they were raised.
  explicit RecordingDialogue(std::vector<std::string>& events) : events_(events) {}
  // Only the event name is kept; the component that raised it is dropped.
  void CustomEvent(std::string_view name, engine::Component*) override {
    events_.emplace_back(name);
  }

 private:
  std::vector<std::string>& events_;
};

// The player models' tutorial events, in the same list.
class RecordingPlayerDialogue : public PlayerDialoguePort {
 public:
  explicit RecordingPlayerDialogue(std::vector<std::string>& events) : events_(events) {}
  void CustomEvent(std::string_view name) override { events_.emplace_back(name); }

 private:
  std::vector<std::string>& events_;
};

// An empty menu component, placed on the root of the UI_Menu template that GachaScene registers.
class RecordingMenu : public UI_MenuBase {
  ENGINE_COMPONENT(RecordingMenu, UI_MenuBase)
};

// Cards: 101 (grade 5, Human, pieces 30 to make), 102 (grade 4, Fairy), 103 (grade 3, Devil).
inline constexpr const char* kCards = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_Card" created_time="2026-12-01 00:00:00">
  <Row IDN="101" ID="Archon" ImageID="Archon" Grade="5" Type="Tank" Race="Human" CPValue="20" CPMake="30" UpgradeCost="100"/>
  <Row IDN="102" ID="Nymph" ImageID="Nymph" Grade="4" Type="Support" Race="Fairy" CPValue="10" CPMake="20" UpgradeCost="50"/>
  <Row IDN="103" ID="Imp" ImageID="Imp" Grade="3" Type="Dealer" Race="Devil" CPValue="5" CPMake="10" UpgradeCost="10"/>
</DataList>)";

using player_testing::SentRequest;

// One running client per test, with the five request types named here handled by the RequestLog
// base. Construction only registers templates; Start does the booting and installs the ports.
// Check its result before going on, since a failed Start leaves the later steps undone.
class GachaScene
    : public player_testing::RequestLog<C2G_GachaShopInfoGet, C2G_GachaShop,
                                        C2G_GachaProductDetailGet, C2G_ServerRewardListGet,
                                        C2G_MileageProductPurchase> {
 public:
  explicit GachaScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterGachaTemplates();
    // Recording pages take these two names, so Start can load PAGE_Main without building the real
    // page.
    for (const char* page : {"PAGE_Main", "PAGE_PageRelay"})
      shell_testing::RegisterRecordingPage(page);
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Menu", [](engine::TemplateBuilder& b) {
      b.Root("UI_Menu").Add<RecordingMenu>();
    });
  }
  // The body runs before the members are destroyed, so the ports holding references to fx, lengths
  // and events are reset while those lists still exist. Any new global port or model set up in
  // Start needs its reset here, or its state carries over into the next test.
  ~GachaScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
    SoundPort::Reset();
    DialoguePort::Reset();
    PlayerDialoguePort::Reset();
  }
  // A copy would have its own lists while the installed recorders still wrote to the first
  // scene's, and either destructor would reset the ports for both.
  GachaScene(const GachaScene&) = delete;
  GachaScene& operator=(const GachaScene&) = delete;

  // The game server is a sandbox that answers nothing, or plays the scenario given (JSON text).
  bool Start(std::string_view scenario = {}) {
    // Boot runs only if InitGame succeeded.
    if (!shell.InitGame() || !shell.Boot()) return false;
    // Input locks count only with the game connection up.
    live = scenario.empty() ? shell_testing::ConnectLiveGame()
                            : shell_testing::ConnectLiveGame(scenario);
    CardInfoManager::Instance().ImmediateLoad(kCards);
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    SoundPort::Install(std::make_unique<RecordingFx>(fx, lengths));
    DialoguePort::Install(std::make_unique<RecordingDialogue>(events));
    PlayerDialoguePort::Install(std::make_unique<RecordingPlayerDialogue>(events));
    // The gacha player UI is built around the shell's own, and it is what opens the real purchase
    // and result popups when the models ask for them.
    PlayerUiPort::Install(
        std::make_unique<GachaPlayerUi>(std::make_unique<shell_testing::ShellPlayerUi>()));
    if (!Load("PAGE_Main")) return false;
    // Reached only once PAGE_Main is up; when Start returns false, this call has not been made.
    CaptureRequests();
    return true;
  }

  // The login: gems, and the gacha tutorial done (or at the step given).
  static void Login(int32_t gems, int32_t guide_step = 3) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 30;
    login.point_data.gem = gems;
    // The list is optional, so the first emplace creates it and emplace_back then adds the one
    // entry to fill.
    auto& guide = login.game_config.forced_dialogue_complete_list.emplace().emplace_back();
    guide.dialogue_type = eFORCED_DIALOGUE_TYPE::GachaGuide;
    guide.complete_step = 3;
    PlayerDataBaseManager::SetupFromLogin(login);
    // The login data reports step 3 whatever the argument. The wanted step is applied afterwards,
    // so Login(500, 1) sets up with 3 and then updates to 1.
    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, guide_step);
  }
  // Id and name derive from the type: type 7 gives gacha_idn 70 and the name "Gacha 7".
  static CS_GachaShopGoods Goods(int32_t gacha_type, int32_t price) {
    CS_GachaShopGoods goods;
    goods.gacha_type = gacha_type;
    goods.gacha_idn = gacha_type * 10;
    goods.gacha_name = "Gacha " + std::to_string(gacha_type);
    goods.point_type = ePOINT_TYPE::Gem;
    goods.gacha_price = price;
    goods.limited_count = -1;
    return goods;
  }
  static G2C_GachaShopInfoGetAck Info(std::vector<CS_GachaShopGoods> goods,
                                      std::vector<CS_GachaShopBanner> banners = {}) {
    G2C_GachaShopInfoGetAck ack;
    ack.gacha_shop.is_reset = true;
    ack.gacha_shop.goods_list = std::move(goods);
    ack.gacha_shop.banner_list = std::move(banners);
    // With this set, AnswerInfo turns the mileage system off and skips the mileage shop list. A
    // test about mileage must clear it before answering.
    ack.mileage_not_used = true;
    return ack;
  }
  static CS_GachaProductReward Product(eREWARD_TYPE type, int32_t value) {
    CS_GachaProductReward product;
    product.reward_type = type;
    product.reward_value = value;
    product.reward_count = 1;
    product.special_frame_value = 1;
    return product;
  }
  static G2C_GachaShopAck Draw(int32_t gacha_type, std::vector<CS_GachaProductReward> products,
                               uint8_t ui_version = 0) {
    G2C_GachaShopAck ack;
    ack.gacha_type = gacha_type;
    ack.continue_count = 10;
    ack.continue_gacha_price = 270;
    // The optional list is always filled, even from an empty vector, so a Draw answer counts as
    // carrying products. Reset it to play a draw that returned none.
    ack.gacha_product_list = std::move(products);
    ack.result_ui_version = ui_version;
    ack.reward_apply_data = CS_RewardApplyData{};
    // The new card list is present but empty, which differs from having no list at all.
    ack.reward_apply_data->new_card_list.emplace();
    return ack;
  }

  // The shop information answer, applied as its handler does, then heard by the page.
  void AnswerInfo(const G2C_GachaShopInfoGetAck& ack) {
    // The models change first because the listeners reached through Answer may read them at once.
    PlayerGachaShopData::Instance().UpdateGachaInfo(ack.maintenance, ack.gacha_shop);
    PlayerMileageData& mileage = PlayerMileageData::Instance();
    mileage.SetUseMileageSystem(!ack.mileage_not_used);
    if (mileage.UseMileageSystem())
      mileage.UpdateMiilagePointShopData(ack.is_mileageshop_reset, ack.mileage_shop_list);
    Answer("C2G_GachaShopInfoGet", ack);
  }
  // A draw answer, applied as its handler does, then heard by the model's draw road.
  void AnswerDraw(const G2C_GachaShopAck& ack) {
    // Under maintenance, or without a product list, the models stay untouched, yet the answer is
    // still delivered below so that the failure path can run.
    if (!ack.maintenance && ack.gacha_product_list) {
      PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
      // The free and cooltime flags win over the limited one: an ack with both IsFree and
      // LimitedCount updates only the free gacha.
      if (HasAnyFlag(ack.flags, eGachaShopFlag::IsFree) ||
          HasAnyFlag(ack.flags, eGachaShopFlag::HasCooltime)) {
        gacha.UpdateFreeGacha(ack.gacha_type, ack.update_count, ack.update_last_time);
      } else if (HasAnyFlag(ack.flags, eGachaShopFlag::LimitedCount)) {
        gacha.UpdateLimitedGacha(ack.gacha_type, ack.update_count, ack.update_last_time);
      }
      // Rewards reach the player data before the answer is heard, so a result popup opened by it
      // sees the balances after the draw.
      if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
    }
    Answer("C2G_GachaShop", ack);
  }

  // Returns whether the page was reached, so callers should check it before touching the page.
  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  std::string CurrentPage() const { return shell.main->CurrentPageName(); }
  std::string Toast() const {
    Alarm* alarm = shell.objects.alarms->GetAlarm();
    // Empty text can mean no alarm, an alarm without a label, or a label with no text.
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // The current popup's name, empty for none.
  std::string Popup() const {
    PopupBase* popup = shell.objects.popups->CurrentPopup();
    return popup != nullptr ? popup->PopupName() : std::string();
  }
  template <class T>
  T* CurrentPopup() const {
    // Gives null both when no popup is open and when the current one is of another type.
    return dynamic_cast<T*>(shell.objects.popups->CurrentPopup());
  }
  // Frames until the named popup is current and has begun.
  bool RunUntilPopup(std::string_view name, int frames = 120) {
    // Both conditions matter: a popup may already be current while its load is still in progress,
    // and a tap made then would come too early.
    return h_.RunUntil(
        [&] { return Popup() == name && !shell.objects.popups->PopupLoadProgress(); }, frames,
        std::string("popup ") + std::string(name));
  }
  bool RunUntilNoPopup(int frames = 120) {
    return h_.RunUntil([&] { return shell.objects.popups->CurrentPopup() == nullptr; }, frames,
                       "no popup");
  }
  // Taps a button that closes its popup, which may be gone before the tap's own check.
  void TapClosing(std::string_view path) {
    engine::Vector2 point;
    std::string why;
    // ASSERT_TRUE returns only from this function, so after a missing button no tap is made but
    // the calling test carries on.
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
  }
  // Matches the whole entry, so "play:7" does not find "play:7/a".
  bool Played(std::string_view call) const {
    return std::find(fx.begin(), fx.end(), call) != fx.end();
  }
  long CountOf(std::string_view call) const { return std::count(fx.begin(), fx.end(), call); }
  static bool InputLocked() { return UICamera::LockInputNotify; }

  shell_testing::ShellScene shell;
  shell_testing::LiveGameHandle live;
  // These lists are filled by the installed recorders and are never cleared here. A test that
  // cares only about later calls can clear them itself.
  std::vector<std::string> fx;
  std::map<std::string, float> lengths;
  std::vector<std::string> events;

 private:
  engine::testing::Harness& h_;
};

}  // namespace gacha_testing
