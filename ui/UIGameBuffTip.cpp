/*
 * Gathers the player's buffs for a target widget, sums those still running and draws the result
 * beside the target's struck-through text. CheckGameBuffTip or SetupBuffOnly leads into Setup,
 * which stores the target, its plain text and the buff list; CheckGameBuff then works from that
 * stored state alone. LateUpdate calls CheckGameBuff again once the earliest end time has passed,
 * and Tooltip_Draw lists the same buffs on request.
 */
#include "ui/UIGameBuffTip.h"

#include "base/TolvTime.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

constexpr const char* kNone = "none";

std::string Struck(const std::string& text) {
  return KVL::Format("[s]{0}[/s]", text);
}

// The search has to reach inactive tips too: a tip hidden for lack of buffs must be found again
// when buffs arrive.
UIGameBuffTip* TipUnder(UIWidget* target) {
  return target != nullptr ? target->GetComponentInChildren<UIGameBuffTip>(true) : nullptr;
}

}  // namespace

void UIGameBuffTip::CheckGameBuffTip(UIWidget* target, int originalNumber, bool buffValueOnly,
                                     const std::vector<eGameBuffType>* types) {
  if (types == nullptr) return;
  std::vector<CS_GameBuffData> buffs;
  for (eGameBuffType type : *types) {
    // Lists are joined in the order of the types, which decides the category shown when no buff
    // has an end time.
    std::vector<CS_GameBuffData> of = PlayerPort::Get().GetBuff(type);
    buffs.insert(buffs.end(), of.begin(), of.end());
  }
  UIGameBuffTip* tip = TipUnder(target);
  if (tip == nullptr) return;
  if (!buffs.empty()) {
    tip->Setup(target, originalNumber, buffValueOnly, std::move(buffs));
  } else {
    tip->UnSet();
  }
}

void UIGameBuffTip::HideUI(UIWidget* target) {
  if (UIGameBuffTip* tip = TipUnder(target)) tip->gameObject().SetActive(false);
}

void UIGameBuffTip::Awake() {
  if (!mIsSetuped) gameObject().SetActive(false);
}

UILabel* UIGameBuffTip::TargetLabel() const {
  return dynamic_cast<UILabel*>(mTargetWidget.get());
}

void UIGameBuffTip::Setup(UIWidget* target, int originalNumber, bool buffValueOnly,
                          std::vector<CS_GameBuffData> buffs) {
  // Set before the object is activated, so an Awake that runs on activation sees the flag and does
  // not hide the tip again.
  mIsSetuped = true;
  gameObject().SetActive(true);
  mTooltipProperty = nullptr;
  mTargetWidget = target;
  mOriginalNumber = originalNumber;
  mBuffValueOnly = buffValueOnly;
  UILabel* label = TargetLabel();
  // A label this tip struck through already keeps its unbuffed text.
  const bool struckByUs =
      label != nullptr && !mOriginalText.empty() && label->text() == Struck(mOriginalText);
  // With "10" stored and "[s]10[/s]" on the label, the stored text stays "10"; taking the label's
  // text would wrap it twice. If the caller has since written "12", that becomes the new original.
  if (!struckByUs) mOriginalText = label != nullptr ? label->text() : std::string();
  mBuffDataList = std::move(buffs);
  if (m_Icon) m_Icon->SetAlpha(0.0f);
  if (m_Label) m_Label->set_text(std::nullopt);
  CheckGameBuff();
}

void UIGameBuffTip::UnSet() {
  gameObject().SetActive(false);
  mIsSetuped = false;
}

void UIGameBuffTip::PreSetupBuffOnly(std::vector<CS_GameBuffData> buffs, std::string iconCategory) {
  mBuffDataList = std::move(buffs);
  mIconCategory = std::move(iconCategory);
}

void UIGameBuffTip::SetupBuffOnly() {
  if (mBuffDataList.empty()) return;
  std::vector<CS_GameBuffData> buffs = mBuffDataList;
  // Without a target there is no label to strike through or restore, and the original number goes
  // unused in percentage mode.
  Setup(nullptr, 0, true, std::move(buffs));
}

void UIGameBuffTip::CheckGameBuff() {
  if (mTooltipProperty != nullptr) {
    if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
  }
  if (mBuffDataList.empty()) return;
  PlayerPort& player = PlayerPort::Get();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::string category = kNone, fallback = kNone;
  mMinEndTime = KVL::DateTime::MaxValue();
  double sum = 0.0;
  bool anyDiscount = false;
  for (const CS_GameBuffData& buff : mBuffDataList) {
    // An end time of MinValue marks a buff without an end; it counts towards the sum but never
    // sets mMinEndTime.
    const bool endless = buff.end_time == KVL::DateTime::MinValue();
    if (!endless && !(buff.end_time > now)) continue;
    if (!endless && buff.end_time < mMinEndTime) {
      mMinEndTime = buff.end_time;
      category = player.GetBuffCategory(buff);
    }
    // The first running buff names the fallback, used only if no timed buff supplies a category.
    if (category == kNone && fallback == kNone) fallback = player.GetBuffCategory(buff);
    sum += buff.buff_value;
    // One discount among the running buffs sets the flag for the whole sum. In the tests, 10 with
    // a sum of 50 becomes 5 with the flag and 15 without it.
    anyDiscount = anyDiscount || player.IsDiscountGameBuff(buff.buff_type);
  }
  UILabel* target = TargetLabel();
  // Reached when all buffs have ended or their values cancel out; it stops the clock and gives the
  // target its plain text back.
  if (!(sum > 0.0)) {
    mCheckTime = false;
    if (m_Icon) m_Icon->SetAlpha(0.0f);
    if (m_Label) m_Label->set_text(std::nullopt);
    if (target != nullptr) target->set_text(mOriginalText);
    gameObject().SetActive(false);
    return;
  }
  if (category == kNone) category = fallback;
  mIconCategory = category;
  if (m_MainIcon) m_MainIcon->SetupGameBuffIcon(category, eMembershipType::None);
  mCheckTime = mMinEndTime != KVL::DateTime::MaxValue();
  if (mBuffValueOnly) {
    if (m_Icon) m_Icon->gameObject().SetActive(false);
    if (m_Label) {
      m_Label->gameObject().SetActive(true);
      m_Label->set_text(KVL::Format("+{0:F2}%", sum));
    }
  } else {
    const int value = player.CalcBuffValue(mOriginalNumber, sum, anyDiscount);
    if (value <= 0) {
      if (m_Icon) {
        m_Icon->gameObject().SetActive(true);
        // Setup made this icon transparent, so activating its object alone would show nothing.
        m_Icon->SetAlpha(1.0f);
        m_Icon->Setup("icon_gamebuff_free");
      }
      if (m_Label) m_Label->gameObject().SetActive(false);
    } else {
      if (m_Icon) m_Icon->gameObject().SetActive(false);
      if (m_Label) {
        m_Label->gameObject().SetActive(true);
        m_Label->set_text(KVL::Format("{0:N0}", value));
      }
    }
  }
  // Laid out last, once the icon and label have been switched on or off and the text is final.
  if (m_Table) m_Table->Reposition();
  // The original text each time: a tip evaluated again never strikes through twice.
  if (!mBuffValueOnly && target != nullptr) target->set_text(Struck(mOriginalText));
}

void UIGameBuffTip::LateUpdate() {
  if (!mCheckTime) return;
  // Counts down in unscaled time, so the check is made about once a second and an ended buff can
  // stay on show for up to about that long.
  _tmp_one_seconds -= engine::Time::unscaledDeltaTime();
  if (_tmp_one_seconds > 0.0f) return;
  _tmp_one_seconds = 1.0f;
  if (mTooltipProperty != nullptr) {
    std::string sub;
    std::string title = PlayerPort::Get().GameBuffTooltip(mIconCategory, mBuffDataList, sub);
    mTooltipProperty->UpdateText({std::move(title), std::move(sub)});
  }
  // A buff ending exactly now is skipped by CheckGameBuff as well, so the new earliest end lies in
  // the future or the clock stops.
  if (mMinEndTime <= TolvTime::REAL_TIME()) CheckGameBuff();
}

void UIGameBuffTip::Tooltip_Draw(bool show) {
  if (!show || mBuffDataList.empty()) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::string sub;
  std::string title = PlayerPort::Get().GameBuffTooltip(mIconCategory, mBuffDataList, sub);
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  engine::Ref<UIGameBuffTip> self(this);
  record->Setup(m_Root.get(),
                [self] {
                  // The tooltip may close after the tip is gone, hence the check on the reference
                  // first.
                  if (self) self->mTooltipProperty = nullptr;
                },
                {std::move(title), std::move(sub)});
  record->SetCharacterSpacing(0.0f, 4.0f);
  record->SetFontSizes({36, 28});
  // The plain pointer is taken before ownership moves to the manager; the close callback clears
  // it, so LateUpdate does not update a closed record.
  mTooltipProperty = record.get();
  if (TooltipManager* manager = TooltipManager::Instance()) {
    manager->Open(std::move(record));
  } else {
    mTooltipProperty = nullptr;
  }
}
