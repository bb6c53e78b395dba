// The friend page's template ("Prefabs/PAGE/PAGE_Friend"): the tab grid (in-game friends first,
// the management tab shown when the player has no friend), the refresh button, and the two bodies
// with their recycling lists of player rows.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITexture.h"
#include "screens/social/PAGE_Friend.h"
#include "screens/social/UIFriendInGame.h"
#include "screens/social/UIFriendManagement.h"
#include "ui/ComboTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBoxItem.h"

namespace {

using namespace template_parts;

// Both sizes serve twice: PlayerRow sizes the row's backing from them and RowList hands them to
// the scroll list, so a change here keeps the two in step.
constexpr float kRowWidth = 1100.0f;
constexpr float kRowHeight = 120.0f;

// The player part every row shares: card, level, badge and name in a table, last connection and
// the profile button.
void PlayerRow(const engine::TemplateNode& row, UIFriendContentBase& content) {
  // The backing is 120 - 8 = 112 high in a 120 high row, which leaves a gap of 8 between
  // neighbours.
  Widget<UISprite>(row, static_cast<int>(kRowWidth), static_cast<int>(kRowHeight) - 8, 4);
  engine::TemplateNode card = Child(row, "Card", {-490, 0, 0});
  Widget<UITexture>(card, 90, 90, 5);
  content.m_UserCard = &card.Add<WQYarrow_ImageLoader>();
  content.m_UserLevel = &Widget<UILabel>(Child(row, "Level", {-340, 25, 0}), 160, 30, 5);
  engine::TemplateNode table = Child(row, "NameTable", {-420, -20, 0});
  UITable& names = table.Add<UITable>();
  names.columns = 0;
  names.padding = {6, 0};
  content.m_tableName = &names;
  engine::TemplateNode badge = Child(table, "0_Badge");
  Widget<UISprite>(badge, 40, 40, 5);
  content.m_badgeIcon = &badge.Add<UIIcon>();
  UILabel& name = Widget<UILabel>(Child(table, "1_Name"), 220, 32, 5);
  // The name takes the width of its text instead of the 220 given above, so the table lays the row
  // out by the real length of the name.
  name.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  content.m_UserName = &name;
  content.m_LastConnect = &Widget<UILabel>(Child(row, "LastConnect", {-170, -20, 0}), 160, 28, 5);
  // Handlers are bound by method name as a string, so the compiler does not notice when a method
  // of the content is renamed and this text is not.
  engine::TemplateNode profile =
      ClickButton(row, "Btn_Profile", {-490, -45, 0}, 40, 40, 6, content, "OnClickOpenProfile");
  content.m_profileBtn = &profile.object();
}

// A fixed caption: a string-table key, so it follows the language.
void Caption(UILabel& label, const char* key) {
  label.gameObject().AddComponent<LocalizeText>().m_Key = key;
}

// A button with its greying and label, under the node.
UIDisable& Disabled(const engine::TemplateNode& button, const char* key) {
  // The caption is 95 wide whatever the button: it fills a 105 button almost to its edges and sits
  // loosely in the 180 wide request button. The returned greying goes into the row's content,
  // which switches it as the player's state changes.
  Caption(Widget<UILabel>(Child(button, "Label"), 95, 28, 7), key);
  return button.Add<UIDisable>();
}

// The visit button, beside the row's other buttons.
void VisitButton(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                 int width, UIFriendContentBase& content) {
  // No UIDisable is added, so a visit button has no greyed state. Its caption is 20 narrower than
  // the button, 85 of 105 in a friend's row and 120 of 140 in the other two.
  engine::TemplateNode visit =
      ClickButton(parent, name, at, width, 70, 6, content, "OnClickedVisit");
  Caption(Widget<UILabel>(Child(visit, "Label"), width - 20, 28, 7), "PAGE_Friend_BtnVisit");
}

// Builds an in-game friend's row. The content component is added first because the shared player
// part and the click handlers all bind to it.
void BuildFriendRow(const engine::TemplateNode& row) {
  UIFriendInGameContent& content = row.Add<UIFriendInGameContent>();
  PlayerRow(row, content);
  engine::TemplateNode grade = Child(row, "Grade", {-440, 40, 0});
  Widget<UISprite>(grade, 40, 40, 6);
  content.m_FriendGrade =
      &SpriteStates(grade, {"icon_friend_grade_good", "icon_friend_grade_best"});
  engine::TemplateNode ship = Child(row, "FriendShip", {-55, 0, 0});
  Widget<UISprite>(ship, 60, 60, 5);
  // The order is the state index: a friendship of Best selects index 2, the last sprite. A new
  // grade has to be inserted at the matching position.
  content.m_FriendShip =
      &SpriteStates(ship, {"img_friendship_normal", "img_friendship_good", "img_friendship_best"});
  engine::TemplateNode buttons = Child(row, "Buttons", {30, 0, 0});
  UIGrid& grid = buttons.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Horizontal;
  grid.cellWidth = 115.0f;
  // Buttons are placed by name, so the digits 0_ to 4_ in front of the names set the order from
  // left to right. Cells of 115 around buttons of 105 leave 10 between them.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  content.m_BtnGrid = &grid;
  engine::TemplateNode bp =
      ClickButton(buttons, "0_Btn_SendBP", {}, 105, 70, 6, content, "OnClickedGiftBP");
  content.m_SendBPBtn = &bp.object();
  content.m_SendBPBtnDisabler = &Disabled(bp, "PAGE_Friend_BtnSendBP");
  // Centred 45 under the middle of a 70 high button, so it hangs over the lower edge, which is at
  // 35. It is shown only while the wait for the next send runs.
  content.m_RemainTimeSendBP = &Widget<UILabel>(Child(bp, "RemainTime", {0, -45, 0}), 105, 24, 7);
  engine::TemplateNode pvp =
      ClickButton(buttons, "1_Btn_PvP", {}, 105, 70, 6, content, "OnPvPBattleClicked");
  content.m_PvPBtn = &pvp.object();
  content.m_PvPBtnDisabler = &Disabled(pvp, "PAGE_Friend_BtnPvP");
  engine::TemplateNode whisper =
      ClickButton(buttons, "2_Btn_Whisper", {}, 105, 70, 6, content, "OnWhisperClicked");
  content.m_WhisperBtn = &whisper.object();
  content.m_WhisperDisabler = &Disabled(whisper, "PAGE_Friend_BtnWhisper");
  engine::TemplateNode remove =
      ClickButton(buttons, "3_Btn_Delete", {}, 105, 70, 6, content, "OnClickedDelete");
  // Deleting gets a plain caption and no greying, unlike the three buttons before it; the daily
  // maximum is reported by the server's answer instead.
  Caption(Widget<UILabel>(Child(remove, "Label"), 95, 28, 7), "PAGE_Friend_BtnDelete");
  VisitButton(buttons, "4_Btn_Visit", {}, 105, content);
}

// Builds the row of a player who asked to be a friend. Its buttons have fixed places instead of a
// grid: 140 wide at 140, 300 and 460, so 20 apart, with the last ending at 530, inside the row's
// half width of 550.
void BuildWaitRow(const engine::TemplateNode& row) {
  UIFriendWaitForFriendContent& content = row.Add<UIFriendWaitForFriendContent>();
  PlayerRow(row, content);
  engine::TemplateNode accept =
      ClickButton(row, "Btn_Accept", {300, 0, 0}, 140, 70, 6, content, "OnClickAccept");
  Caption(Widget<UILabel>(Child(accept, "Label"), 120, 28, 7), "PAGE_Friend_BtnAccept");
  engine::TemplateNode reject =
      ClickButton(row, "Btn_Reject", {460, 0, 0}, 140, 70, 6, content, "OnClickReject");
  Caption(Widget<UILabel>(Child(reject, "Label"), 120, 28, 7), "PAGE_Friend_BtnReject");
  VisitButton(row, "Btn_Visit", {140, 0, 0}, 140, content);
}

// Builds a recommended or searched player's row. The request button alone can be greyed, since a
// player who was already asked stays in the list.
void BuildRecommendRow(const engine::TemplateNode& row) {
  UIFriendRecommendFriendContent& content = row.Add<UIFriendRecommendFriendContent>();
  PlayerRow(row, content);
  engine::TemplateNode request =
      ClickButton(row, "Btn_Request", {430, 0, 0}, 180, 70, 6, content, "OnClickRequest");
  content.m_RequestBtn = &request.object();
  content.m_RequestBtnDisabler = &Disabled(request, "PAGE_Friend_BtnRequest");
  VisitButton(row, "Btn_Visit", {240, 0, 0}, 140, content);
}

// A clipped vertical list at the node whose rows are the node's child "Row".
engine::TemplateNode RowList(const engine::TemplateNode& node, float height,
                             engine::Ref<UIDraggablePanel2>& list) {
  UIDraggablePanel2& made = ClippedList(node, 2, kRowWidth, height,
                                        UIScrollView::Movement::Vertical, kRowWidth, kRowHeight, 1);
  engine::TemplateNode row = Child(node, "Row");
  // The list gets its row object while that is still empty; the caller then fills the same object
  // through the returned node. That is why each RowList call is nested in a Build...Row call.
  made.TemplatePrefab = &row.object();
  list = &made;
  return row;
}

// Builds the drop-down for the sort order: a top item that opens it, one item per order, and a
// catcher behind them.
UIComboBox& OrderCombo(const engine::TemplateNode& parent, engine::Vector3 at) {
  engine::TemplateNode combo = Child(parent, "OrderBy", at);
  // A panel of its own, at depth 30, lets the open items be drawn over panels of lower depth, such
  // as a list they drop onto.
  combo.Add<UIPanel>().set_depth(30);
  UIComboBox& box = combo.Add<UIComboBox>();
  const auto item = [&](const std::string& itemName) -> UIComboBoxItem& {
    engine::TemplateNode node = Child(combo, itemName);
    Collider(Widget<UISprite>(node, 260, 60, 20));
    UIComboBoxItem& made = node.Add<UIComboBoxItem>();
    made.m_Text = &Widget<UILabel>(Child(node, "Text"), 250, 30, 21);
    return made;
  };
  box.m_TopItem = &item("Top");
  template_parts::ComboBacking(box);
  // The number in the item's name and its place in m_Items equal the eFRIEND_ORDER_BY value:
  // Item_0 is LastConnectTime, Item_1 is FriendShipType. Another order needs a higher bound here.
  for (int key = 0; key < 2; ++key) box.m_Items.emplace_back(&item("Item_" + std::to_string(key)));
  box.m_ItemSpace = 4.0f;
  // The depths build up from the root at 18 and the catcher at 19 to the items at 20 and their
  // texts at 21, so an item lies above the catcher and gets the touch.
  box.m_Root = &Widget<UIWidget>(Child(combo, "Root"), 1440, 960, 18);
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(combo, "Catcher"), 10, 10, 19);
  return box;
}

// Builds the friend list's body. The component sits on the outer node and all that is drawn under
// Root, so hiding Root on a tab change leaves the component's own object active.
UIFriendInGame& InGameBody(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "InGame");
  UIFriendInGame& body = node.Add<UIFriendInGame>();
  engine::TemplateNode root = Child(node, "Root");
  body.m_Root = &root.object();
  body.m_FriendCountText = &Widget<UILabel>(Child(root, "Count", {-300, 330, 0}), 500, 30, 3);
  body.m_FriendCombBox = &OrderCombo(root, {260, 330, 0});
  engine::TemplateNode descending =
      ClickButton(root, "Btn_Descending", {420, 330, 0}, 60, 60, 4, body, "OnDescendingClicked");
  // Index 0 is ascending and index 1 descending, so the icon shows the direction in force.
  body.m_FriendDescedingIcon =
      &SpriteStates(descending, {"btn_order_ascending", "btn_order_descending"});
  ClickButton(root, "Btn_AllSendBP", {400, -390, 0}, 220, 70, 4, body, "OnAllSendBPClicked");
  engine::TemplateNode help =
      ClickButton(root, "Btn_Help", {-520, 330, 0}, 50, 50, 4, body, "OnHelpTooltipClicked");
  body.m_TooltipPosition = &Widget<UIWidget>(Child(help, "TooltipPosition", {0, -40, 0}), 2, 2, 4);
  // Besides the notice of loading, this label tells the player that they have no friends, so it
  // sits in the middle of the body, near the centre of the list.
  body.m_GettingText = &Widget<UILabel>(Child(root, "GettingText"), 600, 32, 8);
  engine::TemplateNode list = Child(root, "List", {0, -30, 0});
  BuildFriendRow(RowList(list, 620, body.m_InGameScrollView));
  return body;
}

// Builds the management body with its two lists, the requests above and the recommendations or
// search result below, and the search field between them.
UIFriendManagement& ManagementBody(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Management");
  UIFriendManagement& body = node.Add<UIFriendManagement>();
  engine::TemplateNode root = Child(node, "Root");
  body.m_Root = &root.object();
  body.m_WaitUserCount = &Widget<UILabel>(Child(root, "WaitCount", {-300, 330, 0}), 500, 30, 3);
  ClickButton(root, "Btn_RejectAll", {440, 330, 0}, 200, 60, 4, body, "OnRejectAllClicked");
  body.m_Wait4FriendGettingText =
      &Widget<UILabel>(Child(root, "WaitGettingText", {0, 170, 0}), 600, 32, 8);
  // Heights are chosen so that the three bands stay apart: this list covers 45 to 295, the search
  // field -32 to 32, and the recommendations -400 to -40.
  engine::TemplateNode waits = Child(root, "WaitList", {0, 170, 0});
  BuildWaitRow(RowList(waits, 250, body.m_Wait4FriendScrollView));
  engine::TemplateNode search = Child(root, "Search", {0, 0, 0});
  engine::TemplateNode input = Child(search, "Input", {-120, 0, 0});
  Collider(Widget<UISprite>(input, 500, 64, 4));
  UIInput& field = input.Add<UIInput>();
  field.label = &Widget<UILabel>(Child(input, "Label"), 480, 34, 5);
  EventDelegate::Add(field.onChange, EventDelegate(&body, "OnInputChanged"));
  body.m_InputNickName = &field;
  engine::TemplateNode next =
      ClickButton(search, "Btn_Search", {260, 0, 0}, 200, 64, 4, body, "OnClickedRefresh");
  // This label gets no Caption because its text changes with the input: a refresh text while the
  // field is empty, a search text once something is typed. The one handler of the button covers
  // both uses.
  body.m_InputNickNameNextToButtonText = &Widget<UILabel>(Child(next, "Label"), 180, 30, 5);
  body.m_RecommendGettingText =
      &Widget<UILabel>(Child(root, "RecommendGettingText", {0, -220, 0}), 600, 32, 8);
  engine::TemplateNode recommends = Child(root, "RecommendList", {0, -220, 0});
  BuildRecommendRow(RowList(recommends, 360, body.m_RecommendFriendScrollView));
  return body;
}

UIFriendTabButton& Tab(const engine::TemplateNode& grid, const char* name, UIFriendBodyBase& body,
                       const char* title) {
  engine::TemplateNode node = Child(grid, name);
  Collider(Widget<UISprite>(node, 260, 70, 4));
  node.Add<UIButton>();
  UIFriendTabButton& tab = node.Add<UIFriendTabButton>();  // takes the tab's touches
  // Index 0 is the unselected frame and index 1 the selected one.
  tab.m_Frame = &SpriteStates(node, {"btn_friend_tab_off", "btn_friend_tab_on"});
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), 240, 32, 5);
  Caption(*tab.m_TabName, title);
  tab.m_Body = &body;
  return tab;
}

// Builds the whole page. The bodies come before the tabs because each tab stores a pointer to the
// body it shows.
void BuildPageFriend(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Friend::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Friend& page = root.Add<PAGE_Friend>();
  page.m_PageName = PAGE_Friend::kPageName;
  engine::TemplateNode bodies = Child(root, "Bodies", {0, -40, 0});
  UIFriendInGame& inGame = InGameBody(bodies);
  UIFriendManagement& management = ManagementBody(bodies);
  engine::TemplateNode grid = Child(root, "Tabs", {-400, 400, 0});
  UIGrid& tabs = grid.Add<UIGrid>();
  tabs.arrangement = UIGrid::Arrangement::Horizontal;
  tabs.cellWidth = 280.0f;
  // Tabs are ordered by name too, so Tab_0 stands left of Tab_1; cells of 280 around tabs of 260
  // leave 20 between them.
  tabs.sorting = UIGrid::Sorting::Alphabetic;
  page.m_Grid = &tabs;
  Tab(grid, "Tab_0_InGame", inGame, "PAGE_Friend_TabInGame");
  // The flag marks the tab that opens when the player has no friend; with at least one friend the
  // in-game tab opens although it lacks the flag.
  Tab(grid, "Tab_1_Management", management, "PAGE_Friend_TabManagement").m_IsDefaultSelected = true;
  ClickButton(root, "Btn_Refresh", {560, 400, 0}, 80, 70, 4, page, "OnRefreshClicked");
}

}  // namespace

void RegisterPAGE_FriendTemplate() {
  // The path, the root node's name and m_PageName all come from kPageName, so they cannot drift
  // apart.
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Friend::kPageName),
                                     BuildPageFriend);
}
