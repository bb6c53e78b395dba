/*
 * Shows one kind of account point in a slot: icon, shine, amount, add button and a sub frame with
 * a charge countdown or a store event. Init subscribes to the account's point updates and leaves
 * the slot hidden; SetShow picks the point and builds its display. After that, OnUpdatePoint
 * stores new amounts, a monitor turns them into text during Update, and SubFrameCheck recomputes
 * the sub frame whenever the amount or the time calls for it. UnInit ends the subscription and may
 * run more than once.
 */
#include "screens/home/UIMenuPoint.h"

#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "player/PlayerData.h"
#include "player/PlayerPackageData.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

constexpr float kEffectScale = 0.766f;
constexpr const char* kIdleEmitter = "Idle";

// The points shown with their maximum.
bool WithMaximum(ePOINT_TYPE type) {
  switch (type) {
    case ePOINT_TYPE::SP:
    case ePOINT_TYPE::RP:
    case ePOINT_TYPE::AP:
    case ePOINT_TYPE::TP:
    case ePOINT_TYPE::RP2:
    case ePOINT_TYPE::RP3:
      return true;
    default:
      return false;
  }
}

// The shine of a point on its static emitter; empty for none.
const char* StaticShine(ePOINT_TYPE type) {
  switch (type) {
    case ePOINT_TYPE::SP:
      return "UI_ShineStamina";
    case ePOINT_TYPE::BP:
      return "UI_ShineBP";
    case ePOINT_TYPE::RP:
    case ePOINT_TYPE::RP2:
      return "UI_ShineRP";
    case ePOINT_TYPE::AP:
      return "UI_ShineAP";
    case ePOINT_TYPE::TP:
      return "UI_ShineTP";
    case ePOINT_TYPE::Ether:
      return "UI_ShineEther";
    case ePOINT_TYPE::Honor:
      return "UI_ShineNP";
    default:
      return "";
  }
}

// These points share one shine, so each slot plays its own clone of it and must keep the clone's
// name to stop it.
bool ClonedShine(ePOINT_TYPE type) {
  return type == ePOINT_TYPE::Gold || type == ePOINT_TYPE::Gem || type == ePOINT_TYPE::BlueGem ||
         type == ePOINT_TYPE::GCP;
}

}  // namespace

void UIMenuPoint::Init(AddButtonClicked callback) {
  mAddButtonClickedCallback = std::move(callback);
  // Subscribes once: a repeated Init replaces only the add callback and the display state, and an
  // update is not handled twice.
  if (!mOnUpdatePoint) {
    // The listener is held by the account and not by this object, so it checks that the slot still
    // exists.
    engine::Ref<UIMenuPoint> self(this);
    mOnUpdatePoint = [self](ePOINT_TYPE type, int32_t value, int32_t max) {
      if (self) self->OnUpdatePoint(type, value, max);
    };
    PlayerData::AddOnUpdatePoint(mOnUpdatePoint);
  }
  // None makes the next SetShow build the display again, even for the type shown before.
  mPointType = ePOINT_TYPE::None;
  m_DropdownIcon->set_alpha(0.0f);
  gameObject().SetActive(false);
}

void UIMenuPoint::UnInit() {
  // Needs the stored callback to remove the right listener, so it is cleared only afterwards.
  if (mOnUpdatePoint) PlayerData::RemoveOnUpdatePoint(mOnUpdatePoint);
  mOnUpdatePoint = nullptr;
  mPointMonitor.monitor.reset();
}

void UIMenuPoint::OnDestroy() {
  UnInit();
}

bool UIMenuPoint::IsChargedPoint() const {
  return WithMaximum(mPointType);
}

// A clone name marks a cloned shine, which is stopped by both names; a static one is stopped by
// its effect name alone.
void UIMenuPoint::HaltEffect() {
  if (mEffectName.empty()) return;
  if (mEffectCloneName.empty()) {
    HomeEffectPort::Get().HaltEffect(mEffectName);
  } else {
    HomeEffectPort::Get().HaltEffect(mEffectName, mEffectCloneName);
  }
}

// Returns true only when this call changes the type to one that is not shown: None or a point the
// account hides. An unchanged type returns false without touching anything.
bool UIMenuPoint::SetShow(ePOINT_TYPE type) {
  if (type == mPointType) return false;
  m_IconAlarm->set_alpha(0.0f);
  // Must run before the names below are cleared, since they are all that identifies the running
  // effect.
  HaltEffect();
  mPointType = type;
  mEffectName.clear();
  mEffectCloneName.clear();
  const PlayerData& account = PlayerData::Instance();
  const bool active = type != ePOINT_TYPE::None && !account.IsPointHide(type);
  gameObject().SetActive(active);
  if (!active) {
    // A hidden slot needs no text updates; the next visible type creates a new monitor.
    mPointMonitor.monitor.reset();
    return true;
  }

  HomeEffectPort& effects = HomeEffectPort::Get();
  if (ClonedShine(type)) {
    mEffectName = "UI_ShineGoldGem";
    mEffectCloneName = effects.PlayEffectEmitterClone(mEffectName, kIdleEmitter, kEffectScale,
                                                      false, &m_Icon->gameObject(), true);
  } else if (const std::string_view shine = StaticShine(type); !shine.empty()) {
    mEffectName = std::string(shine);
    effects.PlayEffectEmitterStaticName(mEffectName, kIdleEmitter, name(), kEffectScale, false,
                                        &m_Icon->gameObject(), true);
  }

  // Loaded before the monitor and SubFrameCheck, which both read these fields.
  const PlayerData::PointData& point = account.GetPointData(type);
  mPoint = point.m_Point;
  mPointMax = point.m_MaxPoint;
  mLastChargeTime = point.m_LastChargeTime;
  engine::Ref<UIMenuPoint> self(this);
  // The monitor polls mPoint through the first function and writes the text through the second, so
  // other code changes the amount just by assigning mPoint. SP at 50 of 120 reads "50 / 120"; Gold
  // at 1234567 is written with group separators and no maximum.
  mPointMonitor.monitor = std::make_unique<JQNumericMonitoringInt>(
      [self] { return self ? self->mPoint : 0; },
      [self](int32_t value, JQNumericMonitoringType) {
        if (!self) return;
        self->m_PointText->set_text(self->IsChargedPoint()
                                        ? KVL::Format("{0} / {1}", value, self->mPointMax)
                                        : KVL::Format("{0:N0}", value));
      },
      kMonitorSeconds);

  m_Icon->SetupPointIcon(type);
  const CS_PointChargeConfig* charge = account.GetPointChargetConfig(type);
  // A point gets the button when its charge settings allow it; Gem also gets it unless purchases
  // are turned off for the app.
  const bool addButton =
      (charge != nullptr && charge->HasFlag(ePointChargeFlag::MenuChargeEnable)) ||
      (type == ePOINT_TYPE::Gem && !account.mAppConfig().HasFlag(eAppConfigFlag::IAPDisable));
  m_PointAddBtn->SetActive(addButton);
  // Index 0 of both width arrays is the layout with the add button, index 1 the one without.
  m_Frame->set_width(static_cast<int>(m_FrameWidths[addButton ? 0 : 1]));
  m_PointText->set_width(static_cast<int>(m_TextWidths[addButton ? 0 : 1]));
  m_PointText->set_alignment(UILabel::Alignment::Right);
  SubFrameCheck();
  m_DropdownIcon->set_alpha(
      account.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::MenuPointDropdown) ? 1.0f : 0.0f);
  CheckIconAlarm();
  return false;
}

// Decides the sub frame from scratch: a running charge comes first, then a Gem store event,
// otherwise it is hidden. The two timers are reset at the start, so Update follows only the state
// chosen here.
void UIMenuPoint::SubFrameCheck() {
  mChargeTimeEnabled = false;
  mSubFrameShowEndTime = KVL::DateTime::MaxValue();
  const PlayerData& account = PlayerData::Instance();
  const CS_PointChargeConfig* charge = account.GetPointChargetConfig(mPointType);
  if (charge != nullptr && charge->IsAutoCharge() && mPoint < mPointMax) {
    // The extra second puts the check just past the charge: with a last charge at 12:00:00 and 300
    // seconds, the next is due at 12:05:01.
    mNextChargeTime = mLastChargeTime.AddSeconds(charge->auto_charge_time + 1);
    const KVL::DateTime now = TolvTime::REAL_TIME();
    // A time already past starts no countdown, and the code goes on to the other cases.
    if (mNextChargeTime > now) {
      m_SubFrame->set_alpha(1.0f);
      m_SubIcon->set_activeIndex(0);
      m_SubText->set_text(TolvTime::ParserTimeFormat(mNextChargeTime - now));
      mChargeTimeEnabled = true;
      return;
    }
  }
  if (mPointType == ePOINT_TYPE::Gem) {
    // CheckGemStoreEventAlarm may lower this to the moment the state should be looked at again;
    // MaxValue means no timed recheck.
    KVL::DateTime recheck = KVL::DateTime::MaxValue();
    const bool eventAlarm = PlayerPackageData::Instance().CheckGemStoreEventAlarm(recheck);
    if (account.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEventGemStore) || eventAlarm) {
      mSubFrameShowEndTime = recheck;
      m_SubFrame->set_alpha(1.0f);
      m_SubIcon->set_activeIndex(1);
      m_SubText->set_text(GlobalData::GetLocalizeText("POPUP_GemConfirm_TitleEvent"));
      return;
    }
  }
  m_SubFrame->set_alpha(0.0f);
}

void UIMenuPoint::Update() {
  // Runs each frame, ahead of the once-a-second part, so a changing amount stays smooth.
  if (mPointMonitor.monitor) mPointMonitor.monitor->Update();
  tmpSeconds += engine::Time::unscaledDeltaTime();
  if (tmpSeconds < 1.0f) return;
  // Keeps the remainder, so 1.3 leaves 0.3 and the ticks do not drift. After a long frame of 2.5
  // seconds the next frames catch up one tick at a time.
  tmpSeconds -= 1.0f;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mChargeTimeEnabled) {
    m_SubText->set_text(TolvTime::ParserTimeFormat(mNextChargeTime - now));
    // At the end of the countdown the sub frame is decided again, which replaces the text just
    // written.
    if (now >= mNextChargeTime) SubFrameCheck();
  } else if (mSubFrameShowEndTime != KVL::DateTime::MaxValue() && now >= mSubFrameShowEndTime) {
    SubFrameCheck();
  }
}

void UIMenuPoint::OnUpdatePoint(ePOINT_TYPE type, int32_t value, int32_t max) {
  // Updates arrive for every point; only the one on display concerns this slot.
  if (type != mPointType || type == ePOINT_TYPE::None) return;
  switch (type) {
    case ePOINT_TYPE::Gold:
      // mPoint still holds the old amount here, so this tells a gain from a loss: 100 to 80
      // animates silently, 100 to 120 also plays the sound.
      if (value != mPoint) {
        if (value > mPoint) SoundPort::Get().PlayOneShot("UI_GoldGet");
        PlayScaleAnimation();
      }
      break;
    case ePOINT_TYPE::SP:
    case ePOINT_TYPE::RP:
    case ePOINT_TYPE::AP:
    case ePOINT_TYPE::TP:
    case ePOINT_TYPE::RP2:
    case ePOINT_TYPE::RP3:
      if (value == mPoint && max != mPointMax) {
        // The monitor writes only value changes: a new maximum alone is written here.
        m_PointText->set_text(KVL::Format("{0}/{1}", value, max));
        PlayScaleAnimation();
      } else if (value != mPoint) {
        PlayScaleAnimation();
      }
      break;
    default:
      if (value != mPoint) PlayScaleAnimation();
      break;
  }
  // Stored only after the comparisons above; the monitor picks up the new value in Update.
  mPoint = value;
  mPointMax = max;
  // Needs the new amounts: a point that reaches its maximum loses its countdown here.
  SubFrameCheck();
}

// Jumps to the enlarged scale and shrinks back to 1 in 0.2 seconds, with z left as it was.
void UIMenuPoint::PlayScaleAnimation() {
  engine::Transform& text = m_PointText->transform();
  const float depth = text.localScale().z;
  text.set_localScale({POINT_ANIM_SCALE, POINT_ANIM_SCALE, depth});
  // Stops a shrink still running from an earlier change, so two tweens never write the same scale.
  engine::Tweens::Kill(&text);
  // The tween can outlast the label, so its functions hold a Ref and do nothing once the label is
  // gone.
  engine::Ref<engine::Transform> target(&text);
  engine::Tweens::To<float>([target] { return target ? target->localScale().x : 1.0f; },
                            [target, depth](float s) {
                              if (target) target->set_localScale({s, s, depth});
                            },
                            1.0f, 0.2f)
      .SetTarget(&text);
}

void UIMenuPoint::CheckIconAlarm() {
  // Lights only on the Gem slot, and only while the platform reports something to restore.
  const bool show = mPointType == ePOINT_TYPE::Gem && ShellPlatformPort::Get().HasRestore();
  m_IconAlarm->set_alpha(show ? 1.0f : 0.0f);
}

void UIMenuPoint::CheckUpdate() {
  // Only Gem has a sub frame that depends on account flags and store events; charge countdowns are
  // kept up by Update.
  if (mPointType == ePOINT_TYPE::Gem) SubFrameCheck();
}

void UIMenuPoint::OnClickedAdd() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mAddButtonClickedCallback) mAddButtonClickedCallback(mPointType);
}

void UIMenuPoint::OnIconClicked() {
  if (PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::MenuPointDropdown)) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
  }
}

void UIMenuPoint::Tooltip_Draw(bool show) {
  // The closing call is ignored here, as is a slot without a point.
  if (!show || mPointType == ePOINT_TYPE::None) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Current();
  if (tooltips == nullptr) return;
  // At the slot's frame, not at the touch.
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_Frame.get(), {GlobalData::Tooltip_Point(mPointType)});
  record->SetCharacterSpacing(0.0f, 4.0f);
  tooltips->Open(std::move(record));
}
