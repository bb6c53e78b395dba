// POPUP_RewardPack's template: the box, the reward strip and card grid, the buttons, and the
// card-make part above them.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UITexture.h"
#include "ui/POPUP_RewardPack.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIPopupRewardPackCard.h"

namespace {

// The frames of the title: as many looks as the server's frame indexes name.
constexpr int kTitleFrameLooks = 5;

struct ClipCurve {
  const char* property;
  engine::AnimationCurve curve;
};

// A clip made once and kept as a resource under "AnimationClip/{name}".
engine::AnimationClip* PackClip(const char* name, float length, engine::ClipWrapMode wrap,
                                std::initializer_list<ClipCurve> curves) {
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto made = std::make_unique<engine::AnimationClip>(name, length);
  for (const ClipCurve& c : curves) made->SetCurve("", c.property, c.curve);
  made->set_wrapMode(wrap);
  engine::Resources::Add(path, std::move(made));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

engine::Animation& ClipPlayer(const engine::TemplateNode& node, engine::AnimationClip* clip) {
  engine::Animation& animation = node.Add<engine::Animation>();
  animation.set_playAutomatically(false);
  animation.set_clip(clip);
  animation.AddClip(clip, std::string(clip->name()));
  return animation;
}

engine::AnimationCurve Beat(float length, float rest, float peak) {
  engine::AnimationCurve curve;
  curve.AddKey(0.0f, rest);
  curve.AddKey(length / 2.0f, peak);
  curve.AddKey(length, rest);
  return curve;
}

// The box's looks while it waits to be opened, by the server's 1-based index: a ray of light
// turning behind it, or sparkles swelling and settling over it.
void BuildBoxAnimations(const engine::TemplateNode& box, POPUP_RewardPack& popup) {
  using namespace template_parts;
  engine::TemplateNode rays = Child(box, "BoxAnim1");
  Widget<UISprite>(rays, 460, 460, 1).set_spriteName("img_rewardpack_box_light");
  popup.m_BoxAnims.emplace_back(&ClipPlayer(
      rays, PackClip("RewardPackBoxLight", 4.0f, engine::ClipWrapMode::Loop,
                     {{"localEulerAngles.z", engine::AnimationCurve::Linear(0, 0, 4.0f, -360)}})));
  engine::TemplateNode sparkle = Child(box, "BoxAnim2");
  Widget<UISprite>(sparkle, 360, 360, 4).set_spriteName("img_rewardpack_box_sparkle");
  popup.m_BoxAnims.emplace_back(
      &ClipPlayer(sparkle, PackClip("RewardPackBoxSparkle", 1.2f, engine::ClipWrapMode::Loop,
                                    {{"localScale.x", Beat(1.2f, 0.9f, 1.1f)},
                                     {"localScale.y", Beat(1.2f, 0.9f, 1.1f)},
                                     {"alpha", Beat(1.2f, 0.4f, 1.0f)}})));
}

UIButton& Button(const engine::TemplateNode& node, engine::Component& target, const char* method,
                 int width, int height, int depth) {
  using namespace template_parts;
  UISprite& face = Widget<UISprite>(node, width, height, depth);
  face.set_spriteName("btn_red");
  Collider(face);
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&target, method));
  return button;
}

void BuildRewardPack(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_RewardPack>(b, POPUP_RewardPack::kPopupName, 1200, 800);
  popup.m_CloseWhenFrameOutside = false;
  engine::TemplateNode box = Child(frame, "Box", {0, 100, 0});
  popup.m_BoxRoot = &Widget<UIWidget>(box, 400, 400, 2);
  engine::TemplateNode image = Child(box, "Image");
  Collider(Widget<UIWidget>(image, 300, 300, 3));
  EventDelegate::Add(image.Add<UIEventTrigger>().onClick,
                     EventDelegate(&popup, "ClickedBoxToOpen"));
  popup.m_BoxImageParent = &image.transform();
  engine::TemplateNode texture = Child(image, "Texture");
  Widget<UITexture>(texture, 300, 300, 3);
  popup.m_BoxImage = &texture.Add<WQYarrow_ImageLoader>();
  BuildBoxAnimations(box, popup);
  // The finger taps at the box until the player does.
  engine::TemplateNode finger = Child(box, "Finger", {100, -100, 0});
  UISprite& hand = Widget<UISprite>(finger, 80, 80, 5);
  hand.set_spriteName("img_guide_finger");
  popup.m_BoxGuideFinger = &hand;
  popup.m_BoxGuideFingerAnim =
      &ClipPlayer(finger, PackClip("RewardPackFingerTap", 0.8f, engine::ClipWrapMode::Loop,
                                   {{"localScale.x", Beat(0.8f, 1.0f, 0.8f)},
                                    {"localScale.y", Beat(0.8f, 1.0f, 0.8f)}}));
  popup.m_BoxRewardPosition =
      &Child(frame, "BoxRewardPosition", {-450, 250, 0}).Scale({0.5f, 0.5f, 1.0f}).transform();

  engine::TemplateNode rewards = Child(frame, "Rewards");
  popup.m_RewardRoot = &Widget<UIWidget>(rewards, 1200, 800, 2);
  // The rewards open out of the box: they settle from a little under their size as they fade in.
  UIPlayAnimation& open = rewards.Add<UIPlayAnimation>();
  open.trigger = UIPlayAnimation::Trigger::Manual;
  open.target = &ClipPlayer(
      rewards, PackClip("RewardPackRewardsOpen", 0.3f, engine::ClipWrapMode::Once,
                        {{"alpha", engine::AnimationCurve::Linear(0, 0, 0.3f, 1)},
                         {"localScale.x", engine::AnimationCurve::Linear(0, 0.8f, 0.3f, 1)},
                         {"localScale.y", engine::AnimationCurve::Linear(0, 0.8f, 0.3f, 1)}}));
  popup.m_RewardOpenAnim = &open;
  engine::TemplateNode title = Child(rewards, "Title", {0, 330, 0});
  popup.m_TitleRoot = &Widget<UIWidget>(title, 600, 60, 3);
  for (int i = 0; i < 2; ++i) {
    const char* side = i == 0 ? "left" : "right";
    engine::TemplateNode f =
        Child(title, "Frame" + std::to_string(i), {i == 0 ? -150.0f : 150.0f, 0, 0});
    Widget<UISprite>(f, 300, 60, 3);
    std::vector<std::string> looks;
    for (int look = 0; look < kTitleFrameLooks; ++look)
      looks.push_back("frm_rewardpack_title_" + std::string(side) + "_" + std::to_string(look));
    popup.m_TitleFrames.emplace_back(&SpriteStates(f, looks));
  }
  popup.m_TitleText = &Widget<UILabel>(Child(title, "Text"), 560, 40, 4);

  engine::TemplateNode cards = Child(rewards, "Cards", {0, 100, 0});
  UIGrid& cardGrid = cards.Add<UIGrid>();
  cardGrid.cellWidth = 300.0f;
  cardGrid.pivot = UIPivot::Center;
  popup.m_GridCardReward = &cardGrid;
  engine::TemplateNode pack = Child(cards, "Pack");
  Collider(Widget<UIWidget>(pack, 220, 300, 3));
  UIPopupRewardPackCard& packCard = pack.Add<UIPopupRewardPackCard>();
  EventDelegate::Add(pack.Add<UIEventTrigger>().onClick,
                     EventDelegate(&packCard, "OnCllickedCard"));
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode back =
        Child(pack, "Back" + std::to_string(i),
              {4.0f * static_cast<float>(i), -4.0f * static_cast<float>(i), 0});
    Widget<UISprite>(back, 200, 280, 6 - i);
    packCard.m_CardIcon.emplace_back(&back.Add<UIIcon>());
  }
  UISprite& check = Widget<UISprite>(Child(pack, "Check"), 200, 280, 7);
  check.set_spriteName("img_rewardpack_check");
  packCard.m_CheckBlock = &check;
  packCard.m_RewardCountText = &Widget<UILabel>(Child(pack, "Count", {0, -170, 0}), 100, 30, 7);
  popup.m_TemplateCardReward = &packCard;

  engine::TemplateNode strip = Child(rewards, "Strip", {0, -200, 0});
  UIPanel& stripPanel = strip.Add<UIPanel>();
  stripPanel.set_depth(3);
  stripPanel.set_clipping(UIPanel::Clipping::SoftClip);
  stripPanel.set_baseClipRegion({0, 0, 1000, 180});
  UIScrollView& scroll = strip.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Horizontal;
  popup.m_RewardScroll = &scroll;
  engine::TemplateNode normal = Child(strip, "Grid", {-430, 0, 0});
  UIGrid& normalGrid = normal.Add<UIGrid>();
  normalGrid.cellWidth = 140.0f;
  popup.m_GridNormalReward = &normalGrid;
  engine::TemplateNode rowNode = Child(normal, "Reward");
  UIRewardListItem& row = rowNode.Add<UIRewardListItem>();
  row.m_RewardRoot = &Widget<UIWidget>(rowNode, 130, 170, 4);
  // A long press on a reward raises its tooltip; a drag still moves the strip.
  Collider(*row.m_RewardRoot);
  rowNode.Add<UIDragScrollView>().scrollView = &scroll;
  row.m_RewardParent = &Child(rowNode, "Parent").object();
  row.m_AddWidgetDepth = 5;
  engine::TemplateNode icon = Child(rowNode, "Icon");
  Widget<UISprite>(icon, 100, 100, 5);
  row.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(row);
  RewardFrame(row);
  row.m_RewardValue = &Widget<UILabel>(Child(rowNode, "Value", {0, -70, 0}), 130, 30, 6);
  popup.m_TemplateNormalReward = &row;

  engine::TemplateNode buttons = Child(frame, "Buttons", {0, -340, 0});
  popup.m_ButtonRoot = &Widget<UIWidget>(buttons, 400, 90, 4);
  Button(Child(buttons, "AllOpen"), popup, "OnClickedAllOpen", 300, 80, 5);
  popup.m_CloseButtonText = &LocalizedLabel(Child(buttons, "Text"), 280, 40, 6);

  // The card-make part lies above the popup's own widgets.
  engine::TemplateNode make = Child(engine::TemplateNode(popup.gameObject()), "CardMake");
  UIPanel& makePanel = make.Add<UIPanel>();
  makePanel.set_depth(20);
  popup.m_CardMake.m_Root = &makePanel;
  Widget<UIWidget>(make, 1440, 960, 0);
  popup.m_CardMake.m_BigCardParent = &Child(make, "BigCard").object();
  popup.m_CardMake.m_SmallCardParent = &Child(make, "SmallCard").Scale({0.7f, 0.7f, 1.0f}).object();
  engine::TemplateNode top = Child(make, "Top");
  UIPanel& topPanel = top.Add<UIPanel>();
  topPanel.set_depth(21);
  popup.m_CardMake.m_TopPanel = &topPanel;
  popup.m_CardMake.m_TitleText = &LocalizedLabel(Child(top, "Title", {0, 400, 0}), 800, 48, 2);
  popup.m_CardMake.m_SubTitleText =
      &LocalizedLabel(Child(top, "SubTitle", {0, 340, 0}), 800, 36, 2);
  popup.m_CardMake.m_OkBtn =
      &Button(Child(top, "Ok", {0, -400, 0}), popup, "OnCardMakeOk", 240, 80, 3);
}

}  // namespace

void RegisterPOPUP_RewardPackTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_RewardPack::kPopupName),
                                     BuildRewardPack);
}
