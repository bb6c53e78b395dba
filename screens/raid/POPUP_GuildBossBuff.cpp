/*
 * Drives a popup that lists guild boss buffs, lets a member with the right authority apply one for
 * guild points, and has an overlay for switching automatic renewal per buff. Each opening takes a
 * sorted copy of the buff definitions from PlayerGuildData, while the applied state is read again
 * whenever a row is redrawn. A tap on a row reaches its owner through a callback; the owner checks
 * the rules locally, sends a request with input locked, and redraws or shows an error on the
 * reply. The template built at the end wires the widgets and handlers that the classes use, so it
 * has to be registered before the popup is opened.
 */
#include "screens/raid/POPUP_GuildBossBuff.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"
#include "ui/UI_Skill.h"

namespace {

void Sound(std::string_view name) {
  SoundPort::Get().PlayOneShot(name);
}

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

// Can be null when no skill is found for the buff's id; Setup, SkillName and OnApplyBuff each
// handle that case themselves.
const SkillInfo* SkillOf(const CS_GuildBossBuffData& buff) {
  return SkillInfoManager::Instance().GetInfoByIntKey(buff.skill_idn);
}

std::string SkillName(const SkillInfo* skill) {
  return skill != nullptr ? Text(skill->NameKey) : std::string();
}

void ShowError(eGuildResult result, eGuildUserType last_user_type) {
  PlayerGuildData::Instance().ShowError(result, last_user_type);
}

// Leaving the guild or a deleted guild sends the player to the main page.
void LeaveWhenGone(eGuildResult result) {
  if (result != eGuildResult::IsNotMember && result != eGuildResult::IsDeleted) return;
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
}

// The buff's end while it is still in force at now; none otherwise.
std::optional<KVL::DateTime> RunningEnd(int32_t index) {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const CS_GuildBossBuffAppliedData* applied = guild.GetGuildBossBuffAppliedData(index);
  if (applied == nullptr) return std::nullopt;
  const KVL::DateTime end = guild.GetGuildBossBuffEndTime(applied);
  // An end equal to the current time counts as over. Update in the buff row uses the same
  // boundary, so the Refresh it triggers at expiry finds no running buff and draws the row as not
  // applied.
  if (end <= TolvTime::REAL_TIME()) return std::nullopt;
  return end;
}

// Works on a copy, so sorting leaves the shared guild data untouched. Missing guild info or a
// missing list gives an empty vector, which callers treat as nothing to show. The stable sort
// keeps entries with equal indexes in their incoming order.
std::vector<CS_GuildBossBuffData> SortedBuffs() {
  const auto& info = PlayerGuildData::Instance().GuildBossBuffInfo();
  std::vector<CS_GuildBossBuffData> buffs;
  if (info && info->buff_data_list) buffs = *info->buff_data_list;
  std::stable_sort(buffs.begin(), buffs.end(),
                   [](const CS_GuildBossBuffData& a, const CS_GuildBossBuffData& b) {
                     return a.index < b.index;
                   });
  return buffs;
}

}  // namespace

// ---- a buff row
// ---------------------------------------------------------------------------------------

void UIPopupGuildBossBuffContent::UnInit() {
  UIUrlClick::CHECK_URL_CLICK(m_SkillName.get(), true);
  // Dropping the callback also releases the popup reference captured in it.
  mClickCallback = nullptr;
}

// Runs each time the scroll list gives this row a buff, so both branches must write the icon and
// the label; otherwise a row without a skill would keep showing the previous buff's content.
void UIPopupGuildBossBuffContent::Setup(const CS_GuildBossBuffData& buff) {
  mGuildBossBuffData = buff;
  if (const SkillInfo* skill = SkillOf(buff)) {
    m_SkillIcon->SetupSkillIcon(KVL::EnumText::ToString(skill->SkillType), skill->IconID);
    // The label gets the skill's description, not its name. Links inside that text open a tooltip
    // through the handler set just below, which is why the text is assigned first.
    m_SkillName->set_text(skill->GetDescription(true, nullptr));
    UIUrlClick::CHECK_URL_CLICK(
        m_SkillName.get(), false,
        [](UILabel& label, const std::string& url, engine::Vector3 at) {
          if (TooltipManager* tooltips = TooltipManager::Instance())
            tooltips->OpenFromText(url, &label, at, true, false);
        },
        nullptr, true);
  } else {
    m_SkillIcon->Setup("");
    m_SkillName->set_text("");
  }
  Refresh();
}

// Redraws everything that depends on whether the buff is running: button look, icon, caption and
// time line. mTimeUpdate holds that answer and also switches the countdown in Update on or off, so
// the two cannot disagree after a redraw.
void UIPopupGuildBossBuffContent::Refresh() {
  m_PriceCount->set_text(KVL::FormatNumber(mGuildBossBuffData.price_count, "N0"));
  const std::optional<KVL::DateTime> end = RunningEnd(mGuildBossBuffData.index);
  mTimeUpdate = end.has_value();
  if (end) mBuffEndTime = *end;
  // Index 0 is the apply look and 1 the applied look, following the order of m_SpriteDataList in
  // the template.
  m_Button->set_activeIndex(mTimeUpdate ? 1 : 0);
  m_ButtonApplyIcon->gameObject().SetActive(!mTimeUpdate);
  m_ButtonText->set_text(
      Text(mTimeUpdate ? "POPUP_GuildBossBuff_AppliedBtn" : "POPUP_GuildBossBuff_ApplyBtn"));
  if (mTimeUpdate) {
    m_TimeText->set_text(Text("POPUP_GuildBossBuff_BuffApplied",
                              TolvTime::Parser(mBuffEndTime - TolvTime::REAL_TIME(), false)));
  } else {
    // With no buff running, the line shows how long one would last. Without guild info the
    // duration falls back to 0 days.
    const auto& info = PlayerGuildData::Instance().GuildBossBuffInfo();
    m_TimeText->set_text(Text("POPUP_GuildBossBuff_BuffNotApply",
                              TolvTime::ParserByDay(info ? info->buff_retention_days : 0)));
  }
  // Has to come last: hiding the icon or changing the price text alters what the table must lay
  // out.
  m_ButtonTable->Reposition();
}

void UIPopupGuildBossBuffContent::Update() {
  if (!mTimeUpdate) return;
  // Unscaled time keeps the countdown going at real speed even if the game's time scale is changed
  // or set to zero. The text is rebuilt about once a second: with frames of 0.4 s the sum goes
  // 0.4, 0.8, 1.2, then the text is updated and the sum restarts at 0. The remaining time comes
  // from the clock, not from this sum, so the dropped 0.2 s causes no drift.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mBuffEndTime <= now) {
    Refresh();
    mTimeUpdate = false;
    return;
  }
  m_TimeText->set_text(
      Text("POPUP_GuildBossBuff_BuffApplied", TolvTime::Parser(mBuffEndTime - now, false)));
}

void UIPopupGuildBossBuffContent::OnApplyClicked() {
  Sound("UI_Button_A");
  // Passes on only the buff's index; OnApplyBuff looks up the current definition and makes all the
  // checks.
  if (mClickCallback) mClickCallback(mGuildBossBuffData.index);
}

void UIPopupGuildBossBuffContent::OnSkillClicked() {
  Sound("UI_ToolTip");
  auto tooltip = UI_Skill::GetSkillTooltipProperty(SkillOf(mGuildBossBuffData), m_SkillRoot.get());
  if (tooltip == nullptr) return;
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

// ---- the renewal overlay
// ------------------------------------------------------------------------------

void UIPopupGuildBossBuffAutoRenewContent::Setup(
    const CS_GuildBossBuffData& buff, std::function<void(const CS_GuildBossBuffData&)> click) {
  mGuildBossBuffData = buff;
  mAutoRenewClickCallback = std::move(click);
  Refresh();
}

void UIPopupGuildBossBuffAutoRenewContent::Refresh() {
  const SkillInfo* skill = SkillOf(mGuildBossBuffData);
  m_SkillNameLabel->set_text(skill != nullptr
                                 ? Text("POPUP_GuildBossBuff_UpdateAutoRenew", SkillName(skill))
                                 : std::string());
  // The tick needs both an applied entry and its renewal flag, so a buff that was never applied
  // shows as unticked.
  const CS_GuildBossBuffAppliedData* applied =
      PlayerGuildData::Instance().GetGuildBossBuffAppliedData(mGuildBossBuffData.index);
  m_CheckIcon->gameObject().SetActive(applied != nullptr && applied->is_auto_renew);
}

void UIPopupGuildBossBuffAutoRenewContent::OnClicked() {
  Sound("UI_Button_E");
  if (mAutoRenewClickCallback) mAutoRenewClickCallback(mGuildBossBuffData);
}

// Hides the overlay and prepares one row per buff, without filling them; SetupRows does that when
// the overlay is shown. The template itself serves as row 0 and only the further rows are copies,
// a split that UnInit relies on.
void UIPopupGuildBossBuffAutoRenewRoot::Init(POPUP_GuildBossBuff& popup) {
  mPopupGuildBossBuff = &popup;
  m_Root->set_alpha(0.0f);
  m_Root->gameObject().SetActive(false);
  mBuffDataList = SortedBuffs();
  mContentList.clear();
  if (!PlayerGuildData::Instance().GuildBossBuffInfo()) return;
  engine::Transform* parent = m_Template->transform().parent();
  for (size_t i = 0; i < mBuffDataList.size(); ++i) {
    UIPopupGuildBossBuffAutoRenewContent* row = m_Template.get();
    if (i > 0) {
      engine::GameObject& copy = engine::Instantiate(m_Template->gameObject(), parent);
      row = copy.GetComponent<UIPopupGuildBossBuffAutoRenewContent>();
    }
    row->gameObject().set_name("Renew_" + std::to_string(i));
    mContentList.emplace_back(row);
  }
  // The frame is built to fit one row, so each further row adds one cell height: with the
  // template's 120 frame and 80 cells, three buffs give 120 + 2 * 80 = 280. The guard also keeps
  // size() - 1 from wrapping around on an empty list.
  if (mContentList.size() > 1) {
    m_Frame->set_height(
        m_Frame->height() +
        static_cast<int>(m_Grid->cellHeight * static_cast<float>(mContentList.size() - 1)));
  }
  m_Grid->Reposition();
}

// Fills the rows from the buff list by position, and each row rereads its renewal flag from the
// guild data. That makes it usable both for the first display and for redrawing after a successful
// change.
void UIPopupGuildBossBuffAutoRenewRoot::SetupRows() {
  engine::Ref<UIPopupGuildBossBuffAutoRenewRoot> self(this);
  for (size_t i = 0; i < mContentList.size() && i < mBuffDataList.size(); ++i) {
    mContentList[i]->Setup(mBuffDataList[i], [self](const CS_GuildBossBuffData& buff) {
      if (self) self->OnRowClicked(buff);
    });
  }
}

void UIPopupGuildBossBuffAutoRenewRoot::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0.0f);
    m_Root->gameObject().SetActive(false);
    return;
  }
  // With no rows the overlay stays closed, so the edit button has no visible effect when there are
  // no buffs.
  if (mContentList.empty()) return;
  m_Root->gameObject().SetActive(true);
  // The rows are filled while alpha is still 0, so old ticks never flash up before the new ones.
  SetupRows();
  m_Root->set_alpha(1.0f);
}

void UIPopupGuildBossBuffAutoRenewRoot::OnBackgroundClicked() {
  Sound("UI_Button_D");
  if (mPopupGuildBossBuff) mPopupGuildBossBuff->Refresh();
  SetShow(false);
}

void UIPopupGuildBossBuffAutoRenewRoot::UnInit() {
  // Starts at 1 because entry 0 is the template, which belongs to the popup's own hierarchy and
  // must not be destroyed here.
  for (size_t i = 1; i < mContentList.size(); ++i) {
    if (mContentList[i]) engine::Destroy(&mContentList[i]->gameObject());
  }
  mContentList.clear();
  mBuffDataList.clear();
}

// Flips the renewal flag of a running buff. Authority, expiry and request rate are checked in that
// order, and each failure ends the call with a message before anything is sent.
void UIPopupGuildBossBuffAutoRenewRoot::OnRowClicked(const CS_GuildBossBuffData& buff) {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  if (!guild.CheckAuthority(eGuildAuthority::GuildBossBuff)) {
    ShowError(eGuildResult::InvalidAuthority, eGuildUserType::None);
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const CS_GuildBossBuffAppliedData* applied = guild.GetGuildBossBuffAppliedData(buff.index);
  if (applied == nullptr || guild.GetGuildBossBuffEndTime(applied) < now) {
    ShowError(eGuildResult::ExpiredGuildBossBuff, eGuildUserType::None);
    return;
  }
  // The comparison is strict, so a click exactly at the end of the delay is still refused. With a
  // delay of 3 seconds and a request at 12:00:00, a click at 12:00:03 gets the toast and one just
  // after it passes.
  if (!(mLastUpdateAutoRenewTime.AddSeconds(guild.GuildConfig().guild_boss_delay_seconds) < now)) {
    PlayerUiPort::Get().ShowToast(Text("GUILD_ERROR_RequestTooFast"));
    return;
  }
  // Stamped before sending, so a request that fails also starts the delay. The stamp is shared by
  // all rows: changing one buff delays changing another.
  mLastUpdateAutoRenewTime = now;
  C2G_GuildBossBuffChangeAutoRenew request;
  request.buff_index = buff.index;
  // Asks for the opposite of the flag currently held in the guild data, not of what the tick
  // shows.
  request.is_auto_renew = !applied->is_auto_renew;
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIPopupGuildBossBuffAutoRenewRoot> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_GuildBossBuffChangeAutoRenew,
                                  G2C_GuildBossBuffChangeAutoRenewAck>(
          request, [self](const G2C_GuildBossBuffChangeAutoRenewAck& ack) {
            // Input is unlocked before self is tested; in the other order, an overlay that
            // vanished while waiting would leave input locked.
            PlayerUiPort::Get().UnlockInput();
            if (!self) return;
            if (ack.result == eGuildResult::Success) {
              self->SetupRows();
              return;
            }
            ShowError(ack.result, ack.last_user_type);
            LeaveWhenGone(ack.result);
          })) {
    // When sending fails at once, this branch releases the lock taken above.
    PlayerUiPort::Get().UnlockInput();
  }
}

// ---- the popup
// -------------------------------------------------------------------------------------

void POPUP_GuildBossBuff::OpenPopup(delegatePopupCallback closed) {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  property->m_Callback = std::move(closed);
  // Without a popup manager the request is simply dropped, and the closed callback is not called
  // from here.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// Sets up the overlay and hands the scroll list three callbacks: one gives rows their tap handler,
// one clears them, and one fills them with data. No rows are requested yet; Begin does that once
// the buff list is loaded, so this must run first.
void POPUP_GuildBossBuff::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  m_AutoRenew->Init(*this);
  engine::Ref<POPUP_GuildBossBuff> self(this);
  m_Scroll->Init<UIPopupGuildBossBuffContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildBossBuffContent>()) {
            content->Init([self](int32_t index) {
              if (self) self->OnApplyBuff(index);
            });
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildBossBuffContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Skips rows that need no redraw and positions outside the list. With three buffs, 0 to
          // 2 pass while -1 and 3 are skipped, which also makes the later cast to size_t valid.
          if (!row->NeedRefresh || index < 0 ||
              index >= static_cast<int>(self->mGuildBossBuffDataList.size()))
            continue;
          if (auto* content = row->ItemComponent<UIPopupGuildBossBuffContent>()) {
            content->gameObject().set_name("Buff_" + std::to_string(index));
            content->Setup(self->mGuildBossBuffDataList[static_cast<size_t>(index)]);
          }
        }
      });
}

void POPUP_GuildBossBuff::Begin() {
  PopupBase::Begin();
  mGuildBossBuffDataList = SortedBuffs();
  m_Scroll->Refresh(static_cast<int>(mGuildBossBuffDataList.size()));
}

// Redraws from the list taken in Begin without fetching it again. Changes in applied state still
// appear, because each row looks those up itself.
void POPUP_GuildBossBuff::Refresh() {
  m_Scroll->Refresh(static_cast<int>(mGuildBossBuffDataList.size()));
}

void POPUP_GuildBossBuff::UnInit() {
  m_AutoRenew->UnInit();
  m_Scroll->ItemDestroy();
  PopupBase::UnInit();
}

void POPUP_GuildBossBuff::OnEditClick() {
  Sound("UI_Button_A");
  m_AutoRenew->SetShow(true);
}

// Looks the buff up by its index field, which need not match its place in the list. Unknown buffs
// or skills end the call silently, while broken rules show an error; only then does the player get
// a confirmation with the cost.
void POPUP_GuildBossBuff::OnApplyBuff(int32_t buff_index) {
  Sound("UI_Button_E");
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const auto& info = guild.GuildBossBuffInfo();
  if (!info || !info->buff_data_list) return;
  const auto& list = *info->buff_data_list;
  const auto buff = std::find_if(list.begin(), list.end(), [&](const CS_GuildBossBuffData& b) {
    return b.index == buff_index;
  });
  if (buff == list.end()) return;
  const SkillInfo* skill = SkillOf(*buff);
  if (skill == nullptr) return;
  if (!guild.CheckAuthority(eGuildAuthority::GuildBossBuff)) {
    ShowError(eGuildResult::InvalidAuthority, eGuildUserType::None);
    return;
  }
  // Blocks a second purchase while the first is in force. With 7 retention days, a buff started on
  // the 1st at 10:00 is refused until the 8th at 10:00, and from that moment it can be bought
  // again.
  if (const CS_GuildBossBuffAppliedData* applied = guild.GetGuildBossBuffAppliedData(buff_index);
      applied != nullptr &&
      TolvTime::REAL_TIME() < applied->buff_start_time.AddDays(info->buff_retention_days)) {
    ShowError(eGuildResult::AlreadyAppliedGuildBossBuff, eGuildUserType::None);
    return;
  }
  // Having exactly the price is enough: at a price of 500, a balance of 500 passes and 499 is
  // refused.
  if (guild.GetPoint(eGUILD_POINT_TYPE::GuildPoint) < buff->price_count) {
    ShowError(eGuildResult::NotEnoughPoint, eGuildUserType::None);
    return;
  }
  CS_RewardData cost;
  cost.reward_type = eREWARD_TYPE::GuildPoint;
  cost.reward_value = 0;
  cost.reward_count = buff->price_count;
  // Reset for every confirmation, so a box ticked in an earlier, cancelled one does not carry
  // over.
  mTempAutoRenew = false;
  engine::Ref<POPUP_GuildBossBuff> self(this);
  POPUP_Message::OpenNoYesCheckBoxPopup(
      Text("POPUP_GuildBossBuff_ConfirmMessage", SkillName(skill), info->buff_retention_days),
      {cost}, Text("POPUP_GuildBossBuff_AutorRenewMessage"),
      [self](bool first, PopupMessageProperty&) {
        if (!self) return false;
        // The call with first set only reports the starting state; every other call flips it.
        // Opening the box and clicking it twice therefore returns false, true, false.
        if (!first) self->mTempAutoRenew = !self->mTempAutoRenew;
        return self->mTempAutoRenew;
      },
      [self, buff_index](int button, const ValueArray&) {
        // Only button 1 sends the purchase; any other result leaves the guild data and points
        // alone.
        if (!self || button != 1) return;
        C2G_GuildRaidBossBuffActive request;
        request.buff_idx = buff_index;
        request.is_auto_renew = self->mTempAutoRenew;
        PlayerUiPort::Get().LockInput();
        if (!PlayerNetwork::SendAwaited<C2G_GuildRaidBossBuffActive,
                                        G2C_GuildRaidBossBuffActiveAck>(
                request, [self](const G2C_GuildRaidBossBuffActiveAck& ack) {
                  PlayerUiPort::Get().UnlockInput();
                  if (!self) return;
                  if (ack.result == eGuildResult::Success) {
                    self->Refresh();
                    return;
                  }
                  ShowError(ack.result, ack.last_user_type);
                  LeaveWhenGone(ack.result);
                  // The server knows of a running buff that the local check did not see, so the
                  // rows are drawn again as well as showing the error.
                  if (ack.result == eGuildResult::AlreadyAppliedGuildBossBuff) self->Refresh();
                })) {
          PlayerUiPort::Get().UnlockInput();
        }
      });
}

// ---- the template
// ----------------------------------------------------------------------------------

namespace {

using namespace template_parts;

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
               int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

// Builds the object tree and fills the member pointers that the classes above use without null
// checks, so a widget removed here must also be removed from their code. Click handlers are given
// as strings, so renaming a handler means changing its string too.
void BuildGuildBossBuff(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildBossBuff>(b, POPUP_GuildBossBuff::kPopupName, 900, 700);
  Label(frame, "Title", {0, 310, 0}, 600, 40, 5);
  ClickButton(frame, "Btn_Edit", {330, 310, 0}, 120, 50, 6, popup, "OnEditClick");
  ClickButton(frame, "Btn_Close", {420, 310, 0}, 60, 60, 6, popup, "OnCloseClicked");

  engine::TemplateNode list = Child(frame, "List", {0, -20, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 3, 860, 580, UIScrollView::Movement::Vertical, 860, 130, 1);
  engine::TemplateNode row = Child(list, "Row");
  // This single row is the pattern the scroll list uses for its items, so its parts are wired on
  // the row's own component and not on the popup.
  scroll.TemplatePrefab = &row.object();
  UIPopupGuildBossBuffContent& content = row.Add<UIPopupGuildBossBuffContent>();
  Collider(Widget<UISprite>(row, 850, 120, 3));
  engine::TemplateNode skill =
      ClickButton(row, "Btn_Skill", {-360, 0, 0}, 90, 90, 5, content, "OnSkillClicked");
  content.m_SkillRoot = skill.Get<UISprite>();
  content.m_SkillIcon = &skill.Add<UIIcon>();
  content.m_SkillName = &Label(row, "SkillName", {-60, 20, 0}, 480, 60, 5);
  content.m_TimeText = &Label(row, "Time", {-60, -35, 0}, 480, 30, 5);
  engine::TemplateNode apply =
      ClickButton(row, "Btn_Apply", {320, 0, 0}, 180, 90, 5, content, "OnApplyClicked");
  UISpriteMulti& looks = apply.Add<UISpriteMulti>();
  looks.m_UseWidgetDimension = true;
  looks.m_SpriteDataList = {{"btn_buff_apply"}, {"btn_buff_applied"}};
  content.m_Button = &looks;
  engine::TemplateNode table = Child(apply, "Table");
  content.m_ButtonTable = &table.Add<UITable>();
  content.m_ButtonApplyIcon = &Widget<UISprite>(Child(table, "1_Icon"), 30, 30, 6);
  content.m_PriceCount = &Label(table, "2_Price", {}, 100, 30, 6);
  content.m_ButtonText = &Label(apply, "Text", {0, -28, 0}, 170, 26, 6);
  popup.m_Scroll = &scroll;

  // The renewal overlay over the list: one row per buff, copied from the first.
  engine::TemplateNode overlay = Child(frame, "AutoRenew");
  UIPanel& overlayPanel = overlay.Add<UIPanel>();
  overlayPanel.set_depth(20);
  UIPopupGuildBossBuffAutoRenewRoot& renew = overlay.Add<UIPopupGuildBossBuffAutoRenewRoot>();
  // Hidden, the overlay is switched off too, so that its background takes no touches.
  engine::TemplateNode overlayRoot = Child(overlay, "Root");
  renew.m_Root = &Widget<UIWidget>(overlayRoot, 900, 700, 1);
  renew.m_Root->set_alpha(0.0f);
  overlayRoot.Active(false);
  ClickButton(overlayRoot, "Background", {}, 900, 700, 1, renew, "OnBackgroundClicked");
  engine::TemplateNode renewFrame = Child(overlayRoot, "Frame", {0, 100, 0});
  renew.m_Frame = &Widget<UISprite>(renewFrame, 600, 120, 2);
  engine::TemplateNode grid = Child(renewFrame, "Grid");
  UIGrid& layout = grid.Add<UIGrid>();
  // Rows are 70 high in cells of 80, leaving a gap of 10. Init also uses this value to grow the
  // frame.
  layout.cellHeight = 80;
  layout.arrangement = UIGrid::Arrangement::Vertical;
  renew.m_Grid = &layout;
  engine::TemplateNode renewRow = Child(grid, "Renew_0");
  UIPopupGuildBossBuffAutoRenewContent& renewContent =
      renewRow.Add<UIPopupGuildBossBuffAutoRenewContent>();
  Collider(Widget<UISprite>(renewRow, 560, 70, 3));
  EventDelegate::Add(renewRow.Add<UIButton>().onClick, EventDelegate(&renewContent, "OnClicked"));
  renewContent.m_SkillNameLabel = &Label(renewRow, "Name", {-30, 0, 0}, 460, 30, 4);
  renewContent.m_CheckIcon = &Widget<UISprite>(Child(renewRow, "Check", {240, 0, 0}), 40, 40, 4);
  // The first row doubles as the pattern Init copies, so it must be complete, click handler
  // included, by the time Init runs.
  renew.m_Template = &renewContent;
  popup.m_AutoRenew = &renew;
}

}  // namespace

// The path is built from the same kPopupName that OpenPopup puts in its property, which keeps the
// registered template and the requested popup matched.
void RegisterPOPUP_GuildBossBuffTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GuildBossBuff::kPopupName),
                                     BuildGuildBossBuff);
}
