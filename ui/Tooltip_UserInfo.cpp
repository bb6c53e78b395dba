/*
 * Builds the user card frame with its name, guild, power, five card slots and profile button, and
 * handles the button's click. The builder stores each part in the frame's references, which Clear
 * then uses to reset the texts.
 */
#include "ui/Tooltip_UserInfo.h"

#include "engine/assets/TemplateBuilder.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TooltipTemplateParts.h"

void Tooltip_UserInfo::Clear() {
  TooltipFrameBase::Clear();
  if (m_name) m_name->set_text(std::nullopt);
  if (m_guildName) m_guildName->set_text(std::nullopt);
  // Power falls back to a zero, while the names become empty.
  if (m_powerText) m_powerText->set_text("0");
}

void Tooltip_UserInfo::OnClickProfile() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Uses the stored mNickName and not the label's text, so whoever fills the frame has to set
  // both.
  PlayerPort::Get().OpenPopupProfile(mNickName);
}

void BuildUserInfoFrame(const engine::TemplateNode& layer,
                        std::vector<engine::Ref<TooltipFrameBase>>& frames) {
  using namespace template_parts;
  engine::TemplateNode node(layer.object());
  auto& info = tooltip_parts::Frame<Tooltip_UserInfo>(layer, "UserInfo", 540, 420, frames, node);
  info.m_name = &tooltip_parts::Text(node, "Name", {30, -20, 0}, 300, 32);
  engine::TemplateNode key = Child(node, "KeyCard", {90, -120, 0});
  info.m_smallCardPosition = &key.object();
  info.m_smallCardFrame = &Widget<UISprite>(Child(key, "Frame"), 120, 120, 11);
  info.m_smallCardFrame->set_spriteName("img_tooltip_card_empty");
  info.m_guildEmblemPosition = &Child(node, "GuildEmblem", {200, -100, 0}).object();
  info.m_guildName = &tooltip_parts::Text(node, "GuildName", {240, -90, 0}, 260, 28);
  info.m_powerText = &tooltip_parts::Text(node, "Power", {240, -140, 0}, 200, 28);
  for (int i = 0; i < 5; ++i) {
    // Slots are 150 apart and 140 wide, which leaves gaps of 10. They sit at 120, 270, 420, 570
    // and 720, so the last two lie past the base width of 540.
    engine::TemplateNode slot =
        Child(node, "Card" + std::to_string(i), {120.0f + 150.0f * static_cast<float>(i), -300, 0});
    Tooltip_UserInfo::CardListContainer container;
    container.m_PositionWidget = &Widget<UIWidget>(slot, 140, 196, 11);
    engine::TemplateNode mark = Child(slot, "Support", {50, 80, 0});
    Widget<UISprite>(mark, 30, 30, 13);
    container.m_SupportIcon = &template_parts::SpriteStates(mark, {"icon_supporter"});
    info.m_CardListContainerList.push_back(container);
  }
  engine::TemplateNode profile = Child(node, "Profile", {460, -40, 0});
  UISprite& profileSprite = Widget<UISprite>(profile, 80, 50, 12);
  profileSprite.set_spriteName("btn_tooltip_profile");
  Collider(profileSprite);
  info.m_profileBtn = &profile.Add<UIButton>();
  // The handler is bound by its name as a string; renaming the method means changing this text and
  // ENGINE_METHODS too.
  EventDelegate::Add(info.m_profileBtn->onClick, EventDelegate(&info, "OnClickProfile"));
}
