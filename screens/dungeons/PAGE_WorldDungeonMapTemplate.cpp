// The world dungeon map page's template.
#include "screens/dungeons/PAGE_WorldDungeonMap.h"

#include <memory>
#include <string>

#include "data/LocalizeText.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "screens/dungeons/DungeonDialogues.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "screens/home/UIMainUnlockTemplate.h"
#include "screens/home/UIOpenWaitAlarm.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

// The stage marks' clip: a soft pulse, over and over.
engine::AnimationClip* MarkClip() {
  // The path serves as the cache key. A clip already stored under it is returned at once;
  // otherwise the clip is built below and stored under the same path, so later calls find it
  // instead of building another.
  constexpr const char* kPath = "AnimationClip/Anim_HeavenialStageMark";
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(kPath)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>("Anim_HeavenialStageMark", 1.0f);
  // Alpha falls from 1 to 0.6 at half a second and is back at 1 after one second, the clip's full
  // length. The first and last keys must stay equal, or the loop would jump at each turn.
  clip->SetCurve("", "alpha", engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.6f}, {1.0f, 1.0f}}));
  clip->set_wrapMode(engine::ClipWrapMode::Loop);
  // Add takes the clip over and leaves the local pointer empty, so the clip has to be fetched
  // again by its path before it can be returned.
  engine::Resources::Add(kPath, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(kPath);
}

// A mark of a stage icon: its sprite with the pulse that plays while it shows.
engine::Animation& StageMark(const engine::TemplateNode& node, int size, int depth) {
  // The sprite gives the alpha curve something to drive. Its picture is not named here.
  Widget<UISprite>(node, size, size, depth);
  engine::Animation& animation = node.Add<engine::Animation>();
  // Adding the mark does not start the pulse. The returned animation goes into a field of the
  // stage icon, through which it can be started.
  animation.set_playAutomatically(false);
  animation.set_clip(MarkClip());
  // The same clip is both the default clip and one registered by name, so it can be played either
  // way. MarkClip may be called twice because the second call finds the stored clip.
  animation.AddClip(MarkClip(), "Anim_HeavenialStageMark");
  return animation;
}

// Builds the whole node tree of the page and hands each part to the component that uses it, by
// storing pointers in that component's fields. Dungeon icons, clouds, stage icons and info panels
// exist as one template each under Icons; the stage panel and the difficulty tabs are built once,
// in place. Most labels and sprites stay blank, since their content depends on the dungeon. A
// field left unset here would leave its component without that part, so a new field needs its line
// here too.
void BuildWorldDungeonMap(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_WorldDungeonMap::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_WorldDungeonMap& page = root.Add<PAGE_WorldDungeonMap>();
  root.Add<Dialogue_WorldDungeonMap>();
  page.m_PageName = PAGE_WorldDungeonMap::kPageName;
  // The icon table's positions count from the map's top-left corner.
  engine::TemplateNode icons = Child(root, "Icons", {-720, 480, 0});
  // The page keeps this node as the parent for icons. Whatever is placed under it shares the
  // origin at the map's top-left corner and moves with the drag.
  page.m_IconParent = &icons.object();
  // The icon layer drags sideways in its own scroll view, under the stage panel and the tabs.
  icons.Add<UIPanel>().set_depth(-1);
  UIWorldMapScrollView& scroll = icons.Add<UIWorldMapScrollView>();
  scroll.movement = UIScrollView::Movement::Horizontal;
  page.m_MapScroll = &scroll;
  // The map's span, from its top-left corner; a drag anywhere on it drags the map.
  engine::TemplateNode map = Child(icons, "Map", {720, -480, 0});
  // The centred widget spans 720 to each side and 480 up and down, so its corner lands exactly on
  // the origin of Icons. A new map size therefore changes this offset, that of Icons and that of
  // the background together.
  UIWidget& mapWidget = Widget<UIWidget>(map, 1440, 960, 0);
  // The collider lets the empty parts of the map receive a drag. At depth 0 it lies under the icon
  // pictures at depth 2, so a tap on an icon still goes to the icon.
  Collider(mapWidget);
  map.Add<UIDragScrollView>();
  page.m_MapWidget = &mapWidget;
  scroll.m_Map = &mapWidget;
  // The map picture under everything on it; its pieces are copies of this one.
  engine::TemplateNode background = Child(icons, "Background_01", {720, -480, 0});
  Widget<UITexture>(background, 1440, 960, 0);
  page.m_BackgroundTemplate = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode cloud = Child(icons, "CloudTemplate");
  PWDM_DungeonCloud& cloudItem = cloud.Add<PWDM_DungeonCloud>();
  // Depth 12 puts a cloud above the icon's picture at 2, its name at 4 and its lock hint at 8 and
  // 9, so a cloud covers them.
  cloudItem.m_Cloud = &Widget<UISprite>(cloud, 320, 140, 12);
  cloudItem.m_Cloud->set_spriteName("Cloud");
  page.m_CloudTemplate = &cloudItem;
  engine::TemplateNode icon = Child(icons, "IconTemplate");
  PWDM_DungeonIcon& item = icon.Add<PWDM_DungeonIcon>();
  engine::TemplateNode picture = Child(icon, "Icon");
  UISprite& sprite = Widget<UISprite>(picture, 160, 120, 2);
  // The tap area is the picture, not the icon's root, because the reward below has a collider and
  // a button of its own.
  Collider(sprite);
  // The handler is bound by its name as text, here and at the other buttons. Renaming the method
  // without changing the text still compiles, but the tap no longer finds it.
  EventDelegate::Add(picture.Add<UIButton>().onClick, EventDelegate(&item, "OnDungeonClicked"));
  // The picture's collider takes the touch before the map does, so the picture needs its own drag
  // component; without it a drag that begins on an icon would not move the map.
  picture.Add<UIDragScrollView>();
  item.m_DungeonIcon = &sprite;
  engine::TemplateNode plate = Child(icon, "NameFrame");
  item.m_DungeonNameFrame = &Widget<UISprite>(plate, 200, 36, 3);
  item.m_DungeonName = &Widget<UILabel>(Child(plate, "Name"), 180, 30, 4);
  // The lock hint of a dungeon that waits to open: its opening date in a frame.
  engine::TemplateNode hint = Child(icon, "Unlock");
  Widget<UILabel>(hint, 200, 30, 8);
  UIMainUnlockTemplate& unlock = hint.Add<UIMainUnlockTemplate>();
  // The localized text shares a node with the label added just before it. The waiting text, the
  // info panel's title and the story text are paired the same way.
  unlock.m_Text = &hint.Add<LocalizeText>();
  engine::TemplateNode wait = Child(hint, "OpenWait", {0, 30, 0});
  UIOpenWaitAlarm& alarm = wait.Add<UIOpenWaitAlarm>();
  alarm.m_UseAlarmManager = false;
  // Two halves, each 100 wide and centred at -50 and 50, meet at 0 and make one frame from -100 to
  // 100. The text lies one depth above them.
  alarm.m_Frame = &Widget<UISprite>(Child(wait, "Frame", {-50, 0, 0}), 100, 34, 8);
  alarm.m_FrameR = &Widget<UISprite>(Child(wait, "FrameR", {50, 0, 0}), 100, 34, 8);
  engine::TemplateNode waitText = Child(wait, "Text");
  Widget<UILabel>(waitText, 240, 30, 9);
  alarm.m_Text = &waitText.Add<LocalizeText>();
  unlock.m_OpenWaitAlarm = &alarm;
  item.m_UnlockTemplate = &unlock;
  item.m_EffectPosition = &Child(icon, "EffectPosition").object();
  // The achievement's reward with its captions, and the arrows that point from it to the icon.
  engine::TemplateNode reward = Child(icon, "Reward");
  UIRewardListItem& rewardItem = RewardItemRow(reward, 80, 5);
  // RewardItemRow has to have set the row's root widget by now, since it is dereferenced here to
  // receive the collider.
  Collider(*rewardItem.m_RewardRoot);
  EventDelegate::Add(reward.Add<UIButton>().onClick, EventDelegate(&item, "OnRewardIconClicked"));
  item.m_RewardIcon = &rewardItem;
  item.m_NormalRewardTittle = &Widget<UILabel>(Child(reward, "Caption", {0, -60, 0}), 200, 28, 8);
  // Both captions stand in the same place, so just one of them should show text at a time: the
  // plain caption, or the star with its title.
  engine::TemplateNode starCaption = Child(reward, "StarCaption", {0, -60, 0});
  UITable& starTable = starCaption.Add<UITable>();
  // Zero columns means no limit, so star and title stay side by side in one row. The monster and
  // drop tables of the stage panel use the same setting.
  starTable.columns = 0;
  item.m_StarTable = &starTable;
  item.m_StarRewardIcon = &Widget<UISprite>(Child(starCaption, "1_Star"), 24, 24, 8);
  item.m_StarRewardTitle = &Widget<UILabel>(Child(starCaption, "2_Title"), 170, 28, 8);
  // The loop follows the size of the field's array, so a longer array gets its arrows without a
  // change here. The arrows are built without an offset, all in one spot, and their names count
  // from 0, unlike those of the stars and play marks.
  for (std::size_t k = 0; k < item.m_RewardArrow.size(); ++k) {
    item.m_RewardArrow[k] =
        &Widget<UISprite>(Child(reward, "Arrow_" + std::to_string(k)), 30, 30, 4);
  }
  page.m_IconTemplate = &item;

  // A heavenial stage: its title, three stars and the completed, playable and target marks.
  engine::TemplateNode stageNode = Child(icons, "StageIconTemplate");
  PWDM_HeavenialStageIcon& stage = stageNode.Add<PWDM_HeavenialStageIcon>();
  // The position root is the node that also carries the root sprite, so moving it takes the title,
  // stars and marks along.
  stage.m_PositionRoot = &stageNode.object();
  stage.m_Root = &Widget<UISprite>(stageNode, 120, 120, 2);
  Collider(*stage.m_Root);
  EventDelegate::Add(stageNode.Add<UIButton>().onClick, EventDelegate(&stage, "OnStageClicked"));
  stageNode.Add<UIDragScrollView>();
  stage.m_StageTitle = &Widget<UILabel>(Child(stageNode, "Title", {0, -70, 0}), 120, 30, 4);
  stage.m_SelectedIcon = &Widget<UISprite>(Child(stageNode, "Selected"), 130, 130, 3);
  engine::TemplateNode stars = Child(stageNode, "Stars", {0, 50, 0});
  stage.m_StarRoot = &stars.object();
  for (size_t k = 0; k < stage.m_Stars.size(); ++k) {
    // The stars stand at -30, 0 and 30, centred for three. A fourth would land at 60 and put the
    // row off centre.
    engine::TemplateNode star = Child(stars, "Star_" + std::to_string(k + 1),
                                      {-30.0f + 30.0f * static_cast<float>(k), 0, 0});
    Widget<UISprite>(star, 24, 24, 4);
    // The order of the list gives the state number: 0 is the unlit star, 1 the lit one.
    stage.m_Stars[k] =
        &template_parts::SpriteStates(star, {"icon_stage_star_off", "icon_stage_star_on"});
  }
  engine::TemplateNode completed = Child(stageNode, "Completed");
  stage.m_CompletedRoot = &completed.object();
  // At 140 wide and depth 1 the mark lies behind the 120 wide stage sprite at depth 2, so a rim of
  // 10 shows around it. The playable mark has the same size and depth and would overlap this one
  // if both were shown.
  stage.m_CompletedAnim = &StageMark(completed, 140, 1);
  engine::TemplateNode playable = Child(stageNode, "Playable");
  stage.m_PlayableRoot = &playable.object();
  stage.m_PlayableAnim = &StageMark(playable, 140, 1);
  // The three play-stage marks: state 1 on the dungeon's last stage.
  engine::TemplateNode marks = Child(stageNode, "PlayStage", {0, -100, 0});
  // The marks stand at -24, 0 and 24; being 20 wide, they leave gaps of 4.
  for (size_t k = 0; k < stage.m_PlayStageIcons.size(); ++k) {
    engine::TemplateNode mark = Child(marks, "PlayStage_" + std::to_string(k + 1),
                                      {-24.0f + 24.0f * static_cast<float>(k), 0, 0});
    Widget<UISprite>(mark, 20, 20, 4);
    UISpriteMulti& multi = mark.Add<UISpriteMulti>();
    multi.m_SpriteDataList = {{"icon_stage_play_off", false, 20, 20},
                              {"icon_stage_play_boss", false, 20, 20}};
    stage.m_PlayStageIcons[k] = &multi;
  }
  engine::TemplateNode alert = Child(stageNode, "TargetAlert", {50, 50, 0});
  stage.m_TargetAlertIcon = &alert.object();
  // Unlike the other two marks this one lies at depth 5, above the stage sprite and its stars,
  // because it sits on the sprite's corner and would otherwise be partly hidden.
  stage.m_TargetAlertAnim = &StageMark(alert, 40, 5);
  page.m_StageIconTemplate = &stage;

  // A heavenial dungeon's panel: title, stars earned and its star steps.
  engine::TemplateNode infoNode = Child(icons, "DungeonInfoTemplate");
  PWDM_HeavenialDungeonInfo& info = infoNode.Add<PWDM_HeavenialDungeonInfo>();
  info.m_Root = &Widget<UIWidget>(infoNode, 300, 200, 2);
  engine::TemplateNode title = Child(infoNode, "Title", {0, 60, 0});
  Widget<UILabel>(title, 300, 36, 3);
  info.m_Title = &title.Add<LocalizeText>();
  engine::TemplateNode achieve = Child(infoNode, "Achieve");
  // Progress bar, star total and steps hang under this one widget, so they can be shown or hidden
  // together without touching the title.
  info.m_AchieveRoot = &Widget<UIWidget>(achieve, 300, 140, 3);
  engine::TemplateNode progress = Child(achieve, "Progress", {0, 20, 0});
  Widget<UISprite>(progress, 240, 16, 3);
  UIProgressBar& bar = progress.Add<UIProgressBar>();
  // The fill has the full size of its track and lies one depth above it, so a full bar covers the
  // track exactly.
  bar.foregroundWidget = &Widget<UISprite>(Child(progress, "Fill"), 240, 16, 4);
  info.m_AchieveProgress = &bar;
  engine::TemplateNode total = Child(achieve, "TotalStars", {120, 20, 0});
  info.m_TotalStarCount = &Widget<UILabel>(total, 80, 30, 4);
  engine::TemplateNode steps = Child(achieve, "Steps", {-100, -40, 0});
  UIGrid& stepGrid = steps.Add<UIGrid>();
  // Steps are 90 wide, so a cell of 100 leaves a gap of 10. With the grid at -100, three steps
  // stand at -100, 0 and 100 in the panel.
  stepGrid.cellWidth = 100.0f;
  info.m_AchieveGrid = &stepGrid;
  engine::TemplateNode stepNode = Child(steps, "Step");
  PWDM_HeavenialAchieveReward& step = stepNode.Add<PWDM_HeavenialAchieveReward>();
  step.m_RewardRoot = &Widget<UIWidget>(stepNode, 90, 90, 4);
  // The touch's OnClick message reaches the step's OnClick.
  Collider(*step.m_RewardRoot);
  step.m_RewardParent = &Child(stepNode, "Parent").object();
  step.m_AddWidgetDepth = 5;
  engine::TemplateNode stepIcon = Child(stepNode, "Icon");
  Widget<UISprite>(stepIcon, 70, 70, 5);
  step.m_RewardIcon = &stepIcon.Add<UIIcon>();
  RewardBadgeIcon(step);
  step.m_RewardValue = &Widget<UILabel>(Child(stepNode, "Value", {0, -40, 0}), 90, 24, 6);
  step.m_StepCountText = &Widget<UILabel>(Child(stepNode, "Stars", {0, 50, 0}), 90, 24, 6);
  step.m_FinishedIcon = &Widget<UISprite>(Child(stepNode, "Finished"), 60, 60, 7);
  TweenScale& pulse = stepNode.Add<TweenScale>();
  pulse.style = UITweener::Style::PingPong;
  pulse.to = {1.1f, 1.1f, 1};
  // The tween is built at rest, or the step would pulse from the start. The step keeps a pointer
  // to it so that it can be switched on later.
  pulse.set_enabled(false);
  step.m_TakeEnableTween = &pulse;
  info.m_AchieveRewardSrc = &step;
  page.m_DungeonInfoTemplate = &info;

  // The stage panel of the heavenial map, closed until a stage is chosen.
  engine::TemplateNode panelNode = Child(root, "DungeonStage", {360, 0, 0});
  PWDM_DungeonStage& panel = panelNode.Add<PWDM_DungeonStage>();
  // The panel's frame catches the taps that miss its buttons, so that they do not reach the map.
  UIWidget& frame = Widget<UIWidget>(panelNode, 700, 700, 1);
  panel.m_Panel = &frame;
  panel.m_ClickerCollider = &Collider(frame);
  panel.m_DungeonTitle = &Widget<UILabel>(Child(panelNode, "Title", {0, 300, 0}), 600, 40, 3);
  engine::TemplateNode costSP = Child(panelNode, "CostSP", {0, 240, 0});
  panel.m_CostSPCountText = &Widget<UILabel>(costSP, 200, 36, 3);
  BuffTip(Child(costSP, "GameBuffTip", {0, -30, 0}));
  BuildDungeonStageButtons(panelNode, panel, panel.m_Buttons);
  // The panel slides between its marks; the page holds them beside it.
  panel.m_PositionObj = &panelNode.object();
  // The marks are children of the root because as children of the panel they would move along with
  // it. The show mark repeats the panel's own position, 360. At 1200 the 700 wide frame begins at
  // 850, past the map's half width of 720.
  panel.m_ShowPosition = &Child(root, "DungeonStageShow", {360, 0, 0}).object();
  panel.m_HidePosition = &Child(root, "DungeonStageHide", {1200, 0, 0}).object();
  // The dungeon's story: its button (state 0 closed, 1 open), the panel with its scroll and close.
  const auto twoStates = [](const engine::TemplateNode& node, const char* closed,
                            const char* open) -> UISpriteMulti& {
    UISpriteMulti& multi = node.Add<UISpriteMulti>();
    multi.m_SpriteDataList = {{closed, false, 0, 0}, {open, false, 0, 0}};
    // The lambda spells out its reference return type because it would otherwise return a copy,
    // and the callers store the address of the component that sits on the node.
    return multi;
  };
  engine::TemplateNode story =
      ClickButton(panelNode, "Btn_Story", {-320, 320, 0}, 60, 60, 4, panel, "OnStoryClicked");
  panel.m_StoryBtnSprite = &twoStates(story, "btn_story_off", "btn_story_on");
  engine::TemplateNode storyIcon = Child(story, "Icon");
  Widget<UISprite>(storyIcon, 40, 40, 5);
  panel.m_StoryBtnIconSprite = &twoStates(storyIcon, "icon_story_off", "icon_story_on");
  engine::TemplateNode storyPanel = Child(panelNode, "StoryPanel", {0, 60, 0});
  // Depth 20 lifts the story above the panel's other parts built here, which lie at 8 or below.
  // Its text at 22 and its close button at 23 follow upward from there.
  panel.m_StoryPanel = &Widget<UIWidget>(storyPanel, 640, 420, 20);
  // Closed means transparent here: the node itself stays active, and opening has to raise the
  // alpha.
  panel.m_StoryPanel->set_alpha(0.0f);
  engine::TemplateNode storyScroll = Child(storyPanel, "Scroll");
  // The scroll view moves the panel on its own node, so the clipping panel has to be there with
  // it. The clip region matches the label's 600 by 340, and longer text is reached by dragging up
  // or down.
  UIPanel& storyClip = storyScroll.Add<UIPanel>();
  storyClip.set_depth(21);
  storyClip.set_clipping(UIPanel::Clipping::SoftClip);
  storyClip.set_baseClipRegion({0, 0, 600, 340});
  UIScrollView& storyView = storyScroll.Add<UIScrollView>();
  storyView.movement = UIScrollView::Movement::Vertical;
  panel.m_StoryScroll = &storyView;
  engine::TemplateNode storyText = Child(storyScroll, "Text");
  Widget<UILabel>(storyText, 600, 340, 22);
  panel.m_StoryText = &storyText.Add<LocalizeText>();
  // The close button hangs on the story panel rather than on the scroll node, so it keeps its
  // place while the text moves.
  ClickButton(storyPanel, "Btn_Close", {290, 190, 0}, 50, 50, 23, panel, "OnStoryClosedClicked");
  ClickButton(panelNode, "Btn_BG", {320, 320, 0}, 60, 60, 4, panel, "OnBGClicked");
  panel.m_StagePrevBtn = &ClickButton(panelNode, "Btn_StagePrev", {-320, 0, 0}, 60, 100, 4, panel,
                                      "OnStageMovePrevClicked")
                              .object();
  panel.m_StageNextBtn = &ClickButton(panelNode, "Btn_StageNext", {320, 0, 0}, 60, 100, 4, panel,
                                      "OnStageMoveNextClicked")
                              .object();
  // The heavenial difficulty tabs.
  engine::TemplateNode tabs = Child(root, "DifficultyTabs", {-500, 400, 0});
  page.m_DifficultyTabs = &tabs.object();
  // Names, methods and the page's sprite array run in parallel by index: 0 normal, 1 hard, 2 very
  // hard. Another difficulty needs an entry in each of them and a higher loop limit.
  const char* tabNames[] = {"Tab_Normal", "Tab_Hard", "Tab_VeryHard"};
  const char* tabMethods[] = {"OnNormalTabClicked", "OnHardTabClicked", "OnVeryHardTabClicked"};
  for (std::size_t k = 0; k < 3; ++k) {
    engine::TemplateNode tab = ClickButton(
        tabs, tabNames[k], {160.0f * static_cast<float>(k), 0, 0}, 150, 60, 4, page, tabMethods[k]);
    // ClickButton hands back the node, so the sprite it put there is fetched from it. The page
    // keeps the three sprites in tab order.
    page.m_DifficultyTabSprites[k] = tab.object().GetComponent<UISprite>();
  }
  // Its monsters and the equipment the stage may drop, in two rows of the panel.
  engine::TemplateNode monsters = Child(panelNode, "Monsters", {-300, 160, 0});
  UITable& monsterTable = monsters.Add<UITable>();
  monsterTable.columns = 0;
  panel.m_MonsterTable = &monsterTable;
  // The boss mark is a child of the panel and not of the monster table, so arranging the table
  // does not move it. It sits 48 above the row.
  engine::TemplateNode bossMark = Child(panelNode, "BossMark", {-300, 208, 0});
  UISprite& boss = Widget<UISprite>(bossMark, 60, 24, 8);
  boss.set_spriteName("icon_boss");
  panel.m_BossMark = &boss;
  engine::TemplateNode drops = Child(panelNode, "Drops", {-300, 40, 0});
  UITable& dropTable = drops.Add<UITable>();
  dropTable.columns = 0;
  panel.m_DropTable = &dropTable;
  // The drop template lies inside the drop table, so copies placed beside it are laid out by that
  // table.
  panel.m_DropTemplate = &RewardItemRow(Child(drops, "Drop"), 80, 4);
  panel.m_CardDeck = &BuildDungeonStageCardDeck(panelNode);
  page.m_DungeonStage = &panel;
}

}  // namespace

// Stores the builder under the page's prefab path; nothing is built until that path is asked for.
// It must run before the page is first loaded. Path, root node and m_PageName share kPageName,
// which keeps them in step.
void RegisterPAGE_WorldDungeonMapTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_WorldDungeonMap::kPageName),
                                     BuildWorldDungeonMap);
}
