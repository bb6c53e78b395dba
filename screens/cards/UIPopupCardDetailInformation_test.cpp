/*
 * Drives the card detail popup's information tab, and the equipment list it opens, through popups
 * that PopupManager really shows, and compares label texts, bar fills, sent requests and recorded
 * effects with worked values. Tables, account and cards live in singletons, so a test fills them
 * before it opens the popup and the tables are cleared afterwards. The equip tests share a fixture
 * in which card 101 already wears a sword. The server's side is played by hand: a request is
 * captured, the card is updated, and then the answer is delivered.
 */
#include "screens/cards/UIPopupCardDetailInformation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CardPieceInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/testing/Harness.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/inventory/InventoryTemplates.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

using card_testing::CardScene;

// Grade 3 (card 101): enchant 1 and 2 take the same pieces, 3 takes 30; there is no step 4.
constexpr const char* kPieces = R"(<DataList version="1" data_id="TBL_CardPiece">
  <Row Enchant="1" G1_CardPiece="10" G2_CardPiece="10" G3_CardPiece="10"/>
  <Row Enchant="2" G1_CardPiece="10" G2_CardPiece="10" G3_CardPiece="10"/>
  <Row Enchant="3" G1_CardPiece="30" G2_CardPiece="30" G3_CardPiece="30"/>
</DataList>)";

// The fill is the share of the current step: pieces beyond the last threshold, divided by the
// distance to the next. With enchant 2 and 20 pieces that is (20 - 10) / (30 - 10) = 0.5. A
// distance of zero and a missing next row must both give 1.0.
TEST(CardInformationTest, AnEmptyPieceSpanShowsAFullBar) {
  engine::testing::Harness h;
  CardScene s(h);
  ASSERT_TRUE(s.Start());
  CardPieceInfoManager::Instance().ImmediateLoad(kPieces);
  card_testing::Account account;
  // A maximum above the table's last row keeps enchant 3 below the account's limit, so the last
  // case is about the missing row 4.
  account.cardEnchantMax = 5;
  CardScene::Login(account);
  struct Case {
    int enchant;
    int enchant_exp;
    float bar;
  };
  const Case cases[] = {
      {0, 5, 0.5f},   // 5 of the first 10
      {1, 10, 1.0f},  // step 2 needs no more pieces than step 1
      {2, 20, 0.5f},  // 10 of the 20 between 10 and 30
      {3, 40, 1.0f},  // no further step in the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enchant);
    // This is a copy of the stored card: the changes below reach the popup only through
    // UpdateCard, which therefore comes before the popup is opened.
    CS_CardData card = *PlayerCardData::Instance().GetCard(101);
    card.enchant = static_cast<uint8_t>(c.enchant);
    card.enchant_exp = c.enchant_exp;
    PlayerCardData::Instance().UpdateCard(card);
    POPUP_CardDetail::Options options;
    options.card_idn = 101;
    ASSERT_TRUE(POPUP_CardDetail::OpenPopup(options, nullptr));
    PopupManager* popups = PopupManager::Instance();
    ASSERT_TRUE(h.RunUntil(
        [&] { return dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup()) != nullptr; }, 60));
    auto* popup = dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup());
    EXPECT_FLOAT_EQ(popup->m_Information->m_CardPieceBar->fillAmount(), c.bar);
    // The wait above looks only at the type of the current popup. A popup left over from this case
    // would satisfy it at once, and the next case would then read the old bar.
    popups->CloseAll(true);
    h.Frames(3);
  }
  CardPieceInfoManager::ClearInstance();
}

}  // namespace

namespace {

// Records the effects and sounds the screens play.
class PlayedEffects : public SoundPort {
 public:
  // Keeps a reference to the caller's list, so the test can read the entries after SoundPort has
  // taken ownership of the recorder.
  explicit PlayedEffects(std::vector<std::string>& played) : played_(played) {}
  void PlayOneShot(std::string_view sound) override {
    played_.push_back("sound " + std::string(sound));
  }
  // Writes one line per effect, with the scale to one decimal and the target's object name, for
  // example "effect UI_EquipSlot/Act x1.5 on Slot_Armor". A null target is written as "nothing".
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float scale,
                               engine::GameObject* target, std::string*) override {
    played_.push_back("effect " + std::string(effect) + "/" + std::string(emitter) + " x" +
                      KVL::FormatNumber(scale, "F1") + " on " +
                      (target != nullptr ? target->name() : std::string("nothing")));
    return 0.5f;
  }

 private:
  std::vector<std::string>& played_;
};

// Card 101 wears the sword (10) in its weapon socket and has an empty armour socket, while the
// helm (20) and the ruby (50) are possessed and free to equip.
class CardInformationEquipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    RegisterInventoryTemplates();
    // The attack values are chosen for comparison with the sword's 50: the dagger's 40 is a loss,
    // and the spear's 1234 a gain large enough to need a thousands separator. The dagger has two
    // abilities and the spear one, which covers both forms of a list row.
    LoadTable<EquipmentInfoManager>(
        R"(<Row IDN="10" ID="Sword" IconID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2" AbilityFunction_1="AddAttackPower" AbilityValue_1="50"/>)"
        R"(<Row IDN="20" ID="Helm" IconID="Helm" SocketType="Armor" Grade="3" JewelSlot="1" AbilityFunction_1="AddDefensePower" AbilityValue_1="20"/>)"
        R"(<Row IDN="50" ID="Ruby" IconID="Ruby" SocketType="Jewel" Grade="2"/>)"
        R"(<Row IDN="11" ID="Dagger" IconID="Dagger" SocketType="Weapon" Grade="2" AbilityFunction_1="AddAttackPower" AbilityValue_1="40" AbilityValueUpgrade_1="2" AbilityFunction_2="AddDefensePower" AbilityValue_2="5"/>)"
        R"(<Row IDN="12" ID="Spear" IconID="Spear" SocketType="Weapon" Grade="4" AbilityFunction_1="AddAttackPower" AbilityValue_1="1234"/>)");
    CardScene::Login({});
    // From here a test can read the requests with Sent and decide itself when the answer arrives.
    s.CaptureRequests();
    PlayerEquipData::Instance().SetupEquipList(
        {CS_PossessedEquipData::Make(20, 1), CS_PossessedEquipData::Make(50, 2)}, {});
    CS_CardData card = *PlayerCardData::Instance().GetCard(101);
    // Assigning a whole vector also gives the optional list a value, which the equip test relies
    // on when it appends the helm through the arrow operator.
    card.equipment_list =
        std::vector<CS_EquipmentExpandData>{Worn(-5, 10, eEQUIP_SOCKET_TYPE::Weapon)};
    PlayerCardData::Instance().UpdateCard(card);
    SoundPort::Install(std::make_unique<PlayedEffects>(played));
  }
  void TearDown() override {
    // The recorder writes into the member "played", which is declared last and so destroyed before
    // the scene and the harness. Taking the recorder out here keeps a late sound from reaching a
    // dead vector.
    SoundPort::Reset();
    EquipmentInfoManager::ClearInstance();
  }
  static CS_EquipmentExpandData Worn(int32_t expand, int32_t idn, eEQUIP_SOCKET_TYPE socket) {
    CS_EquipmentExpandData piece;
    piece.expand_idn = expand;
    piece.equipment_idn = idn;
    piece.socket_type = socket;
    return piece;
  }
  // Returns null when the popup refuses to open or another popup is on top, so callers assert on
  // the result. The wait uses EXPECT because a fatal gtest assertion can't be used in a function
  // that returns a value.
  POPUP_CardDetail* Open() {
    POPUP_CardDetail::Options options;
    options.card_idn = 101;
    if (!POPUP_CardDetail::OpenPopup(options, nullptr)) return nullptr;
    PopupManager* popups = PopupManager::Instance();
    EXPECT_TRUE(h.RunUntil(
        [&] { return dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup()) != nullptr; }, 60));
    h.Frames(3);
    return dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup());
  }
  engine::testing::Harness h;
  // Built from the harness, so it must stay declared after it: members are initialised in the
  // order of declaration.
  CardScene s{h};
  std::vector<std::string> played;
};

TEST_F(CardInformationEquipTest,
       TheWornSlotsShowTheirPiecesAndAnEmptySlotEquipsItsSocketThroughTheFastPopup) {
  POPUP_CardDetail* popup = Open();
  ASSERT_NE(popup, nullptr);
  UIPopupCardDetailInformation& info = *popup->m_Information;
  ASSERT_NE(info.m_EquipedWeapon->Equip(), nullptr);
  EXPECT_EQ(info.m_EquipedWeapon->Equip()->EquipmentIDN(), 10);
  EXPECT_TRUE(info.m_EquipedWeapon->Equip()->IsShow());
  // An empty slot reports piece 0 but still has its icon object, which is merely not shown. The
  // next check therefore goes through Equip() without a null test.
  EXPECT_EQ(info.m_EquipedArmor->EquipmentIDN(), 0);
  EXPECT_FALSE(info.m_EquipedArmor->Equip()->IsShow());

  // The empty armour slot offers the armour and the jewels, not the weapons.
  h.Tap("**/Information/Slot_Armor");
  ASSERT_TRUE(h.RunUntil(
      [] {
        return dynamic_cast<POPUP_EquipEquipmentFast*>(PopupManager::Instance()->CurrentPopup());
      },
      60, "fast equip open"));
  auto* fast = dynamic_cast<POPUP_EquipEquipmentFast*>(PopupManager::Instance()->CurrentPopup());
  // The ruby is a jewel and is offered in Jewels(), which leaves the helm as the single entry
  // here.
  ASSERT_EQ(fast->Equipments().size(), 1u);
  EXPECT_EQ(fast->Equipments()[0]->m_Pair.m_Item.idn, 20);
  // The piece is picked first, then the jewel for its one jewel slot, then the choice is
  // confirmed. The request below must carry both, 20 as the piece and 50 as its jewel.
  fast->OnEquipmentClickCallback(fast->Equipments()[0].get(), true);
  fast->OnJewel_1_Click(fast->Jewels()[0].get(), true);
  fast->OnOkClick();
  ASSERT_TRUE(
      h.RunUntil([&] { return h.Find<PopupBase>("UIRoot/PopupRoot/POPUP_Message") != nullptr; }, 60,
                 "confirmation"));
  h.Frames(30);  // the box opens before its buttons take touches
  engine::Vector2 yes;
  ASSERT_TRUE(h.ScreenPointOf("UIRoot/PopupRoot/POPUP_Message/Frame/Buttons2/Btn1", yes));
  h.TapAt(yes);
  // Nothing may be sent before the confirmation is accepted. Waiting for a captured request also
  // makes the index 0 below valid.
  ASSERT_TRUE(h.RunUntil([&] { return !s.Sent("C2G_EquipmentEquip").empty(); }, 60, "equip asked"));
  const auto& request = s.Sent("C2G_EquipmentEquip")[0]->As<C2G_EquipmentEquip>();
  EXPECT_EQ(request.card_idn, 101);
  EXPECT_EQ(request.equipment_idn, 20);
  EXPECT_EQ(request.jewel_idn_list, std::optional<std::vector<int32_t>>(std::vector<int32_t>{50}));
  // Input stays locked between the request and its answer, and is checked to be free again right
  // after the answer is delivered.
  EXPECT_TRUE(CardScene::InputLocked());

  // The answer (applied to the card first, as its handler does) flies the helm onto its slot.
  CS_CardData card = *PlayerCardData::Instance().GetCard(101);
  card.equipment_list->push_back(Worn(-6, 20, eEQUIP_SOCKET_TYPE::Armor));
  PlayerCardData::Instance().UpdateCard(card);
  G2C_EquipmentEquipAck ack;
  ack.card_idn = 101;
  ack.new_expand_equipment = Worn(-6, 20, eEQUIP_SOCKET_TYPE::Armor);
  // Drops what the taps so far have recorded, so the exact comparison below sees only the landing.
  played.clear();
  s.Answer("C2G_EquipmentEquip", ack);
  EXPECT_FALSE(CardScene::InputLocked());
  EXPECT_TRUE(info.IsPlayingEquipAni());
  EXPECT_EQ(info.AniEquipment()->EquipmentIDN(), 20) << "the flying piece";
  EXPECT_TRUE(played.empty()) << "nothing lands before the smash ends";
  ASSERT_TRUE(h.RunUntil([&] { return !info.IsPlayingEquipAni(); }, 120, "equip animation"));
  // The whole list is compared, which fixes the order as well: the sound first, then the effect on
  // the armour slot, each once.
  EXPECT_EQ(played, (std::vector<std::string>{"sound UI_SetEquip",
                                              "effect UI_EquipSlot/Act x1.5 on Slot_Armor"}));
  EXPECT_EQ(info.m_EquipedArmor->EquipmentIDN(), 20) << "refreshed after the animation";
  EXPECT_EQ(info.AniEquipment()->EquipmentIDN(), 20);
  // The flying piece keeps its equipment number after landing and must only be invisible. Either
  // being not shown or having a final alpha of zero satisfies this.
  EXPECT_FALSE(info.AniEquipment()->IsShow() &&
               info.AniEquipment()->m_RootWidget->finalAlpha() > 0.0f);
}

TEST_F(CardInformationEquipTest,
       WithoutTheFastPopupAnEmptySlotOpensTheEquipmentListAndAWornSlotItsPiece) {
  CS_EquipmentConfig config;
  config.config_flag = eEquipmentConfigHasFlag::NotUseEquipEquipmentFast;
  G2C_AccountLoginAck login;
  login.equipment_config = config;
  // The configuration arrives with the login data, so it is applied before the popup opens and the
  // slot is tapped.
  PlayerEquipData::Instance().SetupFromLogin(login);
  POPUP_CardDetail* popup = Open();
  ASSERT_NE(popup, nullptr);
  h.Tap("**/Information/Slot_Armor");
  h.Frames(3);
  EXPECT_EQ(popup->LeftShowType(), POPUP_CardDetail::eLEFT_SHOW_TYPE::Equipment);
  // The detail popup is still on top, which proves that the list opened inside it and the fast
  // popup did not come up.
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), popup);
  h.Tap("**/Information/Slot_Weapon");
  ASSERT_TRUE(h.RunUntil(
      [] { return dynamic_cast<POPUP_Equipment*>(PopupManager::Instance()->CurrentPopup()); }, 60,
      "the worn piece's popup"));
  // The popup's memory must name the socket whose piece was opened, here the weapon's.
  EXPECT_EQ(POPUP_CardDetail::PopupCardDetailMemory().OpenPopupEquipmentEquipedSocketType,
            eEQUIP_SOCKET_TYPE::Weapon);
}

TEST_F(CardInformationEquipTest,
       TheEquipmentListShowsEachPieceWithItsIconAbilitiesAndChangeAgainstTheWornOne) {
  PlayerEquipData::Instance().SetupEquipList(
      {CS_PossessedEquipData::Make(20, 1), CS_PossessedEquipData::Make(11, 2),
       CS_PossessedEquipData::Make(12, 1)},
      {});
  POPUP_CardDetail* popup = Open();
  ASSERT_NE(popup, nullptr);
  h.Tap("**/Information/Btn_Equip");
  h.Frames(5);
  ASSERT_EQ(popup->LeftShowType(), POPUP_CardDetail::eLEFT_SHOW_TYPE::Equipment);
  UIPopupCardDetailEquipmentList& list = *popup->m_EquipmentList;
  // Finds the row anew at each use, so the checks after the change of order don't depend on a row
  // pointer taken before it.
  const auto row = [&](int32_t idn) { return list.GetGuideEquipment(idn); };
  // Against the worn sword (50 attack): the dagger at upgrade 0 loses 10, the spear gains 1,184.
  ASSERT_NE(row(11), nullptr);
  ASSERT_NE(row(11)->Equip(), nullptr);
  EXPECT_EQ(row(11)->Equip()->EquipmentIDN(), 11);
  EXPECT_EQ(row(11)->m_FirstAbilityValue->text(), "40");
  EXPECT_EQ(row(11)->m_SecondAbilityValue->text(), "5");
  // The change is printed without a sign: colour and icon tell its direction. 40 - 50 gives a red
  // 10 with icon 0, and 1234 - 50 a green 1,184 with icon 1.
  EXPECT_EQ(row(11)->m_ChangeLabel->text(), "[FF2728]10[-]");
  EXPECT_EQ(row(11)->m_ChangeIcon->activeIndex(), 0);
  ASSERT_NE(row(12), nullptr);
  EXPECT_EQ(row(12)->m_ChangeLabel->text(), "[26FF67]1,184[-]");
  EXPECT_EQ(row(12)->m_ChangeIcon->activeIndex(), 1);
  EXPECT_EQ(row(12)->m_SecondAbilityName->text(), "");
  ASSERT_NE(row(20), nullptr);
  // With no piece to compare against, the full value counts as the gain: 20 - 0 = 20.
  EXPECT_EQ(row(20)->m_ChangeLabel->text(), "[26FF67]20[-]") << "nothing worn in the armour socket";
  EXPECT_EQ(row(20)->m_Block->alpha(), 0.0f);

  // The armour order puts the helm first and greys the weapons.
  list.m_OrderByComboBox->OnForceChange(
      static_cast<int>(UIPopupCardDetailEquipmentList::eEquipmentOrderBy::Armor), true);
  h.Frames(2);
  EXPECT_EQ(list.CurrentSort(), UIPopupCardDetailEquipmentList::eEquipmentOrderBy::Armor);
  ASSERT_FALSE(list.EquipPairList().empty());
  EXPECT_EQ(list.EquipPairList()[0].m_Item.idn, 20);
  // A greyed row stays in the list and can still be looked up; only its block overlay becomes
  // opaque.
  EXPECT_EQ(row(11)->m_Block->alpha(), 1.0f);
  EXPECT_EQ(row(20)->m_Block->alpha(), 0.0f);
}

}  // namespace
