/*
 * Checks the four card sizes as built from their real templates, with small tables for cards,
 * types and equipment. The fixture loads the data first, then each test spawns widgets under one
 * shared slot, drives them through set-up and update calls, and reads back texts, sprite names and
 * alphas. Tests that compare sizes use tables of lambdas, because the sizes name their parts
 * differently. Many tests reuse one widget for several cards on purpose, so that something left
 * over from the former card shows up as a failure.
 */
#include "ui/UI_Card.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "base/UIColor.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_CardBaseData.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_EquipSet.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

// Holds the scene, the tables and the helpers. Card 101 is the ordinary card with a known type and
// race; card 102 has both Unknown. An IDN such as 999 stands for a card that the table lacks.
class CardWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The level format decides the texts expected below: level 12 reads "Lv.12" on the sizes that
    // use it and plain "12" on the small card.
    LoadStringTable({{"COMMON_CardLevel", "Lv.{0}"}, {"TBL_Card_Name_C101", "Flame Drake"}});
    tables_.Cards(
        R"(<Row IDN="101" ID="C101" ImageID="101" Grade="3" Type="T_Tank" Race="Dragon"/>)"
        R"(<Row IDN="102" ID="C102" ImageID="102" Grade="1" Type="T_Odd" Race="Unknown"/>)");
    tables_.CardTypes(R"(<Row IDN="1" ID="T_Tank" MainType="Tanker" SubType="Tactics"/>)"
                      R"(<Row IDN="2" ID="T_Odd" MainType="Unknown" SubType="Tactics"/>)");
    // Set 9 is complete with its one weapon, sword 70.
    tables_.Equipment(
        R"(<Row IDN="70" ID="FireSword" SocketType="Weapon" Grade="2" Set_IDN="9"/>)");
    tables_.EquipmentSets(
        R"(<Row IDN="9" ID="Fire" IconID="set_fire" SocketType_1="Weapon" EquipIDN_1="70" )"
        R"(ApplyType_1="Function" SetCount_1="1" ApplyFunc_1="AddAttackPower" ApplyValue_1="30"/>)");
    // Common parent of the spawned widgets; the touch paths such as
    // "UIRoot/Panel/Slot/UI_CardSmall" run through it.
    slot_ = &s_.screens.ui.Object("Slot");
  }
  template <class T>
  T* Get(const char* name) {
    return s_.screens.prefabs->GetUI<T>(name, slot_);
  }
  // A level 12 card, enchant 5 with 2 plus stars, wearing equipment that forms set 9.
  CS_CardBaseData Record() {
    CS_CardBaseData card;
    card.card_idn = 101;
    card.level = 12;
    card.enchant = 5;
    card.enchantplus = 2;
    // The list is absent by default and has to be created before a piece can be added.
    card.equipment_list.emplace();
    CS_EquipmentExpandData& sword = card.equipment_list->emplace_back();
    sword.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
    sword.equipment_idn = 70;
    return card;
  }
  // Each star as its sprite variant, or "-" for a transparent one.
  static std::string Stars(const std::vector<engine::Ref<UISpriteMulti>>& stars) {
    std::string out;
    for (const engine::Ref<UISpriteMulti>& star : stars) {
      // Alpha is checked first because a transparent star still has an active variant. Enchant 3
      // with 3 plus stars reads "222--".
      out += star->mSprite()->alpha() == 0.0f ? "-" : std::to_string(star->activeIndex());
    }
    return out;
  }

  // Members are built in this order and destroyed in reverse, so the harness exists before the
  // scene and outlives it.
  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  engine::GameObject* slot_ = nullptr;
};

// One record goes through the shared base Setup on every size, and each size must show it with its
// own parts. The piece shows none of these values, so its readers return empty strings and it has
// no badge.
TEST_F(CardWidgetTest, EachSizeShowsARecordsLevelStarsTypeAndBadge) {
  struct Case {
    const char* size;
    std::function<UI_Card*()> make;
    std::function<std::string(UI_Card&)> level;
    std::function<std::string(UI_Card&)> stars;
    std::function<std::string(UI_Card&)> type;
    std::function<std::string(UI_Card&)> race;
    bool badge;
  };
  auto large = [](UI_Card& c) -> UI_CardLarge& { return static_cast<UI_CardLarge&>(c); };
  auto middle = [](UI_Card& c) -> UI_CardMiddle& { return static_cast<UI_CardMiddle&>(c); };
  auto small = [](UI_Card& c) -> UI_CardSmall& { return static_cast<UI_CardSmall&>(c); };
  // The readers cast down to the concrete size, which is sound only because each row makes the
  // widget that its own readers expect. The large card has its race on a tooltip button, so the
  // button's normal sprite is read there.
  const Case cases[] = {
      {"large", [&] { return Get<UI_CardLarge>("UI_CardLarge"); },
       [&](UI_Card& c) { return large(c).m_CardLevel->text(); },
       [&](UI_Card& c) { return Stars(large(c).StarList()); },
       [&](UI_Card& c) { return large(c).m_CardTypeIcon->spriteName(); },
       [&](UI_Card& c) { return large(c).m_ButtonRaceTypeTooltip->normalSprite(); }, true},
      {"middle", [&] { return Get<UI_CardMiddle>("UI_CardMiddle"); },
       [&](UI_Card& c) { return middle(c).m_CardLevel->text(); },
       [&](UI_Card& c) { return Stars(middle(c).StarList()); },
       [&](UI_Card& c) { return middle(c).m_CardTypeIcon->spriteName(); },
       [&](UI_Card& c) { return middle(c).m_RaceTypeIcon->spriteName(); }, true},
      {"small", [&] { return Get<UI_CardSmall>("UI_CardSmall"); },
       [&](UI_Card& c) { return small(c).m_Level->text(); },
       [&](UI_Card& c) { return Stars(small(c).StarList()); },
       [&](UI_Card& c) { return small(c).m_CardTypeIcon->spriteName(); },
       [&](UI_Card& c) { return small(c).m_RaceTypeIcon->spriteName(); }, true},
      {"piece", [&] { return Get<UI_CardPiece>("UI_CardPiece"); },
       [](UI_Card&) { return std::string(); }, [](UI_Card&) { return std::string(); },
       [](UI_Card&) { return std::string(); }, [](UI_Card&) { return std::string(); }, false},
  };
  // Matched to the cases by index, so both tables must keep the same order. "22000" is 2 plus
  // stars, then 3 coloured ones up to enchant 5.
  const struct {
    const char* size;
    const char* level;
    const char* stars;
    const char* type;
    const char* race;
  } expected[] = {
      {"large", "Lv.12", "22000", "frm_LM_cardtype_Tanker", "frm_LM_racetype_Dragon"},
      {"middle", "Lv.12", "22000", "frm_LM_cardtype_Tanker", "frm_LM_racetype_Dragon"},
      {"small", "12", "22000", "frm_I_cardtype_Tanker", "frm_I_racetype_Dragon"},
      {"piece", "", "", "", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    UI_Card* card = c.make();
    ASSERT_NE(card, nullptr) << c.size;
    card->Setup(Record());
    EXPECT_EQ(card->CardIDN(), 101) << c.size;
    EXPECT_EQ(c.level(*card), expected[i].level) << c.size;
    EXPECT_EQ(c.stars(*card), expected[i].stars) << c.size;
    EXPECT_EQ(c.type(*card), expected[i].type) << c.size;
    EXPECT_EQ(c.race(*card), expected[i].race) << c.size;
    // The pointer is tested first, since a card may have no badge at all; that counts the same as
    // a hidden one.
    EXPECT_EQ(card->EquipSet() != nullptr && card->EquipSet()->IsShow(), c.badge) << c.size;
    if (c.badge) {
      // Read only for sizes with a badge, where the check above has covered the pointer; the
      // equipped sword 70 is what leads to set 9.
      EXPECT_EQ(card->EquipSet()->SetInfo()->IDN, 9) << c.size;
    }
    EXPECT_TRUE(card->IsShow()) << c.size;
    // Gives the widget back before the next size is made in the same slot.
    s_.screens.prefabs->ReleaseUI(card);
  }
}

// Every part a card size shows is a picture: the frame bands, the level and type backgrounds, the
// lock and favourite marks, the disabled cover and the equipment set badge's frame all name their
// sprites, as do the parts that the set-up names.
TEST_F(CardWidgetTest, EveryPartACardShowsIsAPicture) {
  CS_CardData owned;
  owned.card_idn = 101;
  owned.SetAttribute(eCARD_ATTRIBUTE_FLAG::Locked, true);
  owned.SetAttribute(eCARD_ATTRIBUTE_FLAG::Favorite, true);
  // The marks are shown only for a card the player has. Without this entry they would stay hidden,
  // and a missing lock or favourite picture would go unnoticed.
  s_.player->cards[101] = owned;
  struct Case {
    const char* size;
    std::function<UI_Card*()> show;
  };
  // Each lambda brings its card into a state that shows as many parts as it can, since only shown
  // sprites are looked at. UpdateAttributeIcons has to follow Setup, which hides the marks on the
  // small card.
  const Case cases[] = {
      {"large",
       [&] {
         auto* card = Get<UI_CardLarge>("UI_CardLarge");
         card->Setup(Record());
         card->UpdateAttributeIcons();
         return card;
       }},
      {"middle",
       [&] {
         auto* card = Get<UI_CardMiddle>("UI_CardMiddle");
         card->Setup(Record());
         card->UpdateAttributeIcons();
         // Comes after Setup, because a set-up clears the disabled look and the cover would not be
         // examined.
         card->SetDisable(true);
         return card;
       }},
      {"small",
       [&] {
         auto* card = Get<UI_CardSmall>("UI_CardSmall");
         card->Setup(Record());
         card->UpdateAttributeIcons();
         return card;
       }},
      {"piece",
       [&] {
         auto* card = Get<UI_CardPiece>("UI_CardPiece");
         card->SetupCardPiece(101, 3);
         return card;
       }},
  };
  for (const Case& c : cases) {
    UI_Card* card = c.show();
    ASSERT_NE(card, nullptr) << c.size;
    // Comparing with an empty list, rather than checking a size, makes a failure print the sprites
    // at fault.
    EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(card->gameObject()),
              std::vector<std::string>{})
        << c.size;
    s_.screens.prefabs->ReleaseUI(card);
  }
}

TEST_F(CardWidgetTest, TheHiddenLevelReadsQuestionMarksExceptOnTheSmallCard) {
  UI_CardLarge* large = Get<UI_CardLarge>("UI_CardLarge");
  UI_CardMiddle* middle = Get<UI_CardMiddle>("UI_CardMiddle");
  UI_CardSmall* small = Get<UI_CardSmall>("UI_CardSmall");
  // The casts give the list one element type; three different pointer types could not be deduced.
  for (UI_Card* card : {static_cast<UI_Card*>(large), static_cast<UI_Card*>(middle),
                        static_cast<UI_Card*>(small)}) {
    card->Setup(101);
    card->UpdateLevel(UI_Card::kHiddenLevel);
  }
  EXPECT_EQ(large->m_CardLevel->text(), "Lv.???");
  EXPECT_EQ(middle->m_CardLevel->text(), "Lv.???");
  // The small card prints the number as it is, with no case for the hidden level, so the constant
  // itself appears.
  EXPECT_EQ(small->m_Level->text(), "2147483647");
}

TEST_F(CardWidgetTest, LevelsBelowOneHideTheLevelAndReportNoChange) {
  UI_CardMiddle* middle = Get<UI_CardMiddle>("UI_CardMiddle");
  UI_CardSmall* small = Get<UI_CardSmall>("UI_CardSmall");
  // Starts both at level 7, so that the label has a text to keep while hidden and a later level
  // differs from it.
  middle->Setup(101, 7, 0, 0, false);
  small->Setup(101, 7, 0, 0, false);
  EXPECT_FALSE(middle->UpdateLevel(0));
  // The middle card hides the level's background, the small card the label itself, hence the
  // different part checked below.
  EXPECT_EQ(middle->LevelBG->alpha(), 0.0f);
  EXPECT_EQ(middle->m_CardLevel->text(), "Lv.7") << "the former text stays in the hidden label";
  // 8 differs from the kept "Lv.7", so the first call reports a change; the repeat finds "Lv.8"
  // already there and reports none.
  EXPECT_TRUE(middle->UpdateLevel(8));
  EXPECT_FALSE(middle->UpdateLevel(8));
  EXPECT_FALSE(small->UpdateLevel(0));
  EXPECT_EQ(small->m_Level->alpha(), 0.0f);
  EXPECT_TRUE(small->UpdateLevel(9));
  EXPECT_FALSE(small->UpdateLevel(9));
}

TEST_F(CardWidgetTest, StarsShowPlusStarsFirstThenColouredOnes) {
  UI_CardSmall* card = Get<UI_CardSmall>("UI_CardSmall");
  card->Setup(101);
  struct Case {
    int enchant, plus;
    const char* stars;
  };
  // All cases run on one card, so each must also clear what the last one drew. With 3 and 3 the
  // plus stars use up the whole enchant and no coloured star follows; 0 and 0 must blank a row
  // that was lit just before.
  const Case cases[] = {{5, 2, "22000"}, {3, 3, "222--"}, {0, 0, "-----"}, {4, 0, "0000-"}};
  for (const Case& c : cases) {
    card->UpdateEnchant(c.enchant, c.plus);
    EXPECT_EQ(Stars(card->StarList()), c.stars) << c.enchant << "+" << c.plus;
  }
}

TEST_F(CardWidgetTest, HiddenInformationFlagsAndTheDeadLook) {
  UI_CardLarge* large = Get<UI_CardLarge>("UI_CardLarge");
  UI_CardMiddle* middle = Get<UI_CardMiddle>("UI_CardMiddle");
  // Enchant 3 with 1 plus star gives the row "200--", the starting point for the dead look further
  // down.
  large->Setup(101, 12, 3, 1, false);
  middle->Setup(101, 12, 3, 1, false);
  large->UpdateFromSecretFlags(eCardSecretValueFlag::BattleCardGradeHide);
  middle->UpdateFromSecretFlags(eCardSecretValueFlag::BattleCardGradeHide);
  // A hidden grade must not leak through any part: the grade icon turns neutral, and the frames,
  // which are tinted by grade, move to variant 1.
  EXPECT_EQ(large->m_VerKR.m_CardGrade->spriteName(), "icon_class_999");
  EXPECT_EQ(large->m_FrameTopColor->activeIndex(), 1);
  EXPECT_EQ(middle->m_FrameTopColor->activeIndex(), 1);
  EXPECT_EQ(middle->m_FrameRightColor->mSprite()->color(), engine::Color::white);

  // Several flags can be set at once. The combination need not be a named enumerator, so it is
  // cast from the number.
  large->UpdateFromSecretFlags(static_cast<eCardSecretValueFlag>(32 | 64 | 128));
  EXPECT_EQ(large->m_CardLevel->text(), "Lv.???");
  EXPECT_EQ(large->m_CardTypeGroup->alpha(), 0.0f);
  EXPECT_EQ(Stars(large->StarList()), "-----");

  // The dead look swaps the plus star from variant 2 to 1 and leaves the coloured star on 0.
  // Bringing the card back must restore the 2, so the enchant values have to survive in the
  // widget.
  middle->SetDeadFromBattle(true);
  EXPECT_EQ(Stars(middle->StarList()), "100--")
      << "white, plus stars on variant 1; hidden ones stay hidden";
  middle->SetDeadFromBattle(false);
  EXPECT_EQ(Stars(middle->StarList()), "200--");
  // 48 is 32 + 16: a value with other bits set still contains the flag, while 32 alone does not.
  EXPECT_TRUE(UI_Card::IsContainSecretValue(static_cast<eCardSecretValueFlag>(48),
                                            eCardSecretValueFlag::BattleCardGradeHide));
  EXPECT_FALSE(UI_Card::IsContainSecretValue(static_cast<eCardSecretValueFlag>(32),
                                             eCardSecretValueFlag::BattleCardGradeHide));
}

TEST_F(CardWidgetTest, AnUnknownTypeHidesItsIconsAndAMissingCardHidesTheCard) {
  UI_CardSmall* card = Get<UI_CardSmall>("UI_CardSmall");
  // Unknown first, then a known card on the same widget, so the icon's alpha has to be raised
  // again and not merely left alone.
  card->Setup(102);
  EXPECT_EQ(card->m_CardTypeIcon->alpha(), 0.0f);
  EXPECT_EQ(card->m_RaceTypeIcon->alpha(), 0.0f);
  card->Setup(101);
  EXPECT_EQ(card->m_CardTypeIcon->alpha(), 1.0f);
  CS_CardBaseData unknown;
  // The two ways in differ for a missing card: a record is ignored and card 101 stays on show,
  // while a bare IDN hides the widget.
  unknown.card_idn = 999;
  card->Setup(unknown);
  EXPECT_EQ(card->CardIDN(), 101) << "a record of an unknown card changes nothing";
  EXPECT_TRUE(card->IsShow());
  card->Setup(999);
  EXPECT_FALSE(card->IsShow()) << "an unknown IDN hides the card";
}

// A card of an unknown main type shows no type icon on the large and middle cards either, even
// where the widget showed a known type before.
TEST_F(CardWidgetTest, AnUnknownTypeHidesTheTypeIconOfTheLargerCards) {
  const struct {
    const char* size;
    std::function<UI_Card*()> make;
    std::function<UISprite*(UI_Card&)> icon;
  } cases[] = {
      {"large", [&] { return Get<UI_CardLarge>("UI_CardLarge"); },
       [](UI_Card& c) { return static_cast<UI_CardLarge&>(c).m_CardTypeIcon.get(); }},
      {"middle", [&] { return Get<UI_CardMiddle>("UI_CardMiddle"); },
       [](UI_Card& c) { return static_cast<UI_CardMiddle&>(c).m_CardTypeIcon.get(); }},
  };
  for (const auto& c : cases) {
    UI_Card* card = c.make();
    card->Setup(101);
    // Shows that the icon was really visible before, so the 0 after card 102 comes from the change
    // of card.
    EXPECT_GT(widgets_testing::ShownAlpha(*c.icon(*card)), 0.0f) << c.size;
    card->Setup(102);
    EXPECT_EQ(widgets_testing::ShownAlpha(*c.icon(*card)), 0.0f) << c.size;
    s_.screens.prefabs->ReleaseUI(card);
  }
}

TEST_F(CardWidgetTest, TheFaceImageReloadsOnlyForAnotherImage) {
  UI_CardSmall* card = Get<UI_CardSmall>("UI_CardSmall");
  card->Setup(101);
  // The tag joins the image size and the image ID. The same card gives the same tag again, card
  // 102 changes the ID part, and the large card changes the size part.
  const std::string tag = card->m_CardImageLoader->ImageTag();
  EXPECT_EQ(tag, "card_ISIZE_101");
  card->Setup(101);
  EXPECT_EQ(card->m_CardImageLoader->ImageTag(), tag);
  card->Setup(102);
  EXPECT_EQ(card->m_CardImageLoader->ImageTag(), "card_ISIZE_102");
  UI_CardLarge* large = Get<UI_CardLarge>("UI_CardLarge");
  large->Setup(101);
  EXPECT_EQ(large->m_CardImageLoader->ImageTag(), "card_LSIZE_101");
}

TEST_F(CardWidgetTest, DisablingClicksForgetsTheCallback) {
  UI_CardSmall* card = Get<UI_CardSmall>("UI_CardSmall");
  card->Setup(101);
  int taps = 0;
  card->ClickEnable(true, [&](UIBase&) { ++taps; });
  h_.Tap("UIRoot/Panel/Slot/UI_CardSmall");
  EXPECT_EQ(taps, 1);
  // Adds 10 where the first callback adds 1, so a wrong count tells which one ran: 2 would mean
  // the old callback, 11 the new one.
  card->ClickEnable(false, [&](UIBase&) { taps += 10; });
  card->m_Collider->set_enabled(true);  // even with its collider back, no callback is left
  h_.Tap("UIRoot/Panel/Slot/UI_CardSmall");
  EXPECT_EQ(taps, 1);
}

TEST_F(CardWidgetTest, ABadgeFromTheCardsOwnTemplateStaysAndAMadeOneGoesBack) {
  // A badge is placed under the card's own parent object before the first Setup, as if the
  // template had contained it. Setup must adopt that one instead of making a second.
  UI_CardSmall* own = Get<UI_CardSmall>("UI_CardSmall");
  UI_EquipSet* inside =
      s_.screens.prefabs->GetUI<UI_EquipSet>("UI_EquipSet", own->m_EquipSetParent.get());
  own->Setup(Record());
  EXPECT_EQ(own->EquipSet(), inside);
  // This card has no badge under it, so its Setup makes one, which the card then has to return
  // itself.
  UI_CardSmall* made = Get<UI_CardSmall>("UI_CardSmall");
  made->Setup(Record());
  ASSERT_NE(made->EquipSet(), nullptr);
  // Taken while the badge is alive: the reference turns false once the object is gone, which a
  // plain pointer could not tell.
  engine::Ref<UI_EquipSet> madeBadge(made->EquipSet());
  own->Uninit();
  made->Uninit();
  h_.Frames(1);
  EXPECT_TRUE(static_cast<bool>(engine::Ref<UI_EquipSet>(inside)))
      << "the card's own badge is kept";
  EXPECT_FALSE(static_cast<bool>(madeBadge)) << "the made badge went back to the template manager";
}

// A recycled card given no set, or a set the table lacks, must not keep the last card's badge.
TEST_F(CardWidgetTest, ASetIdnWithoutASetHidesTheBadgeShownBefore) {
  UI_CardMiddle* card = Get<UI_CardMiddle>("UI_CardMiddle");
  card->Setup(101);
  // 0 and -1 mean no set, and 12345 is an IDN that the set table lacks.
  for (int idn : {0, -1, 12345}) {
    SCOPED_TRACE(idn);
    // Shows the badge anew in each round. Otherwise the second and third IDN would only meet a
    // badge that the first had already hidden.
    card->SetupEquipSetIDN(9);
    ASSERT_NE(card->EquipSet(), nullptr);
    ASSERT_TRUE(card->EquipSet()->IsShow());
    card->SetupEquipSetIDN(idn);
    EXPECT_FALSE(card->EquipSet()->IsShow());
  }
}

TEST_F(CardWidgetTest, FXWidgetsAreBuiltOnceUntilUninit) {
  UI_CardLarge* card = Get<UI_CardLarge>("UI_CardLarge");
  card->Setup(101);
  // Comparing addresses proves that the second call returns the same list and does not build
  // another.
  const auto* first = &card->GetFXWidgets(false);
  EXPECT_EQ(&card->GetFXWidgets(false), first);
  EXPECT_EQ(first->size(), 12u + 5u + 1u);
  card->Uninit();
  card->Init();
  // Still 12 + 5 + 1 = 18 and not 36, so Uninit drops the list and the next call fills it from
  // empty.
  EXPECT_EQ(card->GetFXWidgets(false).size(), 18u);
}

TEST_F(CardWidgetTest, PieceCountsShowFromTwoUpOrAsRandomOrNotAtAll) {
  UI_CardPiece* piece = Get<UI_CardPiece>("UI_CardPiece");
  // The steps are closures, so they run in the loop and not while the table is built. Each works
  // on the state the last one left: random resets the count to 0, and hiding keeps the 5 set just
  // before it.
  const struct {
    const char* step;
    std::function<void()> run;
    const char* text;
    int count;
  } cases[] = {
      {"set up with 1", [&] { piece->SetupCardPiece(101, 1); }, "", 1},
      {"count 2", [&] { piece->UpdatePieceCount(2); }, "2", 2},
      {"count 1500", [&] { piece->UpdatePieceCount(1500); }, "1500", 1500},
      {"random", [&] { piece->CountRandom(); }, "?", 0},
      {"count 5", [&] { piece->UpdatePieceCount(5); }, "5", 5},
      {"hidden", [&] { piece->CountHide(); }, "", 5},
  };
  for (const auto& c : cases) {
    c.run();
    EXPECT_EQ(piece->m_PieceCountText->text(), c.text) << c.step;
    EXPECT_EQ(piece->PieceCount(), c.count) << c.step;
  }
  EXPECT_EQ(piece->CardIDN(), 101);
}

TEST_F(CardWidgetTest, UnknownAndHiddenCardsShowWhatEachSizeHides) {
  // The hidden colour is looked up in the string table, so the entry must be there before a card
  // hides its info; the same code gives the colour to compare with.
  AddToStringTable({{"COLORCODE_CardSecretCardInfoHideColor", "404040"}});
  const engine::Color hidden = UIColor::GetColor("404040");

  UI_CardSmall* small = Get<UI_CardSmall>("UI_CardSmall");
  small->Setup(101, 12, 3, 0, false);
  // Type and frame are hidden first, so that the alpha of 1 after SetUnknown can only come from
  // the set-up inside it.
  small->HideCardType();
  small->HideFrame();
  EXPECT_EQ(small->m_CardTypeGroup->alpha(), 0.0f);
  EXPECT_EQ(small->m_CardFrame->alpha(), 0.0f);
  small->SetUnknown();
  EXPECT_EQ(small->CardIDN(), 0);
  EXPECT_EQ(small->m_Level->text(), ". . .");
  EXPECT_EQ(small->m_CardTypeGroup->alpha(), 1.0f) << "a set-up shows the type group again";
  EXPECT_EQ(small->m_CardFrame->alpha(), 1.0f) << "and the frame";
  EXPECT_EQ(small->m_RaceTypeIcon->alpha(), 0.0f) << "the unknown race has no icon";
  EXPECT_EQ(Stars(small->StarList()), "-----");
  small->HideCardInfo();
  EXPECT_EQ(small->m_CardInfoParent->alpha(), 0.0f);

  UI_CardLarge* large = Get<UI_CardLarge>("UI_CardLarge");
  large->Setup(101, 12, 3, 1, false);
  // This hides level and stars only as far as checked here; the grade icon and the frame colours
  // are checked after HideCardInfo.
  large->UnknownCardInfo();
  EXPECT_EQ(large->m_CardLevel->text(), "Lv.???");
  EXPECT_EQ(Stars(large->StarList()), "-----");
  large->HideCardInfo();
  EXPECT_EQ(large->m_CardInfoParent->alpha(), 0.0f);
  EXPECT_EQ(large->m_VerKR.m_CardGrade->spriteName(), "icon_class_999");
  EXPECT_EQ(large->m_FrameTopColor->mSprite()->color(), hidden);
  EXPECT_EQ(large->m_FrameRightColor->mSprite()->color(), hidden);

  UI_CardMiddle* middle = Get<UI_CardMiddle>("UI_CardMiddle");
  middle->Setup(101, 12, 3, 1, false);
  // Disabled and then set up again with the same values: even an unchanged card must lose the
  // cover.
  middle->SetDisable(true);
  EXPECT_EQ(middle->m_DisableFrame->alpha(), 1.0f);
  middle->Setup(101, 12, 3, 1, false);
  EXPECT_EQ(middle->m_DisableFrame->alpha(), 0.0f) << "a set-up clears the disabled look";
  middle->HideCardInfo();
  EXPECT_EQ(middle->m_CardInfoParent->alpha(), 0.0f);
  EXPECT_EQ(middle->m_FrameTopColor->mSprite()->color(), hidden);
}

TEST_F(CardWidgetTest, LongPressesOpenTheCardPieceAndNameTooltips) {
  UI_CardPiece* piece = Get<UI_CardPiece>("UI_CardPiece");
  piece->SetupCardPiece(101, 7);
  EXPECT_EQ(piece->m_PieceCountText->text(), "7");
  // The widget has to take touches for a long press to reach it, but no click callback is needed.
  piece->ClickEnable(true, nullptr);
  // Tooltip_Draw returns at once while this is false.
  piece->TooltipEnable = true;
  h_.Hold("UIRoot/Panel/Slot/UI_CardPiece", 0.5f);
  ASSERT_NE(s_.Shown<Tooltip_CardPiece>(), nullptr);
  EXPECT_EQ(s_.Shown<Tooltip_CardPiece>()->IDN(), 101);
  s_.tooltips->Close();  // the open tooltip's background would take the next touch

  UI_CardSmall* small = Get<UI_CardSmall>("UI_CardSmall");
  // Both widgets are 120 wide and share the slot, so a shift of 300 keeps the piece from lying
  // under the same touch.
  small->transform().set_localPosition({300, 0, 0});
  small->Setup(101);
  small->ClickEnable(true, nullptr);
  small->TooltipEnable = true;
  // Switches the long press to the text tooltip, so a different tooltip type is expected than for
  // a full card.
  small->set_TooltipNameOnlyName(true);
  h_.Hold("UIRoot/Panel/Slot/UI_CardSmall", 0.5f);
  ASSERT_NE(s_.Shown<TooltipDynamicTextProperty>(), nullptr);
  // The first text must be exactly the name that Tooltip_Card gives, so the expectation follows
  // any change to how names are built.
  EXPECT_EQ(s_.Shown<TooltipDynamicTextProperty>()->mTexts.front(),
            Tooltip_Card::GetName(101, false));
}

}  // namespace
