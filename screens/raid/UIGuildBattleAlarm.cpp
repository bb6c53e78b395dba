/*
 * Turns the guild's battle count and flags into a pulsing icon: StateUpdate passes HasState's
 * answer to SetShowIcon, which works on the icon and tween that BuildGuildBattleAlarm wired up.
 */
#include "screens/raid/UIGuildBattleAlarm.h"

#include "engine/assets/TemplateBuilder.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "player/PlayerGuildData.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"

bool UIGuildBattleAlarm::HasState() {
  const PlayerGuildData& guild = PlayerGuildData::Instance();
  return guild.HasBattleCount() || guild.HasFlag(eGuildHasFlag::HasBattle) ||
         guild.HasFlag(eGuildHasFlag::HasGuildBossRaid2);
}

void UIGuildBattleAlarm::StateUpdate() {
  SetShowIcon(HasState());
}

void UIGuildBattleAlarm::SetShowIcon(bool show) {
  // Hiding only changes the alpha and leaves the object active, so the pulse has to be stopped
  // separately.
  m_Icon->set_alpha(show ? 1.0f : 0.0f);
  if (show) {
    m_NewLabelAnim->Play(kAnimName);
  } else {
    m_NewLabelAnim->StopAll();
  }
}

UIGuildBattleAlarm& BuildGuildBattleAlarm(const engine::TemplateNode& parent) {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, "BattleAlarm");
  UISprite& icon = Widget<UISprite>(node, 40, 40, 20);
  icon.set_alpha(0.0f);
  UIGuildBattleAlarm& alarm = node.Add<UIGuildBattleAlarm>();
  alarm.m_Icon = &icon;
  FlitterMiniContainer& pulse = node.Add<FlitterMiniContainer>();
  FlitterMiniData grow = ScaleFromTo(1.0f, 0.75f, 1.5f);
  grow.looptype = FlitterMini::LoopType::pingPong;
  // SetShowIcon plays the sequence by this name, so both must use kAnimName.
  pulse.m_TweenAnimDataList = {Sequence(UIGuildBattleAlarm::kAnimName, {grow})};
  alarm.m_NewLabelAnim = &pulse;
  return alarm;
}
