/*
 * Passes the nickname shown on the friend bar to the player or screens port when a button is
 * pressed, and builds the bar's widgets. The label's text is the single store of the name: the
 * click handlers read it through Name(), so it must be set before a button is used. The builder
 * binds buttons to handlers by method name.
 */
#include "ui/Tooltip_Friend.h"

#include "engine/assets/TemplateBuilder.h"
#include "ui/PlayerPort.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipTemplateParts.h"

namespace {

// Does nothing when there is no tooltip manager.
void CloseTooltips() {
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
}

}  // namespace

// Returns a reference into the label, so a change of the label's text changes or ends what it
// refers to. The static empty string gives a missing label something lasting to refer to.
const std::string& Tooltip_Friend::Name() const {
  static const std::string kNone;
  return m_NickName ? m_NickName->text() : kNone;
}

void Tooltip_Friend::Clear() {
  TooltipFrameBase::Clear();
  if (m_NickName) m_NickName->set_text(std::nullopt);
}

// Differs from the other four handlers in that it does not close the tooltips itself.
void Tooltip_Friend::OnClickProfile() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerPort::Get().OpenPopupProfile(Name());
}

void Tooltip_Friend::OnClickAdd() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The request goes out before closing, because the name lives in a label that Clear empties. The
  // handlers below keep the same order.
  ScreensPort::Get().RequestFriend(Name());
  CloseTooltips();
}

void Tooltip_Friend::OnClickWhisper() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ScreensPort::Get().StartToWisper(Name());
  CloseTooltips();
}

void Tooltip_Friend::OnClickPvP() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ScreensPort::Get().DoPvP(Name());
  CloseTooltips();
}

void Tooltip_Friend::OnClickBlock() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ScreensPort::Get().AddBlock(Name());
  CloseTooltips();
}

void BuildFriendFrame(const engine::TemplateNode& layer,
                      std::vector<engine::Ref<TooltipFrameBase>>& frames) {
  using namespace template_parts;
  engine::TemplateNode node(layer.object());
  // Starts at 776, the width for five buttons.
  auto& bar = tooltip_parts::Frame<Tooltip_Friend>(layer, "Friend", 776, 180, frames, node);
  bar.m_NickName = &tooltip_parts::Text(node, "NickName", {30, -20, 0}, 400, 32);
  engine::TemplateNode grid = Child(node, "Buttons", {90, -110, 0});
  UIGrid& g = grid.Add<UIGrid>();
  // Cells of 144 leave a gap of 14 between buttons 130 wide.
  g.cellWidth = 144.0f;
  bar.m_ButtonGrid = &g;
  // Holds the addresses of the bar's own references, so that one loop can fill them for all five
  // buttons.
  struct Entry {
    const char* name;
    const char* handler;
    const char* caption;
    engine::Ref<UIButton>* button;
    engine::Ref<UIDisable>* disable;
  };
  const Entry entries[] = {
      {"0.Profile", "OnClickProfile", "TOOLTIP_Friend_Profile", &bar.m_ProfileBtn,
       &bar.m_ProfileBtnDisable},
      {"1.Add", "OnClickAdd", "TOOLTIP_Friend_Add", &bar.m_AddBtn, &bar.m_AddBtnDisable},
      {"2.Whisper", "OnClickWhisper", "TOOLTIP_Friend_Whisper", &bar.m_WhisperBtn,
       &bar.m_WhisperDisable},
      {"3.PvP", "OnClickPvP", "TOOLTIP_Friend_PvP", &bar.m_PvPBtn, &bar.m_PvPBtnDisable},
      {"4.Block", "OnClickBlock", "TOOLTIP_Friend_Block", &bar.m_BlockBtn, &bar.m_BlockBtnDisable}};
  for (const Entry& e : entries) {
    engine::TemplateNode button = Child(grid, e.name);
    UISprite& sprite = Widget<UISprite>(button, 130, 80, 12);
    sprite.set_spriteName("btn_tooltip_friend");
    Collider(sprite);
    ButtonCaption(button, 120, 13, e.caption);
    *e.button = &button.Add<UIButton>();
    // The handler is found by its text name, so renaming a method means changing this table and
    // the method list in the header.
    EventDelegate::Add((*e.button)->onClick, EventDelegate(&bar, e.handler));
    *e.disable = &button.Add<UIDisable>();
  }
}
