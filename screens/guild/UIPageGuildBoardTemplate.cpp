// The guild page's board tab in the page template: sub-tab buttons (community, guild history,
// donation history), the community board with its post row template, input and paging, and the
// history list with its more button.
#include "data/LocalizeText.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITexture.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/UIPageGuildBoard.h"
#include "screens/guild/UIPageGuildBoardHistory.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}
// Stores the localization key, not a text, so the words on the label are the LocalizeText
// component's work.
void Caption(UILabel& label, const char* key) {
  label.gameObject().AddComponent<LocalizeText>().m_Key = key;
}

// Builds one sub-tab and registers it with the manager, in the order of the calls. The tab comes
// back without a body: the caller sets m_Body, since two of the tabs share one.
UITabButton& SubTab(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                    const char* key, UITabManager& manager) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, 220, 56, 6));
  UITabButton& tab = node.Add<UITabButton>();
  // Off comes first and on second; the position in this list is the state's index, so the order
  // matters.
  tab.m_OnOffFrames.emplace_back(&SpriteStates(node, {"btn_guild_tab_off", "btn_guild_tab_on"}));
  tab.m_TabName = &Text(node, "Name", {}, 210, 28, 7);
  Caption(*tab.m_TabName, key);
  manager.m_TabButtons.emplace_back(&tab);
  return tab;
}

// The post row: frame, member icon and nickname, time, content and its two buttons.
void PostRow(const engine::TemplateNode& row) {
  auto& content = row.Add<UIPageGuildBoardCommunityContent>();
  Widget<UISprite>(row, 860, 150, 3);
  content.m_Frmae = &SpriteStates(row, {"img_guildboard_post", "img_guildboard_notice"});
  engine::TemplateNode names = Child(row, "NickNameTable", {-380, 50, 0});
  UITable& table = names.Add<UITable>();
  table.columns = 0;
  table.padding = {6, 0};
  content.m_NickNameTable = &table;
  engine::TemplateNode icon = Child(names, "0_Icon");
  Widget<UISprite>(icon, 32, 32, 5);
  // The index follows the order of the names: master 0, submaster 1, manager 2, member 3. A post
  // by a manager therefore shows state 2.
  content.m_GuildIcon = &SpriteStates(icon, {"icon_guild_master", "icon_guild_submaster",
                                             "icon_guild_manager", "icon_guild_member"});
  UILabel& nickname = Widget<UILabel>(Child(names, "1_NickName"), 240, 30, 5);
  nickname.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  content.m_NickName = &nickname;
  content.m_UpdateTime = &Text(row, "UpdateTime", {120, 50, 0}, 240, 26, 5);
  content.m_Content = &Text(row, "Content", {0, -20, 0}, 820, 90, 5);
  // ClickButton hands back the button's node, but the row keeps its widget, because the buttons
  // are shown and hidden through the widget's alpha as the player's authority allows.
  content.m_ModifyButton =
      ClickButton(row, "Btn_Modify", {300, 50, 0}, 90, 44, 6, content, "OnModifyClicked")
          .object()
          .GetComponent<UIWidget>();
  content.m_DeleteButton =
      ClickButton(row, "Btn_Delete", {390, 50, 0}, 90, 44, 6, content, "OnDeleteClicked")
          .object()
          .GetComponent<UIWidget>();
}

// Builds the community view: a clipped board of posts, the arrows and page number under it, then
// the input line with its buttons. The parts the body works with are stored in its fields. The
// buttons call the body by method name, so a renamed handler has to be renamed here as well.
UIPageGuildBoardCommunity& Community(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Community");
  auto& body = node.Add<UIPageGuildBoardCommunity>();
  body.m_Root = &Widget<UIWidget>(node, 1100, 620, 2);
  engine::TemplateNode scroll_node = Child(node, "Board", {0, 40, 0});
  UIPanel& clip = scroll_node.Add<UIPanel>();
  clip.set_depth(3);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // Posts are 860 wide, so 10 units stay free on either side of the 880. They are 150 high, so
  // fewer than three fit in 420 and the rest is reached by scrolling.
  clip.set_baseClipRegion({0, 0, 880, 420});
  UIScrollView& scroll = scroll_node.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Vertical;
  body.m_BoardScrollView = &scroll;
  engine::TemplateNode table_node = Child(scroll_node, "Table", {0, 200, 0});
  UITable& table = table_node.Add<UITable>();
  table.columns = 1;
  table.padding = {0, 6};
  // Rows are ordered by object name, which is why they carry two-digit numbers such as 00 and 01:
  // by plain numbers 10 would come before 2.
  table.sorting = UITable::Sorting::Alphabetic;
  body.m_BoardTable = &table;
  // The template hangs beside the board, not inside its table, so the table does not lay it out as
  // a post.
  engine::TemplateNode row = Child(node, "PostTemplate");
  PostRow(row);
  body.m_TemplateBoard = &row.object();
  body.m_DataLoadingText = &Text(node, "LoadingText", {0, 40, 0}, 600, 34, 8);
  engine::TemplateNode pages = Child(node, "Pages", {0, -200, 0});
  UITable& page_table = pages.Add<UITable>();
  page_table.columns = 0;
  page_table.padding = {10, 0};
  body.m_PageNumberTable = &page_table;
  ClickButton(pages, "0_Btn_Prev", {}, 60, 50, 5, body, "OnPrevPageClicked");
  UILabel& number = Widget<UILabel>(Child(pages, "1_Number"), 140, 32, 5);
  number.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  body.m_PageNumberText = &number;
  ClickButton(pages, "2_Btn_Next", {}, 60, 50, 5, body, "OnNextPageClicked");
  ClickButton(node, "Btn_Refresh", {480, -200, 0}, 60, 50, 5, body, "OnRefreshClicked");
  engine::TemplateNode input = Child(node, "Input", {-120, -270, 0});
  Collider(Widget<UISprite>(input, 700, 60, 4));
  UIInput& field = input.Add<UIInput>();
  field.label = &Text(input, "Label", {}, 680, 50, 5);
  body.m_InputBoard = &field;
  ClickButton(node, "Btn_Write", {330, -270, 0}, 160, 60, 4, body, "OnWriteBoardClicked");
  body.m_GuildBoardNoticeButton =
      ClickButton(node, "Btn_Notice", {490, -270, 0}, 140, 60, 4, body, "OnGuildBoardNoticeClicked")
          .object()
          .GetComponent<UIWidget>();
  return body;
}

// Builds the one history view that serves both the guild history and the donation history: a
// header with a refresh button, a clipped list whose rows are made from a template, and the more
// button below.
UIPageGuildBoardHistory& History(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "History");
  auto& body = node.Add<UIPageGuildBoardHistory>();
  body.m_Root = &Widget<UIWidget>(node, 1100, 620, 2);
  body.m_GuildInformation = &Text(node, "Information", {-300, 270, 0}, 400, 30, 4);
  body.m_GuildMemberCount = &Text(node, "MemberCount", {150, 270, 0}, 300, 30, 4);
  ClickButton(node, "Btn_Refresh", {480, 270, 0}, 60, 50, 5, body, "OnRefreshClicked");
  engine::TemplateNode list = Child(node, "List", {0, 10, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 3, 880, 440, UIScrollView::Movement::Vertical, 880, 100, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  auto& content = row.Add<UIPageGuildBoardHistoryContent>();
  Widget<UISprite>(row, 870, 92, 4);
  engine::TemplateNode card = Child(row, "Card", {-390, 0, 0});
  Widget<UITexture>(card, 80, 80, 5);
  content.m_UserCard = &card.Add<WQYarrow_ImageLoader>();
  // Card and emblem share the same spot because a row shows just one of them. The emblem's object
  // is an empty parent here, filled at run time.
  content.m_GuildEmblemParent = &Child(row, "Emblem", {-390, 0, 0}).object();
  engine::TemplateNode text = Child(row, "Description", {0, 10, 0});
  UILabel& description = Widget<UILabel>(text, 640, 60, 5);
  // Only the 640 by 60 text takes the tap, not the whole row, and the handler belongs to the row's
  // own content, so it knows which entry was tapped.
  Collider(description);
  EventDelegate::Add(text.Add<UIButton>().onClick,
                     EventDelegate(&content, "OnHistoryDescriptionClicked"));
  content.m_Description = &description;
  content.m_LastUpdateTime = &Text(row, "LastUpdateTime", {340, -30, 0}, 180, 26, 5);
  body.m_HistoryScrillView = &scroll;
  engine::TemplateNode more =
      ClickButton(node, "Btn_More", {0, -250, 0}, 300, 60, 4, body, "OnMoreGetHistoryClicked");
  // UIDisable sits on the button's own node so the body can switch the button off once the server
  // has no older entries.
  body.m_GetMoreButton = &more.Add<UIDisable>();
  engine::TemplateNode more_table = Child(more, "Table");
  body.m_GetMoreTable = &more_table.Add<UITable>();
  body.m_GetMoreText = &Text(more_table, "Label", {}, 280, 30, 5);
  return body;
}

}  // namespace

// Puts the tab together from the inside out: the two views come first, because the sub-tabs made
// after them point to them as bodies.
UIPageGuildBoard& guild_parts::BoardTab(const engine::TemplateNode& bodies) {
  engine::TemplateNode node = Child(bodies, "Board");
  auto& board = node.Add<UIPageGuildBoard>();
  board.m_Tab = eGuildUITab::BBS;
  board.m_Root = &Widget<UIWidget>(node, 1200, 700, 1);
  engine::TemplateNode views = Child(node, "Views", {0, -40, 0});
  board.m_Community = &Community(views);
  board.m_History = &History(views);
  engine::TemplateNode tabs = Child(node, "SubTabs", {-360, 320, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  UITabButton& community = SubTab(tabs, "0_Community", {}, "PAGE_Guild_TabCommunity", manager);
  community.m_IsDefaultSelected = true;
  community.m_Body = board.m_Community.get();
  UITabButton& history = SubTab(tabs, "1_History", {240, 0, 0}, "PAGE_Guild_TabHistory", manager);
  history.m_Body = board.m_History.get();
  UITabButton& donation =
      SubTab(tabs, "2_Donation", {480, 0, 0}, "PAGE_Guild_TabDonationHistory", manager);
  // Same body as the history tab. The body alone cannot tell which list is wanted, so the board
  // also keeps both buttons.
  donation.m_Body = board.m_History.get();
  board.m_SubTabManager = &manager;
  board.m_DefaultHistoryBtn = &history;
  board.m_DonationDonationBtn = &donation;
  return board;
}
