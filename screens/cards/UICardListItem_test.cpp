/*
 * Runs the list rows and picker items on a live scene and reads their widgets back. A test builds
 * the component on a fresh object, binds the sprites it looks at by hand, and only then calls
 * Init, because Init is what clears the marks. After that come the setters, and UnInit where
 * giving the widget back or dropping the callback matters. The small card item and the equipment
 * item get their marks from one template, so they share one set of checks. Player cards and table
 * rows come from singletons, so their state has to be in place before a Setup call reads it.
 */
#include "screens/cards/UICardListItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "player/PlayerCardData.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/cards/CardScene_test.h"
#include "ui/UI_CardSmall.h"

namespace {

using card_testing::CardScene;

class CardListItemTest : public ::testing::Test {
 protected:
  // A failed Start ends SetUp at the assert, and gtest then skips the test body, so no test works
  // on a half-built scene. The login gives the player the owned cards the tests rely on, such as
  // 101.
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    CardScene::Login({});
  }
  template <class T>
  T& Make(const char* name) {
    return engine::GameObject::Create(name, &s.shell.main->m_CommonRoot->transform())
        .AddComponent<T>();
  }
  // A sprite under the item, on by default.
  UISprite& Sprite(engine::Behaviour& item, const char* name) {
    return engine::GameObject::Create(name, &item.transform()).AddComponent<UISprite>();
  }
  // The label sits on the same object as the LocalizeText, which is where CheckPickerMarks looks
  // for it to read the outline colour.
  LocalizeText& Text(engine::Behaviour& item) {
    engine::GameObject& object = engine::GameObject::Create("TagText", &item.transform());
    object.AddComponent<UILabel>();
    return object.AddComponent<LocalizeText>();
  }
  // The tag plate and text, the cover with its collider, the red block and the ban mark of a picker
  // item, as its template binds them.
  template <class Item>
  void BindPickerMarks(Item& item) {
    // The check icon and the selected frame are not bound here. They are optional, so the small
    // item runs without them, and the equipment test binds its own.
    item.m_Tag = &Sprite(item, "Tag");
    item.m_TagText = &Text(item);
    item.m_DisableImg = &Sprite(item, "Disable");
    // The template keyword is needed because the type of item depends on Item; without it the <
    // would be parsed as less-than.
    item.m_collider = &item.gameObject().template AddComponent<engine::BoxCollider>();
    item.m_RedBlockImg = &Sprite(item, "RedBlock");
    item.m_BanMark = &Sprite(item, "BanMark");
  }

  // The harness must stay above the scene: members are built in this order, the scene takes the
  // harness in its constructor, and destruction runs the other way round.
  engine::testing::Harness h;
  CardScene s{h};
};

TEST_F(CardListItemTest, HoldersTakeOneWidgetAndKeepTheCardForUnknownIds) {
  auto& small = Make<UICardSmallListItem>("Small");
  small.Init();
  UI_CardSmall* widget = small.CardSmall();
  ASSERT_NE(widget, nullptr);
  small.Init();
  EXPECT_EQ(small.CardSmall(), widget) << "a second Init takes no second widget";

  small.Setup(101);
  EXPECT_EQ(widget->CardIDN(), 101);
  small.Setup(int32_t{999999});
  EXPECT_EQ(widget->CardIDN(), 101) << "an unknown idn leaves the card shown";
  // MobID is planted by hand, so a Setup that cleared or overwrote it before finding the id
  // unknown would be caught.
  small.set_MobID("before");
  small.Setup(std::string_view("no-such-card"));
  EXPECT_EQ(small.MobID(), "before") << "an unknown id keeps MobID";

  auto& middle = Make<UICardMiddleListItem>("Middle");
  EXPECT_EQ(middle.CardIDN(), 0) << "no widget before Init";
  middle.Init();
  ASSERT_NE(middle.CardMiddle(), nullptr);
  // The flag is written into the player's own record before Setup, which is when the row reads it.
  // The assignment replaces the whole flag set, so Locked is the only mark left on the card.
  PlayerCardData::Instance().GetCard(101)->attribute = eCARD_ATTRIBUTE_FLAG::Locked;
  middle.Setup(101);
  EXPECT_EQ(middle.CardIDN(), 101);
  EXPECT_TRUE(middle.CardMiddle()->m_LockIcon->gameObject().activeSelf())
      << "an owned card's marks show";
  middle.Setup(201);  // a card of the table the player does not own
  EXPECT_EQ(middle.CardIDN(), 201);
  EXPECT_EQ(middle.CardMiddle()->LevelBG->alpha(), 0.0f) << "level 0: no level shown";
  // The row showed the locked 101 just before, so this proves that the icon is switched off on
  // reuse, not merely left off.
  EXPECT_FALSE(middle.CardMiddle()->m_LockIcon->gameObject().activeSelf());
  EXPECT_FALSE(middle.CardMiddle()->m_FavoriteIcon->gameObject().activeSelf());
  middle.UnInit();
  EXPECT_EQ(middle.CardIDN(), 0);
}

TEST_F(CardListItemTest, TheMiddlePickerItemsMarks) {
  auto& item = Make<UICardQuickSelectionItem>("Item");
  item.m_TagIcon = &Sprite(item, "Tag");
  item.m_TagText = &Text(item);
  item.m_DisableImg = &Sprite(item, "Disable");
  item.m_RedBlockImg = &Sprite(item, "Red");
  item.m_BanMark = &Sprite(item, "Ban");
  item.m_Collider = &item.gameObject().AddComponent<engine::BoxCollider>();
  int clicks = 0;
  item.Init([&](UICardQuickSelectionItem&) { ++clicks; });
  // Sprites start out visible, so being off here is the work of Init.
  EXPECT_FALSE(item.m_RedBlockImg->enabled());
  EXPECT_FALSE(item.m_BanMark->enabled());
  EXPECT_EQ(item.m_TagIcon->alpha(), 0.0f);

  item.SetTag(true, "TAG_Deck");
  EXPECT_EQ(item.m_TagText->InternalKey(), "TAG_Deck");
  // The text differs from the one before, so keeping the old key can be told apart from storing
  // the new one.
  item.SetTag(false, "TAG_Other");
  EXPECT_EQ(item.m_TagIcon->alpha(), 0.0f);
  EXPECT_EQ(item.m_TagText->InternalKey(), "TAG_Deck") << "off keeps the old text";

  item.SetBanMark(true, "img_ban", "TAG_Banned");
  EXPECT_TRUE(item.m_BanMark->enabled());
  EXPECT_TRUE(item.m_RedBlockImg->enabled()) << "the ban mark brings the red block";
  EXPECT_EQ(item.m_TagText->InternalKey(), "TAG_Banned");
  item.SetBanMark(false, "img_none", "TAG_Ignored");
  EXPECT_FALSE(item.m_RedBlockImg->enabled());
  EXPECT_EQ(item.m_TagIcon->alpha(), 0.0f);
  EXPECT_EQ(item.m_TagIcon->spriteName(), "img_none") << "the sprite is set even when hidden";

  item.SetEnable(false);
  // This kind dims by alpha, half when disabled and 0 when enabled, while the template's items
  // switch the cover's enabled flag.
  EXPECT_EQ(item.m_DisableImg->alpha(), 0.5f);
  EXPECT_FALSE(item.m_Collider->enabled());
  item.SetEnable(true);
  EXPECT_EQ(item.m_DisableImg->alpha(), 0.0f);
  item.OnClicked();
  EXPECT_EQ(clicks, 1);
  item.UnInit();
  // Calling an empty std::function throws, so a tap that arrives after UnInit has to be checked
  // for a callback first.
  item.OnClicked();
  EXPECT_EQ(clicks, 1) << "UnInit drops the callback";
}

// The tag plate by colour, its text and outline, the cover that stops touches, the red block and
// the ban mark, as the small card item and the equipment item of the pickers both show them.
template <class Item>
void CheckPickerMarks(Item& item) {
  using C = typename Item::eTagColor;
  // A null outline means that the outline is not checked for that case.
  struct Case {
    C color;
    const char* sprite;
    const char* outline;
  };
  // The last case is a value outside the enum's names. The cast is valid because the enum has a
  // fixed int32_t base, and the sprite name then falls back to the number: 7 gives "img_tag_7".
  for (const Case& c :
       {Case{C::blue, "img_tag_blue", "503C6E"}, Case{C::gold, "img_tag_gold", "6E4620"},
        Case{C::red, "img_tag_red", "680E00"}, Case{static_cast<C>(7), "img_tag_7", nullptr}}) {
    SCOPED_TRACE(c.sprite);
    item.SetTag(true, c.color, "TAG_Deck");
    EXPECT_EQ(item.m_Tag->alpha(), 1.0f);
    EXPECT_EQ(item.m_Tag->spriteName(), c.sprite);
    EXPECT_EQ(item.m_TagText->InternalKey(), "TAG_Deck");
    if (c.outline != nullptr) {
      EXPECT_EQ(item.m_TagText->gameObject().template GetComponent<UILabel>()->effectColor(),
                UIColor::GetColor(c.outline));
    }
  }
  // Clearing the text is where the template differs from the middle picker item, which keeps the
  // old key when its tag goes off.
  item.SetTag(false, C::blue, "TAG_Other");
  EXPECT_EQ(item.m_Tag->alpha(), 0.0f);
  EXPECT_EQ(item.m_TagText->InternalKey(), "") << "off also clears the text";
  item.SetEnable(false);
  EXPECT_TRUE(item.m_DisableImg->enabled()) << "a disabled item shows its cover fully";
  EXPECT_FALSE(item.m_collider->enabled());
  item.SetEnable(true);
  EXPECT_FALSE(item.m_DisableImg->enabled());
  EXPECT_TRUE(item.m_collider->enabled());
  item.SetRedBlock(true);
  EXPECT_TRUE(item.m_RedBlockImg->enabled());
  item.SetBanMark(true);
  EXPECT_TRUE(item.m_BanMark->enabled());
  // Both overlays are taken down again, so the calling test continues with an enabled and unmarked
  // item.
  item.SetRedBlock(false);
  item.SetBanMark(false);
  EXPECT_FALSE(item.m_RedBlockImg->enabled());
  EXPECT_FALSE(item.m_BanMark->enabled());
}

TEST_F(CardListItemTest, TheSmallPickerItemsTagsAndCover) {
  auto& item = Make<UICardSmallQuickSelectionItem>("Small");
  BindPickerMarks(item);
  // A null callback becomes an empty std::function, which is enough here since nothing taps the
  // item.
  item.Init(nullptr);
  CheckPickerMarks(item);
}

// The equipment picker row starts unmarked and enabled; its check mark and its selected frame are
// two marks, and a tap hands the row to the picker until it is taken down.
TEST_F(CardListItemTest, TheEquipmentPickerItemsMarksTagsAndCover) {
  auto& item = Make<UIEquipQuickSelectionItem>("Equip");
  item.m_CheckIcon = &Sprite(item, "Check");
  item.m_SelectedFrame = &Sprite(item, "Selected");
  BindPickerMarks(item);
  int taps = 0;
  // The item also brings in the list row's plain Init; passing a callable selects the picker's
  // one, which clears the marks.
  item.Init([&taps](UIEquipQuickSelectionItem&) { ++taps; });
  // Marks are hidden in two ways: check, frame and tag by alpha 0, but cover, red block and ban
  // mark by their enabled flag.
  EXPECT_EQ(item.m_CheckIcon->alpha(), 0.0f);
  EXPECT_EQ(item.m_SelectedFrame->alpha(), 0.0f);
  EXPECT_EQ(item.m_Tag->alpha(), 0.0f);
  EXPECT_FALSE(item.m_DisableImg->enabled());
  EXPECT_FALSE(item.m_RedBlockImg->enabled());
  EXPECT_FALSE(item.m_BanMark->enabled());
  item.SetChecked(true);
  EXPECT_EQ(item.m_CheckIcon->alpha(), 1.0f);
  EXPECT_EQ(item.m_SelectedFrame->alpha(), 0.0f) << "checking is not selecting";
  // Turning one mark on while the other goes off shows that neither setter touches the other's
  // sprite.
  item.SetSelected(true);
  item.SetChecked(false);
  EXPECT_EQ(item.m_SelectedFrame->alpha(), 1.0f);
  EXPECT_EQ(item.m_CheckIcon->alpha(), 0.0f);
  CheckPickerMarks(item);
  item.OnClicked();
  EXPECT_EQ(taps, 1);
  item.UnInit();
  item.OnClicked();
  EXPECT_EQ(taps, 1) << "UnInit drops the callback";
}

}  // namespace

namespace {

TEST_F(CardListItemTest, AnEquipmentRowTakesOneIconShowsTheRowAndGivesTheIconBack) {
  // The rows come from the game's own table in the source tree, so the test depends on row 1001
  // staying there.
  std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config/TBL_Equipment.xml");
  std::stringstream rows;
  rows << in.rdbuf();
  EquipmentInfoManager::Instance().ImmediateLoad(rows.str());
  auto& item = Make<UIEquipListItem>("Equip");
  EXPECT_EQ(item.EquipIDN(), 0) << "no icon before Init";
  // Setup before Init has no icon to fill, so it must pass quietly and leave the idn at 0.
  item.Setup(1001);
  EXPECT_EQ(item.EquipIDN(), 0);
  item.Init();
  UI_Equip* icon = item.EquipUI();
  ASSERT_NE(icon, nullptr);
  item.Init();
  EXPECT_EQ(item.EquipUI(), icon) << "a second Init takes no second icon";
  item.Setup(1001, uint8_t{3});
  EXPECT_EQ(item.EquipIDN(), 1001);
  item.UnInit();
  EXPECT_EQ(item.EquipUI(), nullptr);
  EXPECT_EQ(item.EquipIDN(), 0);
  // The manager is a singleton that outlives the fixture; dropping it keeps the loaded table from
  // reaching later tests.
  EquipmentInfoManager::ClearInstance();
}

}  // namespace

namespace {

// A small-card slot shows the lock and favourite marks of the card it holds, as a middle one does.
TEST_F(CardListItemTest, ASmallCardSlotShowsTheCardsLockMark) {
  engine::GameObject& holder = engine::GameObject::Create("Slot");
  UICardDeckCardItem& slot = holder.AddComponent<UICardDeckCardItem>();
  slot.m_CardParent = &holder;
  slot.m_UseCardSmall = true;
  slot.Init(1, nullptr);
  UI_CardSmall* small = holder.GetComponentInChildren<UI_CardSmall>(true);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(small->m_LockIcon, nullptr);
  // Here the record is copied, changed and handed back through UpdateCard, before Setup so that
  // the slot finds the new flag.
  CS_CardData card = *PlayerCardData::Instance().GetCard(101);
  card.SetAttribute(eCARD_ATTRIBUTE_FLAG::Locked, true);
  PlayerCardData::Instance().UpdateCard(card);
  slot.Setup(101);
  // Checks the data first, so that a failure on the icon below points at the slot and not at the
  // update.
  ASSERT_TRUE(PlayerCardData::Instance().GetCard(101)->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
  EXPECT_EQ(small->CardIDN(), 101);
  EXPECT_TRUE(small->m_LockIcon->gameObject().activeSelf());
  // Reusing the slot for a card without the lock must take the mark off again.
  slot.Setup(102);
  EXPECT_FALSE(small->m_LockIcon->gameObject().activeSelf());
  slot.Uninit();
}

}  // namespace
