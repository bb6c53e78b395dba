// PAGE_Support's template: the deck pager on the left, the supporter list with its tabs on the
// right, and the two rows of start buttons below it.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITexture.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "platform/UIAdReward.h"
#include "screens/card_deck/CardDeckTemplateParts.h"
#include "screens/dungeons/DungeonDialogues.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/UIPageSupportDeck.h"
#include "screens/dungeons/UIPageSupportSupporterListContent.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

// Builds one tab: a button that calls the named method on the list, with two background looks, a
// caption and a lock icon. The caller picks x; tabs are 160 wide, so a step of 170 leaves a gap of
// 10.
SupportTab& Tab(const engine::TemplateNode& parent, const char* name, float x,
                UIPageSupportSupporterList& list, const char* method) {
  engine::TemplateNode node = ClickButton(parent, name, {x, 0, 0}, 160, 60, 5, list, method);
  SupportTab& tab = node.Add<SupportTab>();
  tab.m_Button = &template_parts::SpriteStates(node, {"btn_support_tab_off", "btn_support_tab_on"});
  tab.m_BtnText = &Widget<UILabel>(Child(node, "Text"), 150, 30, 6);
  engine::TemplateNode lock = Child(node, "Lock", {60, 20, 0});
  UISprite& lockIcon = Widget<UISprite>(lock, 24, 24, 7);
  // The lock stays active at alpha 0, so showing it takes a change of alpha, not of the active
  // state.
  lockIcon.set_alpha(0.0f);
  tab.m_LockIcon = &lockIcon;
  return tab;
}

// Builds a start button with two faces under one click target: one with an icon and an amount, one
// with the caption alone. Each face has its own caption label, the paid one at index 0 of
// m_StartBtnTexts and the plain one at index 1, so a new caption has to be written to both.
ReadyButtonContainer& Ready(const engine::TemplateNode& parent, const char* name, float x,
                            UIPageSupportSupporterList& list, const char* method) {
  engine::TemplateNode node = ClickButton(parent, name, {x, 0, 0}, 300, 90, 5, list, method);
  ReadyButtonContainer& ready = node.Add<ReadyButtonContainer>();
  engine::TemplateNode paid = Child(node, "WithPaid");
  ready.m_WithPaidParent = &paid.object();
  engine::TemplateNode icon = Child(paid, "Icon", {-60, -25, 0});
  Widget<UISprite>(icon, 30, 30, 6);
  ready.m_WithPaidIcon = &icon.Add<UIIcon>();
  ready.m_WithPaidAmountText = &Widget<UILabel>(Child(paid, "Amount", {20, -25, 0}), 120, 30, 6);
  // Raised by 15 to leave room for the icon and the amount at -25; the other face keeps its
  // caption centred.
  ready.m_StartBtnTexts.emplace_back(&Widget<UILabel>(Child(paid, "Text", {0, 15, 0}), 280, 36, 6));
  engine::TemplateNode without = Child(node, "Without");
  ready.m_WithoutParent = &without.object();
  ready.m_StartBtnTexts.emplace_back(&Widget<UILabel>(Child(without, "Text"), 280, 36, 6));
  return ready;
}

// The take-out of a card that left the deck: it shrinks and fades on its slot (the slot then
// empties and puts the card parent back at its scale and alpha).
FlitterMiniContainer& CardUnEquipClip(const engine::TemplateNode& card) {
  FlitterMiniContainer& container = card.Add<FlitterMiniContainer>();
  FlitterMiniAnimData anim;
  anim.m_AnimName = "Card_UnEquip";
  FlitterMiniData shrink;
  shrink.registType = FlitterMiniData::eRegistType::ScaleTo;
  shrink.time = 0.25f;
  shrink.easetype = FlitterMini::EaseType::easeInQuad;
  // Only x and y shrink: a 180 by 240 card ends at 108 by 144. The fade below has the same 0.25
  // seconds, so the two times should be changed together.
  shrink.vector3Value = {0.6f, 0.6f, 1.0f};
  FlitterMiniData fade;
  fade.registType = FlitterMiniData::eRegistType::FadeTo;
  fade.time = 0.25f;
  fade.floatValue = 0.0f;
  anim.m_TweenDataList = {shrink, fade};
  container.m_TweenAnimDataList = {anim};
  return container;
}

// One page of the deck pager: its background, three slots (a card over an empty frame, taps to the
// page) and a red mark over each.
void BuildDeckPage(const engine::TemplateNode& node) {
  UIPageSupportDeck& deckPage = node.Add<UIPageSupportDeck>();
  engine::TemplateNode background = Child(node, "BackGround");
  Widget<UITexture>(background, 600, 300, 3);
  deckPage.m_DeckBackGround = &background.Add<WQYarrow_ImageLoader>();
  // A swipe on the page pages the deck.
  Collider(Widget<UIWidget>(node, 600, 300, 3));
  // The drag component relies on the collider set just above to receive a swipe. The slots have
  // colliders of their own at a higher depth, which take a swipe begun on a card, so each slot
  // repeats the pair.
  node.Add<UIDragScrollView>();
  // Slot names count from 1 and the arrays from 0: Slot_1 sits at x -200 and fills index 0, Slot_2
  // sits at 0 and fills index 1. Slots are 180 wide and 200 apart, which leaves 20 between them.
  for (int slot = 1; slot <= UIPageSupportDeck::kSlots; ++slot) {
    engine::TemplateNode slotNode =
        Child(node, "Slot_" + std::to_string(slot), {-200.0f + 200.0f * (slot - 1), 0, 0});
    Collider(Widget<UIWidget>(slotNode, 180, 240, 4));
    slotNode.Add<UIDragScrollView>();
    UIPageSupportCardInDeck& item = slotNode.Add<UIPageSupportCardInDeck>();
    engine::TemplateNode card = Child(slotNode, "Card");
    Widget<UIWidget>(card, 180, 240, 5);
    item.m_CardParent = &card.object();
    // The clip goes on the card node, not on the slot, so the empty frame and the red mark keep
    // their scale while the card shrinks.
    item.m_AniContainer = &CardUnEquipClip(card);
    item.m_AddWidgetDepth = 6;
    item.m_EmptyFrame = &Widget<UISprite>(Child(slotNode, "EmptyFrame"), 180, 240, 4);
    // Depth 60 puts the mark far above the card parent at 5. The colour is set with alpha 1, so
    // the alpha of 0 has to be set after it to keep the mark hidden.
    UISprite& mark = Widget<UISprite>(Child(slotNode, "Restraint"), 180, 240, 60);
    mark.set_color(engine::Color(1, 0, 0, 1));
    mark.set_alpha(0);
    deckPage.m_Decks[static_cast<size_t>(slot - 1)] = &item;
    deckPage.m_Restraint[static_cast<size_t>(slot - 1)] = &mark;
  }
  deckPage.m_Guide_DeckEdit = &Child(node, "Guide_DeckEdit", {0, -120, 0}).object();
}

void BuildSupportRow(const engine::TemplateNode& row) {
  Widget<UIWidget>(row, 560, 110, 3);
  UIPageSupportSupporterListContent& content = row.Add<UIPageSupportSupporterListContent>();
  content.m_Outline =
      &template_parts::SpriteStates(row, {"frame_support_row", "frame_support_row_selected"});
  content.m_PlayerName = &Widget<UILabel>(Child(row, "PlayerName", {-120, 30, 0}), 260, 30, 4);
  content.m_CardName = &Widget<UILabel>(Child(row, "CardName", {-120, 0, 0}), 260, 28, 4);
  content.m_CardType = &Widget<UILabel>(Child(row, "CardType", {-120, -30, 0}), 260, 28, 4);
  content.m_LeftTime = &Widget<UILabel>(Child(row, "LeftTime", {90, 30, 0}), 140, 28, 4);
  content.m_RestraintLabel = &Widget<UILabel>(Child(row, "Restraint", {90, -30, 0}), 140, 28, 4);
  engine::TemplateNode payment = Child(row, "Payment", {90, 0, 0});
  content.m_PaymentRoot = &payment.object();
  content.m_PaymentAmount = &Widget<UILabel>(Child(payment, "Amount"), 120, 28, 4);
  engine::TemplateNode select =
      ClickButton(row, "Btn_Select", {210, 0, 0}, 120, 80, 5, content, "OnClickCheck");
  content.m_SelectBtn = select.object().GetComponent<UIButton>();
  content.m_SelectSprite =
      &template_parts::SpriteStates(select, {"btn_support_select", "btn_support_unselect"});
  // Both faces sit under the one select button, Normal here and Ad below, and only Normal starts
  // active, so the two are not drawn over each other in a fresh row.
  engine::TemplateNode normal = Child(select, "Normal");
  content.m_NormalFace = &normal.object();
  engine::TemplateNode selectIcon = Child(normal, "Icon", {-40, 0, 0});
  Widget<UISprite>(selectIcon, 28, 28, 6);
  content.m_SelectIcon = &template_parts::SpriteStates(
      selectIcon, {"icon_support_check_off", "icon_support_check_on"});
  content.m_SelectText = &Widget<UILabel>(Child(normal, "Text", {10, 0, 0}), 90, 30, 6);
  // The ad face: the rewarded ad that ends a cool-down, its icon and the time left.
  engine::TemplateNode ad = Child(select, "Ad");
  content.m_AdFace = &ad.object();
  UIAdReward& adReward = ad.Add<UIAdReward>();
  adReward.m_Disabler = &ad.Add<UIDisable>();
  engine::TemplateNode adIcon = Child(ad, "Icon", {-30, 0, 0});
  Widget<UISprite>(adIcon, 36, 36, 6);
  adReward.m_IconAd = &adIcon.Add<UIIcon>();
  adReward.m_Text = &Widget<UILabel>(Child(ad, "Text", {20, 0, 0}), 80, 28, 6);
  content.m_AdReward = &adReward;
  ad.object().SetActive(false);
  // The membership's free GM supporter, or the offer to join one.
  engine::TemplateNode membership =
      ClickButton(row, "Btn_Membership", {90, -30, 0}, 140, 28, 5, content, "OnMembershipClick");
  content.m_MembershipRoot = &membership.object();
  content.m_MembershipText = &Widget<UILabel>(Child(membership, "Text"), 140, 28, 6);
  // Hidden at first because it lies on the Restraint label: both are centred at 90, -30 and
  // measure 140 by 28.
  membership.object().SetActive(false);
  engine::TemplateNode badge = Child(row, "Badge", {-270, 30, 0});
  Widget<UISprite>(badge, 28, 28, 5);
  content.m_BadgeIcon = &badge.Add<UIIcon>();
  engine::TemplateNode card = Child(row, "Card", {-330, 0, 0});
  Widget<UIWidget>(card, 90, 110, 4);
  content.m_CardParent = &card.object();
}

// Builds the page's tree and connects its parts. PostInit calls methods on m_Deck and
// m_SupportList without a null check, so both have to be filled here, as do the two battle rows
// that UpdateStartButtons switches.
void BuildPageSupport(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Support::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Support& page = root.Add<PAGE_Support>();
  root.Add<Dialogue_Support>();
  page.m_PageName = PAGE_Support::kPageName;

  // The deck pager: the deck's name and power, a strip of deck pages of three slots, the arrows and
  // one dot a deck.
  engine::TemplateNode deckNode = Child(root, "Deck", {-350, 100, 0});
  UIPageSupportCardDeckScroll& deck = deckNode.Add<UIPageSupportCardDeckScroll>();
  DeckNameAndPower(deckNode, deck, {0, 200, 0}, {250, 200, 0}, 160, 36);
  engine::TemplateNode strip = Child(deckNode, "Decks");
  // Both size pairs are 600 by 300, the size BuildDeckPage gives a page, so they have to change
  // together with it.
  UIDraggablePanel2& pages =
      ClippedList(strip, 3, 600.0f, 300.0f, UIScrollView::Movement::Horizontal, 600.0f, 300.0f, 1);
  engine::TemplateNode pageNode = Child(strip, "Deck");
  BuildDeckPage(pageNode);
  pages.TemplatePrefab = &pageNode.object();
  deck.m_ScrollView = &pages;
  engine::TemplateNode left =
      ClickButton(deckNode, "Btn_Left", {-325, 0, 0}, 60, 100, 5, deck, "OnPrevDeckClicked");
  deck.m_LeftButton = left.object().GetComponent<UIWidget>();
  engine::TemplateNode right =
      ClickButton(deckNode, "Btn_Right", {325, 0, 0}, 60, 100, 5, deck, "OnNextDeckClicked");
  deck.m_RightButton = right.object().GetComponent<UIWidget>();
  engine::TemplateNode dots = Child(deckNode, "Dots", {0, -160, 0});
  UIGrid& dotGrid = dots.Add<UIGrid>();
  dotGrid.arrangement = UIGrid::Arrangement::Horizontal;
  // The dots are placed by object name, so the names of dots added later decide their order. With
  // cells of 30 and dots 16 wide, 14 stay free between two dots.
  dotGrid.sorting = UIGrid::Sorting::Alphabetic;
  dotGrid.cellWidth = 30;
  deck.m_OffDotGrid = &dotGrid;
  deck.m_OffDots = &Widget<UISprite>(Child(dots, "Dot"), 16, 16, 4);
  // Hangs on the deck node, outside the grid, so arranging the dots does not move it. It starts at
  // the grid's own place, and at 20 wide and depth 5 it can cover a 16 wide dot at depth 4.
  deck.m_OnDot = &Widget<UISprite>(Child(deckNode, "OnDot", {0, -160, 0}), 20, 20, 5);
  // The click methods of these three buttons are bound to the page by name, and the same names
  // stand in its ENGINE_METHODS, so a rename has to reach both.
  ButtonCaption(
      ClickButton(deckNode, "Btn_DeckEdit", {0, -220, 0}, 200, 60, 4, page, "OnDeckEditClicked"),
      190, 5, "PAGE_Support_DeckEdit");
  ButtonCaption(ClickButton(deckNode, "Btn_ChangeKeyCard", {-230, -220, 0}, 200, 60, 4, page,
                            "OnClickedChangeKeyCard"),
                190, 5, "PAGE_Support_KeyCard");
  ButtonCaption(ClickButton(deckNode, "Btn_ChangeUseItem", {230, -220, 0}, 200, 60, 4, page,
                            "OnClickedChangeUseItem"),
                190, 5, "PAGE_Support_UseItem");
  page.m_Deck = &deck;

  // The supporter list: the dungeon line, the tabs, the recycling list and its texts.
  engine::TemplateNode listNode = Child(root, "SupportList", {380, 0, 0});
  UIPageSupportSupporterList& list = listNode.Add<UIPageSupportSupporterList>();
  list.m_DungeonName = &Widget<UILabel>(Child(listNode, "DungeonName", {0, 420, 0}), 560, 36, 3);
  engine::TemplateNode power = ClickButton(listNode, "Btn_ClearPower", {200, 380, 0}, 180, 40, 3,
                                           list, "OnDungeonClearPowerClicked");
  list.m_RequiredPower = &Widget<UILabel>(Child(power, "RequiredPower"), 160, 30, 4);
  engine::TemplateNode progress = Child(power, "ClearLevel");
  list.m_ClearLevelProgress = &Widget<UIWidget>(progress, 160, 30, 4);
  // The order gives the index: marks and labels are added in step, so entry 2 of both lists is
  // Hard. The x values come out as -60, -20, 20 and 60, which leaves 10 between marks 30 wide.
  const char* levels[] = {"Easy", "Normal", "Hard", "Unknown"};
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode level = Child(progress, levels[i], {-60.0f + 40.0f * i, 0, 0});
    list.m_ClearLevelMarks.emplace_back(&Widget<UISprite>(level, 30, 30, 5));
    list.m_ClearLevelLabels.emplace_back(
        &Widget<UILabel>(Child(level, "Text", {0, -24, 0}), 60, 20, 6));
  }
  engine::TemplateNode tabs = Child(listNode, "Tabs", {0, 330, 0});
  list.m_FriendTab = &Tab(tabs, "Tab_Friend", -200, list, "OnFriendTabClicked");
  list.m_MercenaryTab = &Tab(tabs, "Tab_Mercenary", -30, list, "OnMercenaryTabClicked");
  // Both guild tabs are placed at x 140, so there is room to show one of them at a time.
  list.m_GuildFriendTab = &Tab(tabs, "Tab_GuildFriend", 140, list, "OnGuildFriendTabClicked");
  list.m_GuildSupporterTab =
      &Tab(tabs, "Tab_GuildSupporter", 140, list, "OnGuildSupporterTabClicked");
  engine::TemplateNode refresh =
      ClickButton(tabs, "Btn_Refresh", {240, 0, 0}, 60, 60, 5, list, "OnSupportRefreshClicked");
  list.m_RefreshBtn = refresh.object().GetComponent<UISprite>();
  list.m_Description = &Widget<UILabel>(Child(listNode, "Description", {0, 280, 0}), 560, 30, 3);
  list.m_WaitingText = &Widget<UILabel>(Child(listNode, "WaitingText", {0, 0, 0}), 400, 30, 8);
  list.m_EmptyText = &Widget<UILabel>(Child(listNode, "EmptyText", {0, -30, 0}), 400, 30, 8);
  engine::TemplateNode scroll = Child(listNode, "Scroll", {0, -20, 0});
  // ScrollList returns the row to fill and hands back the panel through drag, so drag is null
  // until that call and is stored only after it.
  UIDraggablePanel2* drag = nullptr;
  engine::TemplateNode row = ScrollList(scroll, 580, 560, 580, 120, drag);
  BuildSupportRow(row);
  list.m_ScrollView = drag;

  // The start rows: a single battle, or a single and a loop battle.
  engine::TemplateNode normal = Child(listNode, "NormalBattle", {0, -380, 0});
  list.m_NormalReady = &Ready(normal, "Btn_Start", 0, list, "OnClickBattleStart");
  // Takes the same place as the normal row and is switched off below, so the page starts with the
  // single battle; UpdateStartButtons then shows exactly one of the two. Its buttons are 300 wide
  // at 150 and -150, so they meet at 0 without overlapping.
  engine::TemplateNode loop = Child(listNode, "LoopBattle", {0, -380, 0});
  list.m_LoopReady = &Ready(loop, "Btn_LoopStart", 150, list, "OnClickBattleLoopStart");
  Ready(loop, "Btn_Start", -150, list, "OnClickBattleStart");
  loop.object().SetActive(false);
  page.normalBattleContent = &normal.object();
  page.loopBattleContent = &loop.object();
  page.m_SupportList = &list;
}

}  // namespace

// Hands over the build function without calling it, so nothing is built here. The path uses the
// same constant as the root's name and m_PageName, which keeps the three in step. It has to run
// before the page is first loaded.
void RegisterPAGE_SupportTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Support::kPageName),
                                     BuildPageSupport);
}
