// The battle HUD root's controls in the page's template: the start banner with its two clips, the
// dungeon title and step line, the skill-name banner, the reward counters and the drop icon, the
// left-bottom auto, loop, speed and auto-first-skill buttons, the menu buttons and the pause menu.
#include "screens/battle/PAGE_BattleHudTemplate.h"

#include <memory>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/tween/FlitterMiniData.h"
#include "screens/battle_hud/UIBattle_CardReward.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIButtonText.h"
#include "ui/UIIcon.h"
#include "ui/UIPressingCallback.h"

namespace {

using namespace template_parts;

// The banner's clips: shown for a moment, then faded out.
engine::AnimationClip* BannerClip(const char* name, float length) {
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(name, length);
  clip->SetCurve("", "alpha",
                 engine::AnimationCurve({{0.0f, 1.0f}, {length * 0.8f, 1.0f}, {length, 0.0f}}));
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

// The skill banner decoration fades in with the name and out with it.
FlitterMiniAnimData DecoFade(const char* name, float from, float to) {
  FlitterMiniData fade;
  fade.registType = FlitterMiniData::eRegistType::FadeTo;
  fade.use_from_to = true;
  fade.floatFromValue = from;
  fade.floatValue = to;
  fade.time = 0.3f;
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  anim.m_TweenDataList.push_back(fade);
  return anim;
}

// A reward clip: a punch of the counter icon on every arrival, or the waiting drop's glow.
engine::AnimationClip* RewardClip(const char* name) {
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(name, 0.3f);
  if (std::string_view(name) == "Anim_RewardArrive") {
    const engine::AnimationCurve punch({{0.0f, 1.0f}, {0.1f, 1.3f}, {0.3f, 1.0f}});
    clip->SetCurve("", "localScale.x", punch);
    clip->SetCurve("", "localScale.y", punch);
    clip->set_wrapMode(engine::ClipWrapMode::Once);
  } else {
    clip->SetCurve("Icon", "alpha",
                   engine::AnimationCurve({{0.0f, 1.0f}, {0.15f, 0.7f}, {0.3f, 1.0f}}));
    clip->set_wrapMode(engine::ClipWrapMode::Loop);
  }
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

engine::Animation& RewardAnimation(const engine::TemplateNode& node, const char* name) {
  engine::Animation& anim = node.Add<engine::Animation>();
  anim.AddClip(RewardClip(name), name);
  anim.set_clip(RewardClip(name));
  anim.set_playAutomatically(false);
  return anim;
}

UISpriteMulti& MultiSprite(const engine::TemplateNode& node, int width, int height, int depth,
                           std::initializer_list<const char*> sprites) {
  Widget<UISprite>(node, width, height, depth);
  UISpriteMulti& multi = node.Add<UISpriteMulti>();
  multi.m_UseWidgetDimension = true;
  for (const char* sprite : sprites)
    multi.m_SpriteDataList.push_back({sprite, false, width, height});
  return multi;
}

// A left-bottom button: its multi-sprite, which takes the touches, and a label.
UISpriteMulti& MenuButton(const engine::TemplateNode& node, UIBattle_UI& hud, const char* method,
                          std::initializer_list<const char*> sprites) {
  UISpriteMulti& sprite = MultiSprite(node, 110, 110, 62, sprites);
  Collider(*sprite.gameObject().GetComponent<UISprite>());
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&hud, method));
  // The HUD drives the sprite's alpha and index; the button's own press looks would undo them.
  button.tweenTarget = &Child(node, "NoLook").object();
  return sprite;
}

}  // namespace

void BuildBattleHudControls(const engine::TemplateNode& hudNode, UIBattle_UI& hud) {
  // The start banner.
  engine::TemplateNode banner = Child(hudNode, "BattleStart", {0, 60, 0});
  hud.m_BattleStart = &Widget<UIWidget>(banner, 800, 160, 90);
  hud.m_StartText = &Widget<UILabel>(Child(banner, "Text"), 780, 120, 91);
  engine::Animation& clips = banner.Add<engine::Animation>();
  clips.AddClip(BannerClip("Anim_BattleReady", 1.0f), "Anim_BattleReady");
  clips.AddClip(BannerClip("Anim_BattleStart", 0.8f), "Anim_BattleStart");

  // The dungeon title and step line, top centre.
  engine::TemplateNode info = Child(hudNode, "DungeonInfo", {0, 440, 0});
  hud.m_DungeonInfo.m_DungeonInfoRoot = &Widget<UIWidget>(info, 500, 80, 60);
  hud.m_DungeonInfo.m_DungeonTitleFrame = &Widget<UISprite>(Child(info, "TitleFrame"), 300, 44, 60);
  hud.m_DungeonInfo.m_DungeonTitleText = &LocalizedLabel(Child(info, "Title"), 360, 36, 61);
  hud.m_DungeonInfo.m_DungeonStepText =
      &LocalizedLabel(Child(info, "Step", {0, -40, 0}), 300, 30, 61);
  // The raid room's loading members and the popups that wait for the other side.
  engine::TemplateNode loading = Child(info, "LoadingState", {0, -440, 0});
  UIBattle_LoadingState& state = loading.Add<UIBattle_LoadingState>();
  state.m_RaidLoadingPopup = &Widget<UIWidget>(Child(loading, "RaidPopup"), 600, 300, 80);
  state.m_ArenaLoadingPopup = &Widget<UIWidget>(Child(loading, "ArenaPopup"), 600, 120, 80);
  engine::TemplateNode slotTable = Child(loading, "Slots");
  state.m_Table = &slotTable.Add<UITable>();
  state.m_Table->columns = UIBattle_LoadingState::kSlotCount;
  for (int i = 0; i < UIBattle_LoadingState::kSlotCount; ++i) {
    engine::TemplateNode slot = Child(slotTable, "Slot" + std::to_string(i));
    state.m_PlayerSlot[static_cast<std::size_t>(i)] = &slot.object();
    state.m_PlayerNames[static_cast<std::size_t>(i)] =
        &Widget<UILabel>(Child(slot, "Name", {0, -70, 0}), 140, 28, 82);
    UILabel& label = Widget<UILabel>(Child(slot, "State", {0, -100, 0}), 140, 28, 82);
    state.m_States[static_cast<std::size_t>(i)] = &label.gameObject().AddComponent<LocalizeText>();
    TweenAlpha& blink = label.gameObject().AddComponent<TweenAlpha>();
    blink.from = 1;
    blink.to = 0.3f;
    blink.style = UITweener::Style::PingPong;
    blink.set_enabled(false);
    state.m_Alpha[static_cast<std::size_t>(i)] = &blink;
  }
  hud.m_DungeonInfo.m_LoadingState = &state;

  // The skill-name banner.
  engine::TemplateNode skillRoot = Child(hudNode, "FrontSkillInfo");
  hud.m_FrontSkillInfo.m_FrontSkillTextDecoRoot = &skillRoot.object();
  engine::TemplateNode deco = Child(skillRoot, "Deco");
  hud.m_FrontSkillInfo.m_FrontSkillTextDeco = &Widget<UIWidget>(deco, 900, 90, 63);
  FlitterMiniContainer& decoAnim = deco.Add<FlitterMiniContainer>();
  decoAnim.m_TweenAnimDataList = {DecoFade("Show", 0.0f, 1.0f), DecoFade("Hide", 1.0f, 0.0f)};
  hud.m_FrontSkillInfo.m_FrontSkillTextDecoAnim = &decoAnim;
  hud.m_FrontSkillInfo.m_FrontSkillBG = &Widget<UISprite>(Child(skillRoot, "BG"), 900, 80, 64);
  hud.m_FrontSkillInfo.m_FrontSkillText = &LocalizedLabel(Child(skillRoot, "Text"), 800, 60, 65);

  // The reward counters, top left, and the drop icon's template.
  engine::TemplateNode rewards = Child(hudNode, "Rewards");
  hud.m_Rewards.m_RewardRoot = &Widget<UIWidget>(rewards, 1440, 960, 66);
  // The top-left row: the gold and item counters and the condition button, packed by the table
  // as the mode shows them.
  engine::TemplateNode top = Child(hudNode, "TopTable", {-670, 462, 0});
  UITable& topTable = top.Add<UITable>();
  topTable.columns = 0;
  topTable.sorting = UITable::Sorting::None;
  topTable.padding = {10, 0};
  hud.m_Menus.m_UITable = &topTable;
  engine::TemplateNode gold = Child(top, "RewardGold");
  hud.m_Rewards.m_RewardGoldFrame = &Widget<UISprite>(gold, 200, 44, 60);
  hud.m_Rewards.m_RewardGoldText = &Widget<UILabel>(Child(gold, "Text", {20, 0, 0}), 150, 36, 61);
  engine::TemplateNode item = Child(top, "RewardItem");
  hud.m_Rewards.m_RewardFrame = &Widget<UISprite>(item, 200, 44, 60);
  hud.m_Rewards.m_RewardText = &Widget<UILabel>(Child(item, "Text", {20, 0, 0}), 150, 36, 61);
  engine::TemplateNode itemIcon = Child(item, "Icon", {-70, 0, 0});
  hud.m_Rewards.m_RewardIcon =
      &MultiSprite(itemIcon, 40, 40, 62, {"icon_reward_box", "icon_sweepticket"});
  RewardAnimation(itemIcon, "Anim_RewardArrive");
  engine::TemplateNode source = Child(hudNode, "RewardSource");
  UIBattle_CardReward& drop = source.Add<UIBattle_CardReward>();
  drop.m_RewardRoot = &Widget<UIWidget>(source, 60, 60, 67);
  drop.m_RewardParent = &Child(source, "Parent").object();
  drop.m_AddWidgetDepth = 67;
  engine::TemplateNode dropIcon = Child(source, "Icon");
  Widget<UISprite>(dropIcon, 56, 56, 68);
  drop.m_RewardIcon = &dropIcon.Add<UIIcon>();
  RewardBadgeIcon(drop);
  drop.m_RewardValue = &Widget<UILabel>(Child(source, "Value", {0, -30, 0}), 60, 20, 69);
  RewardAnimation(source, "Anim_RewardDrop");
  drop.m_TooltipEnabled = false;
  // The drops land a little above the own cards.
  drop.m_RewardPosition = &Child(rewards, "LandingHeight", {0, -40, 0}).object().transform();
  hud.m_Rewards.m_RewardSource = &drop;

  // The auto, loop, speed and first-skill buttons, in a column at the right edge clear of the
  // decks and the command bars.
  UIBattle_UI::UI_Menus& menus = hud.m_Menus;
  engine::TemplateNode left = Child(hudNode, "LB_Buttons", {660, 250, 0});
  UIGrid& leftGrid = left.Add<UIGrid>();
  leftGrid.arrangement = UIGrid::Arrangement::Vertical;
  leftGrid.cellWidth = 120;
  leftGrid.cellHeight = 120;
  // Fixed places: the speed button's own place is where the grid puts it.
  leftGrid.hideInactive = false;
  menus.m_LB_buttons_grid = &leftGrid;
  engine::TemplateNode autoNode = Child(left, "0_Btn_Auto");
  menus.m_AutoBtnSprite = &MenuButton(autoNode, hud, "OnAutoBattleClicked",
                                      {"btn_auto_off", "btn_auto_on", "btn_auto_loop"});
  menus.m_AutoBtnText = &Widget<UILabel>(Child(autoNode, "Text", {0, -40, 0}), 100, 24, 63);
  menus.m_AutoLockIcon = &Widget<UISprite>(Child(autoNode, "Lock"), 40, 40, 64);
  engine::TemplateNode loop = Child(left, "1_Btn_Loop", {0, -120, 0});
  menus.m_LoopBtnSprite =
      &MenuButton(loop, hud, "OnLoopBattleClicked", {"btn_loop_off", "btn_loop_on"});
  menus.m_LoopBtnText = &Widget<UILabel>(Child(loop, "Text", {0, -40, 0}), 100, 24, 63);
  menus.m_LoopLockIcon = &Widget<UISprite>(Child(loop, "Lock"), 40, 40, 64);
  engine::TemplateNode loopInfo = Child(loop, "LoopInfo", {0, 80, 0});
  menus.m_LoopInfo = &Widget<UIWidget>(loopInfo, 160, 60, 63);
  menus.m_SPCountText = &Widget<UILabel>(Child(loopInfo, "SP", {0, 14, 0}), 150, 24, 64);
  menus.m_LoopCountText = &Widget<UILabel>(Child(loopInfo, "Count", {0, -14, 0}), 150, 24, 64);
  engine::TemplateNode speed = Child(left, "2_Btn_Speed", {0, -240, 0});
  menus.m_SpeedBtnSprite = &MenuButton(speed, hud, "OnBattleSpeedClicked",
                                       {"btn_speed_off", "btn_speed_on", "btn_speed_loop"});
  menus.m_SpeedBtnText = &Widget<UILabel>(Child(speed, "Text", {0, -40, 0}), 100, 24, 63);
  engine::TemplateNode speedIcons = Child(speed, "Icons", {-20, 10, 0});
  UIGrid& speedGrid = speedIcons.Add<UIGrid>();
  speedGrid.cellWidth = 20;
  menus.m_SpeedIconGrid = &speedGrid;
  menus.m_SpeedIcons.clear();
  for (int i = 0; i < 3; ++i) {
    menus.m_SpeedIcons.emplace_back(
        &Widget<UISprite>(Child(speedIcons, "Icon" + std::to_string(i)), 18, 18, 64));
  }
  menus.m_SpeedLockIcon = &Widget<UISprite>(Child(speed, "Lock"), 40, 40, 64);
  engine::TemplateNode firstSkill = Child(left, "3_Btn_AutoFirstSkill", {0, -360, 0});
  menus.m_AutoFirstSkillBtnSprite =
      &MenuButton(firstSkill, hud, "OnAutoFirstSkillClicked",
                  {"btn_firstskill_off", "btn_firstskill_on", "btn_firstskill_loop"});
  menus.m_AutoFirstSkillIcon = &Widget<UISprite>(Child(firstSkill, "Icon"), 60, 60, 63);

  // The menu buttons, top right: pause and the scripted battles' skip.
  engine::TemplateNode menuRoot = Child(hudNode, "MenuButtons", {640, 440, 0});
  menus.m_MenuBtnRoot = &Widget<UIWidget>(menuRoot, 240, 100, 60);
  engine::TemplateNode menuGrid = Child(menuRoot, "Grid");
  UIGrid& grid = menuGrid.Add<UIGrid>();
  grid.cellWidth = 110;
  grid.pivot = UIPivot::TopRight;  // the row ends at the screen's right edge: pause stays last
  menus.m_MenuBtnGrid = &grid;
  ClickButton(menuGrid, "Btn_Pause", {}, 90, 90, 62, hud, "OnPauseClickedButton");
  engine::TemplateNode skip =
      ClickButton(menuGrid, "Btn_Skip", {}, 90, 90, 62, hud, "OnBattleSkipClicked");
  menus.m_MenuSkipBtn = skip.object().GetComponent<UISprite>();
  engine::TemplateNode condition = Child(top, "DungeonCondition");
  menus.m_DungeonCondition = &MultiSprite(
      condition, 60, 60, 62, {"btn_condition", "btn_condition_on", "btn_theme", "btn_theme_on"});
  Collider(*condition.Get<UISprite>());
  menus.m_DungeonConditionTooltipPosition =
      &Child(condition, "TooltipPosition", {-30, -40, 0}).object();
  EventDelegate::Add(condition.Add<UIButton>().onClick,
                     EventDelegate(&hud, "OnEventDungeonConditionClicked"));
  // Below the left-bottom menu column, clear of the network battles' player frames at the top.
  engine::TemplateNode chat =
      ClickButton(hudNode, "Btn_Chatting", {660, -230, 0}, 80, 80, 62, hud, "OnChatClicked");
  EventDelegate::Add(chat.Add<UIPressingCallback>().onPressing,
                     EventDelegate(&hud, "OnChattingIconPressing"));
  hud.m_ChattingBtn = &chat.object();

  // The pause menu over everything: a shade that takes the touches, and four slots.
  engine::TemplateNode shade = Child(hudNode, "PauseBackground");
  menus.m_PauseBackground = &Widget<UISprite>(shade, 1440, 960, 95);
  Collider(*menus.m_PauseBackground);
  engine::TemplateNode pause = Child(hudNode, "PauseMenu");
  menus.m_PauseMenuParent = &Widget<UIWidget>(pause, 600, 500, 96);
  engine::TemplateNode pauseGrid = Child(pause, "Grid", {0, 150, 0});
  UIGrid& slots = pauseGrid.Add<UIGrid>();
  slots.arrangement = UIGrid::Arrangement::Vertical;
  slots.cellHeight = 100;
  menus.m_PauseMenuGrid = &slots;
  const char* slotNames[] = {"0_Continue", "1_Exit", "2_Retry", "3_Setup"};
  for (const char* name : slotNames) {
    engine::TemplateNode slot = Child(pauseGrid, name);
    Collider(Widget<UISprite>(slot, 400, 80, 97));
    UIButtonText& button = slot.Add<UIButtonText>();
    button.m_Text = &LocalizedLabel(Child(slot, "Text"), 300, 40, 98);
    button.m_SpriteMulti =
        &MultiSprite(Child(slot, "Icon", {-160, 0, 0}), 50, 50, 98,
                     {"ico_continue", "ico_exit", "ico_lobby", "ico_setup", "ico_retry"});
    slot.Add<UIButton>();  // the touch's click message reaches the button text itself
  }
}
