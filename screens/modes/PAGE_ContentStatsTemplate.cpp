// The content statistics' template: the category menu on the left; on the right the title and
// description, the two drop-down boxes and the deck list (or the raid's card list).
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/PAGE_ContentStats.h"
#include "screens/modes/UIPageContentStatsElementDetail.h"
#include "screens/modes/UIPageContentStatsElementMenu.h"
#include "ui/ComboTemplateParts.h"

namespace {

using namespace modes_parts;
using template_parts::Collider;

// Slots of one deck row; BuildDetail spaces them 140 apart.
constexpr int kDeckSlots = 5;

// Builds a single category row with a single sub-category row inside it. The menu and the row keep
// these objects as templates, and the further sub-category rows appear beside the first under
// numbered names such as 1_Sub_1.
void BuildMenu(const engine::TemplateNode& root, PAGE_ContentStats& page) {
  engine::TemplateNode node = Child(root, "Menu", {-620, 280, 0});
  UIPageContentStatsElementMenu& menu = node.Add<UIPageContentStatsElementMenu>();
  menu.m_Root = &Widget<UIWidget>(node, 10, 10, 1);
  engine::TemplateNode table = Child(node, "Table");
  menu.m_Table = &Table(table, 1);
  engine::TemplateNode content = Child(table, "Content");
  UIContentStatsMenu& row = content.Add<UIContentStatsMenu>();
  row.m_Table = &Table(content, 1);
  // The click handler is given by name, so renaming the row's OnSelectContents means changing this
  // string too. The same holds for the other ClickButton calls.
  engine::TemplateNode head =
      ClickButton(content, "0_Head", {}, 300, 80, 2, row, "OnSelectContents");
  // The frame is the button's own sprite, so this relies on ClickButton having put a UISprite on
  // the node.
  row.m_Frame = head.Get<UISprite>();
  row.m_Icon = &Sprite(head, "Icon", {-110, 0, 0}, 60, 60, 3);
  row.m_ContentsName = &Label(head, "Name", {30, 0, 0}, 200, 34, 3);
  engine::TemplateNode subNode = Child(content, "1_Sub");
  UIContentStatsMenuSub& sub = subNode.Add<UIContentStatsMenuSub>();
  engine::TemplateNode subButton =
      ClickButton(subNode, "Button", {}, 280, 60, 2, sub, "OnSelectSubContent");
  sub.m_Frame = subButton.Get<UISprite>();
  sub.m_SubName = &Label(subButton, "Name", {}, 240, 30, 3);
  row.m_SubTemplate = &subNode.object();
  menu.m_Template = &content.object();
  page.m_Menu = &menu;
}

// Builds one drop-down box and hands back two things: the box as the result and its background
// sprite through the reference parameter. The area becomes the box's m_Root; both boxes of the
// page pass the detail panel's root.
UIComboBox& Box(const engine::TemplateNode& parent, const char* name, UISprite*& background,
                UIWidget& area) {
  engine::TemplateNode node = Child(parent, name);
  background = &Sprite(node, "Background", {0, -30, 0}, 300, 60, 4);
  engine::TemplateNode boxNode = Child(node, "Combo");
  UIComboBox& box = boxNode.Add<UIComboBox>();
  box.m_ItemSpace = 4.0f;
  // Shared by the closed box's top item and the list's item. The label lies one depth above its
  // sprite, so the top item takes depths 16 and 17 and the list item 10 and 11.
  const auto item = [&](const engine::TemplateNode& at, int depth) -> UIComboBoxItem& {
    Collider(Widget<UISprite>(at, 280, 46, depth));
    UIComboBoxItem& entry = at.Add<UIComboBoxItem>();
    entry.m_Label = &Widget<UILabel>(Child(at, "Title"), 240, 36, depth + 1);
    return entry;
  };
  box.m_TopItem = &item(Child(boxNode, "Top"), 16);
  template_parts::ComboBacking(box);
  engine::TemplateNode items = Child(boxNode, "Items");
  box.m_ItemContainer = &items.Add<UIComboBoxItemContainer>();
  // No field is set to this item; it is placed as a child of the item container.
  item(Child(items, "Item"), 10);
  box.m_Root = &area;
  // At depth 9 the catcher lies just below the list item at 10 and the top item at 16, and above
  // the background at 4.
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(boxNode, "Catcher"), 10, 10, 9);
  return box;
}

// Places the deck list and the raid's card list at the same spot; the raid shows the second in
// place of the first. Both are built here, and the panel gets a reference to each.
void BuildDetail(const engine::TemplateNode& root, PAGE_ContentStats& page) {
  engine::TemplateNode node = Child(root, "Detail", {240, 0, 0});
  UIPageContentStatsElementDetail& detail = node.Add<UIPageContentStatsElementDetail>();
  detail.m_Root = &Widget<UIWidget>(node, 900, 880, 1);
  detail.m_txtTitle = &Label(node, "Title", {0, 400, 0}, 800, 40, 3);
  detail.m_txtTitleDesc = &Label(node, "Description", {0, 340, 0}, 800, 60, 3);
  engine::TemplateNode boxes = Child(node, "Boxes", {-420, 370, 0});
  detail.m_tableComboBox = &Table(boxes, 0);
  UISprite* background = nullptr;
  detail.m_ComboBox = &Box(boxes, "0_Main", background, *detail.m_Root);
  // Must be stored before the second Box call, which overwrites the same local with the other
  // box's background.
  detail.m_sprComboBoxBg = background;
  detail.m_ComboBox_Sub = &Box(boxes, "1_Sub", background, *detail.m_Root);
  detail.m_sprComboBoxBg_Sub = background;

  UIDraggablePanel2* decks = nullptr;
  engine::TemplateNode deck = List(Child(node, "Decks", {0, -60, 0}), -20, 880, 640, 170, decks);
  UIContentStatsRankingInfo& deckRow = deck.Add<UIContentStatsRankingInfo>();
  Widget<UIWidget>(deck, 880, 160, 2);
  deckRow.m_sprBg = &Sprite(deck, "RankBG", {-390, 20, 0}, 80, 80, 3);
  deckRow.m_lblRank = &Label(deck, "Rank", {-390, 20, 0}, 80, 50, 4);
  deckRow.m_ProgressBar = &Bar(deck, "RateBar", {-390, -50, 0}, 90, 14, 3);
  deckRow.m_lblRate = &Label(deck, "Rate", {-390, -50, 0}, 100, 26, 5);
  // Slot i stands at x = -250 + 140 * i, so the five run from -250 to 310, right of the rank badge
  // at -390. They are appended in that order, which makes the index in mListContents the card's
  // place in the deck.
  for (int i = 0; i < kDeckSlots; ++i) {
    engine::TemplateNode slot =
        Child(deck, "Slot_" + std::to_string(i), {-250.0f + 140.0f * static_cast<float>(i), 0, 0});
    UIContentStatsDeckInfo& info = slot.Add<UIContentStatsDeckInfo>();
    ClickButton(slot, "Click", {}, 120, 150, 3, info, "OnClick");
    // The card hangs beside the button under the slot, while the raid row below puts its card
    // under the button.
    info.m_CardParent = &Child(slot, "Card").object();
    deckRow.mListContents.emplace_back(&info);
  }
  detail.m_scrollView = decks;

  UIDraggablePanel2* cards = nullptr;
  engine::TemplateNode card = List(Child(node, "Cards", {0, -60, 0}), -20, 880, 640, 130, cards);
  UIContentStatsRankingInfo_Raid& cardRow = card.Add<UIContentStatsRankingInfo_Raid>();
  Widget<UIWidget>(card, 880, 120, 2);
  cardRow.m_sprBg = &Sprite(card, "RankBG", {-390, 0, 0}, 80, 80, 3);
  cardRow.m_lblRank = &Label(card, "Rank", {-390, 0, 0}, 80, 50, 4);
  engine::TemplateNode click =
      ClickButton(card, "Click", {-250, 0, 0}, 110, 110, 3, cardRow, "OnClickCardClick");
  cardRow.m_CardParent = &Child(click, "Card").object();
  cardRow.m_ProgressBar = &Bar(card, "RateBar", {100, 0, 0}, 500, 20, 3);
  // The cast is not checked at run time, so Bar has to give the progress bar a UISprite as its
  // foreground. The row needs the sprite itself because its image differs by row: gauge_yellow for
  // the first, gauge_blue for the second.
  cardRow.m_sprProgressBar = static_cast<UISprite*>(cardRow.m_ProgressBar->foregroundWidget.get());
  cardRow.m_lblRate = &Label(card, "Rate", {390, 0, 0}, 120, 30, 4);
  detail.m_scrollView_Raid = cards;
  page.m_Detail = &detail;
}

// The page component has to exist before the two builders run, since they store the menu and the
// detail panel in it and PostInit later reads both. The root's name, m_PageName and the registered
// path all come from kPageName, so they stay equal.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_ContentStats::kPageName).Layer(template_parts::kUILayer);
  root.Add<UIPanel>().set_depth(-30);
  PAGE_ContentStats& page = root.Add<PAGE_ContentStats>();
  page.m_PageName = PAGE_ContentStats::kPageName;
  BuildMenu(root, page);
  BuildDetail(root, page);
}

}  // namespace

void RegisterPAGE_ContentStatsTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_ContentStats::kPageName),
                                     BuildPage);
}
