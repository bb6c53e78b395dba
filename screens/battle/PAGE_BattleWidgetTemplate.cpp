// PAGE_Battle's template: the pooled card and buff widgets, and the look-switching gauge the card
// and the page share.
#include "screens/battle/PAGE_BattleWidgetTemplate.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Shader.h"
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
#include "screens/battle/PAGE_Prolog.h"
#include "screens/battle/PAGE_PrologHeavenial.h"
#include "screens/battle_hud/BattleModePanels.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_Talk.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/dialogue/DialogueManager.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipMessage.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

// A looping pulse for the targeting marks.
engine::AnimationClip* PulseClip(const char* name) {
  // A clip is made once and kept in Resources under its name; later calls return the same one.
  // PopClip uses the same path prefix, so a name given to both functions would yield whichever
  // clip was made first.
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(name, 0.6f);
  // The alpha falls from 1 to 0.5 at 0.3 seconds and is back at 1 at 0.6, the clip's length. Equal
  // ends let the loop repeat without a jump.
  clip->SetCurve("", "alpha", engine::AnimationCurve({{0.0f, 1.0f}, {0.3f, 0.5f}, {0.6f, 1.0f}}));
  clip->set_wrapMode(engine::ClipWrapMode::Loop);
  // Resources takes ownership here and the local pointer is empty afterwards, so the clip to
  // return has to be loaded again by its path.
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

// The clip is added under its name and also set as the default. It does not start by itself, so a
// widget fresh from the template stays still until its code plays the animation.
engine::Animation& Pulse(const engine::TemplateNode& node, const char* name) {
  engine::Animation& anim = node.Add<engine::Animation>();
  anim.AddClip(PulseClip(name), name);
  anim.set_clip(PulseClip(name));
  anim.set_playAutomatically(false);
  return anim;
}

// A buff icon's pop when its buff acts or leaves: it swells and settles, once.
engine::AnimationClip* PopClip(const char* name) {
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(name, 0.3f);
  // The scale peaks at 1.4 after 0.12 seconds and ends at exactly 1, so playing it once leaves the
  // icon at its normal size. Both axes share the curve, which keeps the proportions.
  const engine::AnimationCurve pop({{0.0f, 1.0f}, {0.12f, 1.4f}, {0.3f, 1.0f}});
  clip->SetCurve("", "localScale.x", pop);
  clip->SetCurve("", "localScale.y", pop);
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

}  // namespace

namespace battle_template {

// A gauge whose bar and thumb switch looks by index (sprite 0 the normal look, 1 the other).
UIProgressBar& LookGauge(const engine::TemplateNode& node, int width, int height, int depth,
                         engine::Ref<UISpriteMulti>& sprite, engine::Ref<UISpriteMulti>& thumb,
                         const char* look0, const char* look1) {
  // The bar, the gauge and the look switcher sit on one node, and the thumb on a child. The two
  // Ref parameters are outputs: they receive the switchers of the bar and the thumb, so the caller
  // can change both looks together.
  UISprite& bar = Widget<UISprite>(node, width, height, depth);
  UIProgressBar& gauge = node.Add<UIProgressBar>();
  gauge.foregroundWidget = &bar;
  UISpriteMulti& looks = node.Add<UISpriteMulti>();
  looks.m_UseWidgetDimension = true;
  looks.m_SpriteDataList = {{look0, false, width, height}, {look1, false, width, height}};
  sprite = &looks;
  // The thumb starts half the width from the centre, so a bar of 150 puts it at 75. It is a square
  // as high as the bar and one depth above it, which means callers must leave depth + 1 free.
  engine::TemplateNode thumbNode = Child(node, "Thumb", {static_cast<float>(width) * 0.5f, 0, 0});
  Widget<UISprite>(thumbNode, height, height, depth + 1);
  UISpriteMulti& thumbLooks = thumbNode.Add<UISpriteMulti>();
  thumbLooks.m_UseWidgetDimension = true;
  // The thumb's sprite names are built from the bar's: gauge_hp needs a gauge_hp_thumb beside it
  // in the atlas.
  thumbLooks.m_SpriteDataList = {{std::string(look0) + "_thumb", false, height, height},
                                 {std::string(look1) + "_thumb", false, height, height}};
  thumb = &thumbLooks;
  return gauge;
}

// A card's flight to or from the front: its "MoveTo" tween takes the target when it plays.
FlitterMiniAnimData CardMove(const char* name) {
  return template_parts::TargetMoveSequence(name, 0.3f);
}

// Builds one card widget and stores each part in the UIBattle_Card field that drives it. Tweens
// are added disabled and animations without autoplay, so a new card rests until its code starts
// them. Depths run from 18 for the focus mark to 29 for the alarm, with the talk bubble far above.
void BuildCard(const engine::TemplateNode& node, PAGE_Battle& page) {
  UIBattle_Card& card = node.Add<UIBattle_Card>();
  node.Add<TweenTilt>().set_enabled(false);
  FlitterMiniContainer& moves = node.Add<FlitterMiniContainer>();
  moves.m_TweenAnimDataList = {CardMove("move_battle"), CardMove("move_deck")};
  card.m_TweenContainer = &moves;
  engine::TemplateNode root = Child(node, "CardRoot");
  card.m_CardRoot = &Widget<UISprite>(root, 160, 220, 20);
  // Both the click and the hold below need this collider to receive input. The click is bound by
  // the method's name as text, so a rename of OnCardClicked must be repeated there.
  Collider(*card.m_CardRoot);
  EventDelegate::Add(root.Add<UIButton>().onClick, EventDelegate(&card, "OnCardClicked"));
  // Holding the card reaches the widget, which opens the card info window.
  root.Add<TooltipMessage>().m_TooltipObjectTarget = &node.object();
  // The picture, scaled from its own size to the card's.
  engine::TemplateNode picture = Child(root, "CardMiddle");
  picture.object().transform().set_localScale({0.8f, 0.78f, 1.0f});
  card.m_CardMiddleParent = &picture.object();
  card.m_Disabler = &root.Add<UIDisable>();
  card.m_RewardPosition = &Child(root, "RewardPosition", {0, -60, 0}).object().transform();

  // The card is 220 high, so its lower edge lies at -110 and the gauges are centred 15 below it.
  engine::TemplateNode gauges = Child(node, "Gauges", {0, -125, 0});
  card.m_GaugesRoot = &Widget<UIWidget>(gauges, 160, 60, 21);
  card.m_HPGauge = &LookGauge(Child(gauges, "HPGauge"), 150, 14, 22, card.m_HPGaugeSprite,
                              card.m_HPGaugeThumb, "gauge_hp", "gauge_hp_boss");
  card.m_HPText = &Widget<UILabel>(Child(gauges, "HPText"), 150, 18, 24);
  card.m_HPLight = &Widget<UISprite>(Child(gauges, "HPLight"), 150, 14, 25);
  card.m_HPLight->set_type(UIBasicSprite::Type::Filled);
  // The HP bar is 14 high and reaches down to -7. The shield bar is 8 high and centred at -14, so
  // it starts at -10 and leaves a gap of 3.
  card.m_ShieldGauge =
      &LookGauge(Child(gauges, "ShieldGauge", {0, -14, 0}), 150, 8, 22, card.m_ShieldGaugeSprite,
                 card.m_ShieldGaugeThumb, "gauge_hp", "gauge_shield");
  engine::TemplateNode active =
      Child(gauges, "ActiveGauge", {0, UIBattle_Card::kActiveGaugeBelowHP, 0});
  card.m_ActiveGauge = &LookGauge(active, 150, 10, 22, card.m_ActiveGaugeForeground,
                                  card.m_ActiveGaugeThumb, "gauge_active", "gauge_casting");
  card.m_ActiveSecText = &Widget<UILabel>(Child(active, "ActiveSec"), 60, 16, 24);
  // At 170 by 230 and one depth below the card's face, this shows as a rim 5 wide around the card.
  card.m_ActiveSprite = &Widget<UISprite>(Child(node, "Active"), 170, 230, 19);
  engine::TemplateNode casting = Child(node, "Casting", {60, 90, 0});
  card.m_CastingIcon = &Widget<UISprite>(casting, 40, 40, 26);
  TweenRotation& spin = casting.Add<TweenRotation>();
  // A full -360 would be the same orientation as the start. Stopping just short keeps the two ends
  // distinct, and the jump of 0.01 degrees when the loop restarts cannot be seen.
  spin.to = {0, 0, -359.99f};
  spin.duration = 1.0f;
  spin.style = UITweener::Style::Loop;
  spin.set_enabled(false);
  card.m_CastingIconTween = &spin;
  engine::TemplateNode buffGrid = Child(node, "BuffGrid", {-70, 100, 0});
  UIGrid& buffs = buffGrid.Add<UIGrid>();
  // Icons are 28 wide, so cells of 30 leave a gap of 2. Five fit in a line, at offsets 0 to 120,
  // and the sixth starts a new one.
  buffs.cellWidth = 30;
  buffs.cellHeight = 30;
  buffs.maxPerLine = 5;
  card.m_BuffGrid = &buffs;
  card.m_BuffEffectGrid = &Child(node, "BuffEffectGrid").object();

  // The targeting frame, its four corner arrows and the alarm of a skill's condition.
  engine::TemplateNode targeting = Child(node, "Targeting");
  Widget<UISprite>(targeting, 176, 236, 27);
  UISpriteMulti& frame = targeting.Add<UISpriteMulti>();
  frame.m_UseWidgetDimension = true;
  frame.m_SpriteDataList = {{"targeting_friend", false, 176, 236},
                            {"targeting_enemy", false, 176, 236}};
  card.m_TargetingFrame = &frame;
  card.m_TargetingAnim = &Pulse(targeting, "Anim_Targeting");
  // The corners are half the card's 160 by 220, so each arrow is centred on a corner of the card.
  const engine::Vector3 corners[4] = {{-80, 110, 0}, {80, 110, 0}, {-80, -110, 0}, {80, -110, 0}};
  // The list is emptied first so that it ends up with exactly the four arrows made here.
  card.m_TargetingArrows.clear();
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode arrow = Child(targeting, "Arrow_" + std::to_string(i + 1), corners[i]);
    Widget<UISprite>(arrow, 24, 24, 28);
    UISpriteMulti& looks = arrow.Add<UISpriteMulti>();
    looks.m_UseWidgetDimension = true;
    looks.m_SpriteDataList = {{"targeting_arrow_friend", false, 24, 24},
                              {"targeting_arrow_enemy", false, 24, 24}};
    card.m_TargetingArrows.emplace_back(&looks);
  }
  engine::TemplateNode alarm = Child(node, "TargetingAlarm", {0, 130, 0});
  card.m_TargetingAlarm = &Widget<UISprite>(alarm, 40, 40, 29);
  card.m_TargetingAlarmAnim = &Pulse(alarm, "Anim_TargetingAlarm");

  // The support and boss icons share one position and depth, so they would cover each other if
  // both were shown.
  card.m_SupportIcon = &Widget<UISprite>(Child(node, "SupportIcon", {-65, 95, 0}), 30, 30, 27);
  card.m_BossIcon = &Widget<UISprite>(Child(node, "BossIcon", {-65, 95, 0}), 30, 30, 27);
  card.m_FocusMark = &Widget<UISprite>(Child(node, "FocusMark"), 180, 240, 18);
  // The mark sways 4 up and down from its centre. PingPong runs the tween backwards after each
  // pass, so there is no jump at the ends.
  TweenPosition& circle = card.m_FocusMark->gameObject().AddComponent<TweenPosition>();
  circle.from = {0, -4, 0};
  circle.to = {0, 4, 0};
  circle.duration = 0.8f;
  circle.style = UITweener::Style::PingPong;
  circle.set_enabled(false);
  card.m_FocusMarkTween = &circle;
  card.m_NetworkStateIcon =
      &Widget<UISprite>(Child(node, "NetworkState", {60, -90, 0}), 32, 32, 27);
  engine::TemplateNode names = Child(node, "Names", {0, 130, 0});
  card.m_NameTable = &names.Add<UITable>();
  card.m_PlayerName = &Widget<UILabel>(Child(names, "0.PlayerName"), 160, 22, 28);
  engine::TemplateNode badge = Child(names, "1.Badge");
  Widget<UISprite>(badge, 24, 24, 28);
  card.m_BadgeIcon = &badge.Add<UIIcon>();
  engine::TemplateNode talkNode = Child(node, "Talk", {0, 150, 0});
  UIBattle_Talk& talk = talkNode.Add<UIBattle_Talk>();
  // Depths 60 to 62 put the bubble above everything else on the card, with the text over its
  // frame.
  talk.m_Root = &Widget<UIWidget>(talkNode, 220, 80, 60);
  talk.m_DynamicFrame = &Widget<UISprite>(Child(talkNode, "Frame"), 220, 80, 61);
  talk.m_TalkText = &Widget<UILabel>(Child(talkNode, "Text"), 200, 60, 62);
  card.m_Talk = &talk;
  // The page gets the finished card as the source of its card widgets, so each field has to be
  // wired before this point.
  page.m_BattleCardSource = &card;
}

void BuildBuff(const engine::TemplateNode& node, PAGE_Battle& page) {
  UIBattle_Buff& buff = node.Add<UIBattle_Buff>();
  engine::TemplateNode frame = Child(node, "Frame");
  Widget<UISprite>(frame, 28, 28, 27);
  // The order of these sprites is the state index that the buff widget selects by, so a new frame
  // must not be inserted in the middle without changing that code.
  buff.m_Frame = &template_parts::SpriteStates(
      frame, {"frame_buff_normal", "frame_buff_buff", "frame_buff_debuff", "frame_buff_permanent"});
  engine::TemplateNode icon = Child(node, "Icon");
  buff.m_Icon = &Widget<UISprite>(icon, 24, 24, 28);
  // The animation sits on the icon's own node, so the pop swells the icon and leaves the frame and
  // the time at their size.
  engine::Animation& pop = icon.Add<engine::Animation>();
  pop.AddClip(PopClip("Anim_BuffIcon"), "Anim_BuffIcon");
  pop.set_clip(PopClip("Anim_BuffIcon"));
  pop.set_playAutomatically(false);
  buff.m_IconAnim = &pop;
  // The time left pulses while it counts down.
  engine::TemplateNode time = Child(node, "Time", {0, -10, 0});
  buff.m_TimeText = &Widget<UILabel>(time, 28, 12, 29);
  buff.m_TimeTextAnim = &Pulse(time, "Anim_BuffTime");
  // Depth 30 lies above the frame at 27, the icon at 28 and the time at 29, so this cover of the
  // frame's size hides or dims all three.
  buff.m_Disable = &Widget<UISprite>(Child(node, "Disable"), 28, 28, 30);
  page.m_BuffSource = &buff;
}

}  // namespace battle_template
