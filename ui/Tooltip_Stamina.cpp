/*
 * Runs the stamina frame's one-second tick and builds its template. SetEnable starts the tick,
 * LateUpdate gathers frame time and calls UpdateTime, and Clear stops it.
 */
#include "ui/Tooltip_Stamina.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/time/Time.h"
#include "ui/TooltipTemplateParts.h"

void Tooltip_Stamina::SetEnable() {
  TooltipFrameBase::SetEnable();
  mTicking = true;
  mSeconds = 0.0f;
  UpdateTime();
}

void Tooltip_Stamina::Clear() {
  mTicking = false;
  mIsSetSPFull = false;
  TooltipFrameBase::Clear();
}

void Tooltip_Stamina::LateUpdate() {
  if (!mTicking) return;
  // Unscaled time keeps the tick running while the game's time scale is 0.
  mSeconds += engine::Time::unscaledDeltaTime();
  if (mSeconds < 1.0f) return;
  // Subtracting keeps the remainder, so 1.25 leaves 0.25 and the ticks do not drift. One frame
  // runs at most one update.
  mSeconds -= 1.0f;
  UpdateTime();
}

void BuildStaminaFrame(const engine::TemplateNode& layer,
                       std::vector<engine::Ref<TooltipFrameBase>>& frames) {
  engine::TemplateNode node(layer.object());
  auto& stamina = tooltip_parts::Frame<Tooltip_Stamina>(layer, "Stamina", 400, 180, frames, node);
  stamina.m_NowRealTime = &tooltip_parts::Text(node, "Now", {30, -20, 0}, 340, 28);
  stamina.m_PurchaseSP_Time = &tooltip_parts::Text(node, "Purchase", {30, -60, 0}, 340, 28);
  stamina.m_NextRecoverySP_Time = &tooltip_parts::Text(node, "Next", {30, -100, 0}, 340, 28);
  // This is the object that carries the Next label itself, not a separate parent.
  stamina.m_NextRecovery = &stamina.m_NextRecoverySP_Time->gameObject();
  stamina.m_MaxRecoverySP = &tooltip_parts::Text(node, "Max", {30, -140, 0}, 200, 28);
  stamina.m_MaxRecoverySP_Time = &tooltip_parts::Text(node, "MaxTime", {230, -140, 0}, 140, 28);
}
