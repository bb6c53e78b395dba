/*
 * Shows a nickname with a profile button and a close button, and builds that frame. The label's
 * text is the stored name, read at the moment of the click, so it must be set before the button is
 * used.
 */
#include "ui/Tooltip_Profile.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIButton.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipTemplateParts.h"

void Tooltip_Profile::Clear() {
  TooltipFrameBase::Clear();
  if (m_NickName) m_NickName->set_text(std::nullopt);
}

void Tooltip_Profile::OnClickProfile() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Falls back to an empty name without a label. The tooltip is not closed here; the close button
  // has its own handler.
  PlayerPort::Get().OpenPopupProfile(m_NickName ? m_NickName->text() : std::string());
}

void Tooltip_Profile::OnClickClose() {
  // Closes through the manager and not by hiding this frame, and does nothing without a manager.
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
}

void BuildProfileFrame(const engine::TemplateNode& layer,
                       std::vector<engine::Ref<TooltipFrameBase>>& frames) {
  using namespace template_parts;
  engine::TemplateNode node(layer.object());
  auto& profile = tooltip_parts::Frame<Tooltip_Profile>(layer, "Profile", 300, 160, frames, node);
  profile.m_NickName = &tooltip_parts::Text(node, "NickName", {30, -20, 0}, 240, 32);
  engine::TemplateNode button = Child(node, "Button", {150, -100, 0});
  UISprite& buttonSprite = Widget<UISprite>(button, 200, 60, 12);
  buttonSprite.set_spriteName("btn_tooltip_friend");
  Collider(buttonSprite);
  ButtonCaption(button, 190, 13, "TOOLTIP_Friend_Profile");
  // Handlers are bound by text name, so the string must match the method's name.
  EventDelegate::Add(button.Add<UIButton>().onClick, EventDelegate(&profile, "OnClickProfile"));
  engine::TemplateNode close = Child(node, "Close", {280, -20, 0});
  UISprite& closeSprite = Widget<UISprite>(close, 30, 30, 12);
  closeSprite.set_spriteName("btn_tooltip_close");
  Collider(closeSprite);
  EventDelegate::Add(close.Add<UIButton>().onClick, EventDelegate(&profile, "OnClickClose"));
}
