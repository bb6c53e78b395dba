// The three draw result popups: the single reveal, the package slots with their seals opened one
// by one or all together, the piece marks of cards drawn as pieces or twice, the bonus rewards
// once, more products than slots, continue and close; the new card popup's cast with skip and
// without a character; the item popup's slots dropping one after another.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "kvl/testing/StringTable.h"
#include "screens/gacha/GachaScene_test.h"
#include "screens/gacha/POPUP_GachaShopCardResult.h"
#include "screens/gacha/POPUP_GachaShopCardResultNew.h"
#include "screens/gacha/POPUP_GachaShopItemResult.h"
#include "ui/PrefabManager.h"

namespace {

using gacha_testing::GachaScene;
using R = eREWARD_TYPE;

// The gacha screens' player UI, counting the bonus reward presentations.
class BonusUi : public GachaPlayerUi {
 public:
  using GachaPlayerUi::GachaPlayerUi;
  // Static because the installed port owns the object; the tests can read the count without
  // keeping a pointer to it.
  static inline int rewardPopups = 0;
  void OpenRewardPopup(const std::vector<CS_RewardData>&, eREWARD_EFFECT_ID,
                       Closed closed) override {
    ++rewardPopups;
    // Reports the popup as closed at once, so a presentation that waits for it can go on with
    // nothing on screen.
    if (closed) closed();
  }
};

// Runs the popups in a full gacha scene with a logged-in player and builds the products, the
// answer's delta and the bonus they are opened with. Button answers gather in answers_ over a
// whole test, so an expectation there covers each popup the test opened with Record.
class ResultPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GachaScene::Login(1000);
    // The static count would otherwise carry over from the test before.
    BonusUi::rewardPopups = 0;
    PlayerUiPort::Install(
        std::make_unique<BonusUi>(std::make_unique<shell_testing::ShellPlayerUi>()));
  }
  // The frame shows up below as the number of the card back and of the turn-over effect, and the
  // effect as the number of the idle effect: frame 2 gives Act_2, effect 4 gives Idle_4.
  static CS_GachaProductReward Card(int32_t idn, uint8_t frame = 1, uint8_t effect = 0) {
    CS_GachaProductReward product = GachaScene::Product(R::CardIDN, idn);
    product.special_frame_value = frame;
    product.special_effect_value = effect;
    return product;
  }
  // The answer's delta: the cards listed are new, every other card came as pieces.
  static std::optional<CS_RewardApplyData> NewCards(std::vector<int32_t> idns) {
    CS_RewardApplyData apply;
    // The list is created even for no ids, so NewCards({}) says that no card is new instead of
    // leaving the list absent.
    apply.new_card_list.emplace();
    for (int32_t idn : idns) {
      CS_CardData card;
      card.card_idn = idn;
      apply.new_card_list->push_back(card);
    }
    return apply;
  }
  // One gold reward is enough, since BonusUi counts presentations and not their contents.
  static std::optional<std::vector<CS_RewardData>> Bonus() {
    CS_RewardData gold;
    gold.reward_type = R::Gold;
    gold.reward_count = 100;
    return std::vector<CS_RewardData>{gold};
  }
  // Keeps the button only. In these tests 1 is the continue button and -1 the back key.
  delegatePopupCallback Record() {
    return [this](int button, const ValueArray&) { answers_.push_back(button); };
  }
  // Reads the seals in slot order, so one comparison shows which slot differs.
  template <class Slot>
  static std::vector<bool> Sealed(const std::vector<engine::Ref<Slot>>& slots) {
    std::vector<bool> sealed;
    for (const auto& slot : slots) sealed.push_back(slot->IsSeal);
    return sealed;
  }

  // Must stay declared before s_, which is built from it; members are initialised in the order of
  // their declaration.
  engine::testing::Harness h_;
  GachaScene s_{h_};
  std::vector<int> answers_;
};

TEST_F(ResultPopupTest, OneCardIsRevealedBigWhenNewAndSmallWithItsPiecesWhenHeld) {
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  struct Row {
    std::optional<CS_RewardApplyData> apply;
    uint8_t effect;
    const char* effect_id;
    bool big;
  };
  // Both rows draw card 101 with effect 3 and differ only in the delta. A new card plays the
  // effect of its number, UI_CardMake3; a held one plays UI_CardMakePiece, where the number plays
  // no part.
  const Row rows[] = {{NewCards({101}), 3, "UI_CardMake3", true},
                      {NewCards({}), 3, "UI_CardMakePiece", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.effect_id);
    // A single product selects the single reveal instead of the package slots.
    POPUP_GachaShopCardResult::OpenPopup(nullptr, {Card(101, 1, row.effect)}, row.apply, Bonus(),
                                         0.0f, eGachaShopFlag::None, Record());
    ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResult::kPopupName));
    auto* popup = s_.CurrentPopup<POPUP_GachaShopCardResult>();
    EXPECT_EQ(popup->SingleEffectID(), row.effect_id);
    EXPECT_EQ(popup->IsSingleCardIsBig(), row.big);
    ASSERT_NE(popup->CardLarge(), nullptr);
    // The same large card is used either way; only the parent it hangs under tells big from small.
    EXPECT_EQ(popup->CardLarge()->transform().parent(),
              &(row.big ? popup->m_BigCardParent : popup->m_SmallCardParent)->transform());
    ASSERT_TRUE(h_.RunUntil([&] { return popup->m_ButtonsPanel->alpha() >= 1.0f; }, 60,
                            "the reveal ended"));
    EXPECT_TRUE(s_.Played(std::string("play:") + row.effect_id + "/Act"));
    EXPECT_TRUE(s_.Played(std::string("play:") + row.effect_id + "/Finish"));
    // The popup must be gone before the next row opens the same one, or the wait for its name
    // could be met by the old popup.
    s_.shell.objects.popups->CloseAll(false);
    ASSERT_TRUE(s_.RunUntilNoPopup());
  }
  // The count is not cleared between the rows, so 2 stands for one presentation in each.
  EXPECT_EQ(BonusUi::rewardPopups, 2) << "each reveal presents its bonus once";
}

TEST_F(ResultPopupTest, PackageSealsOpenOneByOneOrAllTogetherAndTheBonusComesOnce) {
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  // Each slot has its own reason: 101 is new and stays a card, 102 is not in the delta and comes
  // as pieces, and the second 101 comes as pieces although 101 is new, because slot 0 already drew
  // it.
  POPUP_GachaShopCardResult::OpenPopup(nullptr, {Card(101), Card(102, 2), Card(101, 1, 4)},
                                       NewCards({101}), Bonus(), 0.1f, eGachaShopFlag::None,
                                       Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResult::kPopupName));
  auto* popup = s_.CurrentPopup<POPUP_GachaShopCardResult>();
  const auto& slots = popup->CardRewardList();
  ASSERT_EQ(slots.size(), 3u) << "ten slots, three products";
  EXPECT_EQ((std::vector<bool>{slots[0]->HasPieceMark(), slots[1]->HasPieceMark(),
                               slots[2]->HasPieceMark()}),
            (std::vector<bool>{false, true, true}))
      << "pieces by the answer, and a card drawn twice from its second slot";
  EXPECT_EQ(s_.Played("load:UI_CardPackOpen"), true);
  // The seals are tapped only once the all-open button is fully visible, which is the sign that
  // every slot has landed.
  ASSERT_TRUE(h_.RunUntil([&] { return popup->m_PackageAllOpenButton->alpha() >= 1.0f; }, 120,
                          "the slots landed"));

  // Slot names count from zero, so Slot_01 is slots[1], the middle one.
  h_.Tap("**/PopupRoot/POPUP_GachaShopCardResult/**/Slot_01/Seal");
  EXPECT_EQ(Sealed(slots), (std::vector<bool>{true, false, true}));
  h_.Frames(2);
  // Two seals are still closed, so the finish buttons must stay hidden after the popup has had
  // frames to react.
  EXPECT_EQ(popup->m_FinishButtons->alpha(), 0.0f);
  popup->HandleBackKeyClicked();
  h_.Frames(2);
  EXPECT_EQ(s_.Popup(), POPUP_GachaShopCardResult::kPopupName)
      << "the back key waits for every seal";

  h_.Tap("**/PopupRoot/POPUP_GachaShopCardResult/**/Btn_AllOpen");
  EXPECT_TRUE(popup->AllOpenProcessing());
  popup->OnAllOpenClicked();  // a second pass is refused while one runs
  // The end of the pass means that the seals are open, not that their release has played out; the
  // last slot's release is awaited separately below.
  ASSERT_TRUE(h_.RunUntil([&] { return !popup->AllOpenProcessing(); }, 120, "the pass ended"));
  EXPECT_EQ(Sealed(slots), (std::vector<bool>{false, false, false}));
  ASSERT_TRUE(h_.RunUntil([&] { return slots[2]->Released(); }, 120, "the last seal released"));
  EXPECT_EQ(popup->m_FinishButtons->alpha(), 1.0f);
  // Three turn-overs for three slots, split by frame: two cards with frame 1 and one with frame 2.
  // A slot opened again by the refused second pass would raise these counts.
  EXPECT_EQ(s_.CountOf("clone:UI_CardTurnOver/Act_1"), 2);
  EXPECT_EQ(s_.CountOf("clone:UI_CardTurnOver/Act_2"), 1);
  // Comes from effect 4 of the third product, which is played even though that card was turned to
  // pieces.
  EXPECT_TRUE(s_.Played("clone:UI_GoodCard/Idle_4"));
  popup->UpdateSeal();  // reached again: still once
  EXPECT_EQ(BonusUi::rewardPopups, 1);
  // The discount of 0.1 is above 0, so the line has been given its text; the label is expected to
  // read the key itself.
  EXPECT_EQ(popup->m_ContinueDiscountText->Label()->text(),
            "POPUP_GachaShopResult_ContinueDiscount");
  // Continue closes the popup and answers 1.
  s_.TapClosing("**/PopupRoot/POPUP_GachaShopCardResult/**/1_Btn_Continue");
  ASSERT_TRUE(s_.RunUntilNoPopup());
  EXPECT_EQ(answers_, std::vector<int>{1});
}

TEST_F(ResultPopupTest, MoreProductsThanSlotsShowAsManyAsFitAndSayWhichAreLeftOut) {
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  // Twelve products against ten slots leave two over. The log check matches the start of the
  // warning, up to the two counts.
  std::vector<CS_GachaProductReward> twelve(12, Card(103));
  // DisableContinue must both hide the button and make the handler refuse, so the handler is
  // called directly below as well.
  POPUP_GachaShopCardResult::OpenPopup(nullptr, twelve, NewCards({}), std::nullopt, 0.0f,
                                       eGachaShopFlag::DisableContinue, Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResult::kPopupName));
  auto* cards = s_.CurrentPopup<POPUP_GachaShopCardResult>();
  EXPECT_EQ(cards->CardRewardList().size(), 10u);
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning,
                                "POPUP_GachaShopCardResult: 12 drawn products, 10 slots"));
  EXPECT_FALSE(cards->m_FinishContinueBtn->activeSelf());
  cards->OnContinueClicked();  // refused without continue
  h_.Frames(2);
  EXPECT_EQ(s_.Popup(), POPUP_GachaShopCardResult::kPopupName);
  // The card popup has to go first, since the item popup opened next is found as the current one.
  s_.shell.objects.popups->CloseAll(false);
  ASSERT_TRUE(s_.RunUntilNoPopup());

  // The item popup has its own slots but uses the same bound, so it must name itself in the
  // warning.
  std::vector<CS_GachaProductReward> items(12, GachaScene::Product(R::Gold, 0));
  POPUP_GachaShopItemResult::OpenPopup(nullptr, items, std::nullopt, std::nullopt, 0.0f,
                                       eGachaShopFlag::None, Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopItemResult::kPopupName));
  EXPECT_EQ(s_.CurrentPopup<POPUP_GachaShopItemResult>()->ItemRewardList().size(), 10u);
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning,
                                "POPUP_GachaShopItemResult: 12 drawn products, 10 slots"));
}

TEST_F(ResultPopupTest, ItemSlotsDropOneAfterAnotherAndOpenOnceWhateverTheTaps) {
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  CS_GachaProductReward equip = GachaScene::Product(R::EquipmentIDN, 9001);
  equip.special_effect_value = 3;
  // Asks for back effect 2, yet the popup is opened with eGachaShopFlag::None. The product's own
  // wish is not enough, which the check for Idle_2 relies on.
  equip.special_event_value = eGachaEventValueFlag::WithBackEffect;
  equip.special_backeffect_value = 2;
  CS_GachaProductReward gold = GachaScene::Product(R::Gold, 0);
  // The same effect value as the equipment's, so the single Idle_3 counted at the end shows that
  // gold plays no idle effect of its own.
  gold.special_effect_value = 3;
  const std::vector<CS_GachaProductReward> products = {equip, Card(101), Card(101), gold};
  // Index 1 is the first draw of a new card and gives no pieces, index 2 repeats it and gives 30,
  // and index 3 is gold, to which pieces do not apply.
  EXPECT_EQ(POPUP_GachaShopItemResult::PieceCount(products, 1, NewCards({101})), 0);
  EXPECT_EQ(POPUP_GachaShopItemResult::PieceCount(products, 2, NewCards({101})), 30)
      << "drawn twice: pieces from the second";
  EXPECT_EQ(POPUP_GachaShopItemResult::PieceCount(products, 3, NewCards({101})), 0) << "no card";

  POPUP_GachaShopItemResult::OpenPopup(nullptr, products, NewCards({101}), Bonus(), 0.0f,
                                       eGachaShopFlag::None, Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopItemResult::kPopupName));
  auto* popup = s_.CurrentPopup<POPUP_GachaShopItemResult>();
  const auto& slots = popup->ItemRewardList();
  ASSERT_EQ(slots.size(), 4u);
  // Only the repeated card gets a piece object; the new card in slots[1] has none at all, which is
  // why the pointer is tested and not its alpha.
  EXPECT_EQ(slots[1]->CardPiece(), nullptr);
  ASSERT_NE(slots[2]->CardPiece(), nullptr);
  EXPECT_EQ(slots[2]->m_CardPieceChanged->alpha(), 1.0f) << "marked while still sealed";
  // Each slot lands before the next drops: after the first drop only one has grown.
  ASSERT_TRUE(
      h_.RunUntil([&] { return s_.CountOf("sound:UI_ItemDrop") >= 1; }, 60, "the first drop"));
  // A few more frames would be enough for a second sound if the slots dropped together; the count
  // must stay at one.
  h_.Frames(3);
  EXPECT_EQ(s_.CountOf("sound:UI_ItemDrop"), 1);
  ASSERT_TRUE(h_.RunUntil([&] { return popup->m_PackageAllOpenButton->alpha() >= 1.0f; }, 240,
                          "every slot landed"));
  // One drop sound for each of the four products.
  EXPECT_EQ(s_.CountOf("sound:UI_ItemDrop"), 4);
  EXPECT_FALSE(s_.Played("clone:UI_GoodEquipBack/Idle_2"))
      << "no back effects without the new back effect flag";

  // Called twice in a row without a frame between, the hardest case for opening a slot twice.
  popup->OnAllOpenClicked();
  popup->OnAllOpenClicked();
  ASSERT_TRUE(h_.RunUntil([&] { return slots[3]->Released(); }, 240, "every seal released"));
  // Leaves time for a late second opening to appear in the counts below.
  h_.Frames(30);
  EXPECT_EQ(s_.CountOf("clone:UI_EquipTurnOver/Act_1"), 4) << "each slot opens once";
  EXPECT_EQ(s_.CountOf("clone:UI_GoodEquip/Idle_3"), 1) << "only the equipment's idle effect";
  EXPECT_EQ(popup->m_FinishButtons->alpha(), 1.0f);
  EXPECT_EQ(BonusUi::rewardPopups, 1);
  // The opened card that came as pieces now shows its pieces instead of the card.
  ASSERT_NE(slots[2]->CardPiece()->RootWidget(), nullptr);
  // Once opened, the pieces and the reward swap places by alpha: pieces at 1 and reward at 0 for
  // the repeated card, while slots[1] keeps its reward at 1.
  EXPECT_EQ(slots[2]->CardPiece()->RootWidget()->alpha(), 1.0f);
  EXPECT_EQ(slots[2]->m_RewardListItem->m_RewardRoot->alpha(), 0.0f);
  EXPECT_EQ(slots[1]->m_RewardListItem->m_RewardRoot->alpha(), 1.0f) << "a new card stays";
  // With every seal open the back key is accepted. It answers -1, where continue would answer 1.
  popup->HandleBackKeyClicked();
  ASSERT_TRUE(s_.RunUntilNoPopup());
  EXPECT_EQ(answers_, std::vector<int>{-1});
}

// The template gives the newer result popup the content pack's background picture, shown over
// the whole background as the popup opens.
TEST_F(ResultPopupTest, TheNewCardResultShowsTheBackgroundPictureOfTheContentPack) {
  // The resource root is shared by the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::filesystem::path before = engine::Resources::root();
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  RegisterGachaTemplates();  // built again, now that the content pack is at hand
  // A prefab cached from the templates registered before could still be without the picture, so
  // the cache is emptied after registering and before the popup opens.
  PrefabManager::Instance()->ClearPrefabCached();
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  POPUP_GachaShopCardResultNew::OpenPopup({Card(101, 1)}, NewCards({101}), std::nullopt, 0.0f,
                                          ePOINT_TYPE::Gem, Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResultNew::kPopupName));
  auto* popup = s_.CurrentPopup<POPUP_GachaShopCardResultNew>();
  ASSERT_NE(popup->m_BGData, nullptr) << "the template sets the picture";
  const engine::Texture* shown = popup->m_BGImageLoader->GetTexture();
  ASSERT_NE(shown, nullptr);
  // The width tells that the loaded picture is really there, not just that some texture object
  // exists.
  EXPECT_EQ(shown->width(), 256);
  // Half of a background 960 high.
  EXPECT_EQ(popup->m_BGImageLoader->transform().localPosition().y, 480.0f)
      << "raised by half the background's height";
  s_.shell.objects.popups->CloseAll(false);
  ASSERT_TRUE(s_.RunUntilNoPopup());
  engine::Resources::SetRoot(before);
}

// Covers two casts in one test: an ordinary draw that is skipped before the touch, and a special
// draw that runs to its end. The second checks that a missing character cannot hold the cast up
// for good.
TEST_F(ResultPopupTest, TheNewCardCastSkipsToItsRevealAndWaitsForNoLipsThatNeverCome) {
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  // Skip before the touch: straight to the reveal, no voice.
  POPUP_GachaShopCardResultNew::OpenPopup({Card(101, 1), Card(102, 2)}, NewCards({101, 102}),
                                          std::nullopt, 0.0f, ePOINT_TYPE::Gem, Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResultNew::kPopupName));
  auto* popup = s_.CurrentPopup<POPUP_GachaShopCardResultNew>();
  EXPECT_EQ(popup->SkelvaModelName(), "CardWizardWhite");
  // The ordinary draw uses voice B; the special draw further down uses voice A.
  EXPECT_EQ(popup->VoiceName(), "UI_GachaGoodCard_B");
  ASSERT_EQ(popup->CardRewardList().size(), 2u);
  // The card back follows the frame value: 1 gives img_cardBack_01 and 2 gives img_cardBack_02.
  EXPECT_EQ(popup->CardRewardList()[0]->m_SealSprite->spriteName(), "img_cardBack_01");
  EXPECT_EQ(popup->CardRewardList()[1]->m_SealSprite->spriteName(), "img_cardBack_02");
  EXPECT_EQ(popup->m_SkipButton->alpha(), 0.0f) << "shown once the cast begins";
  // The handler is called directly, as the button is still at alpha 0. No frame runs before the
  // next check, so the cast has to finish inside this call.
  popup->OnSkipClicked();
  EXPECT_TRUE(popup->CastFinished()) << "in the same step";
  // A cast skipped before the touch must not start the voice it would have played.
  EXPECT_FALSE(s_.Played("voice:UI_GachaGoodCard_B"));
  EXPECT_EQ(popup->m_PackageGacha->alpha(), 1.0f);
  popup->OnOpenGachaClicked();  // a touch after the cast began does nothing
  s_.shell.objects.popups->CloseAll(false);
  ASSERT_TRUE(s_.RunUntilNoPopup());
  // The popup unloads by the exact name of its voice, even though the voice was never played. The
  // wildcard would let go of voices that belong to others.
  EXPECT_TRUE(s_.Played("unloadvoice:UI_GachaGoodCard_B")) << "its own voice let go";
  EXPECT_FALSE(s_.Played("unloadvoice:*")) << "a talk's voices are not the popup's";

  // A special draw without a character: the lips part ends at the voice's length and a second.
  s_.lengths["UI_GachaGoodCard_A"] = 2.0f;
  CS_GachaProductReward special = Card(101);
  // This flag makes the draw a special one, which switches the voice from B to A.
  special.special_event_value = eGachaEventValueFlag::HasSpecialEvent;
  POPUP_GachaShopCardResultNew::OpenPopup({special}, NewCards({101}), std::nullopt, 0.0f,
                                          ePOINT_TYPE::BlueGem, Record());
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopCardResultNew::kPopupName));
  // Fetched again because the earlier pointer belongs to the popup that was closed.
  popup = s_.CurrentPopup<POPUP_GachaShopCardResultNew>();
  // Without a character nothing can report that the lips have ended, so only the time limit can
  // carry the cast on.
  EXPECT_EQ(popup->SkelvaAnimation(), nullptr) << "no character object here";
  h_.Tap("**/PopupRoot/POPUP_GachaShopCardResultNew/Frame/Btn_Touch");
  // The voice lasts 2 seconds and the wait adds 1. The voice starts after the tap, so 3 seconds
  // from the tap still fall within its limit and Act_2 must not have played.
  h_.Seconds(3.0f);
  EXPECT_TRUE(s_.Played("voice:UI_GachaGoodCard_A"));
  EXPECT_FALSE(s_.Played("play:UI_CardWizardGacha/Act_2"))
      << "still within the voice and its second";
  // From here a little more time has to be enough; a cast that waited for lips would never get to
  // Act_2.
  ASSERT_TRUE(h_.RunUntil([&] { return popup->CastFinished(); }, 120, "the cast went on"));
  EXPECT_TRUE(s_.Played("play:UI_CardWizardGacha/Act_2"));
  ASSERT_TRUE(h_.RunUntil([&] { return popup->m_PackageAllOpenedButtons->alpha() >= 1.0f; }, 60,
                          "the card shows"));
  s_.TapClosing("**/PopupRoot/POPUP_GachaShopCardResultNew/**/1_Btn_Continue");
  ASSERT_TRUE(s_.RunUntilNoPopup());
  // Only the continue tap is recorded: the first popup was closed through CloseAll(false), which
  // brought no answer.
  EXPECT_EQ(answers_, std::vector<int>{1});
}

}  // namespace
