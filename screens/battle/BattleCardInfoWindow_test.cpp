// The card info window as the battle page hosts it: made with the HUD, opened by holding a card
// once the battle has started, closed by the background, the pause button and the shown card's
// leave, and held still while an action routine plays.
#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIScrollView.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "player/PlayerCardData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattleCardDetail.h"
#include "screens/battle_hud/UIBattleCardInfoEquip.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "ui/UI_CardMiddle.h"

namespace {

// The harness is declared before the scene because the scene is built from it. Tests call Start
// themselves, since the window's refusal to open before the battle starts is one of the things
// checked.
class BattleCardInfoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The card counts matter to the tests: the third own card is used after the first two have
    // left, and the second enemy card has to be the last of its side for the step from there to
    // reach the own side.
    ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 3, 2, /*holdRecords=*/true));
    h_.Frames(2);
    ASSERT_NE(Info(), nullptr);
  }
  PAGE_Battle& Page() { return *s_.Page(); }
  UIBattle_UI& Hud() { return *Page().m_BattleUI; }
  UI_BattleCardInfo* Info() { return Hud().BattleCardInfo(); }
  UIBattle_Card& Own(int i) { return *Page().m_CardDecks[0]->GetCard(i); }
  UIBattle_Card& Enemy(int i) { return *Page().m_CardDecks[1]->GetCard(i); }
  void Start() { Hud().BattleUIStart(Page().m_CardDecks[0].get(), Page().m_CardDecks[1].get()); }
  // The touch layer's long-press message as the card widget receives it.
  void HoldCard(UIBattle_Card& card) {
    // Calling the card's tooltip methods directly skips the touch layer's delay and hit test, so a
    // test using this needs neither waiting time nor cards shown on the board. The first test goes
    // through a real press instead.
    card.Tooltip_PreDraw();
    card.Tooltip_DrawAdvance(static_cast<int>(UICamera::eTooltipMessageType::Show));
  }

  // The cards as the opening leaves them: shown on the board.
  void ShowCards() {
    for (auto& deck : Page().m_CardDecks) {
      for (UIBattle_Card* card : deck->GetBattleCards()) card->Spawn(nullptr, false);
    }
  }
  // Both sides in one list, so that a test can check that exactly one card is marked and the
  // others are greyed across the whole board.
  std::vector<UIBattle_Card*> AllCards() {
    std::vector<UIBattle_Card*> cards;
    for (auto& deck : Page().m_CardDecks) {
      for (UIBattle_Card* card : deck->GetBattleCards()) cards.push_back(card);
    }
    return cards;
  }
  // A local position, because the window's open and close positions it is compared with are given
  // in the same local space.
  engine::Vector3 MainRootAt() { return Info()->m_MainRoot->transform().localPosition(); }

  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(BattleCardInfoWindowTest, AHoldOnTheBoardOpensTheWindowThatMarksItsCardAndGreysTheRest) {
  Start();
  ShowCards();
  h_.Frames(2);
  EXPECT_NEAR(MainRootAt().x, Info()->m_ClosePosition.x, 0.5f) << "waits off screen";
  // A real press at the card's place, kept still past the touch layer's long-press delay.
  engine::Vector2 at;
  std::string why;
  // The press point is worked out from where the card is drawn, so the test survives a change of
  // layout. If no point can be found, the reason is left in why and shown with the failure.
  ASSERT_TRUE(UIPath::ScreenPointOf(Own(1).m_CardRoot->gameObject(), at, &why)) << why;
  // Start and end are the same point, which makes this a hold of 0.6 s without movement.
  h_.HoldAndDrag(at, 0.6f, at, 1);
  ASSERT_TRUE(Info()->IsOpen());
  ASSERT_TRUE(Info()->m_MainTween);
  EXPECT_EQ(Info()->BattleCard(), &Own(1));
  // Compares each card with the held one, so a second marked card or one that was left ungreyed
  // fails too, not just a missing mark on the held card.
  for (UIBattle_Card* card : AllCards()) {
    EXPECT_EQ(card->IsCardInfoMarked(), card == &Own(1));
    EXPECT_EQ(card->IsCardInfoGreyed(), card != &Own(1));
  }
  // The slide needs its full time before the end position can be checked; the additional 0.1 s
  // absorbs the frame on which it ends.
  h_.Seconds(UI_BattleCardInfo::kSlideTime + 0.1f);
  EXPECT_NEAR(MainRootAt().x, Info()->m_OpenPosition.x, 0.5f) << "slid in";
  EXPECT_GT(Info()->m_MainRoot->alpha(), 0.0f);

  // Walking on moves the mark.
  Info()->OnClickedNext();
  EXPECT_TRUE(Own(2).IsCardInfoMarked());
  EXPECT_TRUE(Own(1).IsCardInfoGreyed());

  h_.Tap("**/Btn_BackToGame");
  EXPECT_FALSE(Info()->IsOpen());
  EXPECT_TRUE(Info()->m_MainTween->GetAnim("close")->IsRunning) << "the window's own sequence";
  // Checked before the closing slide is waited out: the marks must go when the window closes, not
  // when it has left the screen.
  for (UIBattle_Card* card : AllCards()) {
    EXPECT_FALSE(card->IsCardInfoMarked());
    EXPECT_FALSE(card->IsCardInfoGreyed());
  }
  h_.Seconds(UI_BattleCardInfo::kSlideTime + 0.1f);
  EXPECT_NEAR(MainRootAt().x, Info()->m_ClosePosition.x, 0.5f) << "slid out";
  EXPECT_FLOAT_EQ(Info()->m_MainRoot->alpha(), 0.0f);
}

// The detail button slides the stat panel in through its "Show" sequence and out through "Hide";
// closing the window puts it away at once.
TEST_F(BattleCardInfoWindowTest, TheDetailPanelSlidesInAndOutThroughItsSequences) {
  // The detail button is a toggle: the first click shows the panel, the second hides it and the
  // third shows it again for the close check. The window itself is opened and given time to slide
  // in first, so the panel's movement is observed on a resting window.
  Start();
  Info()->Setup(&Own(0));
  Info()->Open();
  h_.Seconds(UI_BattleCardInfo::kSlideTime + 0.1f);
  UIBattleCardDetail& detail = *Info()->m_Detail;
  ASSERT_TRUE(detail.m_AniConatainer);
  UIWidget& panel = *detail.m_DetailWidget;
  Info()->OnClickedDetail();
  EXPECT_TRUE(detail.IsShow());
  EXPECT_TRUE(detail.m_AniConatainer->GetAnim("Show")->IsRunning);
  h_.Seconds(UIBattleCardDetail::kSlideTime + 0.1f);
  EXPECT_NEAR(panel.transform().localPosition().x, detail.m_OpenPosition.x, 0.5f);
  EXPECT_NEAR(panel.alpha(), 1.0f, 0.01f);
  Info()->OnClickedDetail();
  EXPECT_TRUE(detail.m_AniConatainer->GetAnim("Hide")->IsRunning);
  h_.Seconds(UIBattleCardDetail::kSlideTime + 0.1f);
  EXPECT_NEAR(panel.transform().localPosition().x, detail.m_ClosePosition.x, 0.5f);
  EXPECT_NEAR(panel.alpha(), 0.0f, 0.01f);

  Info()->OnClickedDetail();
  // Two frames are far less than the slide time, so the window is closed while "Show" is still
  // running, the case in which a sequence could go on moving a panel that has been put away.
  h_.Frames(2);
  Info()->Close();
  EXPECT_FALSE(detail.IsShow());
  EXPECT_FALSE(detail.m_AniConatainer->GetAnim("Show")->IsRunning) << "stopped";
  EXPECT_FLOAT_EQ(panel.alpha(), 0.0f) << "put away at once";
  // No time passes between Close and these checks, so the panel must have been placed directly and
  // not by its "Hide" sequence. That is also why the comparison is exact here and has a tolerance
  // after the slides above.
  EXPECT_FLOAT_EQ(panel.transform().localPosition().x, detail.m_ClosePosition.x);
}

// The function rows (one per status function of the card configuration) run past the panel's
// foot: they scroll in its clipped lower part, dragged by an area as tall as they are.
TEST_F(BattleCardInfoWindowTest, TheDetailPanelsFunctionRowsScrollIntoView) {
  Start();
  Info()->Setup(&Own(0));
  Info()->Open();
  h_.Seconds(UI_BattleCardInfo::kSlideTime + 0.1f);
  Info()->OnClickedDetail();
  h_.Seconds(UIBattleCardDetail::kSlideTime + 0.1f);
  UIBattleCardDetail& detail = *Info()->m_Detail;
  ASSERT_TRUE(detail.m_Scroll);
  ASSERT_TRUE(detail.m_ScrollCollider);
  const int functions = static_cast<int>(PlayerCardData::StatusFunctionMinMaxList().size());
  // Guards the test's own premise: if the list fitted the panel, the later checks for a hidden
  // last row and for vertical movement would have nothing to show.
  ASSERT_GT(functions, 20) << "more rows than the panel holds";
  // One cell height per row: with a cell height of 30, for instance, 25 rows would need a collider
  // of 750. A shorter collider would leave rows that cannot be used to drag the list.
  EXPECT_EQ(detail.m_ScrollCollider->height(),
            static_cast<int>(detail.m_ExtendGrid->cellHeight * static_cast<float>(functions)));
  // The same row is looked at before scrolling, after scrolling and after the panel has been
  // hidden and shown again, so the pointer relies on the rows being kept between showings.
  const UIBattleCardInfoStatus* last = detail.StatusList().back();
  UIPanel& clip = *detail.m_Scroll->gameObject().GetComponent<UIPanel>();
  EXPECT_FALSE(clip.IsVisible(last->transform().position())) << "below the foot at first";
  EXPECT_TRUE(detail.m_Scroll->shouldMoveVertically());
  // The vertical amount runs from 0 at the top to 1 at the bottom, so this jumps to the end of the
  // list; the frames after it let the clipping follow.
  detail.m_Scroll->SetDragAmount(0, 1, false);
  h_.Frames(2);
  EXPECT_TRUE(clip.IsVisible(last->transform().position())) << "scrolled into view";
  // Showing again starts from the top.
  Info()->OnClickedDetail();
  h_.Seconds(UIBattleCardDetail::kSlideTime + 0.1f);
  Info()->OnClickedDetail();
  // Checked right after the click with no frame in between, so the return to the top belongs to
  // showing the panel and does not come a frame later.
  EXPECT_FALSE(clip.IsVisible(last->transform().position()));
}

TEST_F(BattleCardInfoWindowTest, TheTitleAndTheTurnBlockFollowTheShownCard) {
  Start();
  Info()->Setup(&Enemy(0));
  Info()->Open();
  // The colour list is indexed by side: 1 for the enemy and, as the second Setup shows, 0 for the
  // own side.
  EXPECT_EQ(Info()->m_TitleBG->color(), Info()->m_TitleBGColors[1]) << "the enemy side's colour";
  ASSERT_NE(Info()->CardMiddle(), nullptr);
  EXPECT_EQ(Info()->CardMiddle()->transform().parent(), &Info()->m_CardParent->transform());
  Info()->Setup(&Own(0));
  EXPECT_EQ(Info()->m_TitleBG->color(), Info()->m_TitleBGColors[0]);

  Card& card = *Own(0).GetCard();
  // The turn block is read from the card model on each update, so the test writes the model
  // directly and lets one frame pass. Half of the full gauge must give a bar value of 0.5.
  card.mGaugeProgress = card.mGaugeFull / 2;
  h_.Frames(1);
  EXPECT_EQ(Info()->m_NowState->InternalKey(), "UI_BattleCardInfo_ActiveTurn");
  EXPECT_NEAR(Info()->m_NowStateGuage->value(), 0.5f, 1e-3);
  EXPECT_EQ(Info()->m_NowStateBarSprite->activeIndex(), 0);
  EXPECT_FLOAT_EQ(Info()->m_NowStateFullGuage->alpha(), 0.0f);
  card.mGaugeProgress = card.mGaugeFull;
  h_.Frames(1);
  EXPECT_FLOAT_EQ(Info()->m_NowStateFullGuage->alpha(), 1.0f) << "a full gauge is marked";

  ActiveSkillBase* skill = card.GetActiveSkill(0);
  ASSERT_NE(skill, nullptr);
  // The cast is put at a quarter, 1,000,000 of 4,000,000, so that it is neither unstarted nor
  // complete when the casting display is checked.
  skill->mCastFull = 4'000'000;
  skill->mCastProgress = 1'000'000;
  card.mCastingSkill = skill;
  h_.Frames(1);
  EXPECT_EQ(Info()->m_NowState->InternalKey(), "UI_BattleCardInfo_SkillCasting");
  EXPECT_EQ(Info()->m_NowStateBarSprite->activeIndex(), 1);
  // The turn gauge was left full above, so a full mark would still be due if casting did not take
  // precedence over it.
  EXPECT_FLOAT_EQ(Info()->m_NowStateFullGuage->alpha(), 0.0f) << "no full mark while casting";
  // Casting is undone by hand on the model, and the label has to fall back to the turn state
  // without a new Setup.
  card.mCastingSkill = nullptr;
  skill->mCastFull = 0;
  h_.Frames(1);
  EXPECT_EQ(Info()->m_NowState->InternalKey(), "UI_BattleCardInfo_ActiveTurn");
}

TEST_F(BattleCardInfoWindowTest, HoldingACardOpensTheWindowOnceTheBattleHasStarted) {
  // Made over the HUD, in the page's front panel.
  const auto& front = Page().m_Panels[PAGE_Battle::Panel_UIFront];
  ASSERT_TRUE(front);
  // The window's parent is the front panel and not the HUD object that hands it out, which keeps
  // it drawn above the HUD.
  EXPECT_EQ(Info()->transform().parent(), &front->transform());

  HoldCard(Own(0));
  EXPECT_FALSE(Info()->IsOpen()) << "not before the battle starts";

  Start();
  HoldCard(Own(0));
  ASSERT_TRUE(Info()->IsOpen());
  EXPECT_EQ(Info()->BattleCard(), &Own(0));
  EXPECT_EQ(Info()->ShownHP(), Own(0).GetCard()->HP());

  HoldCard(Enemy(1));
  EXPECT_EQ(Info()->BattleCard(), &Enemy(1)) << "another card replaces the shown one";
  // The enemy side has two cards, so the step after its index 1 leaves that side and wraps round
  // to index 0 of the own side.
  Info()->OnClickedNext();
  EXPECT_EQ(Info()->BattleCard(), &Own(0)) << "past the enemy side's end to the own side's start";

  // The background's first tap only closes the window.
  Page().OnBackgroundClicked();
  EXPECT_FALSE(Info()->IsOpen());
  EXPECT_EQ(Info()->BattleCard(), nullptr);
}

TEST_F(BattleCardInfoWindowTest, ACardWhoseInformationIsHiddenOpensOnlyInDevelopmentBuilds) {
  Start();
  // The flag is set on the model after loading and before the hold, because the hold is where the
  // window decides whether it may open.
  Enemy(0).GetCard()->m_SecretValue = eCardSecretValueFlag::BattleCardInfoHidden;
  HoldCard(Enemy(0));
  // Compared with the build's own flag and not with a fixed value, so the test holds in
  // development and in release builds alike.
  EXPECT_EQ(Info()->IsOpen(), GlobalData::g_IsDevVersion());
  // In a development build the window is open at this point. Closing it makes the next hold start
  // from a closed window in both kinds of build, so the last check proves a real opening.
  Info()->Close();
  HoldCard(Enemy(1));
  EXPECT_TRUE(Info()->IsOpen());
}

TEST_F(BattleCardInfoWindowTest, ThePauseButtonAndTheShownCardsLeaveCloseIt) {
  Start();
  HoldCard(Own(1));
  ASSERT_TRUE(Info()->IsOpen());
  // The card that is not shown leaves first: had the shown one gone first, the window would
  // already be closed and nothing would prove that it ignores other cards.
  Own(0).DestroyCard(nullptr, eBattleMode::WorldDungeon);
  EXPECT_TRUE(Info()->IsOpen()) << "another card's leave";
  Own(1).DestroyCard(nullptr, eBattleMode::WorldDungeon);
  EXPECT_FALSE(Info()->IsOpen());

  // The first two own cards have left by now, so the third is used to open the window again for
  // the pause button.
  HoldCard(Own(2));
  ASSERT_TRUE(Info()->IsOpen());
  h_.Tap("**/MenuButtons/Grid/Btn_Pause");
  EXPECT_FALSE(Info()->IsOpen());
}

TEST_F(BattleCardInfoWindowTest, TheNumbersHoldStillWhileARoutinePausesTheWindow) {
  Start();
  HoldCard(Own(0));
  ASSERT_TRUE(Info()->IsOpen());
  Card& card = *Own(0).GetCard();
  const int before = card.HP();
  // Pausing stops the window from taking over values while the model goes on changing. The 60
  // frames that follow are there to give a wrong update every chance to show.
  Hud().BattleCardInfoUpdatePause(true);
  card.SetHP(before / 2, true);
  h_.Frames(60);
  EXPECT_EQ(Info()->ShownHP(), before);
  Hud().BattleCardInfoUpdatePause(false);
  h_.Frames(60);
  // The change made during the pause is not lost: once updates resume, the window reads the
  // current HP and arrives at the halved value.
  EXPECT_EQ(Info()->ShownHP(), before / 2);
}

TEST_F(BattleCardInfoWindowTest, EquipmentAndSetRowsFollowTheCardsItemsAndActiveSets) {
  Start();
  Card& card = *Own(0).GetCard();
  CS_EquipmentExpandData weapon;
  weapon.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
  weapon.equipment_idn = 7;
  weapon.expand_idn = 70;
  // Equipment and sets are written straight into the model and must be there before Setup, which
  // fills the rows from them.
  card.m_CardData.equipment_list = std::vector<CS_EquipmentExpandData>{weapon};
  card.mEquipmentSetList = {5, 6, 9};
  // Only set 5 of the three sets is active. That is enough to show the block, and rows are still
  // made for the inactive sets 6 and 9, hence the three rows expected below.
  card.mActivatedSetSkillList = {5};
  Info()->Setup(&Own(0));
  Info()->Open();
  ASSERT_EQ(Info()->m_Equips.size(), 3u);
  // The rows stand in socket order, weapon first and armour second. The references are used again
  // after the second Setup, which refills the same rows.
  const UIBattleCardInfoEquip& weaponRow = *Info()->m_Equips[0];
  const UIBattleCardInfoEquip& armorRow = *Info()->m_Equips[1];
  EXPECT_EQ(weaponRow.SocketType(), eEQUIP_SOCKET_TYPE::Weapon);
  EXPECT_EQ(armorRow.m_SocketEmptyIcon->activeIndex(), 1) << "the armour socket's empty icon";
  ASSERT_NE(weaponRow.Equip(), nullptr);
  EXPECT_TRUE(weaponRow.Equip()->IsShow());
  EXPECT_FALSE(armorRow.Equip()->IsShow()) << "nothing in the armour socket";
  EXPECT_FLOAT_EQ(Info()->m_EquipSetRoot->alpha(), 1.0f);
  ASSERT_EQ(Info()->EquipSetList().size(), 3u) << "one row per set, the first the template's";
  for (const UIBattleCardInfoEquipSet* row : Info()->EquipSetList())
    EXPECT_TRUE(row->gameObject().activeSelf());

  // A card without an active set hides the block and the rows made before.
  Info()->Setup(&Own(1));
  EXPECT_FLOAT_EQ(Info()->m_EquipSetRoot->alpha(), 0.0f);
  // The rows are hidden and kept, not removed, so the list still holds the three made for the
  // first card and each one has to be inactive.
  for (const UIBattleCardInfoEquipSet* row : Info()->EquipSetList())
    EXPECT_FALSE(row->gameObject().activeSelf());
  EXPECT_FALSE(weaponRow.Equip()->IsShow());
}

// The builder's side of the rows: the first own card wears a weapon whose second slot is open and a
// set piece whose set reaches its skill; the design tables' reading of that equipment gives the
// battle a loadout, and the card info shows what the built card has.
class BattleCardInfoWornTest : public BattleCardInfoWindowTest {
 protected:
  // The skills, the equipment reader and the dressing of the cards must all be in place before the
  // base SetUp runs, because that is where the battle is loaded and its cards are built from them.
  // Moving the base call to the front would build the cards without them.
  void SetUp() override {
    s_.kit.AddSkill(
        3001, eSKILL_TARGET_TYPE::Self,
        {battle_test::Act(eSKILL_ACTION_TYPE::Continue, eFUNCTION_TYPE::RatioAttackPower, 10,
                          eSKILL_TARGET_TYPE::Self)},
        0, 0, eSKILL_TYPE::Passive);
    s_.kit.AddSkill(3002, eSKILL_TARGET_TYPE::Self,
                    {battle_test::Act(eSKILL_ACTION_TYPE::Continue, eFUNCTION_TYPE::DecDamage, 15,
                                      eSKILL_TARGET_TYPE::Self)},
                    0, 0, eSKILL_TYPE::Passive);
    // The reader ignores the card it is given and returns one fixed loadout, so what the tests see
    // depends on this table and not on a real design table.
    s_.kit.content.SetEquipmentReader([](const CS_CardBaseData&) {
      EquipmentLoadout loadout;
      loadout.functions = {{eFUNCTION_TYPE::AddAttackPower, 40}};
      // The skill, equipment, expand and slot numbers (3001, 7, 70, 2) must agree with the weapon
      // that dressOwn puts on the first card; the window ties a worn skill to its row through
      // them.
      loadout.equipment_skills = {{3001, 7, 70, 2, std::nullopt}};
      loadout.skill_sets = {5};
      loadout.set_skills = {{5, 3002}};
      return loadout;
    });
    s_.dressOwn = [](std::vector<CS_CardBaseData>& own) {
      CS_EquipmentExpandData weapon;
      weapon.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
      weapon.equipment_idn = 7;
      weapon.expand_idn = 70;
      CS_EquipmentSkillData skill;
      skill.slot_idx = 2;
      skill.skill_idn = 3001;
      weapon.equip_skill_list = std::vector<CS_EquipmentSkillData>{skill};
      own[0].equipment_list = std::vector<CS_EquipmentExpandData>{weapon};
    };
    BattleCardInfoWindowTest::SetUp();
  }
};

TEST_F(BattleCardInfoWornTest, TheWornSkillsOfABuiltCardFillItsEquipmentAndSetRows) {
  Start();
  const Card& card = *Own(0).GetCard();
  // The value comes from the loadout's function entry, which shows that the loadout reached the
  // built card before the window is looked at.
  EXPECT_FLOAT_EQ(card.GetFunctionValue(eFUNCTION_TYPE::AddAttackPower), 40);
  Info()->Setup(&Own(0));
  Info()->Open();
  const UIBattleCardInfoEquip& weaponRow = *Info()->m_Equips[0];
  ASSERT_NE(weaponRow.m_Skill_2.get(), nullptr);
  EXPECT_FALSE(weaponRow.m_Skill_1->gameObject().activeSelf()) << "slot 1 holds nothing";
  ASSERT_TRUE(weaponRow.m_Skill_2->gameObject().activeSelf());
  ASSERT_NE(weaponRow.m_Skill_2->Skill(), nullptr);
  // Slot 2 shows skill 3001, as both the loadout and the weapon say, and the next check tells it
  // apart from a skill the card has of its own.
  EXPECT_EQ(weaponRow.m_Skill_2->Skill()->Idn(), 3001);
  EXPECT_EQ(weaponRow.m_Skill_2->Skill()->m_SkillFromType, eSkillFromType::Equipment);
  EXPECT_FLOAT_EQ(Info()->m_EquipSetRoot->alpha(), 1.0f);
  // The loadout names one set, so there is one row, where the test with three sets on the card
  // gets three.
  ASSERT_EQ(Info()->EquipSetList().size(), 1u);
  const UIBattleCardInfoEquipSet& setRow = *Info()->EquipSetList()[0];
  ASSERT_TRUE(setRow.gameObject().activeSelf());
  ASSERT_NE(setRow.m_Skills[0]->Skill(), nullptr);
  EXPECT_EQ(setRow.m_Skills[0]->Skill()->Idn(), 3002);
  // Set 5 brings a single skill, 3002, which takes the row's first place; the second stays hidden.
  EXPECT_FALSE(setRow.m_Skills[1]->gameObject().activeSelf());
  // The worn skills are no rows of the skill list, which shows the card's own.
  for (const UIBattleCardInfoSkillContent* row : Info()->m_Skill->Skills())
    EXPECT_EQ(row->Skill()->m_SkillFromType, eSkillFromType::Own);
}

}  // namespace
