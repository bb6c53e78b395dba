// PAGE_CardManagement's template: the deck panel (name, power, arrows, a strip of deck pages of
// three slots over the drop area with reset, page dots) above the owned-card list, the slot-choice
// cover and the flying card.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITexture.h"
#include "screens/card_deck/CardDeckTemplateParts.h"
#include "screens/cards/CardTemplateParts.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/UICardManagementCardContent.h"
#include "screens/dialogue/Dialogue_CardManagement.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "screens/growth/UICardManagementCardPackageDisassemble.h"
#include "ui/ListTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIChangeFocus.h"
#include "ui/UIChangeRoot.h"

namespace {

using namespace template_parts;

// Builds one deck slot below a deck page and returns its item. Slot numbers start at 1 and spread
// around the page's centre: slot 1 sits at x = -250, slot 2 at 0 and slot 3 at 250. The restraint
// mark goes out through the reference because the deck page, not the slot, keeps those marks.
// Paths and tutorial checks look a slot up by its name, such as "Slot_2".
UICardManagementCardInDeck& Slot(const engine::TemplateNode& group, int slot,
                                 UIWidget*& restraint) {
  engine::TemplateNode node =
      Child(group, "Slot_" + std::to_string(slot), {-250.0f + 250.0f * (slot - 1), 0, 0});
  Collider(Widget<UIWidget>(node, 180, 240, 10));
  // The item shares the node with the collider, so the object a finger hits is the one that
  // answers the drag or drop.
  UICardManagementCardInDeck& item = node.Add<UICardManagementCardInDeck>();
  engine::TemplateNode card = Child(node, "Card");
  Widget<UIWidget>(card, 180, 240, 11);
  item.m_CardParent = &card.object();
  // A card taken out shrinks and fades from its slot.
  FlitterMiniContainer& unequip = card.Add<FlitterMiniContainer>();
  // The animation sits on the card's own node, so it scales and fades whatever hangs below it
  // while the empty frame and the restraint mark, which are siblings, stay as they are. Both
  // tweens last 0.15 s.
  unequip.m_TweenAnimDataList = {card_template_parts::Sequence(
      "Card_UnEquip", {card_template_parts::ScaleFromTo(1.0f, 0.6f, 0.15f),
                       card_template_parts::FadeFromTo(1.0f, 0.0f, 0.15f)})};
  item.m_AniContainer = &unequip;
  // Depth 9 is below the card node's 11, so the frame belongs behind a card that fills the slot.
  item.m_EmptyFrame = &Widget<UISprite>(Child(node, "EmptyFrame"), 180, 240, 9);
  UISprite& mark = Widget<UISprite>(Child(node, "Restraint", {60, 90, 0}), 40, 40, 60);
  // The mark starts hidden by its alpha, not by switching its object off; showing it takes an
  // alpha change and no activation.
  mark.set_alpha(0.0f);
  restraint = &mark;
  return item;
}

// Builds the prefab row of the owned-card list. It leaves "Card" as an empty holder and points the
// content's fields at nodes below the row itself, so a row carries everything it has to switch.
void BuildRow(const engine::TemplateNode& row) {
  Collider(Widget<UIWidget>(row, 150, 210, 4));
  UICardManagementCardContent& content = row.Add<UICardManagementCardContent>();
  engine::TemplateNode card = Child(row, "Card");
  Widget<UIWidget>(card, 150, 210, 5);
  content.m_CardParent = &card.object();
  engine::TemplateNode mark = Child(row, "Mark", {0, 80, 0});
  Widget<UISprite>(mark, 120, 36, 60);
  // The position of a name here is the state's index: 0 is the current deck, 1 another deck, 2
  // new, 3 enchant, 4 get and 5 supporter. A name inserted in the middle shifts the ones after it.
  content.m_CardMark = &template_parts::SpriteStates(
      mark, {"img_cardmark_currentdeck", "img_cardmark_otherdeck", "img_cardmark_new",
             "img_cardmark_enchant", "img_cardmark_get", "img_cardmark_supporter"});
  content.m_CardMarkText = &Widget<UILabel>(Child(mark, "Text"), 110, 30, 61);
  // The block covers the whole 150 by 210 row at depth 62, above the mark (60) and its text (61).
  // The restraint (63) and the package check (64) lie above it and stay readable on a blocked row.
  UISprite& block = Widget<UISprite>(Child(row, "Block"), 150, 210, 62);
  block.set_alpha(0.0f);
  content.m_Block = &block;
  UISprite& check = Widget<UISprite>(Child(row, "PackageCheck", {-50, 80, 0}), 36, 36, 64);
  check.set_alpha(0.0f);
  content.m_PackageCheck = &check;
  UISprite& restraint = Widget<UISprite>(Child(row, "Restraint", {50, -80, 0}), 40, 40, 63);
  restraint.set_alpha(0.0f);
  content.m_Restraint = &restraint;
}

// Builds the page from its root downwards and wires component fields as the nodes appear. A
// component has to exist before a button can name it as its target, so page, deck and list are
// added ahead of their buttons. Click handlers are given as strings: renaming a handler method
// means changing its string here too, since the compiler does not compare them.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_CardManagement::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_CardManagement& page = root.Add<PAGE_CardManagement>();
  page.m_PageName = PAGE_CardManagement::kPageName;
  // The tutorial script lives on the page's own object, so a lookup of the page's path finds both
  // components.
  root.Add<Dialogue_CardManagement>();

  // The deck panel.
  engine::TemplateNode deckNode = Child(root, "Deck", {0, 230, 0});
  UICardManagementDeckScroll& deck = deckNode.Add<UICardManagementDeckScroll>();
  DeckNameAndPower(deckNode, deck, {0, 190, 0}, {400, 190, 0}, 200, 40);
  engine::TemplateNode left =
      ClickButton(deckNode, "Btn_Left", {-520, 0, 0}, 60, 100, 12, deck, "OnPrevDeckClicked");
  deck.m_LeftButton = left.object().GetComponent<UIWidget>();
  engine::TemplateNode right =
      ClickButton(deckNode, "Btn_Right", {520, 0, 0}, 60, 100, 12, deck, "OnNextDeckClicked");
  deck.m_RightButton = right.object().GetComponent<UIWidget>();
  // The strip of deck pages: one swiping row per deck; a swipe on a page's free area pages it.
  engine::TemplateNode strip = Child(deckNode, "Decks");
  // The cell size equals the window size, 1000 by 320, so one deck page fills the view and a
  // neighbour lies exactly one window width away.
  UIDraggablePanel2& pages = ClippedList(strip, 3, 1000.0f, 320.0f,
                                         UIScrollView::Movement::Horizontal, 1000.0f, 320.0f, 1);
  engine::TemplateNode groupNode = Child(strip, "Group");
  UICardManagementDeck& group = groupNode.Add<UICardManagementDeck>();
  engine::TemplateNode background = Child(groupNode, "BackGround");
  Widget<UITexture>(background, 1000, 320, 1);
  group.m_BackGroundDeck = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode area = Child(groupNode, "DropArea");
  // The area is 900 by 300 at depth 2, under the slots' colliders at 10. A card dropped on a slot
  // therefore reaches that slot, while one dropped in a gap between slots reaches the area, which
  // stands for the whole deck.
  Collider(Widget<UIWidget>(area, 900, 300, 2));
  group.m_UIManagementCardDragDropEquipArea = &area.Add<UICardManagementDragDropEquipArea>();
  area.Add<UIDragScrollView>();
  // Slots count from 1 in their names and in the requests, but the arrays count from 0, hence slot
  // - 1: "Slot_3" goes into index 2.
  for (int slot = 1; slot <= UICardManagementDeck::kSlots; ++slot) {
    UIWidget* restraint = nullptr;
    group.m_Decks[static_cast<size_t>(slot - 1)] = &Slot(groupNode, slot, restraint);
    group.m_Restraint[static_cast<size_t>(slot - 1)] = restraint;
  }
  // The target is the page and not the deck group, so the button on whichever deck page is shown
  // ends in the same handler.
  engine::TemplateNode reset =
      ClickButton(groupNode, "Btn_Reset", {420, -110, 0}, 100, 60, 12, page, "OnResetClicked");
  group.m_ResetButton = reset.object().GetComponent<UIWidget>();
  growth_parts::ButtonCaption(reset, 90, 13, "PAGE_CardManagement_Reset");
  UISprite& lock = Widget<UISprite>(Child(reset, "Lock"), 40, 40, 13);
  lock.set_alpha(0.0f);
  group.m_LockImg = &lock;
  // The finished group becomes the prefab of the strip. The pages made from it are numbered by
  // deck, as in "Group_1" for deck 1.
  pages.TemplatePrefab = &groupNode.object();
  deck.m_ScrollView = &pages;

  // One dot a deck, the lit one over the selected deck's.
  engine::TemplateNode dots = Child(deckNode, "Dots", {0, -170, 0});
  UIGrid& dotGrid = dots.Add<UIGrid>();
  dotGrid.arrangement = UIGrid::Arrangement::Horizontal;
  dotGrid.sorting = UIGrid::Sorting::Alphabetic;
  dotGrid.cellWidth = 30;
  deck.m_OffDotGrid = &dotGrid;
  deck.m_OffDots = &Widget<UISprite>(Child(dots, "Dot"), 16, 16, 12);
  // The lit dot hangs from the deck panel instead of the grid, because the grid would otherwise
  // lay it out as one more dot. It shares the grid's height of -170 and has the higher depth, 13
  // over 12.
  deck.m_OnDot = &Widget<UISprite>(Child(deckNode, "OnDot", {0, -170, 0}), 20, 20, 13);
  page.m_DeckScroll = &deck;

  // The owned-card list.
  engine::TemplateNode listNode = Child(root, "CardList", {0, -220, 0});
  UICardManagementCardList& list = listNode.Add<UICardManagementCardList>();
  list.m_CardHaveCount =
      &Widget<UILabel>(Child(listNode, "CardHaveCount", {-560, 250, 0}), 200, 30, 3);
  list.m_FilterText = &Widget<UILabel>(Child(listNode, "FilterText", {300, 250, 0}), 160, 30, 3);
  // The button lies at the same place as the filter label, one depth lower (2 against 3), so the
  // label reads as the button's caption although it is a sibling.
  engine::TemplateNode filter =
      ClickButton(listNode, "Btn_Filter", {300, 250, 0}, 160, 40, 2, list, "OnClickedFilterOnOff");
  engine::TemplateNode filterLook = Child(filter, "OnOff", {-95, 0, 0});
  Widget<UISprite>(filterLook, 28, 28, 4);
  UISpriteMulti& filterOnOff = filterLook.Add<UISpriteMulti>();
  // Index 0 is the look without a filter and index 1 the look with one; the list switches between
  // them by index.
  filterOnOff.m_SpriteDataList = {{"icon_filter_off"}, {"icon_filter_on"}};
  list.m_FilterOnOff = &filterOnOff;
  engine::TemplateNode order =
      ClickButton(listNode, "Btn_Order", {480, 250, 0}, 120, 40, 3, list, "OnClickedCardListOrder");
  engine::TemplateNode direction = Child(order, "Direction", {45, 0, 0});
  Widget<UISprite>(direction, 24, 24, 4);
  // Descending comes first, so the page's starting state, index 0, is the descending arrow.
  list.m_OrderDirection =
      &template_parts::SpriteStates(direction, {"btn_order_descending", "btn_order_ascending"});
  // The order chooser, dropping below its top item over the list.
  list.m_OrderByComboBox =
      &card_template_parts::OrderCombo(listNode, "OrderBy", {140, 250, 0}, 10, 10);
  engine::TemplateNode search = Child(listNode, "Search", {-100, 250, 0});
  Collider(Widget<UISprite>(search, 300, 40, 3));
  UIInput& input = search.Add<UIInput>();
  input.label = &Widget<UILabel>(Child(search, "Text"), 280, 30, 4);
  // Submit, focus and loss of focus reach the list separately, because the placeholder depends on
  // focus as well as on the text: it goes on focus and returns when the focus leaves an empty
  // field.
  EventDelegate::Add(input.onSubmit, EventDelegate(&list, "OnCardSearchSubmit"));
  EventDelegate::Add(input.onSelect, EventDelegate(&list, "OnCardSearchSelect"));
  EventDelegate::Add(input.onDeselect, EventDelegate(&list, "OnCardSearchDeselect"));
  list.m_CardSearch = &input;
  list.m_CardSearchPlaceholder = &Widget<UILabel>(Child(search, "Placeholder"), 280, 30, 4);
  // The package disassembly: its button (own card decks only) and its panel of picks per grade.
  engine::TemplateNode disassemble = ClickButton(listNode, "Btn_PackageDisassemble", {-380, 250, 0},
                                                 120, 40, 3, list, "OnPackageSellClicked");
  growth_parts::ButtonCaption(disassemble, 110, 4, "PAGE_CardManagement_PackageDisassemble");
  // The field takes the whole object, since the list hides this button by deactivating it in modes
  // that allow no disassembly.
  list.m_DisassembleButton = &disassemble.object();
  engine::TemplateNode package = Child(listNode, "PackageDisassemble", {0, -260, 0});
  UICardManagementCardPackageDisassemble& panel =
      package.Add<UICardManagementCardPackageDisassemble>();
  UIWidget& packagePanel = Widget<UIWidget>(package, 1300, 80, 20);
  // The panel stays an active object and starts transparent, so opening it is a matter of alpha.
  packagePanel.set_alpha(0.0f);
  panel.m_Panel = &packagePanel;
  engine::TemplateNode grades = Child(package, "Grades", {-300, 0, 0});
  panel.m_SelectGrid = &grades.object();
  // Five counters, 110 apart from the grid's origin: grade 1 at 0 and grade 5 at 440.
  for (int grade = 1; grade <= 5; ++grade) {
    engine::TemplateNode counter =
        Child(grades, "Grade_" + std::to_string(grade), {110.0f * (grade - 1), 0, 0});
    UICardManagementCardPackageDisassembleSelected& selected =
        counter.Add<UICardManagementCardPackageDisassembleSelected>();
    selected.m_BG = &Widget<UISprite>(counter, 100, 60, 21);
    selected.m_SelectedCount = &Widget<UILabel>(Child(counter, "Count"), 90, 40, 22);
  }
  // This handler has the same name as the one on the list's button but another target. The list's
  // opens and closes the panel; the panel's hands the picks to the disassembly popup.
  growth_parts::ButtonCaption(ClickButton(package, "Btn_Disassemble", {520, 0, 0}, 160, 60, 21,
                                          panel, "OnPackageSellClicked"),
                              150, 22, "PAGE_CardManagement_Disassemble");
  list.m_PackageDisassemble = &panel;
  growth_parts::ButtonCaption(ClickButton(listNode, "Btn_CardBook", {640, 250, 0}, 100, 40, 3, page,
                                          "OnPageGuideBookClicked"),
                              90, 4, "PAGE_CardManagement_CardBook");
  engine::TemplateNode scroll = Child(listNode, "Scroll");
  // Eight cells of 160 take 1280 of the 1300 width, and two rows of 220 fill the height of 440.
  // The 150 by 210 card leaves a gap of 10 either way.
  UIDraggablePanel2& drag = VerticalList(scroll, 1300, 440, 160.0f, 220.0f, 8);
  engine::TemplateNode row = Child(scroll, "Row");
  BuildRow(row);
  drag.TemplatePrefab = &row.object();
  list.m_ScrollView = &drag;
  page.m_ViewCardList = &list;

  // The flying card.
  engine::TemplateNode ani = Child(root, "EquipCardAni");
  UICardManagementEquipCardAni& equip = ani.Add<UICardManagementEquipCardAni>();
  // At depth 70 the flying card is above the other depths given in this template, the highest of
  // which is 64.
  equip.m_CardParent = &Widget<UIWidget>(ani, 180, 240, 70);
  // The card lands from large to its slot's size.
  FlitterMiniContainer& flight = ani.Add<FlitterMiniContainer>();
  // The widget has a slot's size, 180 by 240. At 1.35 the flight starts at 243 by 324 and ends 0.2
  // s later at exactly the slot's size.
  flight.m_TweenAnimDataList = {card_template_parts::Sequence(
      "Card_Equip", {card_template_parts::ScaleFromTo(1.35f, 1.0f, 0.2f)})};
  equip.m_Animation = &flight;
  page.m_CardEquipAnis.emplace_back(&equip);

  // The slot-choice cover.
  page.m_UIChangeCover = &UIChangeCover::BuildTemplate(root);
}

}  // namespace

// Hands the builder over under the page's prefab path, which has to happen before the page is
// loaded by name. The path, the root's name and m_PageName use the same constant, so they cannot
// drift apart.
void RegisterPAGE_CardManagementTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_CardManagement::kPageName),
                                     BuildPage);
}
