// One card turn of the card detail popup: the popup sets up the next owned card and refreshes with
// every panel (the large card, the information tab, the equipment list, the detail panel, the
// buttons and toggles), against the large card widget's own set-up of the same cards.
#include "app/BootScene.h"
#include "bench/common/Ratio.h"
#include "data/CardInfoManager.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "screens/cards/CardTemplates.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "ui/PopupManager.h"
#include "ui/UI_CardLarge.h"

namespace {

// Six cards of three grades, their types and races as the content has them.
constexpr const char* kCards = R"(<DataList version="1" data_id="TBL_Card">
  <Row IDN="101" ID="Knight" ImageID="Knight" Grade="3" Type="Tank" Race="Human"/>
  <Row IDN="102" ID="Archer" ImageID="Archer" Grade="3" Type="Dealer" Race="Fairy"/>
  <Row IDN="103" ID="Cleric" ImageID="Cleric" Grade="3" Type="Support" Race="Angel"/>
  <Row IDN="104" ID="Rogue" ImageID="Rogue" Grade="2" Type="Dealer" Race="Human"/>
  <Row IDN="105" ID="Mage" ImageID="Mage" Grade="2" Type="Balance" Race="Radazu"/>
  <Row IDN="106" ID="Guardian" ImageID="Guardian" Grade="1" Type="Tank" Race="Dragon"/>
</DataList>)";

struct DetailScene {
  engine::testing::Harness h;
  POPUP_CardDetail* popup = nullptr;

  DetailScene() {
    BootScene::RegisterResources();
    RegisterCardTemplates();
    BootScene::Build(true);
    h.Frames(2);
    CardInfoManager::Instance().ImmediateLoad(kCards);
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    G2C_AccountLoginAck login;
    login.player_idx = 1;
    login.level = 12;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack cards;
    for (int32_t idn = 101; idn <= 106; ++idn) {
      CS_CardData card;
      card.card_idn = idn;
      card.level = static_cast<int16_t>(idn - 100);
      cards.card_data_list.push_back(card);
    }
    PlayerDataBaseManager::SetupFromLogin2(cards);
    POPUP_CardDetail::Options options;
    options.card_idn = 101;
    POPUP_CardDetail::OpenPopup(options, nullptr);
    h.RunUntil(
        [&] {
          return (popup = dynamic_cast<POPUP_CardDetail*>(
                      PopupManager::Instance()->CurrentPopup())) != nullptr;
        },
        60);
    h.Frames(3);
  }
  ~DetailScene() {
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
  }
};

void CardDetailTurn__Popup(benchmark::State& state) {
  DetailScene s;
  int32_t idn = 101;
  for (auto _ : state) {
    if (s.popup == nullptr) break;
    idn = idn == 106 ? 101 : idn + 1;
    s.popup->Setup(idn);
    s.popup->Refresh(true, true);
  }
  qvr::bench::Check(state, s.popup != nullptr && s.popup->CurrentCardIDN() == idn,
                    "the popup did not turn");
}

void CardDetailTurn__Reference(benchmark::State& state) {
  DetailScene s;
  int32_t idn = 101;
  for (auto _ : state) {
    if (s.popup == nullptr || s.popup->Card() == nullptr) break;
    idn = idn == 106 ? 101 : idn + 1;
    s.popup->Card()->Setup(
        static_cast<const CS_CardBaseData&>(*PlayerCardData::Instance().GetCard(idn)));
  }
  qvr::bench::Check(state, s.popup != nullptr && s.popup->Card() != nullptr, "no large card");
}

}  // namespace

BENCHMARK(CardDetailTurn__Popup);
BENCHMARK(CardDetailTurn__Reference);
