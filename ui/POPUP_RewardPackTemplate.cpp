// POPUP_RewardPack's template: the box, the reward strip and card grid, the buttons, and the
// card-make part above them.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UITexture.h"
#include "ui/POPUP_RewardPack.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIPopupRewardPackCard.h"

namespace {

UIButton& Button(const engine::TemplateNode& node, engine::Component& target, const char* method,
                 int width, int height, int depth) {
  using namespace template_parts;
  Collider(Widget<UISprite>(node, width, height, depth));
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
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode anim = Child(box, "BoxAnim" + std::to_string(i + 1));
    popup.m_BoxAnims.emplace_back(&anim.Add<engine::Animation>());
  }
  engine::TemplateNode finger = Child(box, "Finger", {100, -100, 0});
  popup.m_BoxGuideFinger = &Widget<UISprite>(finger, 80, 80, 4);
  popup.m_BoxGuideFingerAnim = &finger.Add<engine::Animation>();
  popup.m_BoxRewardPosition =
      &Child(frame, "BoxRewardPosition", {-450, 250, 0}).Scale({0.5f, 0.5f, 1.0f}).transform();

  engine::TemplateNode rewards = Child(frame, "Rewards");
  popup.m_RewardRoot = &Widget<UIWidget>(rewards, 1200, 800, 2);
  popup.m_RewardOpenAnim = &rewards.Add<UIPlayAnimation>();
  engine::TemplateNode title = Child(rewards, "Title", {0, 330, 0});
  popup.m_TitleRoot = &Widget<UIWidget>(title, 600, 60, 3);
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode f = Child(title, "Frame" + std::to_string(i));
    Widget<UISprite>(f, 300, 60, 3);
    popup.m_TitleFrames.emplace_back(&f.Add<UISpriteMulti>());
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
  packCard.m_CheckBlock = &Widget<UISprite>(Child(pack, "Check"), 200, 280, 7);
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
  row.m_RewardParent = &Child(rowNode, "Parent").object();
  row.m_AddWidgetDepth = 5;
  engine::TemplateNode icon = Child(rowNode, "Icon");
  Widget<UISprite>(icon, 100, 100, 5);
  row.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(row);
  row.m_RewardValue = &Widget<UILabel>(Child(rowNode, "Value", {0, -70, 0}), 130, 30, 6);
  popup.m_TemplateNormalReward = &row;

  engine::TemplateNode buttons = Child(frame, "Buttons", {0, -340, 0});
  popup.m_ButtonRoot = &Widget<UIWidget>(buttons, 400, 90, 4);
  Button(Child(buttons, "AllOpen"), popup, "OnClickedAllOpen", 300, 80, 5);
  popup.m_CloseButtonText = &Widget<UILabel>(Child(buttons, "Text"), 280, 40, 6);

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
  popup.m_CardMake.m_TitleText = &Widget<UILabel>(Child(top, "Title", {0, 400, 0}), 800, 48, 2);
  popup.m_CardMake.m_SubTitleText =
      &Widget<UILabel>(Child(top, "SubTitle", {0, 340, 0}), 800, 36, 2);
  popup.m_CardMake.m_OkBtn =
      &Button(Child(top, "Ok", {0, -400, 0}), popup, "OnCardMakeOk", 240, 80, 3);
}

}  // namespace

void RegisterPOPUP_RewardPackTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_RewardPack::kPopupName),
                                     BuildRewardPack);
}
