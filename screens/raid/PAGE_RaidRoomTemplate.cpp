// The raid room page's template: the seats with their cards and kick timers, the room's title,
// the ready and room-type buttons, and the invitation choice.
#include <string>

#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/raid/PAGE_RaidRoom.h"
#include "screens/raid/UIRaidRoomUser.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIDisable.h"

namespace {

using namespace template_parts;

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
               int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

// Makes a bar from two sprites of the same size: the back sprite sits on the bar's own node and
// the front one on a child, one depth higher so that it draws over the back. Both sprites also go
// out through the reference arguments, because one caller wires them to further seat fields and
// the other needs just the bar.
UIProgressBar& Bar(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
                   UIWidget*& background, UISprite*& thumb) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& back = Widget<UISprite>(node, 200, 16, 8);
  UISprite& fore = Widget<UISprite>(Child(node, "Fore"), 200, 16, 9);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fore;
  background = &back;
  thumb = &fore;
  return bar;
}

// Builds one seat under the grid and stores the pointers that UIRaidRoomUser works with. The index
// counts from 0 while the node name counts from 1, so index 2 gives Seat_3 at x = -450 + 300 * 2 =
// 150. Code that looks a seat up by path depends on these names.
void Seat(const engine::TemplateNode& grid, int index) {
  engine::TemplateNode node =
      Child(grid, "Seat_" + std::to_string(index + 1), {-450.0f + 300.0f * index, 0, 0});
  UIRaidRoomUser& seat = node.Add<UIRaidRoomUser>();
  Widget<UIWidget>(node, 280, 420, 2);
  // A bare node without a widget: it is just the parent under which the seat's card is placed.
  seat.m_CardParent = &Child(node, "Card", {0, 40, 0}).object();
  seat.m_EmptyCardImage = &Widget<UISprite>(Child(node, "Empty", {0, 40, 0}), 200, 280, 3);
  seat.m_CardShadow = &Widget<UISprite>(Child(node, "Shadow", {0, 40, 0}), 210, 290, 2);
  // Depth 30 lifts the mask well above the empty-seat image at 3 and the shadow at 2; the waiting
  // icon at 31 and the talk balloon at 40 come above the mask in turn.
  seat.m_CardMask = &Widget<UISprite>(Child(node, "Mask", {0, 40, 0}), 200, 280, 30);
  seat.m_UserName = &Label(node, "Name", {0, -130, 0}, 260, 30, 6);
  // The badge hangs under the name label rather than the seat, so its position is relative to the
  // label and can follow the printed width of the name.
  engine::TemplateNode badge =
      Child(engine::TemplateNode(seat.m_UserName->gameObject()), "SeasonBadge");
  Widget<UISprite>(badge, 36, 36, 7);
  seat.m_SeasonBadgeIcon = &badge.Add<UIIcon>();
  engine::TemplateNode icons = Child(node, "Icons", {0, 190, 0});
  // The number prefixes repeat the order in which the icons are created, so the row comes out the
  // same whether the table goes by name or by sibling order. A new icon has to keep both in step.
  seat.m_IconTable = &icons.Add<UITable>();
  seat.m_IconLeader = &Widget<UISprite>(Child(icons, "1_Leader"), 40, 40, 7);
  // The click handler is passed as text, so renaming a method of UIRaidRoomUser means changing the
  // string here as well.
  seat.m_IconProfile =
      ClickButton(icons, "2_Profile", {}, 40, 40, 7, seat, "OnClickPopupProfile").Get<UISprite>();
  seat.m_IconKeyCardChange =
      ClickButton(icons, "3_KeyCard", {}, 40, 40, 7, seat, "OnKeyCardChangeClicked")
          .Get<UISprite>();
  seat.m_IconBan =
      ClickButton(icons, "4_Ban", {}, 40, 40, 7, seat, "OnPlayerBanClick").Get<UISprite>();
  seat.m_IconInviteChat = &Widget<UISprite>(Child(icons, "5_InviteChat"), 40, 40, 7);
  engine::TemplateNode button =
      ClickButton(node, "Btn_Context", {0, -180, 0}, 220, 60, 6, seat, "OnButtonClicked");
  seat.m_BtnRoot = button.Get<UISprite>();
  UISpriteMulti& looks = button.Add<UISpriteMulti>();
  looks.m_UseWidgetDimension = true;
  // The list is positional: an entry inserted in the middle shifts the index of those behind it,
  // and the seat's choice of look with it.
  looks.m_SpriteDataList = {
      {"btn_card"}, {"btn_invite"}, {"btn_ready"}, {"btn_ban"}, {"btn_public"}};
  seat.m_BtnSprite = &looks;
  seat.m_BtnText = &Label(button, "Text", {}, 200, 30, 7);
  // Shares the place and depth of Btn_Context, so the two would lie on top of one another if both
  // were active.
  engine::TemplateNode quick = Child(node, "QuickInvitation", {0, -180, 0});
  seat.m_QuickInvitationRoot = &Widget<UIWidget>(quick, 260, 60, 6);
  UIDisable& quickDisable = quick.Add<UIDisable>();
  // Greyed in a public room, still tappable: the tap asks to turn the room private.
  quickDisable.m_IncludeCollider = false;
  // The two quick buttons are children with colliders of their own, so the flag for the root's
  // collider would not be enough to keep them tappable.
  quickDisable.m_IncludeChildCollider = false;
  seat.m_QuickInvitationDisable = &quickDisable;
  // Two buttons 125 wide at -65 and 65 cover -127.5 to -2.5 and 2.5 to 127.5: a gap of 5 between
  // them, inside the 260 of the root.
  engine::TemplateNode quickInvite =
      ClickButton(quick, "Btn_Invite", {-65, 0, 0}, 125, 56, 7, seat, "OnInviteFriendClick");
  seat.m_QuickInvitatioinBtnInvite = &Label(quickInvite, "Text", {}, 115, 30, 8);
  engine::TemplateNode quickSupport =
      ClickButton(quick, "Btn_Support", {65, 0, 0}, 125, 56, 7, seat, "OnInviteSupportClick");
  seat.m_QuickInvitatioinBtnMercenary = &Label(quickSupport, "Text", {}, 115, 30, 8);
  seat.m_InvitePopupPosition = &Child(node, "InvitePopupPosition", {0, -60, 0}).object();
  engine::TemplateNode waiting = Child(node, "Waiting", {0, 40, 0});
  Widget<UISprite>(waiting, 80, 80, 31);
  seat.m_WaitingIcons = &waiting.object();
  FlitterMiniContainer& waitAnim = waiting.Add<FlitterMiniContainer>();
  FlitterMiniData pulse = FadeFromTo(1.0f, 0.4f, 0.6f);
  // Ping-pong plays the fade back from 0.4 to 1, so the loop has no jump in brightness at its
  // seam.
  pulse.looptype = FlitterMini::LoopType::pingPong;
  waitAnim.m_TweenAnimDataList = {Sequence(UIRaidRoomUser::kWaitingAnim, {pulse})};
  seat.m_WaitingAnim = &waitAnim;
  engine::TemplateNode disconnected = Child(node, "Disconnected", {0, -90, 0});
  seat.m_NetDisconnetedTimeoutRoot = &Widget<UIWidget>(disconnected, 220, 20, 8);
  // Scratch targets for both bars of the seat. The disconnect bar's sprites are dropped when the
  // second Bar call overwrites them, so the auto-ban fields must be assigned after that call.
  UIWidget* back = nullptr;
  UISprite* thumb = nullptr;
  seat.m_NetDisconnectTimeoutProgress = &Bar(disconnected, "Bar", {}, back, thumb);
  engine::TemplateNode balloon = Child(node, "Balloon", {0, 250, 0});
  seat.m_TalkBalloon = &Widget<UISprite>(balloon, 260, 80, 40);
  seat.m_TalkText = &Label(balloon, "Text", {}, 240, 60, 41);
  FlitterMiniContainer& talk = balloon.Add<FlitterMiniContainer>();
  // The hide and idle times are read from the seat's fields at this moment, while the template is
  // being built. The sequence is stored under kTalkAnim, the name it has to be played by.
  talk.m_TweenAnimDataList = {
      Sequence(UIRaidRoomUser::kTalkAnim,
               {FadeFromTo(1.0f, 0.0f, seat.m_TalkHideTime, seat.m_TalkIdleTime)})};
  seat.m_TalkTween = &talk;
  seat.m_AutoBanProgress = &Bar(node, "AutoBan", {0, -110, 0}, back, thumb);
  seat.m_AutoBanBackground = back;
  seat.m_AutoBanProgressThumb = thumb;
}

// Builds the page tree and wires the page's fields along the way. The page component is added
// right after the root because the buttons below name it as their click target and the fields are
// filled as their widgets come into being.
void BuildRaidRoom(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_RaidRoom::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(-100);
  PAGE_RaidRoom& page = root.Add<PAGE_RaidRoom>();
  // The same constant gives the root node's name, this field and the registered path, so the three
  // cannot drift apart.
  page.m_PageName = PAGE_RaidRoom::kPageName;
  engine::TemplateNode background = Child(root, "Background");
  Widget<UITexture>(background, 1440, 960, 0);
  page.m_Background = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode boss = Child(root, "Boss", {-520, 250, 0});
  Widget<UITexture>(boss, 200, 200, 2);
  page.m_BossImage = &boss.Add<WQYarrow_ImageLoader>();
  page.m_BossName = &Label(root, "BossName", {-520, 120, 0}, 300, 36, 5);
  page.m_BossDescription = &Label(root, "BossDescription", {-520, 70, 0}, 300, 60, 5);
  engine::TemplateNode title =
      ClickButton(root, "Btn_Title", {0, 400, 0}, 700, 50, 4, page, "OnRoomTitleChangeClicked");
  page.m_RoomTitle = &Label(title, "Title", {}, 700, 40, 5);
  engine::TemplateNode flag = Child(root, "StateFlag", {450, 400, 0});
  page.m_StateFlag = &Widget<UISprite>(flag, 200, 80, 4);
  // The fade sits on this child and not on the flag node, so the flag's own sprite is no part of
  // the group that fades in.
  engine::TemplateNode state = Child(flag, "State");
  page.m_StateParent = &Widget<UIWidget>(state, 200, 80, 5);
  FlitterMiniContainer& stateTween = state.Add<FlitterMiniContainer>();
  stateTween.m_TweenAnimDataList = {Sequence("Show", {FadeFromTo(0.0f, 1.0f, 0.5f)})};
  page.m_StateTween = &stateTween;
  // Groups the public and private buttons so that one object switches both. The invite chat button
  // and the state text hang on the parent instead and do not go with it.
  engine::TemplateNode leader = Child(state, "Leader");
  page.m_LeaderState = &leader.object();
  engine::TemplateNode open =
      ClickButton(leader, "Btn_Public", {-60, 0, 0}, 110, 50, 6, page, "OnPublicClicked");
  page.m_PublicButton = &open.Add<UISpriteMulti>();
  // Index 0 is the unselected look and index 1 the selected one; the private button and the ready
  // button keep the same off, on order.
  page.m_PublicButton->m_SpriteDataList = {{"btn_tab_off"}, {"btn_tab_on"}};
  page.m_PublicLabel = &Label(open, "Text", {}, 100, 30, 7);
  engine::TemplateNode closed =
      ClickButton(leader, "Btn_Private", {60, 0, 0}, 110, 50, 6, page, "OnPrivateClicked");
  page.m_PrivateButton = &closed.Add<UISpriteMulti>();
  page.m_PrivateButton->m_SpriteDataList = {{"btn_tab_off"}, {"btn_tab_on"}};
  page.m_PrivateLabel = &Label(closed, "Text", {}, 100, 30, 7);
  page.m_InviteChatButton =
      &ClickButton(state, "Btn_InviteChat", {170, 0, 0}, 60, 50, 6, page, "OnInviteChatClicked")
           .object();
  page.m_StateText = &Label(state, "Text", {}, 200, 30, 6);
  engine::TemplateNode grid = Child(root, "Seats", {150, 40, 0});
  page.m_RoomUserGrid = &grid.object();
  // The grid node carries no layout component, so the places come from Seat's arithmetic. With the
  // grid at x = 150 the four seats stand at -300, 0, 300 and 600 on the page.
  for (int i = 0; i < 4; ++i) Seat(grid, i);
  engine::TemplateNode ready =
      ClickButton(root, "Btn_Ready", {450, -380, 0}, 300, 90, 5, page, "OnReadyClicked");
  page.m_TutorialStartTarget = &ready.object();
  // Page and dialogue point at each other: the dialogue reaches the room through its page, and the
  // page finds its tutorial script through m_Dialogue.
  Dialogue_RaidRoom& dialogue = root.Add<Dialogue_RaidRoom>();
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;
  page.m_ReadyButton = &ready.Add<UISpriteMulti>();
  page.m_ReadyButton->m_SpriteDataList = {{"btn_ready_off"}, {"btn_ready_on"}};
  engine::TemplateNode table = Child(ready, "Table");
  page.m_ReadyTable = &table.Add<UITable>();
  page.m_ReadyText = &Label(table, "1_Text", {}, 200, 36, 6);
  engine::TemplateNode cost = Child(table, "2_Cost");
  Widget<UISprite>(cost, 36, 36, 6);
  page.m_CostIcon = &cost.Add<UIIcon>();
  page.m_CostText = &Label(table, "3_CostText", {}, 100, 30, 6);
  page.m_InfoText = &Label(root, "Info", {0, -380, 0}, 600, 36, 5);
  engine::TemplateNode invite = Child(root, "InvitePopup", {0, 0, 0});
  page.m_InvitePopup = &invite.object();
  Widget<UISprite>(invite, 260, 200, 20);
  engine::TemplateNode inviteBtn = ClickButton(invite, "Btn_Invite", {0, 40, 0}, 220, 60, 21, page,
                                               "OnInvitePopupInviteClicked");
  page.m_InvitePopupInviteText = &Label(inviteBtn, "Text", {}, 200, 30, 22);
  engine::TemplateNode supportBtn = ClickButton(invite, "Btn_Support", {0, -40, 0}, 220, 60, 21,
                                                page, "OnInvitePopupSupportClicked");
  page.m_InvitePopupSupportText = &Label(supportBtn, "Text", {}, 200, 30, 22);
  // Covers x 95 to 135 and y 65 to 105, which cuts 15 by 5 into the corner of Btn_Invite. Depth 22
  // against that button's 21 keeps the close button on top there.
  ClickButton(invite, "Btn_Close", {115, 85, 0}, 40, 40, 22, page, "OnInvitePopupCloseClicked");
  // Stands on the same spot as InstanceBossInfo below, so the page should have at most one of the
  // two roots active.
  engine::TemplateNode guildInfo = Child(root, "GuildBossInfo", {-450, 250, 0});
  page.m_AddedInfoGuildBoss.m_Root = &guildInfo.object();
  engine::TemplateNode rune = Child(guildInfo, "Icon", {-120, 0, 0});
  Widget<UISprite>(rune, 40, 40, 5);
  page.m_AddedInfoGuildBoss.m_Icon = &rune.Add<UIIcon>();
  page.m_AddedInfoGuildBoss.m_IconText = &Label(guildInfo, "Text", {20, 12, 0}, 220, 30, 5);
  page.m_AddedInfoGuildBoss.m_SubText = &Label(guildInfo, "SubText", {20, -20, 0}, 220, 28, 5);
  engine::TemplateNode instanceInfo = Child(root, "InstanceBossInfo", {-450, 250, 0});
  page.m_AddedInfoInstanceBoss.m_Root = &instanceInfo.object();
  engine::TemplateNode reqIcon = Child(instanceInfo, "ReqIcon", {-120, 30, 0});
  Widget<UISprite>(reqIcon, 40, 40, 5);
  page.m_AddedInfoInstanceBoss.m_ReqIcon = &reqIcon.Add<UIIcon>();
  page.m_AddedInfoInstanceBoss.m_ReqIconText =
      &Label(instanceInfo, "ReqText", {20, 30, 0}, 220, 30, 5);
  engine::TemplateNode itemIcon = Child(instanceInfo, "ItemIcon", {-120, -20, 0});
  Widget<UISprite>(itemIcon, 40, 40, 5);
  page.m_AddedInfoInstanceBoss.m_GameItemIcon = &itemIcon.Add<UIIcon>();
  page.m_AddedInfoInstanceBoss.m_GameItemName =
      &Label(instanceInfo, "ItemName", {20, -10, 0}, 220, 28, 5);
  page.m_AddedInfoInstanceBoss.m_RemainCount =
      &Label(instanceInfo, "SubText", {20, -40, 0}, 220, 28, 5);
}

}  // namespace

// Hands the registry the builder function together with the page's prefab path; this function
// builds nothing itself.
void RegisterPAGE_RaidRoomTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_RaidRoom::kPageName),
                                     BuildRaidRoom);
}
