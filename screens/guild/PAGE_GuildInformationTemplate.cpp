// The guild information page's template ("Prefabs/PAGE/PAGE_GuildInformation"): the header with
// the emblem place, the lobby and skill tabs, the member list and the join button.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/PAGE_GuildInformation.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}
// The label gets a text key and not a text, so the wording comes from LocalizeText.
void Caption(UILabel& label, const char* key) {
  label.gameObject().AddComponent<LocalizeText>().m_Key = key;
}

// Builds one tab and appends it to the manager, so the manager's order is the order of the calls.
// The caller still has to set the body.
UITabButton& Tab(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                 const char* key, UITabManager& manager) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, 220, 60, 6));
  UITabButton& tab = node.Add<UITabButton>();
  // State 0 is the off picture and state 1 the on picture; the order of the names matters.
  tab.m_OnOffFrames.emplace_back(&SpriteStates(node, {"btn_guild_tab_off", "btn_guild_tab_on"}));
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), 210, 28, 7);
  Caption(*tab.m_TabName, key);
  manager.m_TabButtons.emplace_back(&tab);
  return tab;
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_GuildInformation::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(-30);
  PAGE_GuildInformation& page = root.Add<PAGE_GuildInformation>();
  page.m_PageName = PAGE_GuildInformation::kPageName;
  engine::TemplateNode header = Child(root, "Header", {0, 400, 0});
  // Left empty here: PostInit asks the prefab manager for the emblem and has it placed under this
  // object.
  page.m_GuildEmblemParent = &Child(header, "Emblem", {-520, 0, 0}).object();
  page.m_GuildName = &Text(header, "Name", {-300, 30, 0}, 360, 40, 4);
  page.m_GuildMasterName = &Text(header, "Master", {-300, -20, 0}, 360, 32, 4);
  page.m_GuildLevel = &Text(header, "Level", {100, 30, 0}, 300, 32, 4);

  engine::TemplateNode bodies = Child(root, "Bodies", {0, -60, 0});
  engine::TemplateNode lobbyNode = Child(bodies, "Lobby");
  UIPageGuildInformationLobby& lobby = lobbyNode.Add<UIPageGuildInformationLobby>();
  // The widget whose alpha the lobby body's Show and Hide switch.
  lobby.m_Root = &Widget<UIWidget>(lobbyNode, 1100, 700, 1);
  lobby.m_GuildMemberCount = &Text(lobbyNode, "MemberCount", {-380, 300, 0}, 300, 32, 4);
  lobby.m_GuildIntroduce = &Text(lobbyNode, "Introduce", {0, 240, 0}, 900, 60, 4);
  engine::TemplateNode list = Child(lobbyNode, "Members", {0, -60, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 2, guild_parts::kMemberRowWidth, 440, UIScrollView::Movement::Vertical,
                  guild_parts::kMemberRowWidth, guild_parts::kMemberRowHeight, 1);
  engine::TemplateNode row = Child(list, "Row");
  // One row serves as the pattern for the whole list. It comes from the same builder as the guild
  // page's rows, so a change there shows in both pages.
  scroll.TemplatePrefab = &row.object();
  guild_parts::MemberRow(row);
  lobby.m_GuildMemerScroll = &scroll;
  page.m_LobbyBody = &lobby;
  engine::TemplateNode skillNode = Child(bodies, "Skill");
  UIPageGuildInformationSkill& skill = skillNode.Add<UIPageGuildInformationSkill>();
  skill.m_Root = &Widget<UIWidget>(skillNode, 1100, 700, 1);
  guild_parts::SkillView(skillNode, skill);
  page.m_SkillBody = &skill;

  engine::TemplateNode tabs = Child(root, "Tabs", {-400, 320, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  UITabButton& lobbyTab = Tab(tabs, "Tab_Lobby", {}, "PAGE_GuildInformation_TabLobby", manager);
  // The lobby is the tab selected at the start; the skill tab may be faded out by PostInit.
  lobbyTab.m_IsDefaultSelected = true;
  lobbyTab.m_Body = &lobby;
  UITabButton& skillTab =
      Tab(tabs, "Tab_Skill", {240, 0, 0}, "PAGE_GuildInformation_TabSkill", manager);
  skillTab.m_Body = &skill;
  // The tab's own sprite, fetched as its UIWidget base, so that the page can fade the button
  // through its alpha.
  page.m_TabSkillButton = skillTab.gameObject().GetComponent<UIWidget>();
  page.m_TabButtonManager = &manager;
  // The handler is bound by its name as text, so it has to match the entry in the page's
  // ENGINE_METHODS; the compiler does not check it.
  engine::TemplateNode join =
      ClickButton(root, "Btn_Join", {560, 400, 0}, 200, 64, 4, page, "OnJoinClicked");
  Caption(Text(join, "Label", {}, 180, 30, 5), "PAGE_GuildInformation_BtnJoin");
  // Being in this list is what makes PostInit hide the button from a player who has a guild.
  // Another button with the same condition only needs adding here.
  page.m_CheckGuildButtons.emplace_back(join.object().GetComponent<UIWidget>());
}

}  // namespace

// The path is built from the page's own name constant, the same one the root object and m_PageName
// take, so the three stay equal.
void RegisterPAGE_GuildInformationTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_GuildInformation::kPageName),
                                     BuildPage);
}
