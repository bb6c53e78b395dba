// The hall of fame's template: the category menu on the left, the list with the own entry pinned
// above it on the right, the last-update line and the guild bubble.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/PAGE_HallOfFame.h"
#include "screens/modes/UIHallOfFameDetail.h"
#include "screens/modes/UIHallOfFameGuildInfo.h"
#include "screens/modes/UIHallOfFameMenu.h"
#include "screens/modes/UIHallOfFameUserInfo.h"

namespace {

using namespace modes_parts;

// Builds one ranking row and serves both the pinned own entry and the list's row, so a change here
// alters both. Depths are relative to the caller's: with 2 passed in, the row uses 2 to 5.
void BuildUserInfo(const engine::TemplateNode& node, int depth) {
  UIHallOfFameUserInfo& row = node.Add<UIHallOfFameUserInfo>();
  row.m_Root = &Widget<UIWidget>(node, 800, 120, depth);
  ClickButton(node, "Click", {}, 800, 120, depth, row, "OnUserInfoClicked");
  row.m_RankBG = &Sprite(node, "RankBG", {-350, 0, 0}, 90, 90, depth + 1);
  row.m_RankText = &Label(node, "RankText", {-350, 0, 0}, 90, 50, depth + 2);
  engine::TemplateNode card = Child(node, "Card", {-250, 0, 0});
  row.m_SmallCardPos = &Widget<UIWidget>(card, 100, 100, depth + 1);
  engine::TemplateNode emblem = Child(node, "Emblem", {-250, 0, 0});
  row.m_EmblemPos = &Widget<UIWidget>(emblem, 100, 100, depth + 1);
  row.m_Frame = &Sprite(node, "EmblemFrame", {-250, 0, 0}, 104, 104, depth + 2);
  row.m_Title = &Label(node, "Title", {60, 30, 0}, 642, 34, depth + 2);
  // Children of the bar are placed relative to it: an icon at x -290 ends up at 60 - 290 = -230
  // within the row.
  engine::TemplateNode bar = Child(node, "Detail", {60, -25, 0});
  row.m_DetailBar = &Widget<UIWidget>(bar, 657, 44, depth + 1);
  // Tier, division, first icon and small guild emblem share one slot at -290. The division sits
  // one depth above the tier so that it draws over it.
  row.m_Icon1ArenaTier = &Sprite(bar, "Tier", {-290, 0, 0}, 40, 40, depth + 2);
  row.m_Icon1ArenaDivision = &Sprite(bar, "Division", {-290, 0, 0}, 40, 40, depth + 3);
  row.m_Icon1 = &Sprite(bar, "Icon1", {-290, 0, 0}, 40, 40, depth + 2);
  row.m_SmallGuildEmblemPos = &Child(bar, "SmallEmblem", {-290, 0, 0}).object();
  row.m_Text1 = &Label(bar, "Text1", {-150, 0, 0}, 220, 30, depth + 2);
  row.m_Icon2 = &Sprite(bar, "Icon2", {20, 0, 0}, 40, 40, depth + 2);
  row.m_Text2 = &Label(bar, "Text2", {150, 0, 0}, 220, 30, depth + 2);
  engine::TemplateNode third = Child(bar, "Third", {280, 0, 0});
  // The table places these two children, so they carry no offset of their own; the 0_ and 1_
  // prefixes keep the icon ahead of the text in name order.
  row.m_Icon3Table = &Table(third, 0);
  row.m_Icon3 = &Sprite(third, "0_Icon3", {}, 40, 40, depth + 2);
  row.m_Text3 = &Label(third, "1_Text3", {}, 160, 30, depth + 2);
  // Must follow the assignments of both members, since get() reads the references as they are now.
  row.m_UpdateAnchors = {row.m_Title.get(), row.m_DetailBar.get()};
}

// Builds a single category row with a single sub row inside it and hands them over as templates,
// not one row per category. Because the sub row is a child of the content row, a copy of the
// content carries it along.
void BuildMenu(const engine::TemplateNode& root, PAGE_HallOfFame& page) {
  engine::TemplateNode node = Child(root, "Menu", {-620, 280, 0});
  UIHallOfFameMenu& menu = node.Add<UIHallOfFameMenu>();
  engine::TemplateNode table = Child(node, "Table");
  menu.m_Table = &Table(table, 1);
  engine::TemplateNode content = Child(table, "Content");
  UIHallOfFameMenuContents& row = content.Add<UIHallOfFameMenuContents>();
  row.m_Table = &Table(content, 1);
  engine::TemplateNode head =
      ClickButton(content, "0_Head", {}, 300, 80, 2, row, "OnSelectContents");
  row.m_Frame = head.Get<UISprite>();
  row.m_Icon = &Sprite(head, "Icon", {-110, 0, 0}, 60, 60, 3);
  row.m_ContentsName = &Label(head, "Name", {30, 0, 0}, 200, 34, 3);
  engine::TemplateNode subNode = Child(content, "1_Sub");
  UIHallOfFameMenuContentsSub& sub = subNode.Add<UIHallOfFameMenuContentsSub>();
  // The click goes to the sub row's own OnSelectSubContent, not to the page's method of the same
  // name, which is reached through the callback given to the menu in PostInit.
  engine::TemplateNode subButton =
      ClickButton(subNode, "Button", {}, 280, 60, 2, sub, "OnSelectSubContent");
  sub.m_Frame = subButton.Get<UISprite>();
  sub.m_SubName = &Label(subButton, "Name", {}, 240, 30, 3);
  row.m_SubTemplate = &subNode.object();
  menu.m_TemplateContent = &content.object();
  page.m_Menu = &menu;
}

void BuildDetail(const engine::TemplateNode& root, PAGE_HallOfFame& page) {
  engine::TemplateNode node = Child(root, "Detail", {240, 0, 0});
  UIHallOfFameDetail& detail = node.Add<UIHallOfFameDetail>();
  engine::TemplateNode mine = Child(node, "MyInfo", {0, 300, 0});
  detail.m_MyInfoRoot = &Widget<UIWidget>(mine, 820, 140, 1);
  detail.m_myInfoBG = &Sprite(mine, "Background", {}, 820, 140, 1);
  detail.m_myInfoText = &Label(mine, "NoData", {}, 700, 34, 3);
  // The own row starts at depth 2 to stay above its background at depth 1.
  engine::TemplateNode own = Child(mine, "Row");
  BuildUserInfo(own, 2);
  detail.m_myInfo = own.Get<UIHallOfFameUserInfo>();
  // The list stands on the area's bottom edge and grows upward when there is no own entry.
  engine::TemplateNode bottom = Child(node, "Bottom", {0, -370, 0});
  // Half of the background's height lifts its centre so that its lower edge rests on Bottom: it
  // spans -370 to 183 within Detail, below the own entry's 230 to 370. Changing the height of 553
  // means changing both places.
  engine::TemplateNode parent = Child(bottom, "Scroll", {0, 553.0f / 2.0f, 0});
  detail.m_ParentScroll = &parent.object();
  detail.m_BackGround = &Sprite(parent, "Background", {}, 820, 553, 0);
  UIDraggablePanel2* list = nullptr;
  // List fills the list pointer through its last argument and returns the node to build the row
  // on, so m_scroll can be assigned only after this call.
  engine::TemplateNode row = List(Child(parent, "List"), -20, 800, 520, 130, list);
  BuildUserInfo(row, 2);
  detail.m_scroll = list;
  page.m_Detail = &detail;
}

void BuildGuildInfo(const engine::TemplateNode& root, PAGE_HallOfFame& page) {
  engine::TemplateNode node = Child(root, "GuildInfo");
  UIHallOfFameGuildInfo& bubble = node.Add<UIHallOfFameGuildInfo>();
  engine::TemplateNode panel = Child(node, "Panel");
  bubble.m_Panel = &panel.Add<UIPanel>();
  // The panel's depth of -17 puts the bubble above the page's root panel at -30, whatever the
  // widget depths inside either of them.
  bubble.m_Panel->set_depth(-17);
  // A wide click area behind the frame closes the bubble. Its depth of 0 is below the frame at 1
  // and the info button at 2, so it does not take the button's clicks.
  ClickButton(panel, "Block", {}, 1600, 1000, 0, bubble, "OnCloseClicked");
  // The frame is a sibling of the click area because ShowGuildInfoPopup moves the frame alone; as
  // its parent it would drag the area away from the screen.
  engine::TemplateNode frame = Child(panel, "Frame");
  bubble.m_Frame = &Widget<UISprite>(frame, 320, 150, 1);
  bubble.m_GuildName = &Label(frame, "GuildName", {0, 30, 0}, 280, 32, 2);
  engine::TemplateNode info =
      ClickButton(frame, "Btn_Info", {0, -35, 0}, 220, 50, 2, bubble, "OnInfoClicked");
  KeyLabel(info, "Label", {}, 200, 30, 3, "PAGE_HallOfFame_GuildInfo");
  bubble.m_UpdatePivotList = {bubble.m_GuildName.get()};
  page.m_GuildInfoPopup = &bubble;
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_HallOfFame::kPageName).Layer(template_parts::kUILayer);
  root.Add<UIPanel>().set_depth(-30);
  // The page component has to exist before the builders run, as each of them stores its part in
  // one of the page's references.
  PAGE_HallOfFame& page = root.Add<PAGE_HallOfFame>();
  page.m_PageName = PAGE_HallOfFame::kPageName;
  BuildMenu(root, page);
  BuildDetail(root, page);
  // Shares Detail's x of 240 and lies 30 below the list's lower edge at -370.
  page.m_LastUpdateText = &Label(root, "LastUpdate", {240, -400, 0}, 700, 28, 3);
  BuildGuildInfo(root, page);
}

}  // namespace

// The same kPageName forms the registry path, the root node's name and m_PageName, which keeps the
// three in step.
void RegisterPAGE_HallOfFameTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_HallOfFame::kPageName),
                                     BuildPage);
}
