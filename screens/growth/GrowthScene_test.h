#pragma once
// GrowthScene: the client's scene with the growth screens' templates, a small card and card piece
// table of its own (pieces worth what the tests need), the real player models and a recording
// effect player. Requests are kept and answered by the test; a recording menu bar stands in for
// the home screen's, whose back step it records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "app/UI_MenuBase.h"
#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/growth/GrowthTemplates.h"
#include "ui/SoundPort.h"

namespace growth_testing {

// An effect emitter played, with the engine time it started at.
struct Played {
  std::string effect;
  std::string emitter;
  float at = 0;
  // Where it played (none: where the effect stands).
  engine::GameObject* target = nullptr;
};

class RecordingFx : public SoundPort {
 public:
  RecordingFx(std::vector<Played>& played, std::vector<std::string>& sounds,
              std::vector<std::pair<std::string, int>>& loaded, std::vector<Played>& halted)
      : played_(played), sounds_(sounds), loaded_(loaded), halted_(halted) {}
  void PlayOneShot(std::string_view sound) override { sounds_.emplace_back(sound); }
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject* target, std::string* name) override {
    played_.push_back({std::string(effect), std::string(emitter), engine::Time::time(), target});
    if (name != nullptr) *name = std::string(emitter) + "_CLONE_";
    return 0.5f;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    played_.push_back({std::string(effect), std::string(emitter), engine::Time::time()});
    return 0.5f;
  }
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view, float,
                                      engine::GameObject* target) override {
    played_.push_back({std::string(effect), std::string(emitter), engine::Time::time(), target});
    return 0.5f;
  }
  void HaltEffectEmitter(std::string_view effect, std::string_view emitter) override {
    halted_.push_back({std::string(effect), std::string(emitter), engine::Time::time()});
  }
  // Recorded with its base render queue; the effect itself is not there.
  bool LoadEffectImmediate(std::string_view effect, int queue) override {
    loaded_.emplace_back(std::string(effect), queue);
    return false;
  }

 private:
  std::vector<Played>& played_;
  std::vector<std::string>& sounds_;
  std::vector<std::pair<std::string, int>>& loaded_;
  std::vector<Played>& halted_;
};

// The menu bar of the pages under test: its back step is recorded.
class RecordingMenu : public UI_MenuBase {
  ENGINE_COMPONENT(RecordingMenu, UI_MenuBase)

 public:
  static inline int backSteps = 0;
  void OnClickBackPage() override { ++backSteps; }
};

// Cards: 301 (grade 3, Human, worth 20 EXP a piece as itself x1), 302 (grade 3, Human), 303 (grade
// 3, Fairy), 304 (grade 2, Angel, make cost 5), 305 (grade 4, Dragon, make cost 10, no summon).
inline constexpr const char* kCards = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_Card" created_time="2026-12-01 00:00:00">
  <Row IDN="301" ID="Lancer" ImageID="Lancer" Grade="3" Type="Tank" Race="Human" CPValue="20" CPMake="30" UpgradeCost="100"/>
  <Row IDN="302" ID="Squire" ImageID="Squire" Grade="3" Type="Dealer" Race="Human" CPValue="10" CPMake="30" UpgradeCost="50"/>
  <Row IDN="303" ID="Sprite" ImageID="Sprite" Grade="3" Type="Support" Race="Fairy" CPValue="10" CPMake="30" UpgradeCost="50"/>
  <Row IDN="304" ID="Monk" ImageID="Monk" Grade="2" Type="Balance" Race="Angel" CPValue="5" CPMake="5" UpgradeCost="10"/>
  <Row IDN="305" ID="Wyrm" ImageID="Wyrm" Grade="4" Type="Tank" Race="Dragon" CPValue="40" CPMake="10" UpgradeCost="200" CardFilter="1"/>
  <Row IDN="306" ID="Nobody" ImageID="Nobody" Grade="3" Type="Tank" Race="Monster" CPValue="0" CPMake="30" UpgradeCost="0"/>
</DataList>)";

// Enchant EXP totals of grade-3 cards: grade 1 at 100, 2 at 200, 3 at 300 (the maximum).
inline constexpr const char* kPieces = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_CardPiece" created_time="2026-12-01 00:00:00">
  <Row Enchant="0" G2_CardPiece="0" G3_CardPiece="0"/>
  <Row Enchant="1" G2_CardPiece="50" G3_CardPiece="100"/>
  <Row Enchant="2" G2_CardPiece="100" G3_CardPiece="200"/>
  <Row Enchant="3" G2_CardPiece="150" G3_CardPiece="300"/>
</DataList>)";

using player_testing::SentRequest;

class GrowthScene
    : public player_testing::RequestLog<
          C2G_CardEnchantAdvance, C2G_CardEnchantPlus, C2G_CardEnchantPlusInfoGet, C2G_CardMake,
          C2G_CardPieceExtraction, C2G_CardPieceExtractionGuarantee, C2G_CardPieceExtractionRefresh,
          C2G_CardExtraction, C2G_CardExtractionPackage, C2G_CardExtractionDropExpGet> {
 public:
  explicit GrowthScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterGrowthTemplates();
    for (const char* page : {"PAGE_Main"}) shell_testing::RegisterRecordingPage(page);
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Menu", [](engine::TemplateBuilder& b) {
      b.Root("UI_Menu").Add<RecordingMenu>();
    });
    RecordingMenu::backSteps = 0;
  }
  ~GrowthScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
    SoundPort::Reset();
    GameCalculator::Instance().g_CS_CARD_CONFIG.reset();
    GameCalculator::Instance().g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST.reset();
  }
  GrowthScene(const GrowthScene&) = delete;
  GrowthScene& operator=(const GrowthScene&) = delete;

  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    live = shell_testing::ConnectLiveGame();  // input locks count only with the game connection up
    CardInfoManager::Instance().ImmediateLoad(kCards);
    CardPieceInfoManager::Instance().ImmediateLoad(kPieces);
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    SoundPort::Install(std::make_unique<RecordingFx>(played, sounds, loadedEffects, halted));
    // The menu bar is made with the first home page.
    if (!Load("PAGE_Main")) return false;
    CaptureRequests();
    return true;
  }

  // The login: the card configuration (max enchant 3, multipliers 1 / 2 / 5), gold, owned cards
  // and separate piece records.
  static void Login(std::vector<CS_CardData> cards, std::vector<CS_CardPieceData> pieces,
                    int32_t gold = 100000, std::function<void(G2C_AccountLoginAck&)> edit = {}) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 30;
    login.point_data.gold = gold;
    login.card_config.card_enchant_max = 3;
    login.card_config.card_enchant_mul_normal = 1.0f;
    login.card_config.card_enchant_mul_racetype = 2.0f;
    login.card_config.card_enchant_mul_equal = 5.0f;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    if (edit) edit(login);
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack login2;
    login2.card_data_list = std::move(cards);
    login2.card_piece_list = std::move(pieces);
    PlayerDataBaseManager::SetupFromLogin2(login2);
  }
  static CS_CardData Card(int32_t idn, int32_t pieces, uint8_t enchant = 0,
                          int32_t enchant_exp = 0) {
    CS_CardData card;
    card.card_idn = idn;
    card.level = 1;
    card.card_piece = pieces;
    card.enchant = enchant;
    card.enchant_exp = enchant_exp;
    return card;
  }
  static CS_CardPieceShortData Short(int32_t idn, int32_t count) {
    CS_CardPieceShortData piece;
    piece.card_idn = idn;
    piece.piece_count = count;
    return piece;
  }
  static CS_CardPieceData Piece(int32_t idn, int32_t count) {
    CS_CardPieceData piece;
    piece.card_idn = idn;
    piece.piece_count = count;
    return piece;
  }

  // Applies the answer as the network dispatch would (handler first), then hands it to the
  // listener.
  template <class Ack>
  void Answer(std::string_view request, Ack ack, const std::function<void(Ack&)>& handler) {
    const std::vector<const SentRequest*> sent = Sent(request);
    ASSERT_FALSE(sent.empty()) << request << " was not sent";
    ASSERT_TRUE(sent.back()->answer) << request << " has no listener";
    if (handler) handler(ack);
    sent.back()->answer(&ack);
  }

  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  std::string CurrentPage() const { return shell.main->CurrentPageName(); }
  std::string Toast() const {
    Alarm* alarm = shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Taps a button that closes its popup, which may be gone before the tap's own check.
  void TapClosing(std::string_view path) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
  }
  static bool InputLocked() { return UICamera::LockInputNotify; }
  std::vector<Played> EffectsOf(std::string_view effect) const {
    std::vector<Played> found;
    for (const Played& p : played) {
      if (p.effect == effect) found.push_back(p);
    }
    return found;
  }

  shell_testing::ShellScene shell;
  shell_testing::LiveGameHandle live;
  std::vector<Played> played;
  std::vector<std::string> sounds;
  // Each effect loaded, with its base render queue.
  std::vector<std::pair<std::string, int>> loadedEffects;
  // Each emitter halted (a copy by the name it was played under).
  std::vector<Played> halted;

 private:
  engine::testing::Harness& h_;
};

}  // namespace growth_testing
