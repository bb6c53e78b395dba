#include "app/AppTemplates.h"

#include "app/Alarm.h"
#include "app/CompleteNotification.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "ui/PageBase.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIIcon.h"

using namespace template_parts;

namespace {

void BuildAlarm(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("Alarm").Layer(kUILayer);
  root.Add<UIPanel>().set_depth(900);
  Alarm& alarm = root.Add<Alarm>();
  engine::TemplateNode frame = Child(root, "Frame");
  alarm.m_Frame = &Widget<UISprite>(frame, 200, 100, 0);
  UILabel& text = Widget<UILabel>(Child(frame, "Text"), 100, 40, 1);
  text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  alarm.m_Text = &text;
}

// The banner's place at the top of the screen, and the place above it where it waits hidden.
constexpr float kBannerShownY = 380.0f;
constexpr float kBannerHiddenY = 600.0f;
constexpr float kBannerSlideSeconds = 0.3f;

// The banner slides between its two places, fading as it goes.
FlitterMiniData BannerSlide(float fromY, float toY) {
  FlitterMiniData move = Tween(FlitterMiniData::eRegistType::MoveTo, kBannerSlideSeconds);
  move.islocal = true;
  move.use_from_to = true;
  move.vector3FromValue = {0, fromY, 0};
  move.vector3Value = {0, toY, 0};
  move.easetype = FlitterMini::EaseType::easeOutQuad;
  return move;
}

void BuildCompleteNotification(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("CompleteNotification").Layer(kUILayer);
  root.Add<UIPanel>().set_depth(890);
  CompleteNotification& banner = root.Add<CompleteNotification>();
  engine::TemplateNode frame = Child(root, "Frame", {0, kBannerShownY, 0});
  banner.m_Frame = &Widget<UISprite>(frame, 760, 120, 0);
  FlitterMiniContainer& slides = frame.Add<FlitterMiniContainer>();
  slides.m_TweenAnimDataList = {Sequence("Show", {BannerSlide(kBannerHiddenY, kBannerShownY),
                                                  FadeFromTo(0.0f, 1.0f, kBannerSlideSeconds)}),
                                Sequence("Hide", {BannerSlide(kBannerShownY, kBannerHiddenY),
                                                  FadeFromTo(1.0f, 0.0f, kBannerSlideSeconds)})};
  banner.m_AniContaniner = &slides;
  banner.m_AchieveIcon = &Child(frame, "AchieveIcon", {-300, 0, 0}).Add<UIIcon>();
  Widget<UISprite>(engine::TemplateNode(banner.m_AchieveIcon->gameObject()), 90, 90, 1);
  banner.m_MissionIcon = &Child(frame, "MissionIcon", {-300, 0, 0}).Add<UIIcon>();
  Widget<UISprite>(engine::TemplateNode(banner.m_MissionIcon->gameObject()), 90, 90, 1);
  const auto text = [&](const char* name, float y) {
    engine::TemplateNode node = Child(frame, name, {60, y, 0});
    Widget<UILabel>(node, 560, 30, 2);
    return &node.Add<LocalizeText>();
  };
  banner.m_CompleteText = text("CompleteText", 36);
  banner.m_CompleteTitle = text("Title", 0);
  banner.m_CompleteDescription = text("Description", -36);
  banner.m_DeActivePosition = &Child(root, "DeActivePosition", {0, kBannerHiddenY, 0}).transform();
}

void BuildSplash(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("PAGE_Splash").Layer(kUILayer);
  PageBase& page = root.Add<PageBase>();
  page.m_PageName = "PAGE_Splash";
}

}  // namespace

void RegisterAppTemplates() {
  engine::TemplateRegistry::Register("Prefabs/COMMON/Alarm", BuildAlarm);
  engine::TemplateRegistry::Register("Prefabs/COMMON/CompleteNotification",
                                     BuildCompleteNotification);
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Splash", BuildSplash);
}
