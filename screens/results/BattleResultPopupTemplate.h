#pragma once
// The template of the result and defeat popups: a board over the whole screen with the panel's
// container, the damage meter's container and button, and the protection bar at the bottom.
//
//   POPUP_BattleResult/Frame/Board/UIRoot            the mode panel
//   POPUP_BattleResult/Frame/DamageMeter             the damage meter window
//   POPUP_BattleResult/Frame/Btn_DamageMeter         the damage meter button (Left, Right icons)
//   POPUP_BattleResult/Frame/BottomMessage/Icon      the protection step icon (opens the tooltip)
//   POPUP_BattleResult/Frame/BottomMessage/Marquee   the scrolling protection text (Label)
//   POPUP_BattleDefeat/Frame/Board/SubBlock          the defeat's blocking box: its button closes
//                                                    without the caller's callback (hidden once
//                                                    open)
#include "engine/assets/TemplateBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/results/BattleResultPopupBase.h"
#include "screens/results/ResultTemplateParts.h"
#include "screens/results/UIMarqueeLabel.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

template <class P>
P& BuildBattleResultPopup(engine::TemplateBuilder& b, const char* name) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<P>(b, name, 1440, 960);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_Panel = popup.gameObject().template GetComponent<UIPanel>();
  engine::TemplateNode board = Child(frame, "Board");
  popup.m_BoardWidget = &Widget<UIWidget>(board, 1440, 960, 2);
  popup.m_ContentsRoot = popup.m_BoardWidget.get();
  popup.m_OpenAnim = &result_template_parts::BoardOpenAnimation(board);
  if constexpr (requires(P & p) { p.m_SubBlockBox; }) {
    engine::TemplateNode box =
        ClickButton(board, "SubBlock", {}, 1440, 960, 3, popup, "OnCloseNoCallback");
    popup.m_SubBlockBox = box.object().template GetComponent<UISprite>();
  }
  popup.m_UIRoot = &Child(board, "UIRoot").object();
  popup.m_ParentDamageMeter = &Child(frame, "DamageMeter", {0, 60, 0}).object();
  engine::TemplateNode meter = ClickButton(frame, "Btn_DamageMeter", {600, 400, 0}, 120, 80, 40,
                                           popup, "OnClickedDamageMeter");
  popup.m_DamageMeterButton = meter.object().template GetComponent<UISprite>();
  auto icons = [&](const char* iconName, float x) {
    engine::TemplateNode icon = Child(meter, iconName, {x, 0, 0});
    Widget<UISprite>(icon, 40, 40, 41);
    UISpriteMulti& multi = icon.Add<UISpriteMulti>();
    multi.m_SpriteDataList = {{"icon_damagemeter_on", false, 40, 40},
                              {"icon_damagemeter_off", false, 40, 40}};
    return &multi;
  };
  popup.m_LeftIconInDamageMeter = icons("Left", -30);
  popup.m_RightIconInDamageMeter = icons("Right", 30);
  engine::TemplateNode bottom = Child(frame, "BottomMessage", {0, -440, 0});
  popup.m_BottomMessageFrame = &Widget<UIWidget>(bottom, 1440, 60, 42);
  engine::TemplateNode icon =
      ClickButton(bottom, "Icon", {-660, 0, 0}, 50, 50, 43, popup, "OnBottomIconClicked");
  popup.m_BottomMessageIcon = &icon.Add<UIIcon>();
  engine::TemplateNode marquee = Child(bottom, "Marquee", {40, 0, 0});
  UIPanel& clip = marquee.Add<UIPanel>();
  clip.set_depth(44);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 1200, 50});
  // A press on the text speeds its scroll up; its set-up sizes the touch area to the clip.
  marquee.Add<engine::BoxCollider>().set_size({1200, 50, 0});
  UIMarqueeLabel& label = marquee.Add<UIMarqueeLabel>();
  label.m_Panel = &clip;
  UILabel& text = Widget<UILabel>(Child(marquee, "Label"), 1200, 40, 45);
  text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  label.m_Label = &text;
  popup.m_BottomMarqueeLabel = &label;
  return popup;
}
