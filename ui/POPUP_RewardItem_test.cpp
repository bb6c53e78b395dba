/*
 * Drives the reward popups through a simulated screen: a test opens a popup, lets frames run,
 * taps, holds or presses a key on widgets found by path, and reads back what is shown and which
 * button id was answered. RewardPopupTest carries the shared state: the scene, two card rows, a
 * log of sound and effect calls, and the answers. RewardPackTest adds the steps that open a pack
 * and reveal its cards. A popup has to be current before its widgets are looked up, and tests that
 * open several close one before the next.
 */
#include "ui/POPUP_RewardItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIRoot.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/POPUP_RewardPack.h"
#include "ui/PlayerPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/Tooltip_Card.h"
#include "ui/UIPopupRewardPackCard.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_Equip.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

using R = eREWARD_TYPE;

// Effects that exist and last as long as the test says; sounds recorded.
class TimedEffects : public SoundPort {
 public:
  // The log is kept by reference, so a test reads the entries from its own vector after the port
  // has been handed over. That vector has to stay alive for as long as the port can be called.
  explicit TimedEffects(std::vector<std::string>& log) : log_(log) {}
  // An emitter left out of the map reports 0 seconds, so a test sets just those whose length
  // matters to it.
  std::map<std::string, float> durations;  // "effect/emitter" -> seconds
  // Sounds are logged by their bare name, while effect calls get a "load ", "play " or "destroy "
  // prefix, so one search can tell them apart.
  void PlayOneShot(std::string_view sound) override { log_.emplace_back(sound); }
  bool LoadEffectImmediate(std::string_view id, int) override {
    log_.push_back("load " + std::string(id));
    return true;
  }
  // The call is logged before the duration is looked up, so an emitter without a set length still
  // leaves an entry: "UI_BonusChest/Finish" returns 0 and is found as "play UI_BonusChest/Finish".
  float PlayEffectEmitterStaticName(std::string_view id, std::string_view emitter) override {
    const std::string key = std::string(id) + "/" + std::string(emitter);
    log_.push_back("play " + key);
    auto it = durations.find(key);
    return it != durations.end() ? it->second : 0.0f;
  }
  void DestroyEffect(std::string_view id) override { log_.push_back("destroy " + std::string(id)); }

 private:
  std::vector<std::string>& log_;
};

// The answers and the log grow through a whole test. A loop over several cases has to clear
// whichever of the two it checks, or entries of an earlier case would count for a later one.
class RewardPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto effects = std::make_unique<TimedEffects>(log_);
    // The raw pointer is taken before the move, because the local unique_ptr is empty once Install
    // has been given it. effects_ does not own the object and serves to set durations.
    effects_ = effects.get();
    SoundPort::Install(std::move(effects));
    // The back key reaches the current popup as the shell hands it on.
    s_.screens.RouteBackKeyToPopups();
    // The two cards differ in the values the tests lean on: 101 has grade 3 and makes 25 pieces,
    // 102 has grade 6 and makes 40. A changed CPMake changes the piece counts expected further
    // down.
    tables_.Cards(
        R"(<Row IDN="101" ID="C101" ImageID="101" Grade="3" Type="T_Tank" Race="Dragon" CPMake="25"/>)"
        R"(<Row IDN="102" ID="C102" ImageID="102" Grade="6" Type="T_Tank" Race="Human" CPMake="40"/>)");
  }
  // Keeps the button id and drops the values. The lambda holds this, so the popup has to answer
  // while the fixture lives.
  delegatePopupCallback Answer() {
    return [this](int id, const ValueArray&) { answers_.push_back(id); };
  }
  // The name only labels a failure; which popup came up is settled by the paths the test looks up
  // next. The result is returned so that the caller's ASSERT_TRUE ends the test, since a fatal
  // assertion in here would leave just this function.
  bool Begun(const char* name) {
    const bool shown =
        h_.RunUntil([&] { return s_.screens.PopupShown(); }, 60, std::string(name) + " is current");
    h_.Frames(1);
    return shown;
  }
  // Closing can take several frames, so tests wait here before they read the answers or open the
  // next popup.
  bool Closed() {
    return h_.RunUntil([&] { return s_.screens.popups->CurrentPopup() == nullptr; }, 120,
                       "the popup closed");
  }
  std::string Root(const char* name) { return std::string("UIRoot/PopupRoot/") + name; }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  std::vector<std::string> log_;
  TimedEffects* effects_ = nullptr;
  std::vector<int> answers_;
};

// Btn1 exists but is inactive, because buttons without a record are switched off and not removed.
// Comparing with exactly {0} also fails if one tap answers twice.
TEST_F(RewardPopupTest, WithoutButtonsTheRewardPopupOffersOneOkAnsweringZero) {
  LoadStringTable({{"POPUP_Ok", "OK"}});
  POPUP_RewardItem::OpenPopup(CS_RewardData::Make(R::Gold, 0, 500), eREWARD_EFFECT_ID::None,
                              Answer());
  ASSERT_TRUE(Begun("POPUP_RewardItem"));
  const std::string frame = Root("POPUP_RewardItem") + "/Frame";
  EXPECT_EQ(h_.Find<UIWidget>(frame + "/Buttons")->alpha(), 1.0f)
      << "no effect: the buttons show as it begins";
  EXPECT_EQ(h_.Find<UILabel>(frame + "/Buttons/Grid/Btn0/Content/Label")->text(), "OK");
  EXPECT_FALSE(h_.Find(frame + "/Buttons/Grid/Btn1")->activeSelf());
  screens_testing::TapClosing(h_, frame + "/Buttons/Grid/Btn0");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(answers_, std::vector<int>{0});
}

// The player's badges as the profile table names their pictures.
class BadgePlayer : public PlayerPort {
 public:
  // Only badge 9 has a picture, so "icon_badge_champion" can appear only if the reward's value 9
  // reached this call.
  std::string BadgeIconID(int badgeIdn) override { return badgeIdn == 9 ? "champion" : ""; }
};

TEST_F(RewardPopupTest, ABadgeRewardShowsTheBadgesPictureInTheRowsBadgeIcon) {
  PlayerPort::Install(std::make_unique<BadgePlayer>());
  // The destructor resets the player port when the test's scope ends, also when a failed ASSERT
  // returns early, so later tests do not find the badge player.
  const struct PlayerBack {
    ~PlayerBack() { PlayerPort::Reset(); }
  } playerBack;
  POPUP_RewardItem::OpenPopup(CS_RewardData::Make(R::Badge, 9, 1), eREWARD_EFFECT_ID::None,
                              Answer());
  ASSERT_TRUE(Begun("POPUP_RewardItem"));
  const std::string reward = Root("POPUP_RewardItem") + "/Frame/Reward";
  EXPECT_EQ(h_.Find<UISprite>(reward + "/BadgeIcon")->spriteName(), "icon_badge_champion");
  EXPECT_EQ(h_.Find<UISprite>(reward + "/BadgeIcon")->alpha(), 1.0f);
  EXPECT_EQ(h_.Find<UISprite>(reward + "/Icon")->alpha(), 0.0f) << "the reward icon stays hidden";
}

// A long press on the reward raises its tooltip: the reward's text for an icon reward, the item's
// own tooltip for one an item widget shows.
TEST_F(RewardPopupTest, HoldingTheRewardShowsItsTooltip) {
  // The check is a function because the tooltip does not exist when the table is built; it runs
  // after the hold. Gold shows as an icon and card 101 as an item widget, so the two cases expect
  // different tooltip types.
  const struct {
    CS_RewardData reward;
    std::function<bool()> shown;
  } cases[] = {
      {CS_RewardData::Make(R::Gold, 0, 500),
       [&] { return s_.Shown<TooltipDynamicTextProperty>() != nullptr; }},
      {CS_RewardData::Make(R::CardIDN, 101, 1),
       [&] { return s_.Shown<Tooltip_Card>() != nullptr; }},
  };
  for (const auto& c : cases) {
    POPUP_RewardItem::OpenPopup(c.reward, eREWARD_EFFECT_ID::None, Answer());
    ASSERT_TRUE(Begun("POPUP_RewardItem"));
    h_.Hold(Root("POPUP_RewardItem") + "/Frame/Reward", 0.6f);
    EXPECT_TRUE(c.shown()) << static_cast<int>(c.reward.reward_type);
    // The tooltip is closed first and the popup after it, so the next case starts with neither on
    // screen.
    s_.tooltips->Close();
    screens_testing::TapClosing(h_, Root("POPUP_RewardItem") + "/Frame/Buttons/Grid/Btn0");
    ASSERT_TRUE(Closed());
  }
}

// An icon reward stands on the row's frame; a reward an item widget shows goes without it, since
// the widget draws its own.
TEST_F(RewardPopupTest, IconRewardsStandOnAFrameAndItemWidgetsOnTheirOwn) {
  POPUP_MultiRewardItem::OpenPopup(
      {CS_RewardData::Make(R::Gold, 0, 500), CS_RewardData::Make(R::CardIDN, 101, 1)}, {}, false,
      Answer());
  ASSERT_TRUE(Begun("POPUP_MultiRewardItem"));
  auto* multi = h_.Find<POPUP_MultiRewardItem>(Root("POPUP_MultiRewardItem"));
  // Keyed by reward type, so the order of the rows does not matter. Comparing the whole map at the
  // end also fails if a row is missing.
  std::map<eREWARD_TYPE, float> frames;
  for (DP2ListItemBase* row : multi->m_DragPanel->GetList()) {
    const UIRewardListItem* item = row->Target->GetComponent<UIRewardListItem>();
    ASSERT_NE(item->m_RewardFrame, nullptr);
    EXPECT_EQ(item->m_RewardFrame->spriteName(), "frm_reward_icon");
    // Both rows carry the frame sprite, the card's row too. What differs is the alpha it is shown
    // with: 1 for gold, 0 for the card.
    frames[item->RewardData()->reward_type] = widgets_testing::ShownAlpha(*item->m_RewardFrame);
  }
  EXPECT_EQ(frames, (std::map<eREWARD_TYPE, float>{{R::Gold, 1.0f}, {R::CardIDN, 0.0f}}));
}

TEST_F(RewardPopupTest, WithAnEffectTheButtonsWaitForItAndGivenButtonsAnswerTheirIds) {
  // One second of "Act" divides the run into stages: at first the effect plays, after 1.1 s the
  // frame is part of the way open, and 0.3 s later it has finished. A longer opening sequence
  // needs other waits here.
  effects_->durations["UI_BonusChest/Act"] = 1.0f;
  POPUP_RewardItem::OpenPopup(CS_RewardData::Make(R::Gem, 0, 5), eREWARD_EFFECT_ID::UI_BonusChest,
                              "", {{3, "", "POPUP_Later", true}, {4, "", "POPUP_Now", true}},
                              Answer());
  ASSERT_TRUE(Begun("POPUP_RewardItem"));
  const std::string frame = Root("POPUP_RewardItem") + "/Frame";
  EXPECT_EQ(h_.Find<UIWidget>(frame + "/Buttons")->alpha(), 0.0f) << "the chest effect still plays";
  h_.Seconds(1.1f);
  EXPECT_EQ(h_.Find<UIWidget>(frame + "/Buttons")->alpha(), 0.0f) << "the frame is opening";
  EXPECT_LT(h_.Find<UIWidget>(frame)->alpha(), 1.0f);
  EXPECT_LT(h_.Find(frame)->transform().localScale().x, 1.0f) << "it pops open from smaller";
  h_.Seconds(0.3f);
  EXPECT_EQ(h_.Find<UIWidget>(frame + "/Buttons")->alpha(), 1.0f);
  EXPECT_EQ(h_.Find<UIWidget>(frame)->alpha(), 1.0f);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "play UI_BonusChest/Finish"), log_.end());
  // Btn1 is the second record, whose id is 4. The answer {4} shows that the record's own id comes
  // back and not the button's position, which would be 1.
  screens_testing::TapClosing(h_, frame + "/Buttons/Grid/Btn1");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(answers_, std::vector<int>{4});
  EXPECT_NE(std::find(log_.begin(), log_.end(), "destroy UI_BonusChest"), log_.end());
}

TEST_F(RewardPopupTest, TheMultiRewardPopupSumsLikeRewardsButNotCardsUnlessTheServerSaysNo) {
  // Gold 100 and gold 50 become one entry of 150 in the place of the first, while the two equal
  // cards stay apart, which leaves 3 entries. With the flag value 256 nothing is summed and all 4
  // remain.
  const std::vector<CS_RewardData> rewards{
      CS_RewardData::Make(R::Gold, 0, 100), CS_RewardData::Make(R::CardIDN, 101, 1),
      CS_RewardData::Make(R::Gold, 0, 50), CS_RewardData::Make(R::CardIDN, 101, 1)};
  struct Case {
    int serverFlags;
    size_t entries;
  };
  for (const Case& c : {Case{0, 3}, Case{256, 4}}) {
    s_.player->gameConfigFlags = c.serverFlags;
    answers_.clear();
    POPUP_MultiRewardItem::OpenPopup(rewards, {}, true, Answer());
    ASSERT_TRUE(Begun("POPUP_MultiRewardItem"));
    auto* popup = h_.Find<POPUP_MultiRewardItem>(Root("POPUP_MultiRewardItem"));
    ASSERT_EQ(popup->RewardList().size(), c.entries) << c.serverFlags;
    if (c.serverFlags == 0) {
      EXPECT_EQ(popup->RewardList()[0].reward_count, 150);
      EXPECT_EQ(popup->m_DragPanel->GetRealShowCount(), 3);
    }
    EXPECT_TRUE(h_.Find(Root("POPUP_MultiRewardItem") + "/Frame/OneButton")->activeSelf());
    h_.Key(engine::KeyCode::Escape);
    // The key gets two frames to act, since a check right after the press could pass although the
    // popup was about to close.
    h_.Frames(2);
    EXPECT_NE(s_.screens.popups->CurrentPopup(), nullptr)
        << "just taken rewards do not close by the back key";
    screens_testing::TapClosing(h_, Root("POPUP_MultiRewardItem") + "/Frame/OneButton/Btn");
    ASSERT_TRUE(Closed());
    // The one button of this popup answers 1, unlike the default button of POPUP_RewardItem, which
    // answers 0, and unlike leaving without a button, which answers -1.
    EXPECT_EQ(answers_, std::vector<int>{1});
  }
}

// Individual equipment pieces follow the rewards, one row each (never summed), and each row shows
// the piece's own upgrade.
// Rewards that are only shown (not just taken) leave by the back key or a tap beside the frame;
// just taken ones stay for their effect and their button.
TEST_F(RewardPopupTest, ShownRewardsCloseByTheBackKeyOrATapOutsideAndTakenOnesDoNot) {
  const std::vector<CS_RewardData> rewards{CS_RewardData::Make(R::Gold, 0, 100)};
  struct Case {
    bool fromTake;
    std::function<void()> leave;
    const char* how;
  };
  // Both ways of leaving are tried on both kinds of popup, so the input that a taken one ignores
  // is the same that closes a shown one.
  const Case cases[] = {
      {false, [&] { h_.Key(engine::KeyCode::Escape); }, "back key"},
      {false,
       [&] {
         h_.TapAt({40, 40});
       },
       "tap outside"},
      {true, [&] { h_.Key(engine::KeyCode::Escape); }, "back key"},
      {true,
       [&] {
         h_.TapAt({40, 40});
       },
       "tap outside"},
  };
  for (const Case& c : cases) {
    // The cases share their checks, so the trace adds the case to a failure message, such as
    // "taken, back key".
    SCOPED_TRACE(::testing::Message() << (c.fromTake ? "taken, " : "shown, ") << c.how);
    answers_.clear();
    log_.clear();
    POPUP_MultiRewardItem::OpenPopup(rewards, {}, c.fromTake, Answer());
    ASSERT_TRUE(Begun("POPUP_MultiRewardItem"));
    // Both sides are bools, so this demands the effect for taken rewards and its absence for shown
    // ones. It relies on the log having been cleared for this case.
    EXPECT_EQ(std::find(log_.begin(), log_.end(), "load UI_GetItem2") != log_.end(), c.fromTake)
        << "only taken rewards play the effect";
    c.leave();
    h_.Frames(3);
    if (c.fromTake) {
      EXPECT_NE(s_.screens.popups->CurrentPopup(), nullptr);
      // The popup has rightly ignored the input, so the manager closes it to clear the screen for
      // the next case.
      s_.screens.popups->CloseAll(true);
      h_.Frames(1);
    } else {
      ASSERT_TRUE(Closed());
      EXPECT_EQ(answers_, std::vector<int>{-1});
    }
  }
}

TEST_F(RewardPopupTest, TheMultiRewardPopupShowsEachEquipmentPieceWithItsOwnRecord) {
  tables_.Equipment(
      R"(<Row IDN="7" ID="E7" IconID="sword" SocketType="Weapon" Grade="2" JewelSlot="2"/>)");
  std::vector<C_RewardDataEquipmentExpand> pieces;
  // The upgrade is worked out from the id as -expand - 4, so -8 gives 4 and -9 gives 5. Different
  // values make a row that shows the other piece's record visible.
  for (int32_t expand : {-8, -9}) {
    CS_EquipmentExpandData record;
    record.expand_idn = expand;
    record.equipment_idn = 7;
    record.upgrade_data.emplace().upgrade_value = -expand - 4;
    pieces.push_back(C_RewardDataEquipmentExpand::Make(R::EquipmentIDN, 7, record));
  }
  POPUP_MultiRewardItem::OpenPopup({CS_RewardData::Make(R::Gold, 0, 100)}, pieces, {}, false,
                                   Answer());
  ASSERT_TRUE(Begun("POPUP_MultiRewardItem"));
  auto* popup = h_.Find<POPUP_MultiRewardItem>(Root("POPUP_MultiRewardItem"));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->RewardList().size(), 1u);
  ASSERT_EQ(popup->EquipmentPieces().size(), 2u);
  // The reward and the two pieces are held in separate lists but share one panel, so it shows 1 +
  // 2 = 3 rows.
  EXPECT_EQ(popup->m_DragPanel->GetRealShowCount(), 3);
  std::vector<UIMultiRewardItemListContent*> rows;
  popup->gameObject().GetComponentsInChildren(rows, false);
  std::vector<std::pair<int32_t, std::string>> shown;
  for (UIMultiRewardItemListContent* row : rows) {
    UI_Equip* equip =
        row->m_Reward->RewardContents() ? row->m_Reward->RewardContents()->Equip() : nullptr;
    // Skips the gold row, which has no equipment on display. The comparison with CurrentUI also
    // leaves out a row that holds an equipment widget but shows another one.
    if (equip == nullptr || row->m_Reward->RewardContents()->CurrentUI() != equip) continue;
    shown.emplace_back(equip->ExpandIDN(), equip->m_UpgradeValue->text());
  }
  // Sorting by id, -9 before -8, makes the comparison independent of the order in which the rows
  // were found.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, std::string>>{{-9, "5"}, {-8, "4"}}));
  screens_testing::TapClosing(h_, Root("POPUP_MultiRewardItem") + "/Frame/OneButton/Btn");
  ASSERT_TRUE(Closed());
}

TEST(RewardPackCardTest, PacksFlyAsideAroundTheMiddleOne) {
  struct Case {
    int index, total;
    float offset;
  };
  // The index counts from 1. With an odd total the middle pack stays at 0 and its neighbours go to
  // -100 and 100. An even total has no middle, so the two inner packs, such as 2 and 3 of 4, take
  // -100 and 100.
  const Case cases[] = {{1, 1, 0},    {1, 3, -100}, {2, 3, 0},   {3, 3, 100},
                        {2, 5, -100}, {3, 5, 0},    {4, 5, 100}, {1, 2, -100},
                        {2, 2, 100},  {2, 4, -100}, {3, 4, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIPopupRewardPackCard::TargetOffset(c.index, c.total), c.offset)
        << c.index << " of " << c.total;
  }
}

class RewardPackTest : public RewardPopupTest {
 protected:
  // Opens a list of one gold reward and the given number of packs, each holding cards 101 and 102
  // in that order, then taps the box and waits until the popup is idle. With a null apply the
  // popup gets no apply data.
  void OpenPack(const CS_RewardApplyData* apply, int packs = 1) {
    CS_RewardPackListData list;
    list.pack_box_id = "box_1";
    list.card_pack_reward_list.emplace();
    for (int i = 0; i < packs; ++i) {
      CS_RewardPackCardData pack;
      pack.card_reward_list = {CS_RewardData::Make(R::CardIDN, 101, 1),
                               CS_RewardData::Make(R::CardIDN, 102, 1)};
      list.card_pack_reward_list->push_back(pack);
    }
    list.normal_reward_list = std::vector<CS_RewardData>{CS_RewardData::Make(R::Gold, 0, 1000)};
    POPUP_RewardPack::OpenPopup("A pack", list, apply, Answer());
    ASSERT_TRUE(Begun("POPUP_RewardPack"));
    popup_ = h_.Find<POPUP_RewardPack>(Root("POPUP_RewardPack"));
    h_.Tap(Root("POPUP_RewardPack") + "/Frame/Box/Image");
    ASSERT_TRUE(h_.RunUntil([&] { return !popup_->Animating(); }, 300, "the box opened"));
    h_.Seconds(0.4f);  // the buttons fade in
  }
  // Taps the pack and OK on the card it reveals.
  void Reveal(const std::string& pack = "Pack") {
    // One call takes one card off the pack. The top panel appears when the card's effect is over,
    // so its alpha tells when OK can be tapped. The second wait lets the pack finish, so calls can
    // follow one another.
    h_.Tap(Root("POPUP_RewardPack") + "/Frame/Rewards/Cards/" + pack);
    ASSERT_TRUE(h_.RunUntil([&] { return popup_->m_CardMake.m_TopPanel->alpha() > 0.0f; }, 120,
                            "the card shows"));
    h_.Tap(Root("POPUP_RewardPack") + "/CardMake/Top/Ok");
    ASSERT_TRUE(h_.RunUntil([&] { return !popup_->RewardCards().front()->Animating(); }, 120,
                            "the reveal ended"));
  }
  POPUP_RewardPack* popup_ = nullptr;
};

TEST_F(RewardPackTest, EachRevealedCardJoinsTheRewardsAndPiecesShowAsPieces) {
  CS_RewardApplyData apply;  // card 102 was already owned: it arrived as pieces
  apply.new_card_list.emplace();
  apply.new_card_list->emplace_back();
  apply.new_card_list->back().card_idn = 101;
  apply.update_cardpiece_list.emplace();
  apply.update_cardpiece_list->emplace_back();
  apply.update_cardpiece_list->back().card_idn = 102;
  OpenPack(&apply);
  // The gold reward is already in the list, so the cards are appended behind it: the first reveal
  // lands at index 1, the second at index 2.
  ASSERT_EQ(popup_->NormalRewards().size(), 1u);
  EXPECT_EQ(popup_->m_CloseButtonText->GetText(), "POPUP_RewardPack_AllOpen");

  Reveal();
  EXPECT_EQ(popup_->m_CardMake.m_TitleText->GetText(), "POPUP_CardMake_NewCard");
  ASSERT_EQ(popup_->NormalRewards().size(), 2u);
  EXPECT_EQ(popup_->NormalRewards()[1]->RewardData()->reward_type, R::CardIDN);
  EXPECT_EQ(popup_->RewardCards().front()->m_RewardCountText->text(), "x1");

  Reveal();
  EXPECT_EQ(popup_->m_CardMake.m_TitleText->GetText(), "POPUP_CardMake_CardToPiece");
  ASSERT_EQ(popup_->NormalRewards().size(), 3u);
  const CS_RewardData& pieces = *popup_->NormalRewards()[2]->RewardData();
  EXPECT_EQ(pieces.reward_type, R::CardPieceIDN);
  EXPECT_EQ(pieces.reward_value, 102);
  EXPECT_EQ(pieces.reward_count, 40) << "the card's CPMake";
  EXPECT_EQ(popup_->m_CloseButtonText->GetText(), "POPUP_RewardPack_Ok");
  EXPECT_EQ(popup_->RewardCards().front()->m_CheckBlock->alpha(), 1.0f);

  // With no card left, the AllOpen button closes the popup instead of revealing, and the answer is
  // -1.
  screens_testing::TapClosing(h_, Root("POPUP_RewardPack") + "/Frame/Buttons/AllOpen");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(answers_, std::vector<int>{-1});
}

// The box waits with the look the server picks and a finger tapping at it; opened, the rewards
// come out of it over their opening clip before the first reward row shows.
TEST_F(RewardPackTest, TheBoxWaitsWithItsLookAndTheRewardsOpenOutOfIt) {
  CS_RewardPackListData list;
  list.pack_box_id = "box_1";
  // The box look counts from 1, so 2 picks BoxAnim2. The title frame index goes into the sprite
  // names, as in "frm_rewardpack_title_left_3".
  list.pack_box_anim_idx = 2;
  list.title_frame_idx = 3;
  list.card_pack_reward_list.emplace();
  list.card_pack_reward_list->emplace_back();
  list.card_pack_reward_list->back().card_reward_list = {CS_RewardData::Make(R::CardIDN, 101, 1)};
  list.normal_reward_list = std::vector<CS_RewardData>{CS_RewardData::Make(R::Gold, 0, 1000)};
  POPUP_RewardPack::OpenPopup("A pack", list, nullptr, Answer());
  ASSERT_TRUE(Begun("POPUP_RewardPack"));
  const std::string frame = Root("POPUP_RewardPack") + "/Frame";
  const UISprite* finger = h_.Find<UISprite>(frame + "/Box/Finger");
  EXPECT_EQ(finger->spriteName(), "img_guide_finger");
  EXPECT_EQ(finger->alpha(), 1.0f);
  const engine::Animation* tapping = h_.Find<engine::Animation>(frame + "/Box/Finger");
  EXPECT_TRUE(tapping->isPlaying());
  EXPECT_FALSE(h_.Find(frame + "/Box/BoxAnim1")->activeSelf()) << "only the chosen look shows";
  EXPECT_TRUE(h_.Find(frame + "/Box/BoxAnim2")->activeSelf());
  EXPECT_TRUE(h_.Find<engine::Animation>(frame + "/Box/BoxAnim2")->isPlaying());
  EXPECT_FALSE(h_.Find<UISprite>(frame + "/Box/BoxAnim2")->spriteName().empty());
  for (const char* side : {"Frame0", "Frame1"}) {
    const std::string title = frame + "/Rewards/Title/" + side;
    // side[5] is the digit after "Frame": 0 goes with the left sprite, 1 with the right.
    EXPECT_EQ(h_.Find<UISprite>(title)->spriteName(),
              std::string("frm_rewardpack_title_") + (side[5] == '0' ? "left" : "right") + "_3");
  }
  EXPECT_EQ(h_.Find<UISprite>(frame + "/Rewards/Cards/Pack/Check")->spriteName(),
            "img_rewardpack_check");

  h_.Tap(frame + "/Box/Image");
  EXPECT_FALSE(tapping->isPlaying()) << "the finger stops once the box is tapped";
  // The popup waits 0.5 s after the tap before it starts the rewards' opening clip, so 0.6 s falls
  // about 0.1 s into the clip. A change to that wait or to the clip's length can move this check
  // out of the clip.
  h_.Seconds(0.6f);
  const UIWidget* rewards = h_.Find<UIWidget>(frame + "/Rewards");
  EXPECT_GT(rewards->alpha(), 0.0f);
  EXPECT_LT(rewards->alpha(), 1.0f) << "the rewards are still opening out of the box";
  const UIWidget* gold = h_.Find<UIWidget>(frame + "/Rewards/Strip/Grid/Reward");
  EXPECT_EQ(gold->alpha(), 0.0f) << "the first row waits for the opening";
  popup_ = h_.Find<POPUP_RewardPack>(Root("POPUP_RewardPack"));
  ASSERT_TRUE(h_.RunUntil([&] { return !popup_->Animating(); }, 300, "the box opened"));
  EXPECT_EQ(rewards->alpha(), 1.0f);
  // The row's fade takes 0.2 s, as long as the pause that follows it, so the check asks for a
  // visible row and not for a fully opaque one.
  EXPECT_GT(gold->alpha(), 0.0f);
}

TEST_F(RewardPackTest, HoldingARewardOfTheStripShowsItsTooltip) {
  OpenPack(nullptr);
  h_.Hold(Root("POPUP_RewardPack") + "/Frame/Rewards/Strip/Grid/Reward", 0.6f);
  EXPECT_NE(s_.Shown<TooltipDynamicTextProperty>(), nullptr);
}

// Every part the reward popups show is a picture: frames, buttons, rows and the item widgets in
// them name their sprites.
TEST_F(RewardPackTest, EveryPartTheRewardPopupsShowIsAPicture) {
  POPUP_RewardItem::OpenPopup(CS_RewardData::Make(R::Gold, 0, 500), eREWARD_EFFECT_ID::None,
                              Answer());
  ASSERT_TRUE(Begun("POPUP_RewardItem"));
  // Comparing with an empty list, and not just its size, prints the offending entries when the
  // check fails.
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(*h_.Find(Root("POPUP_RewardItem"))),
            std::vector<std::string>{});
  screens_testing::TapClosing(h_, Root("POPUP_RewardItem") + "/Frame/Buttons/Grid/Btn0");
  ASSERT_TRUE(Closed());

  POPUP_MultiRewardItem::OpenPopup(
      {CS_RewardData::Make(R::Gold, 0, 500), CS_RewardData::Make(R::CardIDN, 101, 1)}, {}, false,
      Answer());
  ASSERT_TRUE(Begun("POPUP_MultiRewardItem"));
  // The list's rows (its row template waits out of sight) and the button.
  auto* multi = h_.Find<POPUP_MultiRewardItem>(Root("POPUP_MultiRewardItem"));
  ASSERT_EQ(multi->m_DragPanel->GetList().size(), 2u);
  for (DP2ListItemBase* row : multi->m_DragPanel->GetList()) {
    EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(*row->Target),
              std::vector<std::string>{});
  }
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(
                *h_.Find(Root("POPUP_MultiRewardItem") + "/Frame/OneButton")),
            std::vector<std::string>{});
  screens_testing::TapClosing(h_, Root("POPUP_MultiRewardItem") + "/Frame/OneButton/Btn");
  ASSERT_TRUE(Closed());

  OpenPack(nullptr);
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(*h_.Find(Root("POPUP_RewardPack"))),
            std::vector<std::string>{});
  // The check is repeated after a reveal because the card has then joined the strip as a new row.
  Reveal();
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(*h_.Find(Root("POPUP_RewardPack"))),
            std::vector<std::string>{})
      << "with a revealed card";
}

// The titles and the button keep their keys: a language switch while the pack is open shows them
// in the new language.
TEST_F(RewardPackTest, AnOpenPackShowsItsTextsAgainInTheNewLanguage) {
  LoadStringTable({{"POPUP_RewardPack_AllOpen", "Open all"},
                   {"POPUP_CardMake_CardToPiece", "Turned into pieces"},
                   {"POPUP_CardMake_CardAlreadyHave", "You have it: {0} pieces"}});
  CS_RewardApplyData apply;  // card 101 arrived as pieces
  apply.update_cardpiece_list.emplace();
  apply.update_cardpiece_list->emplace_back();
  apply.update_cardpiece_list->back().card_idn = 101;
  // Card 101 comes first in the pack, so the first reveal is the one that turns into pieces, and
  // its CPMake of 25 fills the {0} of the subtitle.
  OpenPack(&apply);
  const std::string pack = Root("POPUP_RewardPack");
  EXPECT_EQ(h_.Find<UILabel>(pack + "/Frame/Buttons/Text")->text(), "Open all");
  h_.Tap(pack + "/Frame/Rewards/Cards/Pack");
  ASSERT_TRUE(h_.RunUntil([&] { return popup_->m_CardMake.m_TopPanel->alpha() > 0.0f; }, 120,
                          "the card shows"));
  EXPECT_EQ(h_.Find<UILabel>(pack + "/CardMake/Top/SubTitle")->text(), "You have it: 25 pieces");
  AddToStringTable({{"POPUP_RewardPack_AllOpen", "Alle öffnen"},
                    {"POPUP_CardMake_CardToPiece", "In Teile verwandelt"},
                    {"POPUP_CardMake_CardAlreadyHave", "Schon da: {0} Teile"}});
  // The popup stays open and the broadcast makes its texts build again. That the 25 is still there
  // shows that the subtitle keeps its parameter as well as its key.
  UIRoot::Broadcast("OnLocalizeUpdate");
  EXPECT_EQ(h_.Find<UILabel>(pack + "/Frame/Buttons/Text")->text(), "Alle öffnen");
  EXPECT_EQ(h_.Find<UILabel>(pack + "/CardMake/Top/Title")->text(), "In Teile verwandelt");
  EXPECT_EQ(h_.Find<UILabel>(pack + "/CardMake/Top/SubTitle")->text(), "Schon da: 25 Teile");
  // Drops the strings loaded above, so they do not carry over into later tests.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(RewardPackTest, OpenAllRevealsEveryPackInTurn) {
  // Two packs of two cards give four cards to confirm. OK hides the top panel, so each turn of the
  // loop waits for a new card and cannot pass on the previous one.
  OpenPack(nullptr, 2);
  h_.Tap(Root("POPUP_RewardPack") + "/Frame/Buttons/AllOpen");
  for (int card = 0; card < 4; ++card) {
    ASSERT_TRUE(h_.RunUntil([&] { return popup_->m_CardMake.m_TopPanel->alpha() > 0.0f; }, 120,
                            "a card shows"));
    h_.Tap(Root("POPUP_RewardPack") + "/CardMake/Top/Ok");
  }
  ASSERT_TRUE(h_.RunUntil([&] { return !popup_->Animating(); }, 120, "all open"));
  // One gold reward and four revealed cards make 5.
  EXPECT_EQ(popup_->NormalRewards().size(), 5u);
  for (auto& pack : popup_->RewardCards()) EXPECT_EQ(pack->Count(), 0);
  EXPECT_EQ(popup_->m_CloseButtonText->GetText(), "POPUP_RewardPack_Ok");
}

}  // namespace
