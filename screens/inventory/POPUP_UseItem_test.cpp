// The use-item bag popup through the real hit-test: drags between the list, the slots and the
// drop area (one request per change, none for the same slot or an item already in the bag), the
// management popup's bag action with a full bag, and the answers it redraws from.
#include "screens/inventory/POPUP_UseItem.h"

#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/testing/LogCapture.h"
#include "screens/inventory/InventoryScene_test.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

using inventory_testing::InventoryScene;

CS_UseItemData Item(int32_t idn, int32_t count) {
  CS_UseItemData d;
  d.useitem_idn = idn;
  d.useitem_count = count;
  return d;
}

// The arguments are slots 1 to 4 in order, and 0 stands for an empty one: Bag(302, 0, 302, 0)
// leaves slots 2 and 4 free.
CS_UseItemBagData Bag(int32_t a, int32_t b, int32_t c, int32_t d) {
  CS_UseItemBagData bag;
  bag.useitem_idn_1 = a;
  bag.useitem_idn_2 = b;
  bag.useitem_idn_3 = c;
  bag.useitem_idn_4 = d;
  return bag;
}

// Both prefixes end where a name is appended: kPopup in a slash, kSlot in an underscore, so kSlot
// + "3" names Slot_3.
const std::string kPopup = "UIRoot/PopupRoot/POPUP_UseItem/Frame/";
const std::string kSlot = kPopup + "Bag/Slots/Slot_";

class UseItemPopupTest : public ::testing::Test {
 protected:
  // Logs in with the given items and bag, loads the main page and waits until the popup stands.
  // The scene starts once per fixture, so a test may call this in a loop as long as it calls Close
  // between rounds. By default 301 is held five times and 302 once.
  void Open(CS_UseItemBagData bag,
            std::vector<CS_UseItemData> items = {Item(301, 5), Item(302, 1)}) {
    if (!started_) {
      ASSERT_TRUE(started_ = s_.Start());
    }
    InventoryScene::Login(items, bag);
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    // Close callbacks of an earlier round must not count for this one.
    closed_.clear();
    POPUP_UseItem::OpenPopup([this](int btnId, const ValueArray&) { closed_.push_back(btnId); });
    ASSERT_TRUE(h_.RunUntil([&] { return Popup() != nullptr; }, 120, "the popup opened"));
    h_.Frames(30);
  }
  POPUP_UseItem* Popup() const { return h_.Find<POPUP_UseItem>("UIRoot/PopupRoot/POPUP_UseItem"); }
  engine::Vector2 Point(const std::string& path) {
    engine::Vector2 p;
    std::string why;
    EXPECT_TRUE(h_.ScreenPointOf(path, p, &why)) << why;
    return p;
  }
  // Press, hold past the pick-up delay, move to the point and release there.
  void HoldAndDrag(const std::string& from, engine::Vector2 to) {
    h_.HoldAndDrag(Point(from), 0.3f, to, 4);
    h_.Frames(1);
  }
  // Target positions of the bag requests in sending order; 0 is a removal. Comparing the whole
  // list checks the number of requests as well as their targets.
  std::vector<int> SentPositions() const {
    std::vector<int> positions;
    for (const auto* r : s_.Sent("C2G_UseItemBagPosition"))
      positions.push_back(r->As<C2G_UseItemBagPosition>().position);
    return positions;
  }
  // The frames let the popup finish closing. If the old one were still there, the wait in the next
  // Open would be satisfied at once by the wrong popup.
  void Close() {
    if (PopupManager* popups = PopupManager::Instance()) popups->CloseAll(true);
    h_.Frames(30);
  }

  // The harness has to be declared before the scene: members are built in declaration order, and
  // s_ takes a reference to h_.
  engine::testing::Harness h_;
  InventoryScene s_{h_};
  std::vector<int> closed_;
  bool started_ = false;
};

TEST_F(UseItemPopupTest, DragsPlaceMoveSwapAndTakeOutWithOneRequestEach) {
  struct Case {
    const char* what;
    CS_UseItemBagData bag;
    std::string from;
    std::string to;
    std::vector<int> positions;
  };
  const std::string row = kPopup + "List/UseItem_301";
  const std::string area = kPopup + "Bag/DropArea";
  // Each bag is chosen to give one outcome. With 1 and 3 taken, the area drop has to find 2, the
  // first gap, not 4. The close button lies outside the bag, so a slot released over it takes the
  // item out, while the area between the slots counts as inside and changes nothing. An empty list
  // of positions means that no request may go out.
  const std::vector<Case> cases = {
      {"a row onto an empty slot", Bag(0, 0, 0, 0), row, kSlot + "3", {3}},
      {"a row onto a taken slot replaces it", Bag(0, 302, 0, 0), row, kSlot + "2", {2}},
      {"a row onto the area with an empty bag", Bag(0, 0, 0, 0), row, area, {1}},
      {"a row onto the area with 1 and 3 taken", Bag(302, 0, 302, 0), row, area, {2}},
      {"a slot onto another", Bag(301, 0, 0, 0), kSlot + "1", kSlot + "4", {4}},
      {"a slot outside the bag", Bag(301, 0, 0, 0), kSlot + "1", kPopup + "Btn_Close", {0}},
      {"a slot onto itself", Bag(301, 0, 0, 0), kSlot + "1", kSlot + "1", {}},
      {"a slot onto the area between the slots", Bag(301, 0, 0, 0), kSlot + "1", area, {}},
      {"a row already in the bag", Bag(301, 0, 0, 0), row, kSlot + "2", {}},
      {"an empty slot", Bag(0, 0, 0, 0), kSlot + "1", kSlot + "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is shared by all cases, so requests of the previous case would otherwise be
    // counted again.
    s_.requests.clear();
    Open(c.bag);
    HoldAndDrag(c.from, Point(c.to));
    EXPECT_EQ(SentPositions(), c.positions);
    // Item 301 is the one dragged in the cases that send, even where 302 already sits in the
    // target slot. For cases without a request this loop has nothing to check.
    for (const auto* r : s_.Sent("C2G_UseItemBagPosition"))
      EXPECT_EQ(r->As<C2G_UseItemBagPosition>().useitem_idn, 301);
    Close();
  }
}

// Item 302 in all four slots leaves no free position, so FirstEmptyOrFull gives -1 and
// EquipUseItem shows the chooser instead of sending.
TEST_F(UseItemPopupTest, WithAFullBagTheBagActionOpensTheSlotChooserAndOnlyAPickSends) {
  Open(Bag(302, 302, 302, 302), {Item(301, 5), Item(302, 1)});
  POPUP_UseItem* popup = Popup();
  h_.Tap(kPopup + "List/UseItem_301");
  ASSERT_TRUE(h_.RunUntil(
      [&] { return h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_ItemManagement") != nullptr; }, 120,
      "management"));
  h_.Frames(30);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_2");
  h_.Frames(30);
  ASSERT_EQ(popup->m_UIChangeCover->ShownCount(), 4) << "a marker over each slot";
  // Passing 0 dismisses the chooser; a slot is picked by its number from 1.
  popup->m_UIChangeCover->OnClickedChange(0);
  EXPECT_TRUE(SentPositions().empty()) << "closed without a pick";

  // Reopens the chooser directly, without the management popup. The final list holds just the 3,
  // which also shows that the dismissal before it never led to a request.
  popup->EquipUseItem(301, POPUP_UseItem::FirstEmptyOrFull());
  ASSERT_EQ(popup->m_UIChangeCover->ShownCount(), 4);
  popup->m_UIChangeCover->OnClickedChange(3);
  EXPECT_EQ(SentPositions(), (std::vector<int>{3}));
}

TEST_F(UseItemPopupTest, AnswersRedrawFromTheModelAndASlotPastTheBagOnlyWarns) {
  Open(Bag(0, 0, 0, 0));
  POPUP_UseItem* popup = Popup();
  // The request has to be out before Answer is called, since the answer is given to a sent
  // C2G_UseItemBagPosition.
  popup->UseItemBagChange(301, 2);
  ASSERT_EQ(SentPositions(), (std::vector<int>{2}));
  // The network handler has put it in before the popup hears the answer.
  PlayerUseItemData::Instance().UpdateBagPosition(2, 301);
  G2C_UseItemBagPositionAck ack;
  ack.useitem_idn = 301;
  ack.update_position = 2;
  s_.Answer("C2G_UseItemBagPosition", ack);
  // The slot takes the item only when the flying icon has landed, so checking it earlier would
  // find it empty.
  ASSERT_TRUE(h_.RunUntil([&] { return !popup->m_UseItemEquipAni->IsPlaying(); }, 120,
                          "the equip animation"));
  // The list counts from 0 and the bag from 1, so index 1 is slot 2.
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN(), 301);
  EXPECT_EQ(s_.Label(kSlot + "2/Icon/**/UI_UseItem/Count"), "5");
  auto* row = h_.Find<UIPopupUseItemUseItem>(kPopup + "List/UseItem_301");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsInBag()) << "the row locks";

  engine::testing::LogCapture log;
  // Position 7 lies past the four slots. The removal request below is there to have something to
  // answer; the model is deliberately left alone, so slot 2 must go on showing 301.
  ack.update_position = 7;
  popup->UseItemBagChange(301, 0);
  s_.Answer("C2G_UseItemBagPosition", ack);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "position 7"));
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN(), 301)
      << "the slots still show what the model holds";

  s_.TapClosing(kPopup + "Btn_Close");
  h_.Seconds(1.0f);
  EXPECT_EQ(closed_, (std::vector<int>{-1}));
}

// Item 999 is not among the held items 301 and 302. Opening the popup is enough to show the slot
// empty and to reset the third position in the model to 0.
TEST_F(UseItemPopupTest, ABagPositionNamingAnItemNoLongerHeldShowsEmptyAndIsCleared) {
  Open(Bag(0, 0, 999, 0));
  EXPECT_EQ(Popup()->m_SlotListInBag[2]->UseItemIDN(), 0);
  EXPECT_EQ(PlayerUseItemData::Instance().BagData()->useitem_idn_3, 0);
}

// What the popup plays, in order.
class BagFx : public SoundPort {
 public:
  void PlayOneShot(std::string_view sound) override {
    // The button click sound is left out so that taps don't mix into the sequences compared below.
    if (sound != "UI_Button_A") played.push_back("sound " + std::string(sound));
  }
  bool LoadEffectImmediate(std::string_view effect, int) override {
    played.push_back("load " + std::string(effect));
    return true;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    played.push_back("effect " + std::string(effect) + "/" + std::string(emitter));
    return 0.5f;
  }
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view, float,
                                      engine::GameObject* target) override {
    // The target's name goes into the entry, so a test can tell which slot an effect was played
    // on, as in "effect UI_ItemAct/Act on Slot_2".
    played.push_back("effect " + std::string(effect) + "/" + std::string(emitter) + " on " +
                     (target != nullptr ? target->name() : std::string("nothing")));
    return 0.5f;
  }
  void DestroyEffect(std::string_view effect) override {
    played.push_back("destroy " + std::string(effect));
  }
  // Static because SoundPort takes over the instance: a test can read the list without holding a
  // pointer to it. It also outlives the instance, so a test has to clear it before use.
  inline static std::vector<std::string> played;
};

TEST_F(UseItemPopupTest,
       SlotsAndRowsShowUseItemIconsAndAPlacingFliesInBeforeTheEffectAndTheRedraw) {
  BagFx::played.clear();
  // Installed before Open because the popup loads its effect while opening, and that load is the
  // first entry expected.
  SoundPort::Install(std::make_unique<BagFx>());
  Open(Bag(302, 0, 0, 0));
  POPUP_UseItem* popup = Popup();
  EXPECT_EQ(BagFx::played, (std::vector<std::string>{"load UI_ItemAct"}));
  UI_UseItem* held = popup->m_SlotListInBag[0]->UseItem();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Idn(), 302);
  EXPECT_FLOAT_EQ(popup->m_SlotListInBag[1]->m_IconParent->alpha(), 0.0f)
      << "an empty slot hides its icon";
  auto* row = h_.Find<UIPopupUseItemUseItem>(kPopup + "List/UseItem_301");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->UseItem(), nullptr);
  EXPECT_EQ(row->UseItemIDN(), 301);
  EXPECT_EQ(s_.Label(kPopup + "List/UseItem_301/**/UI_UseItem/Count"), "5");

  // 302 moves from slot 1 to slot 2: slot 1 shrinks away, slot 2 empties and the icon flies in.
  popup->UseItemBagChange(302, 2);
  PlayerUseItemData::Instance().UpdateBagPosition(2, 302);
  G2C_UseItemBagPositionAck ack;
  ack.useitem_idn = 302;
  ack.update_position = 2;
  // Drops the load entry, so that the comparisons below see only what the answer sets off.
  BagFx::played.clear();
  s_.Answer("C2G_UseItemBagPosition", ack);
  // No frame has run since the answer, so these checks see the state at the start of the flight:
  // the model already has 302 in slot 2, but the slot still shows 0.
  EXPECT_TRUE(popup->m_UseItemEquipAni->IsPlaying());
  EXPECT_EQ(popup->m_UseItemEquipAni->UseItem()->Idn(), 302) << "the flying icon";
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN(), 0)
      << "the target is emptied while the icon flies";
  EXPECT_EQ(BagFx::played, (std::vector<std::string>{"sound UI_SetCard"}))
      << "no effect before the icon lands";
  ASSERT_TRUE(h_.RunUntil([&] { return !popup->m_UseItemEquipAni->IsPlaying(); }, 120,
                          "the equip animation"));
  EXPECT_EQ(BagFx::played,
            (std::vector<std::string>{"sound UI_SetCard", "effect UI_ItemAct/Act on Slot_2"}))
      << "the effect plays on the slot the item landed in";
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN(), 302);
  EXPECT_EQ(popup->m_SlotListInBag[0]->UseItemIDN(), 0);

  // Taken out: the slot's unequip sequence plays to its end before the redraw.
  popup->UseItemBagChange(302, 0);
  PlayerUseItemData::Instance().UpdateBagPosition(0, 302);
  // The ack is reused and still names 302; position 0 marks it as a removal.
  ack.update_position = 0;
  s_.Answer("C2G_UseItemBagPosition", ack);
  EXPECT_EQ(popup->m_SlotListInBag[1]->UseItemIDN(), 302) << "still shown while it shrinks";
  ASSERT_TRUE(h_.RunUntil([&] { return popup->m_SlotListInBag[1]->UseItemIDN() == 0; }, 120,
                          "the unequip sequence"));

  // The popup has to close while the recorder is still installed, otherwise the destroy entry
  // would not be recorded. Reset comes after that, so later tests don't play into this recorder.
  Close();
  EXPECT_EQ(BagFx::played.back(), "destroy UI_ItemAct");
  SoundPort::Reset();
}

TEST_F(UseItemPopupTest, TheDraggedCopyGrowsToOnePointThreeAndTheOriginalKeepsItsSize) {
  struct Case {
    const char* what;
    std::string from;
  };
  // The row dragged is 302 because 301 is in the bag, and a row whose item is in the bag cannot be
  // dragged.
  for (const Case& c :
       std::vector<Case>{{"a slot", kSlot + "1"}, {"a row", kPopup + "List/UseItem_302"}}) {
    SCOPED_TRACE(c.what);
    Open(Bag(301, 0, 0, 0));
    auto* item = h_.Find<UIDragDropItem>(c.from);
    ASSERT_NE(item, nullptr);
    const engine::Vector2 from = Point(c.from);
    engine::Input::TouchDown(0, from);
    h_.Frames(1);
    // Holds past the pick-up delay before the finger moves; the second wait below gives the copy
    // time to reach its full size.
    h_.Seconds(0.3f);
    engine::Input::TouchMove(0, from + engine::Vector2{0.0f, 40.0f});
    h_.Frames(1);
    h_.Seconds(0.2f);
    ASSERT_NE(item->dragged(), nullptr);
    // The two copies grow in different places: a slot's copy scales its icon parent, a row's copy
    // scales as a whole. The slot component on the copy tells which one to measure.
    auto* slot = item->dragged()->GetComponent<UIPopupUseItemSlotInBag>();
    const engine::GameObject& grown =
        slot != nullptr ? slot->m_IconParent->gameObject() : *item->dragged();
    EXPECT_NEAR(grown.transform().localScale().x, 1.3f, 1e-3f);
    EXPECT_NEAR(grown.transform().localScale().y, 1.3f, 1e-3f);
    EXPECT_NEAR(item->transform().localScale().x, 1.0f, 1e-3f);
    engine::Input::TouchUp(0);
    h_.Frames(2);
    Close();
  }
}

}  // namespace

#include "net/messages/DungeonMessages.h"
#include "screens/dungeons/DungeonTemplates.h"

namespace {

// The support page's bag button opens this very popup, and a use item goes into the bag from it.
TEST_F(UseItemPopupTest, TheSupportPagesBagButtonOpensTheBagWhichPlacesAnItem) {
  // Open is not used here, as the popup has to come from the support page, so this test starts the
  // scene and registers the dungeon templates itself.
  ASSERT_TRUE(started_ = s_.Start());
  RegisterDungeonTemplates();
  InventoryScene::Login({Item(301, 5), Item(302, 1)}, Bag(0, 0, 0, 0));
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_Support", {eBattleMode::WorldDungeon}));
  G2C_DungeonSupportCardGetAck offers;
  offers.last_gm_support_time = KVL::DateTime::MinValue();
  // Has to come before the tap below, which would not get through while input is locked.
  s_.Answer("C2G_DungeonSupportCardGet", offers);  // the page's own request, which locks input
  h_.Frames(3);
  h_.Tap("**/PAGE_Support/Deck/Btn_ChangeUseItem");
  ASSERT_TRUE(h_.RunUntil([&] { return Popup() != nullptr; }, 120, "the bag popup"));
  h_.Frames(30);
  h_.Tap(kPopup + "List/UseItem_301");
  ASSERT_TRUE(h_.RunUntil(
      [&] { return h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_ItemManagement") != nullptr; }, 120,
      "management"));
  h_.Frames(30);
  // Item 301 is not in the bag yet, so the second button offers to put it in. With all four
  // positions at 0 the first free one is 1, which is the position expected in the request.
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_2/Text"),
            "POPUP_ItemManagement_Wear");
  s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/Buttons2/Btn_2");
  h_.Frames(30);
  EXPECT_EQ(SentPositions(), (std::vector<int>{1})) << "into the first empty slot";
}

}  // namespace
