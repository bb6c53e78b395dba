// The guild waiting page's template ("Prefabs/PAGE/PAGE_GuildWaiting"): the two tabs (the guild
// list with its search and loading look, the player's join requests), their guild rows with the
// emblem place and the four skill badges, and the create button the tutorial points at.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "screens/dialogue/Dialogue_Guild.h"
#include "screens/guild/PAGE_GuildWaiting.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

// Builds the object trees for two prefab paths, the waiting page and a stand-alone guild row, and
// wires the components' references and button handlers while the nodes are made. BuildPage makes
// both tab bodies before the tabs, since the tabs take their bodies from the page's references.
// Each body fills its scroll list's pattern row through GuildRow, with its own row component and
// button keys. Handlers are bound by method name as a string, so a renamed handler must be changed
// here as well as in its class's ENGINE_METHODS.
constexpr float kRowWidth = 1000.0f;
constexpr float kRowHeight = 150.0f;

// The label is returned so that a caller can store its address in a component's reference or give
// it a Caption; a label without a Caption gets its text at run time.
UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}
void Caption(UILabel& label, const char* key) {
  label.gameObject().AddComponent<LocalizeText>().m_Key = key;
}

// Row must have UIPageGuildWaitingContent's references and its two click handlers; the request row
// inherits them. What left and right do is decided later by the callbacks given to Init, so only
// the captions tell the uses apart here.
template <class Row>
void GuildRow(const engine::TemplateNode& row, const char* left_key, const char* right_key) {
  Row& content = row.Add<Row>();
  // The sprite is 150 - 8 = 142 high in a 150-high cell, which leaves a gap of 8 between rows.
  Collider(Widget<UISprite>(row, static_cast<int>(kRowWidth), static_cast<int>(kRowHeight) - 8, 4));
  content.m_GuildEmblemParent = &Child(row, "Emblem", {-430, 0, 0}).object();
  content.m_GuildName = &Text(row, "Name", {-250, 45, 0}, 260, 32, 5);
  content.m_GuildMasterName = &Text(row, "Master", {-250, 10, 0}, 260, 28, 5);
  content.m_Introduce = &Text(row, "Introduce", {-100, -40, 0}, 560, 50, 5);
  content.m_GuildCurrentState = &Text(row, "State", {40, 45, 0}, 200, 28, 5);
  content.m_GuildMemberCount = &Text(row, "Members", {40, 10, 0}, 200, 28, 5);
  engine::TemplateNode open = Child(row, "OpenSkill", {240, 20, 0});
  content.m_OpenSkillRoot = &Widget<UIWidget>(open, 200, 60, 5);
  // With cells of 50 the four badges stand at -75, -25, 25 and 75, centred on OpenSkill, and a
  // 46-wide badge leaves 4 between neighbours.
  engine::TemplateNode skills = Child(open, "Grid", {-75, 0, 0});
  UIGrid& layout = skills.Add<UIGrid>();
  layout.arrangement = UIGrid::Arrangement::Horizontal;
  layout.cellWidth = 50.0f;
  // Sorting goes by object name, so the leading digit in 0_Skill to 3_Skill keeps the badges in
  // the order they are made.
  layout.sorting = UIGrid::Sorting::Alphabetic;
  content.m_SkillGrid = &layout;
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode badge = Child(skills, std::to_string(i) + "_Skill");
    UIPageGuildWaitingSkill& skill = badge.Add<UIPageGuildWaitingSkill>();
    UISprite& back = Widget<UISprite>(badge, 46, 46, 6);
    Collider(back);
    skill.m_BackGround = &back;
    EventDelegate::Add(badge.Add<UIButton>().onClick, EventDelegate(&skill, "OnGuildBuffClicked"));
    engine::TemplateNode icon = Child(badge, "Icon");
    Widget<UISprite>(icon, 40, 40, 7);
    skill.m_SkillIcon = &icon.Add<UIIcon>();
    engine::TemplateNode level = Child(badge, "Level", {14, -14, 0});
    Widget<UISprite>(level, 20, 20, 8);
    skill.m_SkillLevel = &level.Add<UIIcon>();
  }
  // Same place and size as OpenSkill: a row shows one of the two, depending on whether the guild
  // opens its skills.
  engine::TemplateNode closed = Child(row, "CloseSkill", {240, 20, 0});
  content.m_CloseSkillRoot = &Widget<UIWidget>(closed, 200, 60, 5);
  Caption(Text(closed, "Label", {}, 200, 28, 6), "PAGE_GuildWaiting_SkillClosed");
  engine::TemplateNode left =
      ClickButton(row, "Btn_Left", {420, 30, 0}, 140, 56, 6, content, "OnLeftButtonClicked");
  Caption(Text(left, "Label", {}, 130, 28, 7), left_key);
  content.m_LeftButtonDisable = &left.Add<UIDisable>();
  engine::TemplateNode right =
      ClickButton(row, "Btn_Right", {420, -35, 0}, 140, 56, 6, content, "OnRightButtonClicked");
  Caption(Text(right, "Label", {}, 130, 28, 7), right_key);
}

// Adds the button to the manager's list, so the order of the calls is the order of the tabs. The
// body is not set here; the caller links it to the returned button.
UITabButton& Tab(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                 const char* key, UITabManager& manager) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, 240, 60, 6));
  UITabButton& tab = node.Add<UITabButton>();
  tab.m_OnOffFrames.emplace_back(&SpriteStates(node, {"btn_guild_tab_off", "btn_guild_tab_on"}));
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), 230, 28, 7);
  Caption(*tab.m_TabName, key);
  manager.m_TabButtons.emplace_back(&tab);
  return tab;
}

// Ends by storing the body in the page, where BuildPage reads it when it links the first tab.
void BuildGuildList(const engine::TemplateNode& bodies, PAGE_GuildWaiting& page) {
  engine::TemplateNode node = Child(bodies, "GuildList");
  UIPageGuildWaitingGuildList& body = node.Add<UIPageGuildWaitingGuildList>();
  body.m_GuildListWidget = &Widget<UIWidget>(node, 1100, 760, 1);
  engine::TemplateNode input = Child(node, "Search", {-150, 320, 0});
  Collider(Widget<UISprite>(input, 500, 60, 4));
  UIInput& field = input.Add<UIInput>();
  field.label = &Widget<UILabel>(Child(input, "Label"), 480, 32, 5);
  // A change of the text lets the body switch the search button's caption. Submitting goes the
  // same way as the button, since OnGuildSearchSubmit calls OnGuildSearchClicked.
  EventDelegate::Add(field.onChange, EventDelegate(&body, "OnSearchInputChanged"));
  EventDelegate::Add(field.onSubmit, EventDelegate(&body, "OnGuildSearchSubmit"));
  body.m_GuildSearchInput = &field;
  engine::TemplateNode search =
      ClickButton(node, "Btn_Search", {220, 320, 0}, 200, 60, 4, body, "OnGuildSearchClicked");
  // No Caption: the code switches this text between the update and the search wording, depending
  // on whether the input is empty.
  body.m_GuildSearchInputNextToButtonText = &Text(search, "Label", {}, 180, 28, 5);
  engine::TemplateNode help =
      ClickButton(node, "Btn_Help", {-520, 320, 0}, 50, 50, 4, body, "OnHelpTooltipClicked");
  body.m_tooltipPos = &Widget<UIWidget>(Child(help, "TooltipPosition", {0, -40, 0}), 2, 2, 4);
  engine::TemplateNode list = Child(node, "List", {0, -40, 0});
  body.m_ListPanel = &Widget<UIWidget>(list, 10, 10, 1);
  UIDraggablePanel2& scroll = ClippedList(list, 2, kRowWidth, 600, UIScrollView::Movement::Vertical,
                                          kRowWidth, kRowHeight, 1);
  engine::TemplateNode row = Child(list, "Row");
  // This row stands for no guild; it is the pattern the scroll list makes its Guild_0, Guild_1 and
  // further rows from.
  scroll.TemplatePrefab = &row.object();
  GuildRow<UIPageGuildWaitingContent>(row, "PAGE_GuildWaiting_BtnJoin",
                                      "PAGE_GuildWaiting_BtnInformation");
  body.m_GuildListScrollView = &scroll;
  body.m_LoadingText = &Text(node, "LoadingText", {0, 0, 0}, 600, 34, 8);
  engine::TemplateNode icon = Child(node, "LoadingIcon", {0, 60, 0});
  body.m_LoadingIcon = &Widget<UISprite>(icon, 60, 60, 8);
  TweenRotation& spin = icon.Add<TweenRotation>();
  // A full turn of -360 ends where it began, so the loop runs on without a jump, one turn a
  // second. It starts disabled so that nothing spins before the list is loading.
  spin.to = {0, 0, -360};
  spin.duration = 1.0f;
  spin.style = UITweener::Style::Loop;
  spin.set_enabled(false);
  body.m_LoadingTween = &spin;
  page.m_GuildListBody = &body;
}

// Laid out like the guild list, with a count and a label for the empty list in place of the search
// and the loading look. Its row type overrides UpdateGuildCurrentState, so the State label carries
// the member text, and the left button cancels.
void BuildRequests(const engine::TemplateNode& bodies, PAGE_GuildWaiting& page) {
  engine::TemplateNode node = Child(bodies, "JoinRequests");
  UIPageGuildWaitingJoinRequestList& body = node.Add<UIPageGuildWaitingJoinRequestList>();
  body.m_JoinRequestListWidget = &Widget<UIWidget>(node, 1100, 760, 1);
  body.m_GuildJoinRequestCount = &Text(node, "Count", {300, 320, 0}, 200, 32, 4);
  engine::TemplateNode help =
      ClickButton(node, "Btn_Help", {-520, 320, 0}, 50, 50, 4, body, "OnHelpTooltipClicked");
  body.m_tooltipPos = &Widget<UIWidget>(Child(help, "TooltipPosition", {0, -40, 0}), 2, 2, 4);
  UILabel& none = Text(node, "NotExist", {0, 0, 0}, 600, 34, 8);
  Caption(none, "PAGE_GuildWaiting_NotExistRequest");
  body.m_NotExistRequestLabel = &none;
  engine::TemplateNode list = Child(node, "List", {0, -40, 0});
  UIDraggablePanel2& scroll = ClippedList(list, 2, kRowWidth, 600, UIScrollView::Movement::Vertical,
                                          kRowWidth, kRowHeight, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  GuildRow<UIPageGuildWaitingJoinRequestListContent>(row, "PAGE_GuildWaiting_BtnJoinCancel",
                                                     "PAGE_GuildWaiting_BtnInformation");
  body.m_JoinRequestListScrollView = &scroll;
  page.m_StandByJoinBody = &body;
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_GuildWaiting::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(-30);
  PAGE_GuildWaiting& page = root.Add<PAGE_GuildWaiting>();
  Dialogue_GuildWaiting& script = root.Add<Dialogue_GuildWaiting>();
  page.m_PageName = PAGE_GuildWaiting::kPageName;
  engine::TemplateNode bodies = Child(root, "Bodies", {0, -60, 0});
  // Both bodies must be built before the tabs: m_GuildListBody and m_StandByJoinBody are read
  // below and would still be null.
  BuildGuildList(bodies, page);
  BuildRequests(bodies, page);
  engine::TemplateNode tabs = Child(root, "Tabs", {-400, 400, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  UITabButton& list = Tab(tabs, "Tab_GuildList", {}, "PAGE_GuildWaiting_TabGuildList", manager);
  // Only this tab is marked as default, so the page opens on the guild list.
  list.m_IsDefaultSelected = true;
  list.m_Body = page.m_GuildListBody.get();
  Tab(tabs, "Tab_JoinRequest", {260, 0, 0}, "PAGE_GuildWaiting_TabJoinRequest", manager).m_Body =
      page.m_StandByJoinBody.get();
  page.m_TabManager = &manager;
  engine::TemplateNode create =
      ClickButton(root, "Btn_Create", {560, 400, 0}, 220, 64, 4, page, "OnGuildCreateClicked");
  Caption(Text(create, "Label", {}, 200, 30, 5), "PAGE_GuildWaiting_BtnCreate");
  page.m_CheckGuildButtons.emplace_back(create.object().GetComponent<UIWidget>());
  script.m_Guide_CreateBtn = &create.object();
}

// The second guild row: emblem, name, master, introduction, join type, members, join and
// information buttons.
void BuildGuildContent(engine::TemplateBuilder& b) {
  // The root is the row itself, so an instance can be put under a parent directly, without a
  // scroll list. mGuildList stays unset here; Init supplies it before the buttons are used.
  engine::TemplateNode row = b.Root(UIPageGuildWaitingGuildContent::kTemplateName).Layer(kUILayer);
  UIPageGuildWaitingGuildContent& content = row.Add<UIPageGuildWaitingGuildContent>();
  Widget<UISprite>(row, static_cast<int>(kRowWidth), static_cast<int>(kRowHeight) - 8, 4);
  content.m_GuildEmblemParent = &Child(row, "Emblem", {-430, 0, 0}).object();
  content.m_GuildName = &Text(row, "Name", {-250, 45, 0}, 260, 32, 5);
  content.m_GuildMasterName = &Text(row, "Master", {-250, 10, 0}, 260, 28, 5);
  content.m_Introduce = &Text(row, "Introduce", {-100, -40, 0}, 560, 50, 5);
  content.m_GuildJoinType = &Text(row, "JoinType", {100, 45, 0}, 240, 28, 5);
  content.m_GuildMember = &Text(row, "Members", {100, 10, 0}, 240, 28, 5);
  engine::TemplateNode join =
      ClickButton(row, "Btn_Join", {420, 30, 0}, 140, 56, 6, content, "OnJoinClicked");
  Caption(Text(join, "Label", {}, 130, 28, 7), "PAGE_GuildWaiting_BtnJoin");
  content.m_JoinDisable = &join.Add<UIDisable>();
  engine::TemplateNode info = ClickButton(row, "Btn_Information", {420, -35, 0}, 140, 56, 6,
                                          content, "OnInformationClicked");
  Caption(Text(info, "Label", {}, 130, 28, 7), "PAGE_GuildWaiting_BtnInformation");
}

}  // namespace

// Stores the builder under the page's prefab path; it has to run before the page is loaded by that
// path.
void RegisterPAGE_GuildWaitingTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_GuildWaiting::kPageName),
                                     BuildPage);
}

void RegisterUIPageGuildWaitingGuildContentTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UIPageGuildWaitingGuildContent::kTemplateName), BuildGuildContent);
}
