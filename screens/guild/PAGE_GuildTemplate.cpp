// The guild page's template ("Prefabs/PAGE/PAGE_Guild"): the header with its emblem place, the
// tab grid (lobby, donation, battle, skill, event, board, administration) and one body per tab,
// the lobby's member list, order chooser and notice and introduction sub-tabs.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "screens/dialogue/Dialogue_Guild.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/PAGE_Guild.h"
#include "screens/guild/UIPageGuildAdministrator.h"
#include "screens/guild/UIPageGuildBoard.h"
#include "screens/guild/UIPageGuildDonation.h"
#include "screens/guild/UIPageGuildEvent.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "screens/guild/UIPageGuildLobby.h"
#include "screens/guild/UIPageGuildSkill.h"
#include "screens/raid/UIGuildBattleAlarm.h"
#include "screens/raid/UIPageGuildBattle.h"
#include "ui/ComboTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

constexpr float kRowWidth = guild_parts::kMemberRowWidth;
// Also the cell height of both member lists. The row's sprite is 8 lower than this, which leaves a
// gap between neighbouring rows.
constexpr float kRowHeight = guild_parts::kMemberRowHeight;

UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}
void Caption(UILabel& label, const char* key) {
  label.gameObject().AddComponent<LocalizeText>().m_Key = key;
}

// Builds the header's component with all its required references, then hands it to the page. The
// emblem's place stays an empty object, since the emblem itself is an optional reference that the
// template does not fill.
void BuildHeader(const engine::TemplateNode& root, PAGE_Guild& page) {
  engine::TemplateNode node = Child(root, "GuildInfo", {0, 420, 0});
  UIPageGuildInfo& info = node.Add<UIPageGuildInfo>();
  info.m_GuildInfoWidget = &Widget<UIWidget>(node, 1200, 140, 2);
  info.m_GuildEmblemParent = &Child(node, "Emblem", {-520, 0, 0}).object();
  info.m_GuildName = &Text(node, "Name", {-300, 30, 0}, 360, 40, 4);
  info.m_GuildMasterName = &Text(node, "Master", {-300, -20, 0}, 360, 32, 4);
  info.m_GuildLevel = &Text(node, "Level", {100, 30, 0}, 300, 32, 4);
  info.m_GuildPoint = &Text(node, "Point", {100, -20, 0}, 300, 32, 4);
  page.m_GuildInfo = &info;
}

}  // namespace

// Builds the member row used by the lobby, the administration and the guild information page,
// which is why it sits outside the unnamed namespace. It returns the row's content so that a
// caller can add to it, as the administration does with its ban button.
UIPageGuildListContent& guild_parts::MemberRow(const engine::TemplateNode& row) {
  UIPageGuildListContent& content = row.Add<UIPageGuildListContent>();
  // The touch's own OnClick reaches the row; a button calling it as well would open the actions
  // twice.
  Collider(Widget<UISprite>(row, static_cast<int>(kRowWidth), static_cast<int>(kRowHeight) - 8, 4));
  engine::TemplateNode card = Child(row, "Card", {-390, 0, 0});
  Widget<UITexture>(card, 90, 90, 5);
  // The loader goes on the object that already carries the texture.
  content.m_UserCard = &card.Add<WQYarrow_ImageLoader>();
  content.m_GuildMasterIcon = &Widget<UISprite>(Child(row, "Rank", {-350, 35, 0}), 36, 36, 7);
  content.m_GuildMemberLevel = &Text(row, "Level", {-260, 25, 0}, 140, 30, 5);
  engine::TemplateNode table = Child(row, "NameTable", {-320, -20, 0});
  UITable& names = table.Add<UITable>();
  // 0 sets no limit on columns, so the badge and the name stay side by side on one line.
  names.columns = 0;
  names.padding = {6, 0};
  content.m_nameTable = &names;
  engine::TemplateNode badge = Child(table, "0_Badge");
  Widget<UISprite>(badge, 40, 40, 5);
  content.m_badgeIcon = &badge.Add<UIIcon>();
  UILabel& name = Widget<UILabel>(Child(table, "1_Name"), 220, 32, 5);
  // The label takes the width of its text, so 220 is only its starting size and the table can lay
  // out the real width.
  name.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  content.m_GuildMemberName = &name;
  content.m_LastConnect = &Text(row, "LastConnect", {120, 0, 0}, 280, 28, 5);
  content.m_SupporterButton = &ClickButton(row, "Btn_Supporter", {360, 0, 0}, 140, 60, 6, content,
                                           "OnSupporterButtonClicked")
                                   .object();
  // Centred on the lower edge of the card: the card is 90 high around y 0, so its edge is at -45.
  // Depth 6 puts the button over the card's 5.
  content.m_profileBtn =
      &ClickButton(row, "Btn_Profile", {-390, -45, 0}, 40, 40, 6, content, "OnClickPopupProfile")
           .object();
  return content;
}

namespace {

// Builds a tab button for the page's row and for the notice and introduction pair. Unlike a
// finished tab it has no body and belongs to no manager yet; the caller sets both. The label is 10
// narrower than the button, so a 160 wide tab has a 150 wide name.
UITabButton& Tab(const engine::TemplateNode& parent, const std::string& name, engine::Vector3 at,
                 int width, const char* key, bool event_alarm = false) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, width, 60, 6));
  UITabButton& tab = node.Add<UITabButton>();
  // Off comes first and on second, as the states are told apart by position.
  tab.m_OnOffFrames.emplace_back(&SpriteStates(node, {"btn_guild_tab_off", "btn_guild_tab_on"}));
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), width - 10, 28, 7);
  Caption(*tab.m_TabName, key);
  if (event_alarm) {
    // The new-mark of guild events, pulsing in the tab's corner.
    engine::TemplateNode mark = Child(node, "EventAlarm", {width / 2.0f - 16, 22, 0});
    // The mark sits 16 inside the tab's right edge: for a width of 160 that is x 64. The component
    // gets the whole object as its animated part, not only the sprite.
    UIGuildEventAlarm& alarm = mark.Add<UIGuildEventAlarm>();
    alarm.m_Icon = &Widget<UISprite>(mark, 30, 30, 8);
    alarm.m_NewLabelAnim = &mark.object();
    // A tab button has one alarm slot. The event mark and the battle mark both use it, so a tab
    // can carry one of them, not both.
    tab.m_Alarm = &alarm;
  }
  return tab;
}

// The battle tab's mark: a battle the player can still play.
void BattleAlarm(const engine::TemplateNode& tab, UITabButton& button, int width) {
  // Same corner as the event mark, worked out from the same width, so the two line up across the
  // row of tabs.
  engine::TemplateNode corner = Child(tab, "BattleAlarmCorner", {width / 2.0f - 16, 22, 0});
  button.m_Alarm = &BuildGuildBattleAlarm(corner);
}

// Builds an editable text with its input field and edit button. T has to offer m_Root, m_Input and
// m_EditButton, and answer to OnEditClicked and to the submit method, which are both bound by
// name.
template <class T>
T& TextBody(const engine::TemplateNode& parent, const char* name, const char* submit) {
  // The notice and the introduction are both built at this position and overlap, so only the
  // selected one may be visible.
  engine::TemplateNode node = Child(parent, name, {0, -300, 0});
  T& body = node.Add<T>();
  body.m_Root = &Widget<UIWidget>(node, 900, 200, 3);
  engine::TemplateNode input = Child(node, "Input");
  Collider(Widget<UISprite>(input, 860, 160, 4));
  UIInput& field = input.Add<UIInput>();
  field.label = &Widget<UILabel>(Child(input, "Label"), 840, 150, 5);
  // Submitting the field calls the body's method of this name. It is a parameter because the
  // notice and the introduction save through different methods.
  EventDelegate::Add(field.onSubmit, EventDelegate(&body, submit));
  body.m_Input = &field;
  engine::TemplateNode edit =
      ClickButton(node, "Btn_Edit", {400, 70, 0}, 60, 60, 6, body, "OnEditClicked");
  // The body keeps the UIDisable and not the button, so it can switch editing on and off.
  body.m_EditButton = &edit.Add<UIDisable>();
  return body;
}

void BuildLobby(const engine::TemplateNode& bodies, PAGE_Guild& page) {
  engine::TemplateNode node = Child(bodies, "Lobby");
  UIPageGuildLobby& lobby = node.Add<UIPageGuildLobby>();
  lobby.m_Root = &Widget<UIWidget>(node, 1200, 700, 1);
  lobby.m_GuildMemberCount = &Text(node, "MemberCount", {-400, 300, 0}, 300, 32, 4);
  lobby.m_GCPPoint = &Text(node, "GCP", {-100, 300, 0}, 300, 32, 4);
  // The order chooser; the page's order enum has two values, last login and total donation.
  lobby.m_GuildUserComboBox = &OrderCombo(node, "OrderBy", {260, 300, 0}, 2, 30);
  engine::TemplateNode descending = ClickButton(node, "Btn_Descending", {420, 300, 0}, 60, 60, 4,
                                                lobby, "OnOderByDescendingClicked");
  // State 0 shows ascending and state 1 descending. The names must keep this order for the picture
  // to agree with the direction.
  lobby.m_GuildUserDescending =
      &SpriteStates(descending, {"btn_order_ascending", "btn_order_descending"});
  engine::TemplateNode help =
      ClickButton(node, "Btn_Help", {-560, 300, 0}, 50, 50, 4, lobby, "OnHelpTooltipClicked");
  // A 2 by 2 widget that only marks a place, 40 below the help button, for the tooltip.
  lobby.m_tooltipPos = &Widget<UIWidget>(Child(help, "TooltipPosition", {0, -40, 0}), 2, 2, 4);
  engine::TemplateNode list = Child(node, "Members", {0, 40, 0});
  // The cells take the row constants, so the list's spacing follows the row's size when that
  // changes.
  UIDraggablePanel2& scroll = ClippedList(list, 2, kRowWidth, 440, UIScrollView::Movement::Vertical,
                                          kRowWidth, kRowHeight, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  guild_parts::MemberRow(row);
  lobby.m_GuildMemberListScrollView = &scroll;

  engine::TemplateNode texts = Child(node, "Description");
  // A second tab manager inside the lobby, apart from the page's own, so switching between notice
  // and introduction does not touch the main tabs.
  UITabManager& manager = texts.Add<UITabManager>();
  // The two tabs are 220 wide and centred at -120 and 120, so their inner edges are at -10 and 10
  // with a gap of 20 between them.
  UITabButton& notice_tab = Tab(texts, "Tab_Notice", {-120, -160, 0}, 220, "PAGE_Guild_TabNotice");
  UITabButton& intro_tab =
      Tab(texts, "Tab_Introduce", {120, -160, 0}, 220, "PAGE_Guild_TabIntroduce");
  notice_tab.m_IsDefaultSelected = true;
  manager.m_TabButtons = {&notice_tab, &intro_tab};
  UIPageGuildLobbyNotice& notice =
      TextBody<UIPageGuildLobbyNotice>(texts, "Notice", "ChangeNotice");
  UIPageGuildLobbyIntroduce& intro =
      TextBody<UIPageGuildLobbyIntroduce>(texts, "Introduce", "ChangeIntroduction");
  notice_tab.m_Body = &notice;
  intro_tab.m_Body = &intro;
  lobby.m_DescriptionTabManager = &manager;
  lobby.m_LobbyNotice = &notice;
  lobby.m_LobbyIntroduce = &intro;
  // BuildPage reads this reference when it pairs bodies with tab buttons, so the body must be
  // stored before that.
  page.m_GuildLobby = &lobby;
}

// Builds a button of the administration's side column. The UIDisable it returns is what the tab
// body uses to switch the action on or off. With a null key the button gets no label.
UIDisable& Action(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                  engine::Component& target, const char* method, const char* key) {
  engine::TemplateNode node = ClickButton(parent, name, at, 200, 60, 4, target, method);
  if (key != nullptr) Caption(Text(node, "Label", {}, 190, 28, 5), key);
  return node.Add<UIDisable>();
}

// The administration tab: the member list with its order chooser on the left, and a column of
// guild actions on the right. The column hangs under one node, so its positions are relative to
// that node and it moves as a whole.
void BuildAdmin(const engine::TemplateNode& bodies, PAGE_Guild& page) {
  engine::TemplateNode node = Child(bodies, "Admin");
  UIPageGuildAdministrator& admin = node.Add<UIPageGuildAdministrator>();
  admin.m_Root = &Widget<UIWidget>(node, 1200, 700, 1);
  admin.m_GuildMemberCount = &Text(node, "MemberCount", {-400, 300, 0}, 300, 32, 4);
  admin.TodayDonationUser = &Text(node, "TodayDonation", {-400, 260, 0}, 360, 30, 4);
  admin.m_TodayBanCountText = &Text(node, "TodayBan", {-40, 260, 0}, 300, 30, 4);
  admin.m_GuildUserComboBox = &OrderCombo(node, "OrderBy", {100, 300, 0}, 2, 30);
  engine::TemplateNode descending = ClickButton(node, "Btn_Descending", {260, 300, 0}, 60, 60, 4,
                                                admin, "OnOderByDescendingClicked");
  // Same order of states as in the lobby, ascending before descending.
  admin.m_GuildUserDescending =
      &SpriteStates(descending, {"btn_order_ascending", "btn_order_descending"});
  engine::TemplateNode help =
      ClickButton(node, "Btn_Help", {-560, 300, 0}, 50, 50, 4, admin, "OnHelpTooltipClicked");
  admin.m_tooltipPos = &Widget<UIWidget>(Child(help, "TooltipPosition", {0, -40, 0}), 2, 2, 4);
  engine::TemplateNode list = Child(node, "Members", {-150, -40, 0});
  UIDraggablePanel2& scroll = ClippedList(list, 2, kRowWidth, 500, UIScrollView::Movement::Vertical,
                                          kRowWidth, kRowHeight, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  // The shared row gets a ban button here and nowhere else, so in the other lists m_BanButton
  // stays unset. The click goes to the row's content, which knows its member, and not to the tab
  // body.
  UIPageGuildListContent& content = guild_parts::MemberRow(row);
  content.m_BanButton =
      &ClickButton(row, "Btn_Ban", {250, 0, 0}, 120, 56, 6, content, "OnBanButtonClicked").object();
  admin.m_GuildMemberListScrollView = &scroll;

  engine::TemplateNode side = Child(node, "Actions", {470, 0, 0});
  admin.m_GuildJoinTypeComboBox = &OrderCombo(side, "JoinType", {0, 230, 0}, 3, 32);
  // Added to the chooser's own object, so the tab body can block the choice while the current
  // value still shows.
  admin.m_GuildJoinTypeDisable =
      &admin.m_GuildJoinTypeComboBox->gameObject().AddComponent<UIDisable>();
  admin.m_UserTypeChangeComboBox = &OrderCombo(side, "UserType", {0, 150, 0}, 4, 31);
  admin.m_GuildGuildUserTypeChangeDisable =
      &admin.m_UserTypeChangeComboBox->gameObject().AddComponent<UIDisable>();
  admin.m_UserTypePopupBG = &Widget<UISprite>(Child(side, "UserTypeBG", {0, 60, 0}), 200, 100, 3);
  // The lines are 59 apart from the top down: y 100, 41 and -18. They go into the list in that
  // order.
  for (int j = 0; j < 3; ++j) {
    admin.m_PopupLine.emplace_back(&Widget<UIWidget>(
        Child(side, "UserTypeLine_" + std::to_string(j), {0, 100.0f - 59 * j, 0}), 180, 2, 4));
  }
  admin.m_GuildEmblemChangeDisable = &Action(side, "Btn_Emblem", {0, 60, 0}, admin,
                                             "OnGuildEmblemChangeClicked", "PAGE_Guild_BtnEmblem");
  admin.m_GuildLevelUpDisable = &Action(side, "Btn_LevelUp", {0, -10, 0}, admin,
                                        "OnGuildLevelUpClicked", "PAGE_Guild_BtnLevelUp");
  // Placed near the button's upper right corner, 25 above its centre: -10 plus 25 gives 15. Depth
  // 6 keeps it over the button's sprite at 4 and its label at 5.
  admin.m_GuildLevelUpAlarmIcon =
      &Widget<UISprite>(Child(side, "LevelUpAlarm", {90, 15, 0}), 24, 24, 6);
  admin.m_GuildJoinRequestDisable = &Action(side, "Btn_JoinRequest", {0, -80, 0}, admin,
                                            "OnJoinRequestClicked", "PAGE_Guild_BtnJoinRequest");
  admin.m_JoinRequestIconWidget =
      &Widget<UISprite>(Child(side, "JoinRequestIcon", {90, -55, 0}), 30, 30, 6);
  // Lies exactly on the request icon, one depth higher, so the number reads on top of it.
  admin.m_JoinRequestCount = &Text(side, "JoinRequestCount", {90, -55, 0}, 30, 24, 7);
  Action(side, "Btn_MasterChange", {0, -150, 0}, admin, "OnGuildMasterChangeClicked",
         "PAGE_Guild_BtnMasterChange");
  // Built without Action because this label has no fixed key: the tab body holds m_DestroyText and
  // sets the wording itself.
  engine::TemplateNode destroy =
      ClickButton(side, "Btn_Destroy", {0, -220, 0}, 200, 60, 4, admin, "OnGuildDestroyClicked");
  admin.m_DestroyText = &Text(destroy, "Label", {}, 190, 28, 5);
  page.m_GuildAdministrator = &admin;
}

// The donation tab: the reward picture on the left, the mileage and the donation button on the
// right, and the notice and introduction pair below.
void BuildDonation(const engine::TemplateNode& bodies, PAGE_Guild& page) {
  engine::TemplateNode node = Child(bodies, "Donation");
  UIPageGuildDonation& body = node.Add<UIPageGuildDonation>();
  body.m_Root = &Widget<UIWidget>(node, 1200, 700, 1);
  engine::TemplateNode effects = Child(node, "Effects");
  // The effects get a panel of their own at depth 40, above the page's panel at -30, so they are
  // drawn over the rest of the page.
  UIPanel& panel = effects.Add<UIPanel>();
  panel.set_depth(40);
  body.m_EffectPanel = &panel;
  body.m_LastDonationDateText = &Text(node, "LastDonation", {-300, 300, 0}, 500, 30, 4);
  engine::TemplateNode picture = Child(node, "Reward", {-300, 120, 0});
  engine::TemplateNode ray = Child(picture, "BackRay");
  body.m_RewardImageBackRay = &Widget<UISprite>(ray, 260, 260, 3);
  // The ray's opacity runs from 0.4 to 1.0 in one second and back again without end, once the
  // tween is enabled.
  TweenAlpha& glow = ray.Add<TweenAlpha>();
  glow.from = 0.4f;
  glow.to = 1.0f;
  glow.duration = 1.0f;
  glow.style = UITweener::Style::PingPong;
  // Starts switched off, so the ray stays still until the tween is turned on through
  // m_RewardImageBackRayTween.
  glow.set_enabled(false);
  body.m_RewardImageBackRayTween = &glow;
  // The picture is itself the button: a tap on it calls OnRewardShowClicked.
  engine::TemplateNode image =
      ClickButton(picture, "Image", {}, 200, 200, 4, body, "OnRewardShowClicked");
  image.Add<UITexture>();
  body.m_RewardImageLoader = &image.Add<WQYarrow_ImageLoader>();
  body.m_RewardNameText = &Text(picture, "Name", {0, -130, 0}, 300, 30, 5);
  body.m_MileageLevelText = &Text(node, "MileageLevel", {100, 200, 0}, 300, 32, 4);
  engine::TemplateNode bar = Child(node, "MileageBar", {200, 140, 0});
  Widget<UISprite>(bar, 400, 30, 3);
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  // The fill has the full size of the bar, 400 by 30, and lies one depth above the background; the
  // progress text at depth 6 stays over both.
  progress.foregroundWidget = &Widget<UISprite>(Child(bar, "Fill"), 400, 30, 4);
  body.m_MileageProgress = &progress;
  body.m_MileageProgressText = &Text(node, "MileageText", {200, 140, 0}, 380, 28, 6);
  engine::TemplateNode button =
      ClickButton(node, "Btn_Donation", {200, 40, 0}, 260, 70, 4, body, "OnDonationClicked");
  // State 0 offers a donation, state 1 the mileage reward to take.
  body.m_DonationBtn = &SpriteStates(button, {"btn_guild_donation", "btn_guild_donation_reward"});
  // Has no text key, as the button has two meanings and the wording must go with its state.
  body.m_DonationBtnText = &Text(button, "Label", {}, 240, 30, 5);
  ClickButton(node, "Btn_Help", {-560, 300, 0}, 50, 50, 4, body, "OnHelpTooltipClicked");
  engine::TemplateNode texts = Child(node, "Description");
  // This tab has its own notice and introduction, built like the lobby's but as separate objects
  // with a separate manager. A change to the layout of one pair has to be made in the other too.
  UITabManager& manager = texts.Add<UITabManager>();
  UITabButton& notice_tab = Tab(texts, "Tab_Notice", {-120, -160, 0}, 220, "PAGE_Guild_TabNotice");
  UITabButton& intro_tab =
      Tab(texts, "Tab_Introduce", {120, -160, 0}, 220, "PAGE_Guild_TabIntroduce");
  notice_tab.m_IsDefaultSelected = true;
  manager.m_TabButtons = {&notice_tab, &intro_tab};
  UIPageGuildLobbyNotice& notice =
      TextBody<UIPageGuildLobbyNotice>(texts, "Notice", "ChangeNotice");
  UIPageGuildLobbyIntroduce& intro =
      TextBody<UIPageGuildLobbyIntroduce>(texts, "Introduce", "ChangeIntroduction");
  notice_tab.m_Body = &notice;
  intro_tab.m_Body = &intro;
  body.m_DescriptionTabManager = &manager;
  body.m_LobbyNotice = &notice;
  body.m_LobbyIntroduce = &intro;
  page.m_GuildDonation = &body;
}

// The event tab: a list of events on the left, and the details, value and link of an event on the
// right.
void BuildEvent(const engine::TemplateNode& bodies, PAGE_Guild& page) {
  engine::TemplateNode node = Child(bodies, "Event");
  UIPageGuildEvent& body = node.Add<UIPageGuildEvent>();
  body.m_Root = &Widget<UIWidget>(node, 1200, 700, 1);
  body.m_GuildMemberCount = &Text(node, "MemberCount", {-400, 300, 0}, 300, 32, 4);
  body.m_LastUpdateTimeText = &Text(node, "LastUpdate", {-40, 300, 0}, 360, 30, 4);
  engine::TemplateNode list = Child(node, "Events", {-250, -20, 0});
  // The view is 520 high with cells of 130, so four events fit at once.
  UIDraggablePanel2& scroll =
      ClippedList(list, 2, 600, 520, UIScrollView::Movement::Vertical, 600, 130, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  UIPageGuildEventListContent& content = row.Add<UIPageGuildEventListContent>();
  Collider(Widget<UISprite>(row, 590, 122, 4));
  // A tap on a row goes to that row's own content, which has to pass the choice on for the details
  // to follow.
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnSelectClicked"));
  engine::TemplateNode image = Child(row, "Image", {-220, 0, 0});
  Widget<UITexture>(image, 120, 100, 5);
  content.m_Image = &image.Add<WQYarrow_ImageLoader>();
  content.m_Title = &Text(row, "Title", {60, 25, 0}, 400, 32, 5);
  content.m_Description = &Text(row, "Description", {60, -20, 0}, 400, 50, 5);
  // 3 larger on each side than the row's 590 by 122 sprite, yet still inside the 600 by 130 cell,
  // so the frame does not cover the neighbouring rows.
  content.m_SelectedFrame = &Widget<UISprite>(Child(row, "Selected"), 596, 128, 6);
  body.m_ScrollView = &scroll;
  // Shares the list's centre at x -250, so the message stands where the rows would be. Its text is
  // fixed; the tab body only has to show or hide it.
  UILabel& none = Text(node, "NoEvent", {-250, 0, 0}, 500, 32, 6);
  Caption(none, "PAGE_Guild_NotGuildEvent");
  body.m_NotGuildEventMessage = &none;
  body.m_EventDetailText = &Text(node, "Detail", {330, 100, 0}, 480, 300, 4);
  body.m_EventValueText = &Text(node, "Value", {330, -120, 0}, 480, 34, 4);
  engine::TemplateNode link =
      ClickButton(node, "Btn_Link", {330, -220, 0}, 200, 60, 4, body, "OnLinkClicked");
  // The body gets the link button's sprite and not the button component.
  body.m_LinkBtn = link.object().GetComponent<UISprite>();
  Caption(Text(link, "Label", {}, 180, 28, 5), "PAGE_Guild_EventLink");
  page.m_GuildEvent = &body;
}

// Puts the page together in a fixed order: the header, then the bodies, then the tabs. The tab
// table reads the bodies from the page's references, so a body built after it would be null there.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Guild::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(-30);
  PAGE_Guild& page = root.Add<PAGE_Guild>();
  root.Add<Dialogue_Guild>();
  page.m_PageName = PAGE_Guild::kPageName;
  BuildHeader(root, page);

  engine::TemplateNode bodies = Child(root, "Bodies", {0, -60, 0});
  BuildLobby(bodies, page);
  BuildDonation(bodies, page);
  page.m_GuildBattle = &BuildGuildBattleTab(bodies);
  page.m_GuildSkill = &guild_parts::SkillTab(bodies);
  BuildEvent(bodies, page);
  page.m_GuildBoard = &guild_parts::BoardTab(bodies);
  BuildAdmin(bodies, page);

  engine::TemplateNode tabs = Child(root, "Tabs", {-600, 320, 0});
  UIGrid& grid = tabs.Add<UIGrid>();
  // The grid sets the tabs side by side, which is why they are built without a position. Cells of
  // 170 and tabs of 160 leave gaps of 10, and the seventh tab lies 6 times 170, or 1020, to the
  // right of the first.
  grid.arrangement = UIGrid::Arrangement::Horizontal;
  grid.cellWidth = 170.0f;
  // The tabs are ordered by object name, so the leading digit decides the place. The comparison is
  // by text: a name starting with 10 would come before one starting with 2.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  page.m_TabBtnGrid = &grid;
  UITabManager& manager = tabs.Add<UITabManager>();
  page.m_TabManager = &manager;
  struct Entry {
    eGuildUITab tab;
    const char* name;
    const char* key;
    UITabButtonBodyBase* body;
  };
  // One line per tab: its key, its object name, the key of its caption and its body. A new tab
  // needs a line here and a body built above.
  const Entry entries[] = {
      {eGuildUITab::Lobby, "0_Lobby", "PAGE_Guild_TabLobby", page.m_GuildLobby.get()},
      {eGuildUITab::Donation, "1_Donation", "PAGE_Guild_TabDonation", page.m_GuildDonation.get()},
      {eGuildUITab::Battle, "2_Battle", "PAGE_Guild_TabBattle", page.m_GuildBattle.get()},
      {eGuildUITab::Skill, "3_Skill", "PAGE_Guild_TabSkill", page.m_GuildSkill.get()},
      {eGuildUITab::Event, "4_Event", "PAGE_Guild_TabEvent", page.m_GuildEvent.get()},
      {eGuildUITab::BBS, "5_Board", "PAGE_Guild_TabBoard", page.m_GuildBoard.get()},
      {eGuildUITab::Admin, "6_Admin", "PAGE_Guild_TabAdmin", page.m_GuildAdministrator.get()},
  };
  for (const Entry& entry : entries) {
    UITabButton& button =
        Tab(tabs, entry.name, {}, 160, entry.key, entry.tab == eGuildUITab::Event);
    // The battle mark is added after the tab exists because it comes from the raid screens' own
    // builder; 160 repeats the width given to Tab.
    if (entry.tab == eGuildUITab::Battle)
      BattleAlarm(engine::TemplateNode(button.gameObject()), button, 160);
    button.m_Body = entry.body;
    manager.m_TabButtons.emplace_back(&button);
    // The manager and m_TabList get the same buttons in the same order, but only this list tells
    // which eGuildUITab a button stands for, so the page needs it to find a tab by its key.
    page.m_TabList.push_back({entry.tab, &button});
  }
  // The three header buttons are 180 wide and 200 apart, at x 220, 420 and 620, which leaves gaps
  // of 20. Their handlers are methods of the page and not of a tab body, so they work whichever
  // tab is open.
  engine::TemplateNode leave = ClickButton(root, "Btn_Withdrawal", {220, 420, 0}, 180, 60, 4, page,
                                           "OnGuildWithDrawalClicked");
  Caption(Text(leave, "Label", {}, 170, 28, 5), "PAGE_Guild_BtnWithdrawal");
  // The method name must be spelled exactly as in the page's ENGINE_METHODS, so renaming it means
  // changing the header and this text together.
  engine::TemplateNode list = ClickButton(root, "Btn_GuildList", {420, 420, 0}, 180, 60, 4, page,
                                          "OnGoRecommendGuildPageClicekd");
  Caption(Text(list, "Label", {}, 170, 28, 5), "PAGE_Guild_BtnGuildList");
  engine::TemplateNode shop =
      ClickButton(root, "Btn_GuildShop", {620, 420, 0}, 180, 60, 4, page, "OnGuildShopClicked");
  Caption(Text(shop, "Label", {}, 170, 28, 5), "PAGE_Guild_BtnGuildShop");
}

}  // namespace

// Makes the page known under its prefab path; the registry gets the builder function itself, not a
// finished object.
void RegisterPAGE_GuildTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Guild::kPageName), BuildPage);
}
