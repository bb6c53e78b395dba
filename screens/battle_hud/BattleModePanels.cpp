/*
 * Builds the templates of the raid, arena, duel and training center panels in code and registers
 * them by path. Each Build function makes a panel root, adds the mode's component to it, then
 * creates the child widgets and stores pointers to them in the component's fields. Small helpers
 * create the recurring parts: one builds a player's block for arena and duel, another what both
 * raid boss gauges have in common. Animation clips are kept in the engine's resources and shared
 * by name.
 */
#include "screens/battle_hud/BattleModePanels.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "screens/battle_hud/UIBattle_Talk.h"
#include "screens/battle_hud/UIBattle_UIDuelMode.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipMessage.h"

namespace {

using namespace template_parts;

// Starts a panel template: an object on the UI layer with a UIPanel of its own. The name given
// here is also the last part of the path under which the template is registered.
engine::TemplateNode PanelRoot(engine::TemplateBuilder& b, const char* name) {
  engine::TemplateNode root = b.Root(name);
  root.Layer(kUILayer);
  root.Add<UIPanel>();
  return root;
}

// The widget that holds everything a panel draws, so that its alpha hides or dims all of it: on the
// panel's own object a widget's children would find the panel above them instead.
engine::TemplateNode ContentRoot(const engine::TemplateNode& panel, UIWidget*& root) {
  engine::TemplateNode content = Child(panel, "Root");
  // The content is 1440 by 960 around its centre, so its edges lie at x -720 and 720 and at y -480
  // and 480. The anchors of the panels below are placed at these numbers and must change with
  // them.
  root = &Widget<UIWidget>(content, 1440, 960, 1);
  return content;
}

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
               int width) {
  return Widget<UILabel>(Child(parent, name, at), width, 30, 5);
}

// A bar whose visible part follows its fill amount along the width. It makes its own child node
// and answers only the sprite, so it does not suit a caller that needs the node for further
// components.
UISprite& Filled(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
                 int width, int height, int depth) {
  UISprite& sprite = Widget<UISprite>(Child(parent, name, at), width, height, depth);
  sprite.set_type(UIBasicSprite::Type::Filled);
  sprite.set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
  return sprite;
}

UIIcon& Icon(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
             int size, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  Widget<UISprite>(node, size, size, depth);
  return node.Add<UIIcon>();
}

// A two-look sprite (left, right or running, casting).
UISpriteMulti& TwoLooks(const engine::TemplateNode& node, const char* look0, const char* look1) {
  // The order of the list numbers the looks, so swapping the two names would swap left and right,
  // or running and casting.
  UISpriteMulti& looks = node.Add<UISpriteMulti>();
  looks.m_SpriteDataList = {{look0}, {look1}};
  return looks;
}

// A clip under `name` on the node's object, played by hand: an alpha blink, a shake or a wave.
engine::AnimationClip* Clip(const char* name, float length, const char* property,
                            engine::AnimationCurve curve, engine::ClipWrapMode wrap) {
  const std::string path = std::string("AnimationClip/") + name;
  // The first call for a name creates the clip; later calls get that same clip, and their length,
  // curve and wrap mode are ignored. The two player blocks of a panel thus share one wave clip,
  // and a different motion needs a different name.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(name, length);
  clip->SetCurve("", property, std::move(curve));
  clip->set_wrapMode(wrap);
  // The clip is moved into the resources and the local pointer is empty afterwards, so the clip to
  // return is fetched again by its path.
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

engine::Animation& Animated(const engine::TemplateNode& node, const char* name,
                            engine::AnimationClip* clip) {
  engine::Animation& anim = node.Add<engine::Animation>();
  anim.AddClip(clip, name);
  anim.set_clip(clip);
  anim.set_playAutomatically(false);
  return anim;
}

// The first and last keys have the same alpha, so the loop has no jump at 0.6 seconds.
engine::AnimationClip* BlinkClip() {
  return Clip("ArenaTimeAlertBlink", 0.6f, "alpha",
              engine::AnimationCurve({{0.0f, 0.01f}, {0.3f, 1.0f}, {0.6f, 0.01f}}),
              engine::ClipWrapMode::Loop);
}
engine::AnimationClip* WaveClip() {
  return Clip("VersusFlagWave", 0.8f, "localScale.y",
              engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 1.1f}, {0.8f, 1.0f}}),
              engine::ClipWrapMode::Once);
}
// The keys give the local x itself, not an offset, and end at 0. The shaken object must therefore
// stand at x 0 under its parent, as the turn text does.
engine::AnimationClip* ShakeClip() {
  return Clip("ArenaTurnTextShake", 0.3f, "localPosition.x",
              engine::AnimationCurve(
                  {{0.0f, 0.0f}, {0.075f, -6.0f}, {0.15f, 6.0f}, {0.225f, -3.0f}, {0.3f, 0.0f}}),
              engine::ClipWrapMode::Once);
}

// Builds one player's block for either side. The sign of x chooses the side and mirrors the parts:
// with x 400 the picture lies at 400 - 210 = 190 and with x -400 at -190, both towards the centre,
// while the flags lie outside at 580 and -580. An x of 0 counts as left.
UIBattle_VSUser& VSUser(const engine::TemplateNode& parent, const char* name, float x) {
  const bool right = x > 0;
  engine::TemplateNode node = Child(parent, name, {x, 400, 0});
  UIBattle_VSUser& user = node.Add<UIBattle_VSUser>();
  // The key card's picture; holding it shows the key card's tooltip.
  engine::TemplateNode profile = Child(node, "Profile", {right ? -210.0f : 210.0f, 0, 0});
  Collider(Widget<UITexture>(profile, 100, 100, 4));
  user.m_ProfileImage = &profile.Add<WQYarrow_ImageLoader>();
  profile.Add<TooltipMessage>().m_TooltipObjectTarget = &node.object();
  user.m_Nickname = &Label(node, "Nickname", {0, 0, 0}, 300);
  // Back and front cover the same area. The lower depth keeps the back behind, so it shows only
  // where the front is shorter.
  user.m_HPGaugeBack = &Filled(node, "HPGaugeBack", {0, -30, 0}, 300, 16, 4);
  user.m_HPGauge = &Filled(node, "HPGauge", {0, -30, 0}, 300, 16, 5);
  engine::TemplateNode flag = Child(node, "Flag", {right ? 180.0f : -180.0f, 0, 0});
  Widget<UISprite>(flag, 60, 60, 6);
  user.m_Flag = &TwoLooks(flag, "vs_flag_left", "vs_flag_right");
  Animated(flag, "Wave", WaveClip());
  // The duel icon, the arena tier, the PvP flag and the deck number share one spot beside the
  // picture. The template builds them all for arena and duel alike and does not choose among them.
  engine::TemplateNode duel = Child(node, "DuelIcon", {right ? -130.0f : 130.0f, 20, 0});
  Widget<UISprite>(duel, 40, 40, 6);
  user.m_DuelIcon = &TwoLooks(duel, "icon_duel_left", "icon_duel_right");
  user.m_ArenaTierIcon = &Icon(node, "ArenaTier", {right ? -130.0f : 130.0f, 20, 0}, 48, 6);
  user.m_ArenaDivisionIcon =
      &Icon(node, "ArenaDivision", {right ? -130.0f : 130.0f, -10, 0}, 32, 7);
  user.m_PvPFlagIcon =
      &Widget<UISprite>(Child(node, "PvPFlag", {right ? -130.0f : 130.0f, 20, 0}), 40, 40, 6);
  user.m_DeckNumberIcon =
      &Widget<UISprite>(Child(node, "DeckNumber", {right ? -130.0f : 130.0f, 20, 0}), 40, 40, 7);
  user.m_ChatBalloon = &Widget<UISprite>(Child(node, "ChatBalloon", {0, -120, 0}), 300, 140, 8);
  user.m_ChatText = &Widget<UILabel>(Child(node, "ChatText", {0, -120, 0}), 280, 120, 9);
  // The wait for a dropped player: a pulsing icon and the seconds left.
  engine::TemplateNode wait = Child(node, "NetWait", {right ? -210.0f : 210.0f, 0, 0});
  user.m_NetWaitIcon = &Widget<UISprite>(wait, 100, 100, 10);
  TweenAlpha& pulse = wait.Add<TweenAlpha>();
  pulse.from = 1.0f;
  pulse.to = 0.3f;
  pulse.duration = 0.5f;
  pulse.style = UITweener::Style::PingPong;
  // The pulse is off in the template, so the icon stays still until something enables the tween.
  pulse.set_enabled(false);
  user.m_NetWaitIconTween = &pulse;
  user.m_NetWaitTimeText = &Label(wait, "Time", {0, -60, 0}, 100);
  return user;
}

// Fills the fields that both boss gauges inherit. The callers add their own HP bars at depths 3
// and 4, under the shield at 5 and the light at 7.
RaidGaugeBase& GaugeCommon(const engine::TemplateNode& node, RaidGaugeBase& gauge) {
  gauge.m_BossGaugeRoot = &Widget<UIWidget>(node, 900, 60, 2);
  // The move starts at y 560, above the content's upper edge at 480, and ends at 400 inside it.
  // The nodes of both gauges are created at the same 560, so these numbers belong together.
  gauge.m_BossGaugeAnimFrom = {0, 560, 0};
  gauge.m_BossGaugeAnimTo = {0, 400, 0};
  gauge.m_BossShieldGauge = &Filled(node, "Shield", {0, 0, 0}, 880, 30, 5);
  gauge.m_BossHPText = &Label(node, "HPText", {0, 0, 0}, 400);
  engine::TemplateNode active = Child(node, "ActiveTime", {0, -30, 0});
  // Built by hand and not with Filled, because the two-look component goes on the same node as the
  // sprite.
  UISprite& activeFill = Widget<UISprite>(active, 880, 10, 4);
  activeFill.set_type(UIBasicSprite::Type::Filled);
  activeFill.set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
  gauge.m_BossActiveTimeGauge = &TwoLooks(active, "raid_activetime", "raid_activetime_casting");
  gauge.m_BossActiveTimeActive =
      &Widget<UISprite>(Child(node, "ActiveMark", {460, -30, 0}), 24, 24, 6);
  gauge.m_BossHPLightEffect = &Filled(node, "HPLight", {0, 0, 0}, 880, 30, 7);
  return gauge;
}

void BuildRaid(engine::TemplateBuilder& b) {
  engine::TemplateNode panel = PanelRoot(b, kRaidModePanel);
  UIBattle_UIRaidMode& raid = panel.Add<UIBattle_UIRaidMode>();
  UIWidget* content = nullptr;
  engine::TemplateNode root = ContentRoot(panel, content);
  raid.m_Root = content;
  raid.m_AnchorTC = &Child(root, "AnchorTC", {0, 480, 0}).object().transform();
  raid.m_AnchorTL = &Child(root, "AnchorTL", {-720, 480, 0}).object().transform();
  raid.m_AnchorBC = &Child(root, "AnchorBC", {0, -480, 0}).object().transform();
  engine::TemplateNode gaugeRoot = Child(root, "BossGauge");
  raid.m_BossGaugeRootTransform = &gaugeRoot.object().transform();
  engine::TemplateNode single = Child(gaugeRoot, "RaidBossGauge", {0, 560, 0});
  RaidBossGauge& raidGauge = single.Add<RaidBossGauge>();
  GaugeCommon(single, raidGauge);
  raidGauge.m_BossHPGauge = &Filled(single, "HP", {0, 0, 0}, 880, 30, 4);
  // Uses the root widget that GaugeCommon has set, so it must come after that call.
  Collider(*raidGauge.m_BossGaugeRoot);
  single.Add<UIButton>();
  // The handler is given as text, so renaming OnHPGaugeClicked in the component needs the same
  // change here. Of the two boss gauges only this one gets a collider and a button.
  EventDelegate::Add(single.object().GetComponent<UIButton>()->onClick,
                     EventDelegate(&raid, "OnHPGaugeClicked"));
  raid.m_RaidBossGauge = &raidGauge;
  engine::TemplateNode cycling = Child(gaugeRoot, "GuildCrackBossGauge", {0, 560, 0});
  GuildCrackBossGauge& crackGauge = cycling.Add<GuildCrackBossGauge>();
  GaugeCommon(cycling, crackGauge);
  // Two HP bars lie on one area, so the front one uncovers the back one as it empties.
  crackGauge.m_BossHPGaugeBack = &Filled(cycling, "HPBack", {0, 0, 0}, 880, 30, 3);
  crackGauge.m_BossHPGaugeFront = &Filled(cycling, "HPFront", {0, 0, 0}, 880, 30, 4);
  raid.m_GuildCrackBossGauge = &crackGauge;
  raid.m_StepText = &Label(root, "StepText", {0, 340, 0}, 200);
  // The own command's countdown, with the card that waits for it.
  engine::TemplateNode userParent = Child(root, "UserFrameParent", {-560, -300, 0});
  raid.m_UserFrameParent = &userParent.object();
  engine::TemplateNode userFrame = Child(userParent, "UserTimeFrame");
  raid.m_UserTimeFrame = &Widget<UISprite>(userFrame, 220, 90, 20);
  raid.m_UserCardParent = &Child(userFrame, "Card", {-60, 0, 0}).object();
  raid.m_UserTimeText = &Label(userFrame, "Time", {40, 0, 0}, 120);
  // The guild's block.
  engine::TemplateNode info = Child(root, "GuildInfo", {-500, 420, 0});
  GuildCrackBossInfo& guild = raid.m_GuildCrackBossInfo;
  guild.m_Root = &Widget<UIWidget>(info, 400, 120, 2);
  guild.m_GuildEmblemParent = &Child(info, "Emblem", {-160, 0, 0}).object();
  guild.m_GuildName = &Label(info, "GuildName", {0, 30, 0}, 240);
  guild.m_BattlePlayerCountText =
      &Label(info, "PlayerCount", {0, 0, 0}, 240).gameObject().AddComponent<LocalizeText>();
  guild.m_RemainEndTimeText =
      &Label(info, "EndTime", {0, -30, 0}, 240).gameObject().AddComponent<LocalizeText>();
  guild.m_RemainPlayTimeText = &Label(info, "PlayTime", {0, -60, 0}, 240);
  engine::TemplateNode reward = Child(info, "Reward", {160, 0, 0});
  guild.m_RewardPosition = &reward.object();
  guild.m_RewardCountText = &Label(reward, "Count", {}, 80);
  // The boss's announcements as its HP falls past the raid's rates: a talk bubble under its gauge.
  engine::TemplateNode announce = Child(root, "BossAnnounce", {0, 330, 0});
  UIBattle_Talk& bubble = announce.Add<UIBattle_Talk>();
  bubble.m_Root = &Widget<UIWidget>(announce, 420, 80, 8);
  bubble.m_DynamicFrame = &Widget<UISprite>(Child(announce, "Frame"), 420, 80, 9);
  bubble.m_TalkText = &Widget<UILabel>(Child(announce, "Text"), 400, 60, 10);
  raid.m_BossAnnounce = &bubble;
  engine::TemplateNode history = Child(root, "History", {0, 300, 0});
  UIBattle_UIRaidModeHistory& line = history.Add<UIBattle_UIRaidModeHistory>();
  line.m_Frame = &Widget<UISprite>(history, 700, 40, 4);
  line.m_HistoryText = &Widget<UILabel>(Child(history, "Text"), 680, 30, 5);
  // The line is built at y 300, the first of these two heights.
  line.m_PositionYShowHide = {300, 360};
  raid.m_HistoryComp = &line;
}

void BuildArena(engine::TemplateBuilder& b) {
  engine::TemplateNode panel = PanelRoot(b, kArenaModePanel);
  UIBattle_UIArenaMode& arena = panel.Add<UIBattle_UIArenaMode>();
  UIWidget* content = nullptr;
  engine::TemplateNode root = ContentRoot(panel, content);
  arena.m_Root = content;
  engine::TemplateNode tc = Child(root, "AnchorTC", {0, 480, 0});
  arena.m_AnchorTC = &tc.object().transform();
  arena.m_AnchorBL = &Child(root, "AnchorBL", {-720, -480, 0}).object().transform();
  arena.m_AnchorBR = &Child(root, "AnchorBR", {720, -480, 0}).object().transform();
  engine::TemplateNode frame = Child(tc, "Frame", {0, -70, 0});
  arena.m_Frame = &Widget<UISprite>(frame, 700, 60, 2);
  // The split time gauge: the own share from the left, the opponent's from the right, the arrow
  // riding the seam.
  engine::TemplateNode left = Child(frame, "TimeGaugeLeft");
  UIProgressBar& bar = left.Add<UIProgressBar>();
  bar.foregroundWidget = &Filled(left, "Fill", {}, 600, 20, 4);
  bar.backgroundWidget = &Widget<UISprite>(left, 600, 20, 3);
  bar.thumbLockMinValue = 0.1f;
  bar.thumbLockMaxValue = 0.9f;
  EventDelegate::Add(bar.onChange, EventDelegate(&arena, "OnArenaTimeGaugeLeftValueChanged"));
  arena.m_TimeGaugeLeft = &bar;
  UISprite& rightFill = Filled(frame, "TimeGaugeRight", {}, 600, 20, 4);
  // The right fill covers the same 600 units at the same depth but grows from the other end. With
  // the left at 0.6 (360 units) it must stand at 0.4 (240 units) for the two to meet without a gap
  // or an overlap.
  rightFill.set_invert(true);
  arena.m_TimeGaugeRight = &rightFill;
  engine::TemplateNode alert = Child(frame, "TimeGaugeAlert");
  arena.m_TimeGaugeAlert = &Widget<UISprite>(alert, 620, 30, 5);
  Animated(alert, "Blink", BlinkClip());
  engine::TemplateNode arrow = Child(frame, "TimeGaugeArrow", {0, 20, 0});
  arena.m_TimeGaugeArrow = &arrow.object().transform();
  Widget<UISprite>(Child(arrow, "Look"), 30, 30, 6);
  engine::TemplateNode effects = Child(root, "EffectPanel");
  arena.m_EffectPanel = &effects.Add<UIPanel>();
  // Index 0 is the own side on the left, index 1 the opponent on the right. The arrays of turn
  // widgets and m_VSUsers below keep this same order.
  for (int k = 0; k < 2; ++k) {
    const bool own = k == 0;
    const std::size_t i = static_cast<std::size_t>(k);
    const float side = own ? -1.0f : 1.0f;
    engine::TemplateNode anchor = own ? Child(root, "TurnAnchor_Left", {-720, -300, 0})
                                      : Child(root, "TurnAnchor_Right", {720, -300, 0});
    engine::TemplateNode box = Child(anchor, own ? "TurnInfo_Left" : "TurnInfo_Right");
    arena.m_TurnInfo[i] = &Widget<UISprite>(box, 240, 80, 20);
    arena.m_TurnInfoBG[i] = &Widget<UISprite>(Child(box, "BG"), 240, 80, 19);
    engine::TemplateNode text = Child(box, "Text");
    arena.m_TurnInfoText[i] = &Widget<UILabel>(text, 220, 40, 21);
    // Only the own turn text gets the shake, so its field is a single pointer and not an array.
    if (own) arena.m_MyTurnInfoTextAnim = &Animated(text, "Shake", ShakeClip());
    arena.m_TurnOn[i] = &Widget<UISprite>(
        Child(frame, own ? "TurnOn_Left" : "TurnOn_Right", {side * 330, 0, 0}), 40, 40, 7);
    engine::TemplateNode mark =
        Child(frame, own ? "TurnOnAnim_Left" : "TurnOnAnim_Right", {side * 330, 0, 0});
    arena.m_TurnOnAnim[i] = &Widget<UISprite>(mark, 40, 40, 8);
    Animated(mark, "Blink", BlinkClip());
  }
  arena.m_VSUsers = {&VSUser(root, "VSUser_Left", -400), &VSUser(root, "VSUser_Right", 400)};
  // Both guide objects carry no widget and only mark a place; the first lies 60 under the left
  // player's block.
  arena.m_guide_playertime = &Child(root, "Guide_PlayerTime", {-400, 340, 0}).object();
  arena.m_guide_timegauge = &Child(root, "Guide_TimeGauge", {0, 380, 0}).object();
}

void BuildDuel(engine::TemplateBuilder& b) {
  engine::TemplateNode panel = PanelRoot(b, kDuelModePanel);
  UIBattle_UIDuelMode& duel = panel.Add<UIBattle_UIDuelMode>();
  UIWidget* content = nullptr;
  engine::TemplateNode root = ContentRoot(panel, content);
  duel.m_VSRoot = content;
  engine::TemplateNode tc = Child(root, "AnchorTC", {0, 480, 0});
  duel.m_AnchorTC = &tc.object().transform();
  // The anchor is at y 480, so the frame lands at 480 - 80 = 400, level with the two player
  // blocks.
  duel.m_VSFrame = &Widget<UISprite>(Child(tc, "VSFrame", {0, -80, 0}), 120, 120, 3);
  duel.m_VSUsers = {&VSUser(root, "VSUser_Left", -400), &VSUser(root, "VSUser_Right", 400)};
}

// Unlike the other three panels this one has no content child: the component and the full-size
// widget sit on the panel's own object, and the texts hang directly from it.
void BuildTrainingCenter(engine::TemplateBuilder& b) {
  engine::TemplateNode root = PanelRoot(b, kTrainingCenterModePanel);
  UIBattle_UITrainingCenterMode& training = root.Add<UIBattle_UITrainingCenterMode>();
  Widget<UIWidget>(root, 1440, 960, 1);
  training.lblSeasonBest = &Label(root, "SeasonBest", {-400, 440, 0}, 240);
  training.m_CurrentDamageText = &Label(root, "CurrentDamage", {0, 440, 0}, 240);
  training.lblTimeOut = &Label(root, "TimeOut", {400, 440, 0}, 240);
  // The boss's name and the turns left under the damage; the end time over its bar.
  const auto keyed = [&](const char* name, const engine::Vector3& at) {
    return &Label(root, name, at, 300).gameObject().AddComponent<LocalizeText>();
  };
  training.m_BossName = keyed("BossName", {0, 400, 0});
  training.lblRemainTurn = keyed("RemainTurn", {0, 360, 0});
  training.lblEndTime = keyed("EndTime", {400, 400, 0});
  engine::TemplateNode bar = Child(root, "EndTimeBar", {400, 370, 0});
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  progress.foregroundWidget = &Filled(bar, "Fill", {}, 240, 12, 4);
  progress.backgroundWidget = &Widget<UISprite>(bar, 240, 12, 3);
  training.progressEndTime = &progress;
}

}  // namespace

void RegisterBattleModePanelTemplates() {
  const std::string ui = "Prefabs/UI/";
  engine::TemplateRegistry::Register(ui + kRaidModePanel, BuildRaid);
  engine::TemplateRegistry::Register(ui + kArenaModePanel, BuildArena);
  engine::TemplateRegistry::Register(ui + kDuelModePanel, BuildDuel);
  engine::TemplateRegistry::Register(ui + kTrainingCenterModePanel, BuildTrainingCenter);
  // The card info window is registered along with the panels. The HUD templates test also
  // registers it by itself right after this function, so the call has to bear repetition.
  RegisterBattleCardInfoTemplate();
}
