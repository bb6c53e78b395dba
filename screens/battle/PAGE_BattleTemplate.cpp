// PAGE_Battle's template: the eleven panels in drawing order, the two decks, the pooled widget
// templates (card, buff, buff effect, large card, text, command alarm), the board, background,
// front and top layers, the HUD root with its event alarm, the two command bars and the arrow.
// The card and buff templates are built in PAGE_BattleWidgetTemplate.cpp.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/tween/FlitterMiniData.h"
#include "framework/media/widgets/TweenTilt.h"
#include "screens/battle/BattleTemplates.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleHudTemplate.h"
#include "screens/battle/PAGE_BattleWidgetTemplate.h"
#include "screens/battle/PAGE_Prolog.h"
#include "screens/battle/PAGE_PrologHeavenial.h"
#include "screens/battle_hud/BattleModePanels.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_Talk.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/dialogue/DialogueManager.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipMessage.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

namespace {

using battle_template::BuildBuff;
using battle_template::BuildCard;
using battle_template::CardMove;
using battle_template::LookGauge;

// A board shake: its position thrown about by up to `amount` pixels for `seconds`.
FlitterMiniAnimData BoardShake(const char* name, float amount, float seconds) {
  FlitterMiniData shake;
  shake.registType = FlitterMiniData::eRegistType::Shake;
  shake.shake_type = FlitterMiniData::eShakeType::Position;
  // The throw is equal in x and y and zero in z, so the board never shifts in depth.
  shake.vector3Value = {amount, amount, 0};
  shake.time = seconds;
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  anim.m_TweenDataList.push_back(shake);
  return anim;
}

// The boss alert slides in from the right while it fades in.
FlitterMiniAnimData BossAlertSlide() {
  FlitterMiniData move;
  move.registType = FlitterMiniData::eRegistType::MoveTo;
  // Both ends are given: the alert travels from x = 240 to x = 0 in 0.3 seconds, slowing towards
  // the end. This entry holds the move alone and leaves alpha untouched.
  move.use_from_to = true;
  move.vector3FromValue = {240, 0, 0};
  move.vector3Value = {0, 0, 0};
  move.time = 0.3f;
  move.easetype = FlitterMini::EaseType::easeOutQuad;
  FlitterMiniAnimData anim;
  anim.m_AnimName = "move_bossalert";
  anim.m_TweenDataList.push_back(move);
  return anim;
}

using namespace template_parts;

// Buttons built per bar. CommandBar spaces them 130 apart, so six take 780 of the 960 layout
// height; a larger count has to be checked against that height.
constexpr int kCommandSlots = 6;
constexpr int kUseItemSlots = 4;

// The sprite and the progress bar share one node, and the bar uses that sprite as its foreground.
// The caller gets the bar to store; the sprite is reached through foregroundWidget.
UIProgressBar& Gauge(const engine::TemplateNode& parent, const char* name,
                     const engine::Vector3& at, int width, int height, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& sprite = Widget<UISprite>(node, width, height, depth);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.foregroundWidget = &sprite;
  return bar;
}

// The battle-event alarm's opening: it grows in as it fades in; its close plays the clip backwards.
engine::Animation& EventAlarmAnimation(const engine::TemplateNode& node) {
  const char* name = UIBattle_BattleEventAlarm::kOpenClip;
  const std::string path = std::string("AnimationClip/") + name;
  // A clip already stored under this path wins, so the curves below are made at most once and
  // later builds of the page share the same clip.
  engine::AnimationClip* clip = engine::Resources::Load<engine::AnimationClip>(path);
  if (clip == nullptr) {
    auto made = std::make_unique<engine::AnimationClip>(name, 0.25f);
    made->SetCurve("", "alpha", engine::AnimationCurve({{0.0f, 0.0f}, {0.25f, 1.0f}}));
    const engine::AnimationCurve grow({{0.0f, 0.6f}, {0.25f, 1.0f}});
    made->SetCurve("", "localScale.x", grow);
    made->SetCurve("", "localScale.y", grow);
    made->set_wrapMode(engine::ClipWrapMode::Once);
    // Add takes the clip over, leaving `made` empty, so the pointer has to be fetched again by
    // path before it can go into the animation.
    engine::Resources::Add(path, std::move(made));
    clip = engine::Resources::Load<engine::AnimationClip>(path);
  }
  engine::Animation& anim = node.Add<engine::Animation>();
  anim.AddClip(clip, name);
  anim.set_clip(clip);
  // Keeps the opening from playing as soon as the object appears; the alarm has to start the clip
  // itself.
  anim.set_playAutomatically(false);
  return anim;
}

// The target arrow's line look and its head, made once: the sample content has no art for them,
// so the line is a plain transparent material and the head a small white picture.
engine::Material* TargetLineMaterial() {
  constexpr const char* kPath = "Materials/TargetLine";
  // The stored material is returned when there is one, so each arrow built uses the same object
  // and a change to it shows on them all.
  if (auto* material = engine::Resources::Load<engine::Material>(kPath)) return material;
  engine::Shader& shader =
      engine::Shader::Register("Battle/TargetLine", engine::Shader::kTransparentQueue);
  // The material is built on the shader registered just above, in the transparent queue, so the
  // line blends over what is drawn behind it.
  auto material = std::make_unique<engine::Material>(&shader);
  material->set_name("TargetLine");
  engine::Resources::Add(kPath, std::move(material));
  return engine::Resources::Load<engine::Material>(kPath);
}

engine::Texture2D* ArrowHeadTexture() {
  constexpr const char* kPath = "Textures/ArrowHeader";
  // Same scheme as the line material: look up by path, make and store on a miss, then fetch again
  // because ownership has moved to Resources.
  if (auto* texture = engine::Resources::Load<engine::Texture2D>(kPath)) return texture;
  auto texture = std::make_unique<engine::Texture2D>(32, 32, engine::TextureFormat::ARGB32, false);
  texture->set_name("ArrowHeader");
  engine::Resources::Add(kPath, std::move(texture));
  return engine::Resources::Load<engine::Texture2D>(kPath);
}

// A floating text's clip: its body pops in, rises and fades out over one second. Damage punches
// in large, heals and states drift up, markers swell.
engine::AnimationClip* TextClip(const char* name) {
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  // The curves below mix fixed key times with `end` as the last key. The latest fixed key is 0.7
  // in the alpha curve, so kAnimationTime must stay above 0.7 for the keys to remain in order.
  const float end = UIBattle_Text::kAnimationTime;
  auto clip = std::make_unique<engine::AnimationClip>(name, end);
  const std::string_view kind(name);
  // Defaults for names that match no branch below, Anim_Text_State among them: the size stays at 1
  // and the text rises 50 pixels at an even pace.
  engine::AnimationCurve scale({{0.0f, 1.0f}, {end, 1.0f}});
  engine::AnimationCurve rise = engine::AnimationCurve::Linear(0.0f, 0.0f, end, 50.0f);
  if (kind == "Anim_Text_Damage") {
    // Damage starts at 1.6 times its size, dips to 0.9 at 0.12 seconds and settles at 1 by 0.2.
    // Over the same 0.2 seconds it rises only 10 pixels; the other 30 follow by the end, so the
    // number can be read before it drifts off.
    scale = engine::AnimationCurve({{0.0f, 1.6f}, {0.12f, 0.9f}, {0.2f, 1.0f}, {end, 1.0f}});
    rise = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 10.0f}, {end, 40.0f}});
  } else if (kind == "Anim_Text_Marker") {
    scale = engine::AnimationCurve({{0.0f, 0.5f}, {0.15f, 1.2f}, {0.3f, 1.0f}, {end, 1.0f}});
    rise = engine::AnimationCurve::Linear(0.0f, 0.0f, end, 30.0f);
  } else if (kind == "Anim_Text_Heal") {
    rise = engine::AnimationCurve::Linear(0.0f, 0.0f, end, 60.0f);
  }
  // The curves find their target by child name. TextContainer must keep calling the text's body
  // "Parent", or the clip plays without moving anything.
  clip->SetCurve("Parent", "localScale.x", scale);
  clip->SetCurve("Parent", "localScale.y", scale);
  clip->SetCurve("Parent", "localPosition.y", rise);
  // Fully visible from 0.08 to 0.7 seconds, then fading to nothing at the end. The alpha belongs
  // to the body widget, so the words and icons under it fade together.
  clip->SetCurve("Parent", "alpha",
                 engine::AnimationCurve({{0.0f, 0.0f}, {0.08f, 1.0f}, {0.7f, 1.0f}, {end, 0.0f}}));
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

// Builds a parent for shown texts and, beside it, one source text with all its parts wired up. It
// is called twice, for the board and for the top layer; each call makes its own source, while the
// clips are shared through TextClip.
UIBattle_TextContainer& TextContainer(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "TextContainer");
  UIBattle_TextContainer& container = node.Add<UIBattle_TextContainer>();
  container.m_BattleTextParent = &Child(node, "Texts").object();
  engine::TemplateNode source = Child(node, "TextSource");
  UIBattle_Text& text = source.Add<UIBattle_Text>();
  engine::TemplateNode body = Child(source, "Parent");
  text.m_TextParent = &Widget<UIWidget>(body, 200, 40, 39);
  text.m_Text = &Widget<UILabel>(Child(body, "Text"), 200, 40, 40);
  text.m_SymbolText = &Widget<UILabel>(Child(body, "Symbol"), 200, 40, 40);
  engine::TemplateNode icon = Child(body, "Icon");
  Widget<UISprite>(icon, 48, 48, 41);
  UISpriteMulti& icons = icon.Add<UISpriteMulti>();
  icons.m_UseWidgetDimension = true;
  // The order matters to code that picks by index: entry 0 is the critical mark, entry 1 the block
  // mark. Both are 48 by 48, the size of the sprite they replace.
  icons.m_SpriteDataList.push_back({"battle_text_critical", false, 48, 48});
  icons.m_SpriteDataList.push_back({"battle_text_block", false, 48, 48});
  text.m_Icon = &icons;
  // The skill's icon in its type's frame and gauge, left of the words; hidden without a skill.
  engine::TemplateNode skillFrame = Child(body, "SkillIconFrame");
  // The icon and the fill are children of this frame, so its zero alpha hides all three at once.
  // By depth the icon (40) lies lowest, the fill (41) covers it and the frame (42) closes the top.
  Widget<UISprite>(skillFrame, 56, 56, 42).set_alpha(0.0f);
  text.m_SkillIconFrame = &skillFrame.Add<UIIcon>();
  engine::TemplateNode skillIcon = Child(skillFrame, "SkillIcon");
  Widget<UISprite>(skillIcon, 48, 48, 40);
  text.m_SkillIcon = &skillIcon.Add<UIIcon>();
  engine::TemplateNode skillFill = Child(skillFrame, "SkillIconFill");
  UISprite& fill = Widget<UISprite>(skillFill, 56, 56, 41);
  fill.set_type(UIBasicSprite::Type::Filled);
  fill.set_fillDirection(UIBasicSprite::FillDirection::Radial360);
  text.m_SkillIconFill = &skillFill.Add<UIIcon>();
  engine::Animation& anim = source.Add<engine::Animation>();
  // All four clips go on one Animation under the name they are looked up by, so a text can switch
  // its kind by clip name alone.
  for (const char* clip :
       {"Anim_Text_Damage", "Anim_Text_Heal", "Anim_Text_Marker", "Anim_Text_State"}) {
    anim.AddClip(TextClip(clip), clip);
  }
  anim.set_playAutomatically(false);
  text.m_Anim = &anim;
  container.m_BattleTextSource = &text;
  return container;
}

// The command alarm's pulse, looped while it shows.
engine::AnimationClip* CommandAlarmClip() {
  const std::string path = "AnimationClip/Anim_CommandAlarm";
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>("Anim_CommandAlarm", 0.8f);
  // The pulse starts and ends at scale 1, with 1.2 in the middle at 0.4 seconds, so the loop has
  // no jump where it restarts. "Alarm" must match the child's name under CommandAlarmSource.
  const engine::AnimationCurve pulse({{0.0f, 1.0f}, {0.4f, 1.2f}, {0.8f, 1.0f}});
  clip->SetCurve("Alarm", "localScale.x", pulse);
  clip->SetCurve("Alarm", "localScale.y", pulse);
  clip->set_wrapMode(engine::ClipWrapMode::Loop);
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

// A tooltip text: wrapped at the frame's inner width, as tall as its lines, from its top-left.
UILabel& TooltipLabel(const engine::TemplateNode& frame, const char* name, int depth) {
  // The width of 360 leaves 40 of the 400 wide tooltip frame for its borders. The height of 24 is
  // only a start, since ResizeHeight fits it to the text. Each label begins at the frame's own
  // position; nothing here stacks them.
  UILabel& label = Widget<UILabel>(Child(frame, name), 360, 24, depth);
  label.set_rawPivot(UIWidget::Pivot::TopLeft);
  label.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  return label;
}

// A column of buttons, slot 0 at the bottom; the bar waits off its screen edge and the buttons
// slide in from it.
UIBattle_CommandContainer& CommandBar(const engine::TemplateNode& parent, const char* name,
                                      int slots, bool useItems, const engine::Vector3& at,
                                      const engine::Vector2& margin) {
  // Both bars come from this one function. `useItems` decides whether a count label exists and to
  // which side the tooltip opens; `at` is the closed position, and `margin` is handed to the bar
  // as it is.
  engine::TemplateNode node = Child(parent, name, at);
  UIBattle_CommandContainer& bar = node.Add<UIBattle_CommandContainer>();
  bar.m_ForUseItemCommand = useItems;
  bar.m_Root = &Widget<UIWidget>(Child(node, "Root"), 1440, 960, 0);
  bar.m_RootSafe = &Widget<UIWidget>(Child(node, "RootSafe"), 1440, 960, 0);
  bar.m_Margin = margin;
  engine::TemplateNode gridNode = Child(node, "Grid");
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Vertical;
  // With the bottom pivot the last child sits at the grid's origin and the others stack upwards.
  // For six slots Command_0 is at y = 0 and Command_5 at y = 650.
  grid.pivot = UIPivot::Bottom;
  grid.cellWidth = 130;
  grid.cellHeight = 130;
  bar.m_Grid = &grid;
  for (int i = slots - 1; i >= 0; --i) {  // slot 0 is the grid's last child
    engine::TemplateNode button = Child(gridNode, "Command_" + std::to_string(i));
    UIBattle_Command& command = button.Add<UIBattle_Command>();
    command.m_Widget = &Widget<UISprite>(button, 120, 120, 50);
    // The collider is made from the widget, so m_Widget has to be set first. The click is bound by
    // method name; renaming OnClicked without changing this string breaks the button, and the
    // compiler will not notice.
    command.m_Collider = &Collider(*command.m_Widget);
    EventDelegate::Add(button.Add<UIButton>().onClick, EventDelegate(&command, "OnClicked"));
    // The group grows when selected and carries the effects; the tooltip stays beside it.
    engine::TemplateNode group = Child(button, "Group");
    // Depths within a button rise from the base at 50 through the frames, icon, gauge and time to
    // the count at 56. The tooltip uses 60 and 61, so an open one also covers the neighbouring
    // buttons in the same panel.
    command.m_Group = &group.object();
    command.m_NormalFrame = &Widget<UISprite>(Child(group, "Normal"), 120, 120, 51);
    command.m_SelectedFrame = &Widget<UISprite>(Child(group, "Selected"), 120, 120, 52);
    engine::TemplateNode icon = Child(group, "Icon");
    Widget<UISprite>(icon, 100, 100, 53);
    command.m_CommandIcon = &icon.Add<UIIcon>();
    // The casting or cooldown left, a radial fill over the icon.
    UISprite& gauge = Widget<UISprite>(Child(group, "Gauge"), 120, 120, 54);
    gauge.set_type(UIBasicSprite::Type::Filled);
    gauge.set_fillDirection(UIBasicSprite::FillDirection::Radial360);
    command.m_Gauge = &gauge;
    command.m_TimeText = &Widget<UILabel>(Child(group, "Time"), 100, 30, 55);
    // Only item buttons get a count label. Code that handles both bars must not use m_CountText on
    // a skill button.
    if (useItems)
      command.m_CountText = &Widget<UILabel>(Child(group, "Count", {40, -40, 0}), 40, 24, 56);
    command.m_AlarmPosition = &Child(group, "AlarmPosition", {0, 60, 0}).object();
    // The tooltip opens beside the button, toward the screen's middle.
    engine::TemplateNode frame =
        Child(button, "Tooltip", {useItems ? 70.0f : -470.0f, 60.0f, 0.0f});
    UISprite& frameSprite = Widget<UISprite>(frame, 400, 120, 60);
    frameSprite.set_spriteName("frm_tooltip");
    // The position given above is now the frame's top-left corner. A button reaches 60 to each
    // side, so an item tooltip starting at x = 70 leaves a gap of 10, and a skill tooltip running
    // from -470 to -70 leaves the same gap on the left. Both tops line up with the button's top at
    // y = 60.
    frameSprite.set_rawPivot(UIWidget::Pivot::TopLeft);
    frameSprite.set_alpha(0.0f);
    TweenAlpha& fade = frame.Add<TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.2f;
    // With alpha 0 and the tween disabled, the tooltip stays invisible until something starts the
    // fade.
    fade.set_enabled(false);
    command.m_TooltipFrame = &frameSprite;
    command.m_TooltipTitle = &TooltipLabel(frame, "Title", 61);
    command.m_TooltipSubTitle = &TooltipLabel(frame, "SubTitle", 61);
    command.m_TooltipText = &TooltipLabel(frame, "Text", 61);
    command.m_TooltipSubText = &TooltipLabel(frame, "SubText", 61);
  }
  return bar;
}

// Builds the whole page in one pass and stores pointers to the parts in the page and its sub-views
// as it goes. The panels must come first, because nearly everything after them is hung under
// panels[...] by its Panel_ constant.
void BuildPageBattle(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("PAGE_Battle").Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Battle& page = root.Add<PAGE_Battle>();
  page.m_PageName = "PAGE_Battle";
  // The battle's talks and guides: the page's tutorial controller (it decides nothing on its own).
  root.Add<DialogueManager>();
  page.m_MainRoot = &Widget<UIWidget>(Child(root, "Root"), 1440, 960, 0);

  // The order must match the Panel_ constants, which index both this list and `panels`. A new
  // panel needs its constant, its name here and the right kPanelCount together; a count above the
  // number of names would leave null names at the end.
  const char* panelNames[PAGE_Battle::kPanelCount] = {
      "Panel_Background", "Panel_Board",        "Panel_Battle",      "Panel_EnemyDeck",
      "Panel_SelfDeck",   "Panel_BoardTop",     "Panel_BattleFront", "Panel_Top",
      "Panel_UI",         "Panel_CommandFront", "Panel_UIFront"};
  std::vector<engine::TemplateNode> panels;
  page.m_Panels.clear();
  for (int i = 0; i < PAGE_Battle::kPanelCount; ++i) {
    panels.push_back(Child(root, panelNames[i]));
    UIPanel& panel = panels.back().Add<UIPanel>();
    // Later panels draw over earlier ones, whatever the depths of the widgets inside.
    // Panel_Background gets depth 1 and queue 3000, Panel_UIFront as the eleventh gets depth 11
    // and queue 4000. The step of 100 leaves each panel a range of queues for its own draw calls.
    panel.set_depth(i + 1);
    panel.startingRenderQueue = 3000 + i * 100;
    page.m_Panels.emplace_back(&panel);
  }

  // Idle pooled widgets wait under the pool parent; the templates sit beside it, hidden.
  engine::TemplateNode pool = Child(root, "BattlePool");
  page.m_BattlePoolParent = &pool.object();
  BuildCard(Child(root, "BattleCardSource"), page);
  BuildBuff(Child(root, "BuffSource"), page);
  page.m_BuffEffectSource = &Child(root, "BuffEffectSource").Add<UIBattle_BuffEffect>();

  // Background and board.
  engine::TemplateNode background = Child(panels[PAGE_Battle::Panel_Background], "Background");
  UIBattle_Background& bg = background.Add<UIBattle_Background>();
  bg.m_Root = &Widget<UIWidget>(background, 1440, 960, 0);
  // A loader shows its picture in the texture widget on its own object.
  engine::TemplateNode bgLoader = Child(background, "Loader");
  Widget<UITexture>(bgLoader, 1440, 960, 0);
  bg.m_BackgroundLoader = &bgLoader.Add<WQYarrow_ImageLoader>();
  page.m_BattleBackground = &bg;
  engine::TemplateNode boardNode = Child(panels[PAGE_Battle::Panel_Board], "Board");
  UIBattle_Board& board = boardNode.Add<UIBattle_Board>();
  board.m_MainRoot = &Widget<UIWidget>(boardNode, 1440, 960, 0);
  // The edge strips have depth 2, above both board pictures at 0 and 1. They hang under the board
  // and not under "Image", so moving or scaling the image transform leaves them in place. Top and
  // bottom are 2880 wide, twice the layout's width.
  board.m_BoardTopSmooth = &Widget<UISprite>(Child(boardNode, "TopSmooth"), 2880, 960, 2);
  board.m_BoardBottomSmooth = &Widget<UISprite>(Child(boardNode, "BottomSmooth"), 2880, 960, 2);
  board.m_BoardLeftSmooth = &Widget<UISprite>(Child(boardNode, "LeftSmooth"), 84, 960, 2);
  board.m_BoardRightSmooth = &Widget<UISprite>(Child(boardNode, "RightSmooth"), 84, 960, 2);
  engine::TemplateNode boardImage = Child(boardNode, "Image");
  board.m_BoardImageTransform = &boardImage.object();
  engine::TemplateNode boardLoader0 = Child(boardImage, "Loader0");
  Widget<UITexture>(boardLoader0, 1440, 960, 0);
  board.m_BoardLoader0 = &boardLoader0.Add<WQYarrow_ImageLoader>();
  // Loader1 lies one depth above Loader0 at the same size, so an opaque picture in it hides the
  // one in Loader0.
  engine::TemplateNode boardLoader1 = Child(boardImage, "Loader1");
  Widget<UITexture>(boardLoader1, 1440, 960, 1);
  board.m_BoardLoader1 = &boardLoader1.Add<WQYarrow_ImageLoader>();
  // The board's texts live in Panel_BoardTop, the sixth panel, and not under the board node. That
  // puts them above both decks, which are in the fourth and fifth panels.
  board.m_TextContainer = &TextContainer(panels[PAGE_Battle::Panel_BoardTop]);
  FlitterMiniContainer& shakes = boardNode.Add<FlitterMiniContainer>();
  // The names come from UIBattle_Board's own constants, so the lookup and the template cannot
  // drift apart. A normal hit throws the board by up to 6 pixels for 0.2 seconds, a critical one
  // by up to 16 for 0.3.
  shakes.m_TweenAnimDataList = {BoardShake(UIBattle_Board::kNormalAttackShake, 6.0f, 0.2f),
                                BoardShake(UIBattle_Board::kCriticalAttackShake, 16.0f, 0.3f)};
  board.m_TweenContainer = &shakes;
  page.m_BattleBoard = &board;
  page.m_DeckBackBlackout =
      &Widget<UISprite>(Child(panels[PAGE_Battle::Panel_Battle], "DeckBlackout"), 2, 2, 1);

  // The decks: the enemy side above, the own side below.
  const struct {
    // Entry 0 is the own side and entry 1 the enemy's, the same index as in m_CardDecks. The panel
    // is listed for each side because the panels run the other way round, enemy deck before own
    // deck.
    int panel;
    const char* name;
    float y;
  } decks[2] = {{PAGE_Battle::Panel_SelfDeck, "SelfDeck", -220},
                {PAGE_Battle::Panel_EnemyDeck, "EnemyDeck", 200}};
  for (int side = 0; side < 2; ++side) {
    engine::TemplateNode node =
        Child(panels[decks[side].panel], decks[side].name, {0, decks[side].y, 0});
    UIBattle_Deck& deck = node.Add<UIBattle_Deck>();
    engine::TemplateNode grid = Child(node, "Grid", {-450, 0, 0});
    UIGrid& layout = grid.Add<UIGrid>();
    // With cells 180 wide and the grid starting at x = -450, six cards have their centres from
    // -450 to 450, which is centred on the screen.
    layout.cellWidth = 180;
    layout.cellHeight = 240;
    deck.m_Grid = &layout;
    page.m_CardDecks[side] = &deck;
  }

  // The front layer with its large-card pool, and the top text layer.
  engine::TemplateNode frontNode = Child(panels[PAGE_Battle::Panel_BattleFront], "BattleFront");
  UIBattle_BattleFront& front = frontNode.Add<UIBattle_BattleFront>();
  // At depth 1 the blackout stays below the large card, whose widgets start at depth 4, so it
  // darkens what is behind the card and not the card itself.
  front.m_LargeCardBackBlackout = &Widget<UISprite>(Child(frontNode, "Blackout"), 1440, 960, 1);
  front.m_FrontPoolParent = &Child(frontNode, "FrontPool").object();
  front.m_BattleCardParent = &Child(frontNode, "CardParent").object();
  // The two parents mirror each other around the centre, so two large cards can stand side by
  // side; a single one has m_BattleCardParent in the middle.
  front.m_BattleCardDualParents = {
      &Child(frontNode, "CardParent_1", {-UIBattle_BattleFront::kDualSlotX, 0, 0}).object(),
      &Child(frontNode, "CardParent_2", {UIBattle_BattleFront::kDualSlotX, 0, 0}).object()};
  front.m_BackgroundRenderUI =
      &Widget<UIWidget>(Child(frontNode, "BackgroundRender"), 1440, 960, 0);
  engine::TemplateNode large = Child(frontNode, "CardLargeSource");
  UIBattle_CardLarge& largeView = large.Add<UIBattle_CardLarge>();
  // The tilt is added switched off, so a large card lies still until code enables it.
  large.Add<TweenTilt>().set_enabled(false);
  FlitterMiniContainer& largeMoves = large.Add<FlitterMiniContainer>();
  largeMoves.m_TweenAnimDataList = {CardMove("move_battle"), CardMove("move_deck")};
  largeView.m_Tween = &largeMoves;
  largeView.m_HPGauge =
      &LookGauge(Child(large, "HPGauge", {0, -300, 0}), 400, 20, 5, largeView.m_HPGaugeSprite,
                 largeView.m_HPGaugeThumb, "gauge_hp", "gauge_hp_boss");
  // The frame is 410 by 28 around a gauge of 400 by 20, which leaves a border of 5 at the sides
  // and 4 above and below. Its lower edge is at y = -314, just where the 12 high shield gauge
  // centred at -320 begins. The light (7) and the text (8) draw over the gauge.
  largeView.m_HPFrame = &Widget<UISprite>(Child(large, "HPFrame", {0, -300, 0}), 410, 28, 4);
  largeView.m_HPGaugeLight = &Widget<UISprite>(Child(large, "HPLight", {0, -300, 0}), 400, 20, 7);
  largeView.m_HPGaugeLight->set_type(UIBasicSprite::Type::Filled);
  largeView.m_HPText = &Widget<UILabel>(Child(large, "HPText", {0, -300, 0}), 400, 24, 8);
  largeView.m_CardLargeRoot = &Widget<UIWidget>(large, 400, 560, 4);
  largeView.m_CardLargeParent = &Child(large, "CardLargeParent").object();
  largeView.m_ShieldGauge = &LookGauge(Child(large, "ShieldGauge", {0, -320, 0}), 400, 12, 5,
                                       largeView.m_ShieldGaugeSprite, largeView.m_ShieldGaugeThumb,
                                       "gauge_hp", "gauge_shield");
  engine::TemplateNode buffGrid = Child(large, "BuffGrid", {230, 200, 0});
  largeView.m_BuffGrid = &buffGrid.Add<UIGrid>();
  // The card is 400 wide, so both markers stand 30 outside its edges. The buff grid starts at the
  // right marker's position; the left one gives the mirrored place.
  largeView.m_LeftBuffPosition = &Child(large, "LeftBuffPosition", {-230, 200, 0}).object();
  largeView.m_RightBuffPosition = &Child(large, "RightBuffPosition", {230, 200, 0}).object();
  front.m_BattleCardLargeSource = &largeView;
  page.m_BattleFront = &front;
  engine::TemplateNode topNode = Child(panels[PAGE_Battle::Panel_Top], "BattleTop");
  UIBattle_Top& top = topNode.Add<UIBattle_Top>();
  // A second text container, in the eighth panel. Texts shown here appear over the front layer and
  // its large cards, which the board's own texts cannot do from the sixth panel.
  top.m_TextContainer = &TextContainer(topNode);
  page.m_BattleTop = &top;

  // The HUD root, its event alarm and the command alarms.
  engine::TemplateNode hudNode = Child(panels[PAGE_Battle::Panel_UI], "BattleUI");
  UIBattle_UI& hud = hudNode.Add<UIBattle_UI>();
  hud.m_MainRoot = &Widget<UIWidget>(hudNode, 1440, 960, 0);
  hud.m_UIModeParent = &Child(hudNode, "UIModeParent").object();
  for (int side = 0; side < 2; ++side) {
    engine::TemplateNode waiting =
        Child(hudNode, side == 0 ? "WaitingDeck_Left" : "WaitingDeck_Right",
              {side == 0 ? -620.0f : 620.0f, 0, 0});
    UIBattle_WaitingDeck& deck = waiting.Add<UIBattle_WaitingDeck>();
    // The side index, the SidePosition and the slot in m_WatingDecks have to agree: 0 is left at x
    // = -620, 1 is right at x = 620.
    deck.SidePosition = side == 0 ? UIBattle_WaitingDeck::eSidePosition::Left
                                  : UIBattle_WaitingDeck::eSidePosition::Right;
    engine::TemplateNode target = Child(waiting, "Target");
    deck.m_Target = &Widget<UIWidget>(target, 160, 400, 10);
    engine::TemplateNode grid = Child(target, "Grid");
    for (int i = 0; i < 3; ++i)
      Child(grid, "Cell" + std::to_string(i), {0, 120.0f - 120.0f * static_cast<float>(i), 0});
    // This grid is a plain object without a layout component. The three cells keep the places
    // given above, y = 120, 0 and -120, so Cell0 is the top one.
    deck.m_Grid = &grid.object();
    deck.m_Number = &Widget<UISprite>(Child(target, "Number", {0, 220, 0}), 60, 30, 11);
    hud.m_WatingDecks[static_cast<std::size_t>(side)] = &deck;
  }
  hud.m_RootSafe = &Widget<UIWidget>(Child(hudNode, "RootSafe"), 1440, 960, 0);
  engine::TemplateNode anchors = Child(hudNode, "Anchors");
  hud.m_AnchorParent = &Widget<UIWidget>(anchors, 1440, 960, 0);
  // The anchors sit on the edges of the 1440 by 960 widget above, half its size from the centre:
  // 720 across and 480 up or down. If that size changes, these positions must change with it.
  hud.m_AnchorTL = &Child(anchors, "AnchorTL", {-720, 480, 0}).object().transform();
  hud.m_AnchorTR = &Child(anchors, "AnchorTR", {720, 480, 0}).object().transform();
  hud.m_AnchotTC = &Child(anchors, "AnchorTC", {0, 480, 0}).object().transform();
  hud.m_AnchorBL = &Child(anchors, "AnchorBL", {-720, -480, 0}).object().transform();
  hud.m_AnchorBR = &Child(anchors, "AnchorBR", {720, -480, 0}).object().transform();
  hud.m_AnchorC = &Child(anchors, "AnchorC").object().transform();
  hud.m_AnchorBC = &Child(anchors, "AnchorBC", {0, -480, 0}).object().transform();
  hud.m_TimeFrame = &Widget<UISprite>(Child(hudNode, "TimeFrame", {0, 440, 0}), 160, 40, 60);
  hud.m_TimeText = &Widget<UILabel>(Child(hudNode, "TimeText", {0, 440, 0}), 150, 30, 61);
  engine::TemplateNode alarmNode = Child(hudNode, "BattleEventAlarm");
  UIBattle_BattleEventAlarm& eventAlarm = alarmNode.Add<UIBattle_BattleEventAlarm>();
  // The alarm's background has depth 70 and its contents 71 and 72, above the time display at 60
  // and 61, so an open alarm covers the clock wherever they overlap.
  eventAlarm.m_Root = &Widget<UISprite>(alarmNode, 600, 200, 70);
  eventAlarm.m_Description = &Widget<UILabel>(Child(alarmNode, "Description"), 560, 80, 71);
  eventAlarm.m_ProgressBar = &Gauge(alarmNode, "Progress", {0, -60, 0}, 560, 12, 71);
  engine::TemplateNode ok =
      ClickButton(alarmNode, "Btn_Ok", {0, -90, 0}, 160, 50, 72, eventAlarm, "OnClickedOk");
  (void)ok;
  eventAlarm.m_OpenAnim = &EventAlarmAnimation(alarmNode);
  hud.m_BattleEventAlarm = &eventAlarm;
  engine::TemplateNode bossAlert = Child(hudNode, "BossAlert");
  hud.m_BossAlertWidget = &Widget<UIWidget>(bossAlert, 1440, 960, 50);
  FlitterMiniContainer& alertTween = bossAlert.Add<FlitterMiniContainer>();
  alertTween.m_TweenAnimDataList = {BossAlertSlide()};
  hud.m_BossAlertTween = &alertTween;
  engine::TemplateNode commandAlarm = Child(hudNode, "CommandAlarmSource");
  UIBattle_CommandAlarm& alarm = commandAlarm.Add<UIBattle_CommandAlarm>();
  // The child must be called "Alarm", since CommandAlarmClip aims its scale curves at that name.
  alarm.m_Alarm = &Widget<UISprite>(Child(commandAlarm, "Alarm"), 40, 40, 80);
  engine::Animation& alarmAnim = commandAlarm.Add<engine::Animation>();
  alarmAnim.AddClip(CommandAlarmClip(), "Anim_CommandAlarm");
  alarmAnim.set_playAutomatically(false);
  alarm.m_AlarmAnim = &alarmAnim;
  // The source stays under the HUD, but the parent for alarms is in Panel_CommandFront, the tenth
  // panel. The buttons are in the ninth, so an alarm under that parent draws over them.
  hud.m_CommandAlarmSrc = &alarm;
  hud.m_CommandAlarmParent =
      &Child(panels[PAGE_Battle::Panel_CommandFront], "CommandAlarms").object();
  // Runs once the anchors, the time display and the alarms are stored in `hud`; a control that
  // needs one of them must not be built earlier.
  BuildBattleHudControls(hudNode, hud);
  page.m_BattleUI = &hud;

  // The command bars, bottom right and bottom left, each off its edge until it opens: the skill
  // column stops left of the HUD's button column, the item column left of the own deck.
  page.m_CommandContainer = &CommandBar(panels[PAGE_Battle::Panel_UI], "CommandContainer",
                                        kCommandSlots, false, {850, -375, 0}, {130, 40});
  // The mirror image at x = -850, with count labels and tooltips opening to the right. With four
  // slots the top button is centred at y = 15.
  page.m_UseItemCmdContainer = &CommandBar(panels[PAGE_Battle::Panel_UI], "UseItemCmdContainer",
                                           kUseItemSlots, true, {-850, -375, 0}, {20, 40});

  UIBattle_TargetCurve& arrow =
      Child(panels[PAGE_Battle::Panel_BoardTop], "TargetCurve").Add<UIBattle_TargetCurve>();
  // The arrow shares the sixth panel with the board's texts, above both decks and below the front
  // layer. Its material and head texture are the stored ones, so building the page again adds no
  // copies.
  arrow.m_LineMaterial = TargetLineMaterial();
  arrow.m_HeadTexture = ArrowHeadTexture();
  page.m_TargetCurve = &arrow;
}

}  // namespace

// Registers the page's builder under its prefab path, along with both prologue pages and the mode
// panels. It has to run before the battle page is requested by that path. BuildPageBattle is only
// handed over here, not called.
void RegisterBattleTemplates() {
  // The card widgets' death and resurrection looks come with the page.
  for (const char* shader : {UIBattle_Card::kGrayScaleShader, UIBattle_Card::kDestroyShader,
                             UIBattle_Card::kBurningShader}) {
    // The three card shaders use the transparent queue, like the target line, so cards can blend
    // with what is behind them while these effects run.
    engine::Shader::Register(shader, engine::Shader::kTransparentQueue);
  }
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Battle", BuildPageBattle);
  RegisterPAGE_PrologTemplate();
  RegisterPAGE_PrologHeavenialTemplate();
  RegisterBattleModePanelTemplates();
}
