/*
 * Runs the nickname popup from opening to server reply. The OpenPopup variants pack mode, cost and
 * item into a property record, which Init reads back along with the nickname configuration to
 * choose the visible controls. A typed name goes through CheckValidation, Confirm and SendCreate;
 * in random creation a roll fills the field first, and the confirm button goes straight to
 * Confirm. mMode steers nearly every step, and mNickNameRandomCreateIdx carries the rolled
 * proposal over to the request. The two packet methods lock input before sending and release it in
 * the reply, or at once if sending fails.
 */
#include "startup/POPUP_Nickname.h"

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/ui/UITable.h"
#include "kvl/data/LowerCase.h"
#include "kvl/data/Utf16.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

// A line break and `line`, appended in place: GCC 12's Release inlining of "\n" + a temporary
// reports a memcpy past any object's size (-Wstringop-overflow) that cannot happen.
void AppendLine(std::string& text, const std::string& line) {
  text.push_back('\n');
  text += line;
}

// At namespace scope because Init passes its address to the buff tip check; a local would be gone
// once Init returns.
const std::vector<eGameBuffType> kDiscountBuffs = {eGameBuffType::NicknameChangeDiscount};

// Separates the two voluntary changes from Create and ChangeForced. Only these are held to the
// count and wait limits, refresh the rule text after a failed request, and close directly on the
// back key.
bool IsPaidChange(eNICKNAME_CREATE_TYPE mode) {
  return mode == eNICKNAME_CREATE_TYPE::ChangeByPoint ||
         mode == eNICKNAME_CREATE_TYPE::ChangeByGameItem;
}

// Spreads the argument vector over Show's separate parameters. The refusals built here carry zero,
// one or two numbers; a third would be ignored.
void Toast(const POPUP_Nickname::Refusal& refusal) {
  AlarmManager* alarms = AlarmManager::Instance();
  if (alarms == nullptr) return;
  if (refusal.args.size() >= 2) {
    alarms->Show(refusal.key, refusal.args[0], refusal.args[1]);
  } else if (refusal.args.size() == 1) {
    alarms->Show(refusal.key, refusal.args[0]);
  } else {
    alarms->Show(refusal.key);
  }
}

}  // namespace

void POPUP_Nickname::OpenPopupCreate(delegatePopupCallback callback) {
  OpenPopup(eNICKNAME_CREATE_TYPE::Create, CS_Point(), 0, std::move(callback));
}
void POPUP_Nickname::OpenPopupChangeByCostPoint(const CS_Point& cost,
                                                delegatePopupCallback callback) {
  OpenPopup(eNICKNAME_CREATE_TYPE::ChangeByPoint, cost, 0, std::move(callback));
}
void POPUP_Nickname::OpenPopupChangeByGameItem(int gameitemIdn, delegatePopupCallback callback) {
  OpenPopup(eNICKNAME_CREATE_TYPE::ChangeByGameItem, CS_Point(), gameitemIdn, std::move(callback));
}
void POPUP_Nickname::OpenPopupChangeForced(delegatePopupCallback callback) {
  OpenPopup(eNICKNAME_CREATE_TYPE::ChangeForced, CS_Point(), 0, std::move(callback));
}

// The record carries the arguments to Init, which finds them through PropertyAs. Values a mode has
// no use for arrive as a default cost or item 0. Without a PopupManager nothing opens, and the
// record is dropped together with its callback.
void POPUP_Nickname::OpenPopup(eNICKNAME_CREATE_TYPE type, const CS_Point& cost, int gameitemIdn,
                               delegatePopupCallback callback) {
  auto record = std::make_unique<PopupNicknameProperty>();
  record->m_PopupName = kPopupName;
  record->m_CreateType = type;
  record->m_ChangeCostPointData = cost;
  record->m_ChangeCostGameItemIDN = gameitemIdn;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

std::optional<POPUP_Nickname::Refusal> POPUP_Nickname::CheckLengthAndEqual(const std::string& name,
                                                                           const Rules& rules) {
  const size_t length = KVL::Utf16::Length(name);
  // Bounds are raised to at least 0 before the cast, since a negative int would turn into a huge
  // size_t. Empty names are tested separately, so they are refused even with a minimum of 0. With
  // limits 2 and 8, lengths 1 and 9 are refused and 2 and 8 pass.
  if (name.empty() || length < static_cast<size_t>(std::max(rules.lengthMin, 0)) ||
      length > static_cast<size_t>(std::max(rules.lengthMax, 0))) {
    return Refusal{"POPUP_Nickname_ErrorLengthInvalid", {rules.lengthMin, rules.lengthMax}};
  }
  // Both sides are lowercased, so a change of letter case alone, such as "Hero" to "hero", counts
  // as the same name.
  if (KVL::LowerCase(name) == KVL::LowerCase(rules.current))
    return Refusal{"POPUP_Nickname_ErrorChangeEqual", {}};
  return std::nullopt;
}

std::optional<POPUP_Nickname::Refusal> POPUP_Nickname::CheckChangeLimits(const Rules& rules) {
  if (!IsPaidChange(rules.mode)) return std::nullopt;
  // A maximum of 0 switches the limit off. With a maximum of 3, an account with 2 changes passes
  // and one with 3 is refused.
  if (rules.changeCountMax > 0 && rules.changedCount >= rules.changeCountMax) {
    return Refusal{"POPUP_Nickname_ChangCountMaxAlarm", {rules.changedCount, rules.changeCountMax}};
  }
  // MinValue stands for a name that was never changed, so there is no wait to measure.
  if (rules.changeTimeoutDays > 0 && rules.lastChanged != KVL::DateTime::MinValue()) {
    const int days = TolvTime::CalcDays(rules.now, rules.lastChanged);
    if (days < rules.changeTimeoutDays) {
      // The toast gets the days left: a wait of 7 with 5 days passed gives 2. On day 7 the test
      // above no longer holds and the change is allowed.
      return Refusal{"POPUP_Nickname_ChangeTimeoutRemainAlarm", {rules.changeTimeoutDays - days}};
    }
  }
  return std::nullopt;
}

// Filtering byte by byte leaves multi-byte UTF-8 characters whole, because their bytes are all
// 0x80 or above. Spaces are kept.
std::string POPUP_Nickname::StripControls(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\n' && c != '\r' && c != '\t') out += c;
  }
  return out;
}

std::string POPUP_Nickname::ChangeHelpText(int changeTimeoutDays, int changeCountMax,
                                           bool enableReUse) {
  std::string text = GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip");
  int number = 5;
  if (changeTimeoutDays >= 1) {
    AppendLine(text, GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip_Add_1", number++,
                                                 changeTimeoutDays));
  }
  if (changeCountMax >= 1) {
    AppendLine(text, GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip_Add_2", number++,
                                                 changeCountMax));
  }
  if (!enableReUse)
    AppendLine(text, GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip_Add_3", number));
  return text;
}

// Computed afresh on each call, so the cost colour set in Init and the points check in Confirm
// each use the buffs of their own moment.
int32_t POPUP_Nickname::DiscountedCost() const {
  return PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::NicknameChangeDiscount,
                                                      mCost.point);
}

// Collects everything the static checks need, so they depend on their arguments alone.
// CheckValidation builds a new set per attempt, which picks up the current name, change count and
// time.
POPUP_Nickname::Rules POPUP_Nickname::CurrentRules() const {
  const PlayerData& player = PlayerData::Instance();
  Rules rules;
  rules.mode = mMode;
  rules.current = player.AccountNickName();
  rules.lengthMin = mNickNameLengthMin;
  rules.lengthMax = mNickNameLengthMax;
  rules.changeTimeoutDays = mNickNameChangeTimeoutDay;
  rules.changeCountMax = mNickNameChangeCountMax;
  rules.changedCount = player.AccountNickNameChangedCount();
  rules.lastChanged = player.AccountNickNameLastChangedTime();
  rules.now = TolvTime::REAL_TIME();
  return rules;
}

void POPUP_Nickname::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  // Must come before the base Init, which takes the record over by move and leaves this pointer
  // null.
  if (property != nullptr) property->m_PopupBlockAlpha = 0.5f;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Reads the record back through the base class. If it is of another type, the member defaults
  // remain and the popup works as a plain Create.
  if (const auto* record = PropertyAs<PopupNicknameProperty>()) {
    mMode = record->m_CreateType;
    mCost = record->m_ChangeCostPointData;
    mGameItemIdn = record->m_ChangeCostGameItemIDN;
  }
  const PlayerData& player = PlayerData::Instance();
  const CS_GameConfig_NicknameConfig& config = player.mGameConfig().nickname_config;
  mNickNameLengthMin = config.nickname_length_min;
  mNickNameLengthMax = config.nickname_length_max;
  mNickNameChangeTimeoutDay = config.change_timeout_days;
  mNickNameChangeCountMax = config.change_count_max;
  mIsNicknameRandomCreate = (static_cast<int>(config.flags) &
                             static_cast<int>(eNicknameChangeFlag::UseRandomCreate)) != 0;
  mNickNameEnableReUse =
      (static_cast<int>(config.flags) & static_cast<int>(eNicknameChangeFlag::EnableReUse)) != 0;
  m_IDField->characterLimit = mNickNameLengthMax;
  m_IDField->defaultColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  m_ChangeWarningText->set_text("");
  m_RuleText->set_alignment(UILabel::Alignment::Left);
  // Typed creation keeps this text; the other modes replace it below.
  m_RuleText->set_text(
      GlobalData::GetLocalizeText("POPUP_Nickname_Rule", mNickNameLengthMin, mNickNameLengthMax));

  const auto show = [](const engine::Ref<UIWidget>& root, bool shown) {
    root->gameObject().SetActive(shown);
  };
  switch (mMode) {
    case eNICKNAME_CREATE_TYPE::ChangeByPoint:
    case eNICKNAME_CREATE_TYPE::ChangeByGameItem: {
      m_Title->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_TitleChange"));
      m_IDField->set_defaultText(player.AccountNickName());
      m_RuleText->set_text(ChangeRuleText());
      show(m_ChangeWarningRoot, true);
      m_ChangeWarningText->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_ChangeWarning"));
      show(m_CreateBtnRoot, false);
      show(m_RandomCreateRoot, false);
      show(m_ChangeBtnRoot, true);
      // Both paid modes share the layout and differ in the icon, the cost text and the buff tip.
      // Exactly one of the two icons is active.
      const bool byItem = mMode == eNICKNAME_CREATE_TYPE::ChangeByGameItem;
      m_ChangeCostPointIcon->gameObject().SetActive(!byItem);
      m_ChangeCostGameItemIcon->gameObject().SetActive(byItem);
      if (byItem) {
        m_ChangeCostValueText->set_text("-1");
      } else {
        // The undiscounted cost is shown; the colour and the buff tip tell what it comes to.
        std::string cost(1, '-');
        cost += std::to_string(mCost.point);
        m_ChangeCostValueText->set_text(cost);
        // Compares the balance with the discounted cost, not with the number shown. For a cost of
        // 100 discounted to 70, a balance of 80 leaves "-100" white, while 60 turns it red.
        const bool short_ = player.GetPoint(mCost.point_type) < DiscountedCost();
        m_ChangeCostValueText->set_color(short_ ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f)
                                                : engine::Color::white);
        UIGameBuffTip::CheckGameBuffTip(m_ChangeCostValueText.get(), mCost.point, false,
                                        &kDiscountBuffs);
      }
      // An item change has no point cost, so the tip is cleared instead of being computed.
      if (byItem) m_GameBuffTip->UnSet();
      // Laid out last, after the icons have been switched and the cost text set.
      if (auto* table = m_ChangeCostTable->gameObject().GetComponent<UITable>())
        table->Reposition();
      break;
    }
    // Borrows the create button under a change label. No cost, warning or help is shown, and the
    // change limits do not apply.
    case eNICKNAME_CREATE_TYPE::ChangeForced:
      m_Title->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_TitleChange"));
      m_IDField->set_defaultText(player.AccountNickName());
      m_RuleText->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_Rule", mNickNameLengthMin,
                                                       mNickNameLengthMax) +
                           "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_RuleChangeForced"));
      show(m_CreateBtnRoot, true);
      m_CreateBtnText->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_ChangeBtn"));
      show(m_ChangeBtnRoot, false);
      show(m_ChangeWarningRoot, false);
      show(m_RandomCreateRoot, false);
      break;
    default:
      m_Title->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_TitleCreate"));
      show(m_ChangeBtnRoot, false);
      show(m_ChangeWarningRoot, false);
      if (mIsNicknameRandomCreate) {
        m_IDField->set_defaultText(
            GlobalData::GetLocalizeText("POPUP_Nickname_RandomInputDefault"));
        show(m_CreateBtnRoot, false);
        show(m_RandomCreateRoot, true);
        // With the collider off the field takes no typing; its text comes from OnRandomRollClicked
        // until SetTypedCreate turns the collider on again.
        m_IDFieldCollider->set_enabled(false);
        m_RuleText->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_RandomRule"));
      } else {
        SetTypedCreate();
      }
      break;
  }
}

// Used by Init and also when a roll returns no proposal. It therefore sets both button roots and
// the collider explicitly, undoing the random layout if that was showing.
void POPUP_Nickname::SetTypedCreate() {
  m_IDField->set_defaultText(GlobalData::GetLocalizeText("POPUP_Nickname_InputNickname"));
  m_CreateBtnRoot->gameObject().SetActive(true);
  m_CreateBtnText->set_text(GlobalData::GetLocalizeText("POPUP_Nickname_Create"));
  m_RandomCreateRoot->gameObject().SetActive(false);
  m_IDFieldCollider->set_enabled(true);
}

// Adds the last change time and the change count, each only if its limit is configured and an
// earlier change exists. The values are read from PlayerData at call time, so SendCreate can call
// it again after a failure.
std::string POPUP_Nickname::ChangeRuleText() const {
  const PlayerData& player = PlayerData::Instance();
  std::string text =
      GlobalData::GetLocalizeText("POPUP_Nickname_Rule", mNickNameLengthMin, mNickNameLengthMax);
  const KVL::DateTime last = player.AccountNickNameLastChangedTime();
  if (mNickNameChangeTimeoutDay > 0 && last != KVL::DateTime::MinValue()) {
    AppendLine(text,
               GlobalData::GetLocalizeText("POPUP_Nickname_RuleChangeLastTime", last.ToString()));
  }
  if (mNickNameChangeCountMax > 0 && player.AccountNickNameChangedCount() > 0) {
    AppendLine(text, GlobalData::GetLocalizeText("POPUP_Nickname_RuleChangeCount",
                                                 player.AccountNickNameChangedCount()));
  }
  return text;
}

bool POPUP_Nickname::CheckValidation(const std::string& name) {
  const Rules rules = CurrentRules();
  if (const auto refusal = CheckLengthAndEqual(name, rules)) {
    Toast(*refusal);
    return false;
  }
  // The error key is handed to the name check, so no Toast call follows here, unlike for the two
  // refusals around it.
  if (!PlayerData::Instance().IsNameTextAllow(name, "POPUP_Nickname_ErrorCharInvalid"))
    return false;
  if (const auto refusal = CheckChangeLimits(rules)) {
    Toast(*refusal);
    return false;
  }
  return true;
}

void POPUP_Nickname::OnCreateClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const std::string name = StripControls(m_IDField->value());
  if (!CheckValidation(name)) return;
  Confirm(name);
}

void POPUP_Nickname::Confirm(const std::string& name) {
  std::string message = GlobalData::GetLocalizeText("POPUP_Nickname_ConfirmMessage", name);
  if (mMode != eNICKNAME_CREATE_TYPE::Create) {
    AppendLine(message, GlobalData::GetLocalizeText("POPUP_Nickname_ConfirmMessageChangeWarning"));
  }
  // The answer may come after the popup has gone, so the callbacks hold a Ref and test it instead
  // of capturing a bare this.
  engine::Ref<POPUP_Nickname> self(this);
  POPUP_Message::OpenPopup(
      message, {PopupMessageButton(0, "POPUP_NO", true), PopupMessageButton(1, "POPUP_YES", true)},
      [self, name](int btnId, const ValueArray&) {
        POPUP_Nickname* alive = self.get();
        if (btnId != 1 || alive == nullptr) return;
        // Only a point change checks the balance, and it sends the request solely on answer 1. The
        // other modes send straight after the confirmation.
        if (alive->mMode == eNICKNAME_CREATE_TYPE::ChangeByPoint) {
          PlayerData::Instance().CheckEnoughPoint(
              alive->mCost.point_type, alive->DiscountedCost(),
              [self, name](int answer) {
                // The points check answers through a second callback, so the popup is tested
                // again.
                if (answer == 1 && self) self->SendCreate(name);
              },
              ePointMixDisableContents::NicknameChange);
          return;
        }
        alive->SendCreate(name);
      });
}

void POPUP_Nickname::SendCreate(const std::string& name) {
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  C2G_NicknameCreate request;
  request.user_nickname = name;
  request.create_type = mMode;
  // One request field serves two purposes: the index of the rolled proposal in random creation,
  // otherwise the item. The item is 0 for typed creation, point changes and forced changes.
  request.selected_gameitem_idn = mMode == eNICKNAME_CREATE_TYPE::Create && mIsNicknameRandomCreate
                                      ? mNickNameRandomCreateIdx
                                      : mGameItemIdn;
  engine::Ref<POPUP_Nickname> self(this);
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_NicknameCreate, G2C_NicknameCreateAck>(
          std::move(request), [self](const G2C_NicknameCreateAck& ack) {
            // Input is released before the popup is tested, so a popup that has vanished cannot
            // leave the game locked.
            if (GameMain* m = GameMain::Instance()) m->UnlockInput();
            POPUP_Nickname* alive = self.get();
            if (alive == nullptr) return;
            if (ack.is_success) {
              if (alive->mMode != eNICKNAME_CREATE_TYPE::Create) {
                if (AlarmManager* alarms = AlarmManager::Instance())
                  alarms->Show("POPUP_Nickname_SuccessAlarm");
              }
              alive->set_DefaultPlaySoundWhenClosed(false);
              alive->Close();
              C2CS_ChatNickNameChanged changed;
              // Chat is told the name held in PlayerData, not the text that was sent in the
              // request.
              changed.new_nickname = PlayerData::Instance().AccountNickName();
              NetworkContent::Instance().SendChatPacket(std::move(changed));
              return;
            }
            if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(ack.error_message);
            // Rebuilds the rule lines so that they match the change time and count PlayerData
            // holds now.
            if (IsPaidChange(alive->mMode)) alive->m_RuleText->set_text(alive->ChangeRuleText());
          });
  // Balances the lock taken above when the request did not go out.
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_Nickname::OnRandomRollClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  C2G_NameRandomSelect request;
  request.select_type = eNameRandomSelectType::NickName;
  engine::Ref<POPUP_Nickname> self(this);
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_NameRandomSelect, G2C_NameRandomSelectAck>(
          std::move(request), [self](const G2C_NameRandomSelectAck& ack) {
            if (GameMain* m = GameMain::Instance()) m->UnlockInput();
            POPUP_Nickname* alive = self.get();
            if (alive == nullptr) return;
            // An empty proposal ends random creation for this popup. Clearing the flag matters as
            // much as the layout: SendCreate would otherwise go on sending a proposal index with a
            // typed name.
            if (ack.propose_name.empty()) {
              alive->mIsNicknameRandomCreate = false;
              alive->mNickNameRandomCreateIdx = 0;
              alive->SetTypedCreate();
              return;
            }
            alive->m_IDField->set_value(ack.propose_name);
            // Name and index are stored from the same reply, since SendCreate sends them as a
            // pair. A further roll replaces both.
            alive->mNickNameRandomCreateIdx = ack.propose_idx;
          });
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_Nickname::OnRandomConfirmClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const std::string name = StripControls(m_IDField->value());
  // Only an empty field is stopped here, which is the state before the first roll; CheckValidation
  // is not part of this path. The toast reuses the hint shown in the field.
  if (name.empty()) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_Nickname_RandomInputDefault");
    return;
  }
  Confirm(name);
}

void POPUP_Nickname::OnHelpClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Current())
    tooltips->ShowHelpTooltip(
        ChangeHelpText(mNickNameChangeTimeoutDay, mNickNameChangeCountMax, mNickNameEnableReUse));
}

void POPUP_Nickname::HandleBackKeyClicked() {
  // The paid changes are optional and close at once; Create and ChangeForced leave the decision to
  // the base class.
  if (IsPaidChange(mMode)) {
    Close();
    return;
  }
  PopupBase::HandleBackKeyClicked();
}
