/*
 * Carries out the steps that a derived popup calls in turn: the panel and the meter are created
 * under the popup, the protection bar is prepared, and the end of the opening makes the panel
 * visible and starts the bar's text. After that, clicks switch the meter or open a tooltip, which
 * LateUpdate refreshes while mTooltipProperty is set. ReleaseShared gives the created objects back
 * and returns the state to its starting values.
 */
#include "screens/results/BattleResultPopupBase.h"

#include <string>

#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "player/PlayerData.h"
#include "screens/results/ResultAnimation.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

// Every line break of a protection text goes: the bar scrolls it as one line.
std::string OneLine(std::string text) {
  // Nothing takes the place of a line break, so "reduced.\nTake" becomes "reduced.Take".
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\n') out.push_back(c);
  }
  return out;
}

}  // namespace

UIBase* BattleResultPopupBase::CreatePanel(const char* templateName) {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return nullptr;
  UIBase* panel = prefabs->GetUI<UIBase>(templateName, m_UIRoot.get());
  // A null result is stored too; the later steps test mCurrentUI and then skip the panel.
  mCurrentUI = panel;
  return panel;
}

void BattleResultPopupBase::LoadDamageMeter(
    const std::optional<C_BattleDamageMeterDeckData>& user,
    const std::optional<C_BattleDamageMeterDeckData>& enemy) {
  // The user's deck is required, while a missing enemy deck is passed on to the meter as it is.
  if (!user) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return;
  UI_BattleDamageMeter* meter = prefabs->GetUI<UI_BattleDamageMeter>(
      UI_BattleDamageMeter::kTemplateName, m_ParentDamageMeter.get());
  if (meter == nullptr) return;
  mUIDamageMeter = meter;
  meter->AddPanelsDepth(m_Panel->depth(), true);
  // The window starts hidden and shows when the player asks for it.
  meter->InitMeter(*user, enemy);
}

void BattleResultPopupBase::PrepareBottomMessage(bool hasAddictionProtect) {
  // The bar starts hidden and the update flag off, so both early returns below leave the bar
  // unseen and LateUpdate idle.
  m_BottomMessageFrame->set_alpha(0);
  mHasAddictionTooltipUpdate = false;
  if (!hasAddictionProtect) return;
  PlayerData& player = PlayerData::Instance();
  player.AddictionRefreshInfo();
  const CS_AddictionStepData* step =
      player.mAddictionUpdateData().GetCurrStep(TolvTime::REAL_TIME());
  if (step == nullptr) return;
  mHasAddictionTooltipUpdate = true;
  m_BottomMessageFrame->set_alpha(1);
  m_BottomMessageIcon->Setup("icon_addiction_" + std::to_string(step->step));
  m_BottomMarqueeLabel->Setup(OneLine(player.tmpAddictionStepDescription), false);
}

bool BattleResultPopupBase::BeginOpenFinished() {
  // True comes once per opening; ReleaseShared clears the flag for the next one.
  if (mOpenFinished) return false;
  mOpenFinished = true;
  return true;
}

void BattleResultPopupBase::ShowAfterOpening(bool hasDamageMeter, bool hasAddictionProtect) {
  if (UIBase* panel = mCurrentUI.get()) panel->SetShow(true);
  if (hasDamageMeter) {
    UpdateDamageMeter();
    // The tween starts from the current alpha, so it is set to 0 first; the button then fades from
    // 0 to 1 in half a second.
    m_DamageMeterButton->set_alpha(0);
    TweenAlpha::Begin(m_DamageMeterButton->gameObject(), 0.5f, 1.0f);
  }
  if (hasAddictionProtect) m_BottomMarqueeLabel->Begin();
}

void BattleResultPopupBase::UpdateDamageMeter() {
  // In the popup template's sprite list index 0 is the "on" icon and 1 the "off" icon. The two
  // sides always differ: with the meter closed, left shows 1 and right shows 0.
  m_LeftIconInDamageMeter->set_activeIndex(mIsOnDamageMeter ? 0 : 1);
  m_RightIconInDamageMeter->set_activeIndex(mIsOnDamageMeter ? 1 : 0);
}

void BattleResultPopupBase::OnClickedDamageMeter() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UI_BattleDamageMeter* meter = mUIDamageMeter.get();
  if (meter == nullptr) return;
  mIsOnDamageMeter = !mIsOnDamageMeter;
  UpdateDamageMeter();
  if (mIsOnDamageMeter) {
    // The first-show argument is true for the first opening only, until ReleaseShared sets it
    // again; the order is asked for at each opening.
    meter->Open(true, mDamageMeterFirstShow, DamageMeterOrder());
    mDamageMeterFirstShow = false;
  } else {
    meter->Open(false, false, std::nullopt);
  }
}

void BattleResultPopupBase::OnBottomIconClicked() {
  if (!HasAddictionProtect()) return;
  PlayerData& player = PlayerData::Instance();
  player.AddictionRefreshInfo();
  UIWidget* at = m_BottomMessageIcon->IconSprite();
  mTooltipProperty =
      player.AddictionTooltipCreate(at, [self = engine::Ref<BattleResultPopupBase>(*this)] {
        if (BattleResultPopupBase* popup = self.get()) popup->OnTooltipClosed();
      });
}

void BattleResultPopupBase::LateUpdate() {
  // No call to the base: the engine reads that as a class without the hook.
  if (!mHasAddictionTooltipUpdate) return;
  tmpSeconds += engine::Time::unscaledDeltaTime();
  if (tmpSeconds < 1.0f) return;
  // Subtracting keeps the rest, which a reset to 0 would lose: 0.75 s frames count 0.75, then 1.5,
  // which refreshes and leaves 0.5. A frame refreshes at most once, so a 2.5 s frame leaves 1.5
  // for the next. The count also runs with no tooltip open, so the first refresh can come within a
  // second of opening.
  tmpSeconds -= 1.0f;
  if (mTooltipProperty != nullptr) PlayerData::Instance().AddictionTooltipUpdate(mTooltipProperty);
}

void BattleResultPopupBase::HandleBackKeyClicked() {
  if (UIBase* panel = mCurrentUI.get()) panel->HandleBackKeyClicked();
}

void BattleResultPopupBase::ReleaseShared() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (UI_BattleDamageMeter* meter = mUIDamageMeter.get()) prefabs->ReleaseUI(meter);
    if (UIBase* panel = mCurrentUI.get()) prefabs->ReleaseUI(panel);
  }
  // The state is reset even when there is no prefab manager to release to.
  mUIDamageMeter = nullptr;
  mCurrentUI = nullptr;
  mTooltipProperty = nullptr;
  mHasAddictionTooltipUpdate = false;
  mIsOnDamageMeter = false;
  mDamageMeterFirstShow = true;
  mOpenFinished = false;
  tmpSeconds = 0;
}
