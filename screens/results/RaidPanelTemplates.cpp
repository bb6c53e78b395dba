// The templates of the raid result and defeat panels:
//
//   UI_BattleResult_Raid/{Title,Description,Description2,Effects}
//   UI_BattleResult_Raid/Cards/Grid/Card1..Card4: the card's collider and
//       {Back,Front,SelectMark,SelectLight,RewardName,Reward,ExpIcon,ExpAmount,LeaderBonus,
//        Player/{Slot,Name,FriendName}}
//   UI_BattleResult_Raid/Buttons/{Btn_Lobby,Btn_Room,Btn_MainLobby}, NextBattle/Btn_Next,
//                        InstanceBoss/{Btn_Room,Btn_Lobby}
//   UI_BattleDefeat_Raid/{Background,Description,DescriptionLeader,DescriptionInstanceBoss,CountDown}
//   UI_BattleDefeat_Raid/Players/Slot0..Slot3/{Profile,Name,Leader,Bubble/Text}
//   UI_BattleDefeat_Raid/Buttons/{Btn_Lobby,Btn_Room,Btn_MainLobby,Btn_Chat},
//                        InstanceBoss/Buttons/{Btn_Continue,Btn_Lobby}
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "screens/results/ResultTemplateParts.h"
#include "screens/results/ResultTemplates.h"
#include "screens/results/UI_BattleDefeat_Raid.h"
#include "screens/results/UI_BattleResult_Raid.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;
using namespace result_template_parts;

// Card names count from 1 (Card1 to Card4) and slot names from 0 (Slot0 to Slot3), so the two
// build loops below start at different numbers. Both rows are centred by hand for four entries: a
// new count also needs a new start x of -(n - 1) * 110, which is -330 for four.
constexpr int kCards = 4;
constexpr int kSlots = 4;

// A reward card's flip: the card narrows to its edge in 0.2 s, the back gives way to the front
// there, and it widens again by 0.4 s.
engine::AnimationClip* RewardCardFlip() {
  // The path is both the lookup key and the key the new clip is added under. The first card builds
  // the clip, and the later ones get it from this lookup.
  constexpr const char* kPath = "AnimationClip/RaidRewardCardFlip";
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(kPath)) return clip;
  constexpr float kHalf = 0.2f;
  constexpr float kLength = 2 * kHalf;
  // Used as the tangent on both sides of the flip's first half, so the alpha holds and then jumps
  // at 0.2 s instead of blending the two faces.
  constexpr float kStep = std::numeric_limits<float>::infinity();
  auto made = std::make_unique<engine::AnimationClip>("RaidRewardCardFlip", kLength);
  // Each key is time, value, incoming slope and outgoing slope. The slopes make straight lines: 1
  // / 0.2 is 5 per second, so the width goes from 1 to 0 in 0.2 s and back to 1 at 0.4 s. A new
  // kHalf changes length, keys and slopes together.
  made->SetCurve("", "localScale.x",
                 engine::AnimationCurve({{0.0f, 1.0f, 0.0f, -1.0f / kHalf},
                                         {kHalf, 0.0f, -1.0f / kHalf, 1.0f / kHalf},
                                         {kLength, 1.0f, 1.0f / kHalf, 0.0f}}));
  // "Back" and "Front" must match the child names made in RewardCard. The swap falls on the moment
  // when the card has no width, so the change of face is not seen.
  made->SetCurve("Back", "alpha",
                 engine::AnimationCurve({{0.0f, 1.0f, 0.0f, kStep}, {kHalf, 0.0f, kStep, 0.0f}}));
  made->SetCurve("Front", "alpha",
                 engine::AnimationCurve({{0.0f, 0.01f, 0.0f, kStep}, {kHalf, 1.0f, kStep, 0.0f}}));
  engine::Resources::Add(kPath, std::move(made));
  // The clip was moved into the resources above and `made` is now empty, so the result has to be
  // fetched again by its path.
  return engine::Resources::Load<engine::AnimationClip>(kPath);
}

// Builds one card and wires the component's fields to the nodes as they are made. Depths keep the
// layers apart: 4 for the root and the glow, 5 for both faces, 6 to 8 for what lies on them. The
// node gets no position here, because the grid lays the cards out.
UIRaid_RewardCard& RewardCard(const engine::TemplateNode& grid, int position) {
  engine::TemplateNode node = Child(grid, "Card" + std::to_string(position));
  UIRaid_RewardCard& card = node.Add<UIRaid_RewardCard>();
  UIWidget& root = Widget<UIWidget>(node, 200, 280, 4);
  Collider(root);
  UIButton& button = node.Add<UIButton>();
  // The card's root fades in and out: the press looks must not take over its alpha.
  button.tweenTarget = &Child(node, "Looks").object();
  // The handler is bound by its name as text, so renaming the card's method without this string is
  // not caught when compiling.
  EventDelegate::Add(button.onClick, EventDelegate(&card, "OnCardSelect"));
  card.m_RewardRoot = &root;
  // Each card gets its own player on its own node, while the clip itself is shared by all four.
  card.m_Animation = &ClipPlayer(node, RewardCardFlip());
  engine::TemplateNode back = Child(node, "Back");
  // Only size and depth are set on the texture. The loader on the same node and the text asset go
  // to the card separately.
  card.m_Back = &Widget<UITexture>(back, 200, 280, 5);
  card.m_BackIMGLoader = &back.Add<WQYarrow_ImageLoader>();
  card.m_BackIMGAsset =
      engine::Resources::Load<engine::TextAsset>(UIRaid_RewardCard::kBackIMGAssetPath);
  engine::TemplateNode front = Child(node, "Front");
  // Front and back have the same size and depth, so depth does not decide which one is seen; the
  // clip's alpha curves do.
  card.m_Front = &Widget<UITexture>(front, 200, 280, 5);
  card.m_FrontIMGLoader = &front.Add<WQYarrow_ImageLoader>();
  card.m_FrontIMGAsset =
      engine::Resources::Load<engine::TextAsset>(UIRaid_RewardCard::kFrontIMGAssetPath);
  UISprite& selectMark = Widget<UISprite>(Child(node, "SelectMark", {0, 120, 0}), 60, 40, 8);
  selectMark.set_spriteName("img_raid_reward_select_mark");
  card.m_SelectMark = &selectMark;
  // At 220 by 300 the light is 10 units larger than the card on every side and lies one depth
  // below the faces, so only a rim shows around the card.
  UISprite& selectLight = Widget<UISprite>(Child(node, "SelectLight"), 220, 300, 4);
  selectLight.set_spriteName("img_raid_reward_select_light");
  card.m_SelectLight = &selectLight;
  card.m_RewardName = &Text(node, "RewardName", {0, -160, 0}, 200, 7);
  // The reward is a component of its own, filled here field by field and then handed to the card
  // as m_UIRewardItem.
  engine::TemplateNode reward = Child(node, "Reward", {0, 20, 0});
  UIRewardListItem& row = reward.Add<UIRewardListItem>();
  row.m_RewardRoot = &Widget<UIWidget>(reward, 120, 120, 6);
  row.m_RewardParent = &Child(reward, "Parent").object();
  row.m_AddWidgetDepth = 6;
  engine::TemplateNode icon = Child(reward, "Icon");
  Widget<UISprite>(icon, 100, 100, 6);
  row.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(row);
  row.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -60, 0}), 120, 30, 7);
  card.m_UIRewardItem = &row;
  // Icon and amount form one line at -110: the icon, 40 wide around -60, ends at -40, where the
  // amount's 120 units around 20 begin.
  engine::TemplateNode exp = Child(node, "ExpIcon", {-60, -110, 0});
  card.m_RewardExpIcon = &Widget<UISprite>(exp, 40, 40, 7);
  card.m_RewardExpIcon->set_spriteName("icon_exp");
  TipBeside(*card.m_RewardExpIcon, {0, -30, 0});
  card.m_RewardExpAmountText = &Text(node, "ExpAmount", {20, -110, 0}, 120, 7);
  // Placed to clear the select mark at the same height: this sprite spans 45 to 95 across, the
  // mark -30 to 30.
  card.m_LeaderBonus = &Widget<UISprite>(Child(node, "LeaderBonus", {70, 120, 0}), 50, 50, 8);
  card.m_LeaderBonus->set_spriteName("icon_raid_leader_bonus");
  engine::TemplateNode player = Child(node, "Player", {0, 40, 0});
  card.m_PlayerInfo = &Widget<UIWidget>(player, 200, 200, 6);
  card.m_PlayerCardSlot = &Child(player, "Slot").object();
  // Name and FriendName share one position and depth, so showing both at once prints one over the
  // other.
  card.m_playerName = &Text(player, "Name", {0, -90, 0}, 200, 7);
  card.m_playerFriendName = &Text(player, "FriendName", {0, -90, 0}, 200, 7);
  return card;
}

// Builds the result panel top down. The panel component is added early because the open animation
// and each button's click handler are bound to it.
void BuildRaidResult(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleResult_Raid::kTemplateName).Layer(kUILayer);
  root.Add<UIPanel>();
  UI_BattleResult_Raid& panel = root.Add<UI_BattleResult_Raid>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  // These three texts get no key here, unlike the descriptions of the defeat panel.
  panel.m_Title = &Localized(root, "Title", {0, 330, 0});
  panel.m_Description = &Localized(root, "Description", {0, 260, 0});
  panel.m_Description2 = &Localized(root, "Description2", {0, 220, 0});
  engine::TemplateNode effects = Child(root, "Effects");
  panel.m_UIEffectPanel = &effects.Add<UIPanel>();
  engine::TemplateNode cards = Child(root, "Cards", {0, 20, 0});
  // The cards have a panel of their own, so their widget depths of 4 to 8 are compared among
  // themselves and the whole group is ordered by panel depth 2.
  UIPanel& cardPanel = cards.Add<UIPanel>();
  cardPanel.set_depth(2);
  panel.m_RewardPanel = &cardPanel;
  // The grid starts at the first card's centre. With cells of 220 the centres are -330, -110, 110
  // and 330, symmetric about the middle, with 20 units between cards 200 wide.
  engine::TemplateNode grid = Child(cards, "Grid", {-330, 0, 0});
  UIGrid& cardGrid = grid.Add<UIGrid>();
  cardGrid.cellWidth = 220.0f;
  panel.m_RewardCardGrid = &cardGrid;
  // Cards are appended in name order, so m_CardList[0] is Card1.
  for (int position = 1; position <= kCards; ++position)
    panel.m_CardList.emplace_back(&RewardCard(grid, position));
  // Button positions are relative to this group: 0, 300 and 600 from -300 give -300, 0 and 300.
  // Depths climb from group (10) to button (11) to caption (12), which keeps the caption on top.
  engine::TemplateNode buttons = Child(root, "Buttons", {-300, -360, 0});
  panel.m_Button = &Widget<UIWidget>(buttons, 900, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_Lobby", {0, 0, 0}, 260, 80, 11, panel, "OnLobbyClick"),
                240, 12, "POPUP_BattleResult_Raid_GoRaidLobby");
  ButtonCaption(ClickButton(buttons, "Btn_Room", {300, 0, 0}, 260, 80, 11, panel, "OnRoomClick"),
                240, 12, "POPUP_BattleResult_Raid_GoRaidRoom");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {600, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
  engine::TemplateNode next = Child(root, "NextBattle", {0, -260, 0});
  panel.m_NextBattleButton = &Widget<UIWidget>(next, 300, 100, 10);
  ButtonCaption(ClickButton(next, "Btn_Next", {0, 0, 0}, 260, 80, 11, panel, "OnNextBattleClicked"),
                240, 12, "POPUP_BattleResult_Raid_NextBattle");
  // This row uses the same handlers as the row above, so a change to OnRoomClick or OnLobbyClick
  // reaches both. At -440 the buttons, 80 high, end at -480, the lower edge of the 960 high root.
  engine::TemplateNode instance = Child(root, "InstanceBoss", {-150, -440, 0});
  panel.m_InstanceBossButton = &Widget<UIWidget>(instance, 600, 100, 10);
  ButtonCaption(ClickButton(instance, "Btn_Room", {0, 0, 0}, 260, 80, 11, panel, "OnRoomClick"),
                240, 12, "POPUP_BattleResult_Raid_GoRaidRoom");
  ButtonCaption(ClickButton(instance, "Btn_Lobby", {300, 0, 0}, 260, 80, 11, panel, "OnLobbyClick"),
                240, 12, "POPUP_BattleResult_Raid_GoRaidLobby");
}

// Builds one player slot and places it directly, without a grid: index 2 gives -330 + 440 = 110.
// The centres match those of the result panel's cards.
UI_BattleDefeat_PlayerSlot& PlayerSlot(const engine::TemplateNode& players, int index) {
  engine::TemplateNode node =
      Child(players, "Slot" + std::to_string(index), {-330.0f + 220.0f * index, 0, 0});
  UI_BattleDefeat_PlayerSlot& slot = node.Add<UI_BattleDefeat_PlayerSlot>();
  slot.m_Root = &Widget<UIWidget>(node, 200, 240, 3);
  engine::TemplateNode profile = Child(node, "Profile", {0, 30, 0});
  Widget<UITexture>(profile, 160, 160, 4);
  slot.m_ProfileImage = &profile.Add<WQYarrow_ImageLoader>();
  slot.m_NickName = &Text(node, "Name", {0, -80, 0}, 200, 5);
  slot.m_LeaderMark = &Widget<UISprite>(Child(node, "Leader", {70, 100, 0}), 40, 40, 5);
  slot.m_LeaderMark->set_spriteName("icon_raid_leader");
  // The bubble's lower edge is at 110 and the leader mark's upper edge at 120, so they overlap
  // slightly. Depths 6 and 7 put the bubble in front of the mark at 5.
  engine::TemplateNode bubble = Child(node, "Bubble", {0, 140, 0});
  slot.m_BubbleBox = &Widget<UIWidget>(bubble, 200, 60, 6);
  slot.m_BubbleText = &Text(bubble, "Text", {}, 180, 7);
  return slot;
}

void BuildRaidDefeat(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleDefeat_Raid::kTemplateName).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  UI_BattleDefeat_Raid& panel = root.Add<UI_BattleDefeat_Raid>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode background = Child(root, "Background");
  panel.m_Anchor = &Widget<UITexture>(background, 2, 2, 2);
  panel.m_ImageLoader = &background.Add<WQYarrow_ImageLoader>();
  panel.m_BGImageAsset =
      engine::Resources::Load<engine::TextAsset>(UI_BattleDefeat_Raid::kBGImageAssetPath);
  // The three descriptions stand in the same place, each with its fixed key, so they are
  // alternatives and only one should be visible at a time.
  panel.m_Description = &Localized(root, "Description", {0, 300, 0});
  panel.m_Description->m_Key = "POPUP_BattleDefeat_Raid_Description";
  panel.m_DescriptionLeader = &Localized(root, "DescriptionLeader", {0, 300, 0});
  panel.m_DescriptionLeader->m_Key = "POPUP_BattleDefeat_Raid_DescriptionLeader";
  panel.m_DescriptionInstanceBoss = &Localized(root, "DescriptionInstanceBoss", {0, 300, 0});
  panel.m_DescriptionInstanceBoss->m_Key = "POPUP_BattleDefeat_Raid_DescriptionInstanceBoss";
  panel.m_CountDown = &Localized(root, "CountDown", {0, 240, 0});
  engine::TemplateNode players = Child(root, "Players", {0, 40, 0});
  for (int i = 0; i < kSlots; ++i) panel.player_slot.emplace_back(&PlayerSlot(players, i));
  // Four buttons at steps of 300 from -450 land on -450, -150, 150 and 450. The lobby and room
  // captions use the result panel's text keys, but the handlers here have other names
  // (OnRaidLobbyClick, OnRaidRoomClick).
  engine::TemplateNode buttons = Child(root, "Buttons", {-450, -360, 0});
  panel.m_DefaultButton = &Widget<UIWidget>(buttons, 1200, 100, 10);
  ButtonCaption(
      ClickButton(buttons, "Btn_Lobby", {0, 0, 0}, 260, 80, 11, panel, "OnRaidLobbyClick"), 240, 12,
      "POPUP_BattleResult_Raid_GoRaidLobby");
  ButtonCaption(
      ClickButton(buttons, "Btn_Room", {300, 0, 0}, 260, 80, 11, panel, "OnRaidRoomClick"), 240, 12,
      "POPUP_BattleResult_Raid_GoRaidRoom");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {600, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
  ButtonCaption(ClickButton(buttons, "Btn_Chat", {900, 0, 0}, 260, 80, 11, panel, "OnChatClick"),
                240, 12, "POPUP_BattleDefeat_Raid_Chat");
  // Two nested groups let the whole area or just its buttons be switched. The offsets add up: -250
  // and -190 put the buttons at -440, as in the result panel. The extra level moves button and
  // caption one depth up, to 12 and 13.
  engine::TemplateNode instance = Child(root, "InstanceBoss", {0, -250, 0});
  panel.m_InstanceBossWidget = &Widget<UIWidget>(instance, 1200, 200, 10);
  engine::TemplateNode leaderButtons = Child(instance, "Buttons", {-150, -190, 0});
  panel.m_InstanceRaidButton = &Widget<UIWidget>(leaderButtons, 600, 100, 11);
  ButtonCaption(ClickButton(leaderButtons, "Btn_Continue", {0, 0, 0}, 260, 80, 12, panel,
                            "OnResurrectionClick"),
                240, 13, "POPUP_BattleDefeat_Raid_Continue");
  ButtonCaption(
      ClickButton(leaderButtons, "Btn_Lobby", {300, 0, 0}, 260, 80, 12, panel, "OnRaidLobbyClick"),
      240, 13, "POPUP_BattleResult_Raid_GoRaidLobby");
}

}  // namespace

// Hands the registry the build functions, not finished templates. Each path comes from the same
// kTemplateName that the builder gives its root, so the two cannot drift apart.
void RegisterRaidPanelTemplates() {
  engine::TemplateRegistry::Register(engine::PrefabPath("UI", UI_BattleResult_Raid::kTemplateName),
                                     BuildRaidResult);
  engine::TemplateRegistry::Register(engine::PrefabPath("UI", UI_BattleDefeat_Raid::kTemplateName),
                                     BuildRaidDefeat);
}
