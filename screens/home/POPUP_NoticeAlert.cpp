/*
 * Shows a list of notices one by one, pages through them, and claims their rewards. OpenPopup puts
 * the list into the popup's record; Begin shows the first entry through UpdateContents, which
 * copies it into mCurrentAlert. Paging finds that copy's place again by notice_idx, may erase it
 * from the list, and calls UpdateContents for its neighbour. ReadOrTake locks input and sends a
 * request; OnReadOrTakeAnswer unlocks it and, after a take, marks the alert in both the copy and
 * the list.
 */
#include "screens/home/POPUP_NoticeAlert.h"
#include "player/PlayerNetwork.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/LocalizeManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerNoticeData.h"
#include "screens/home/HomeAccount.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_NoticeAlert::OpenPopup(std::vector<CS_NoticeAlertData> alerts,
                                  delegatePopupCallback callback) {
  if (alerts.empty()) {
    if (callback) callback(-1, {});
    return;
  }
  auto record = std::make_unique<PopupNoticeAlertProperty>();
  record->m_PopupName = kPopupName;
  record->m_AlertList = std::move(alerts);
  record->m_Callback = std::move(callback);
  // With no PopupManager the callback still gets its -1, so a caller that chains its next step on
  // it goes on. The record is moved from in the first branch only, which is why the second may
  // still read m_Callback.
  if (PopupManager* popups = PopupManager::Instance()) {
    popups->OpenPopup(std::move(record));
  } else if (record->m_Callback) {
    record->m_Callback(-1, {});
  }
}

// The list lives in the popup's record. Null means there is no record or it is of another type.
std::vector<CS_NoticeAlertData>* POPUP_NoticeAlert::Alerts() const {
  auto* record = dynamic_cast<PopupNoticeAlertProperty*>(GetProperty());
  return record != nullptr ? &record->m_AlertList : nullptr;
}

size_t POPUP_NoticeAlert::AlertCount() const {
  const auto* alerts = Alerts();
  return alerts != nullptr ? alerts->size() : 0;
}

size_t POPUP_NoticeAlert::CurrentIndex() const {
  const auto* alerts = Alerts();
  if (alerts == nullptr) return 0;
  const auto it =
      std::find_if(alerts->begin(), alerts->end(), [&](const CS_NoticeAlertData& alert) {
        return alert.notice_idx == mCurrentAlert.notice_idx;
      });
  return static_cast<size_t>(it - alerts->begin());
}

void POPUP_NoticeAlert::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Set before the move, after which property is null here.
  if (property) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Its buttons sound themselves; the close makes no sound of its own.
  set_DefaultPlaySoundWhenClosed(false);
  m_TitleText->set_text("");
  m_DescriptionText->set_text("");
  m_Reward->Init(nullptr, nullptr, false);
  m_DetailUrlBtn->SetActive(false);
  m_RewardRow->SetActive(false);
  Relayout();
}

void POPUP_NoticeAlert::Relayout() {
  m_Table->Reposition();
  // Measured without the drag area, which then covers what was measured.
  m_ScrollDrag->set_height(0);
  m_Scroll->ResetPosition();
  // The drag area sits inside the scroll view, so its old height would count in the bounds: after
  // an alert 900 high, one of 300 would still measure 900 had it not been zeroed above.
  m_ScrollDrag->set_height(static_cast<int>(m_Scroll->bounds().size().y));
  m_ScrollDrag->ResizeCollider();
  m_Scroll->UpdateScrollbars(false);
}

UILabel::TextChangedCallback POPUP_NoticeAlert::RelayoutOnceHook() {
  return [self = engine::Ref<POPUP_NoticeAlert>(this)](UILabel& label) {
    label.SetTextChangedCallback(nullptr);
    if (POPUP_NoticeAlert* alive = self.get()) alive->Relayout();
  };
}

void POPUP_NoticeAlert::UnInit() {
  m_Reward->UnInit();
  PopupBase::UnInit();
}

void POPUP_NoticeAlert::Begin() {
  PopupBase::Begin();
  // UpdateContents dereferences the list and indexes it unchecked, so a missing or empty list has
  // to end here.
  if (AlertCount() == 0) {
    Close();
    return;
  }
  UpdateContents(0);
}

// Alerts() must not be null and index must be below its size; the callers check both. Texts and
// row visibility are set before Relayout, which measures them.
void POPUP_NoticeAlert::UpdateContents(size_t index) {
  std::vector<CS_NoticeAlertData>& alerts = *Alerts();
  // A copy, so it stays valid when DropReadOnce erases the entry. A change to one must therefore
  // be made to the other as well, as OnReadOrTakeAnswer does.
  mCurrentAlert = alerts[index];
  if (!mCurrentAlert.is_read_once) PlayerNoticeData::Instance().AddNoneReadOnceAlert(mCurrentAlert);

  if (LocalizeManager* texts = LocalizeManager::Instance()) {
    // The Relayout below fits the texts that are there now; the hooks fit those that arrive later,
    // one hook per label because it removes itself from its label.
    texts->ApplyWebLocalizeText(mCurrentAlert.title, m_TitleText, RelayoutOnceHook());
    texts->ApplyWebLocalizeText(mCurrentAlert.description, m_DescriptionText, RelayoutOnceHook());
  } else {
    m_TitleText->set_text(mCurrentAlert.title);
    m_DescriptionText->set_text(mCurrentAlert.description);
  }
  m_RewardRow->SetActive(mCurrentAlert.reward.has_value());
  if (mCurrentAlert.reward) {
    m_Reward->Setup(*mCurrentAlert.reward);
    UpdateTakeButton();
  }
  m_DetailUrlBtn->SetActive(!mCurrentAlert.detail_url.empty());
  Relayout();

  // The same test as in OnNextClicked, so the caption matches what the button will do. With two
  // alerts, index 0 gives 1 >= 2, false, and index 1 gives 2 >= 2, true.
  const bool last = index + 1 >= alerts.size();
  m_NextBtnText->set_text(GlobalData::GetLocalizeText(last ? "POPUP_NoticeAlert_CloseBtn"
                                                           : "POPUP_NoticeAlert_NextBtn"));
  m_PrevBtnDisabler->SetDisable(index == 0);
  if (mCurrentAlert.is_read_once) ReadOrTake(true);
}

// Taken wins over in the post when both flags are set.
void POPUP_NoticeAlert::UpdateTakeButton() {
  const char* key = "POPUP_NoticeAlert_RewardTake";
  if (mCurrentAlert.is_reward_taked) {
    key = "POPUP_NoticeAlert_RewardAlreadyTake";
  } else if (mCurrentAlert.is_reward_in_post) {
    key = "POPUP_NoticeAlert_RewardInPost";
  }
  m_RewardTakeBtnDisabler->SetDisable(mCurrentAlert.is_reward_taked ||
                                      mCurrentAlert.is_reward_in_post);
  m_RewardTakeBtnText->set_text(GlobalData::GetLocalizeText(key));
}

// Asking has a side effect, the reminder, so a click asks once. The back key is held as well,
// because it goes through OnNextClicked.
bool POPUP_NoticeAlert::HeldByReward() {
  if (!mCurrentAlert.reward || mCurrentAlert.is_reward_taked || mCurrentAlert.is_reward_in_post)
    return false;
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->Show("POPUP_NoticeAlert_RewardTakeAlarm");
  return true;
}

// From A, B, C at index 0: a read-once A is erased, B moves down to 0 and 0 is returned; an A that
// stays gives 1. An index past the end erases nothing.
size_t POPUP_NoticeAlert::DropReadOnce(size_t index) {
  std::vector<CS_NoticeAlertData>& alerts = *Alerts();
  if (index < alerts.size() && mCurrentAlert.is_read_once) {
    alerts.erase(alerts.begin() + static_cast<std::ptrdiff_t>(index));
    return index;
  }
  return index + 1;
}

void POPUP_NoticeAlert::OnPrevClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (Alerts() == nullptr || HeldByReward()) return;
  const size_t index = CurrentIndex();
  // Index 0 has nothing before it, and as size_t is unsigned, 0 - 1 would wrap. An index equal to
  // the count means the alert is not in the list.
  if (index == 0 || index >= AlertCount()) return;
  // The previous alert keeps its place whether or not the current one leaves the list.
  DropReadOnce(index);
  UpdateContents(index - 1);
}

void POPUP_NoticeAlert::OnNextClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (Alerts() == nullptr || HeldByReward()) return;
  const size_t index = CurrentIndex();
  if (index + 1 >= AlertCount()) {
    Close();
    return;
  }
  // The index stays valid after an erase: with two alerts at index 0, one is left and 0 still
  // points to it.
  UpdateContents(DropReadOnce(index));
}

void POPUP_NoticeAlert::OnDetailUrlClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentAlert.detail_url.empty()) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(mCurrentAlert.detail_url, nullptr);
}

void POPUP_NoticeAlert::OnRewardTakeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mCurrentAlert.reward || mCurrentAlert.is_reward_taked || mCurrentAlert.is_reward_in_post)
    return;
  ReadOrTake(false);
}

void POPUP_NoticeAlert::ReadOrTake(bool readOnly) {
  C2G_NoticeReadOrTake request;
  request.notice_idx = mCurrentAlert.notice_idx;
  request.is_read_only = readOnly;
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  // The popup may be gone when the answer comes, so the callback holds a Ref and checks it.
  engine::Ref<POPUP_NoticeAlert> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_NoticeReadOrTake, G2C_NoticeReadOrTakeAck>(
      request, [self](const G2C_NoticeReadOrTakeAck& answer) {
        if (self) self->OnReadOrTakeAnswer(answer);
      });
  // When nothing was sent, the lock taken above is released here; otherwise OnReadOrTakeAnswer
  // releases it.
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_NoticeAlert::OnReadOrTakeAnswer(const G2C_NoticeReadOrTakeAck& answer) {
  // Unlocks before the early return, since a read report locks the input too.
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (answer.is_read_only) return;
  // A refused take still marks the alert taken here: the server will not hand it out again.
  auto mark = [&](CS_NoticeAlertData& alert) {
    if (alert.notice_idx == answer.notice_idx) alert.is_reward_taked = true;
  };
  // With only the copy marked, paging away and back would load the old state from the list and
  // offer the take again.
  mark(mCurrentAlert);
  if (auto* alerts = Alerts()) std::for_each(alerts->begin(), alerts->end(), mark);
  const char* toast = nullptr;
  switch (answer.take_result) {
    case eNoticeTakeResult::Expired:
      toast = "NOTICE_TEXT_TakeExpired";
      break;
    case eNoticeTakeResult::AlreadyTaked:
      toast = "NOTICE_TEXT_TakeAlready";
      break;
    case eNoticeTakeResult::Invalid:
      toast = "NOTICE_TEXT_TakeInvalid";
      break;
    default:
      break;
  }
  if (toast != nullptr) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(toast);
  }
  // Rewards are presented when the answer has them, whatever take_result says. The apply data is
  // optional and goes as null when absent.
  if (answer.real_reward_list) {
    home_account::PresentRewards(&*answer.real_reward_list,
                                 answer.reward_apply_data ? &*answer.reward_apply_data : nullptr);
  }
  if (mCurrentAlert.reward) UpdateTakeButton();
}

// ---- the template ----

namespace {

using namespace template_parts;

engine::TemplateNode Button(const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& position, int width, engine::Component& target,
                            const char* method) {
  return ClickButton(parent, name, position, width, 70, 4, target, method);
}

// The code above uses most of these refs without a null check, so a new ref must be filled here
// too. The method names given as strings match those in ENGINE_METHODS.
void BuildNoticeAlert(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_NoticeAlert>(b, POPUP_NoticeAlert::kPopupName, 900, 640);
  popup.m_CloseWhenFrameOutside = false;
  // The alert scrolls inside the frame above the paging buttons; a long description moves.
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, 30, 0});
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(2);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The region is centred on its node, so it reaches 230 up and 420 to either side. The table
  // starts at (-410, 220), leaving 10 at the top and left, and its 820 wide rows end 10 before the
  // right edge.
  clip.set_baseClipRegion({0, 0, 840, 460});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  popup.m_Scroll = &view;
  engine::TemplateNode drag = Child(scroll, "ScrollDrag", {0, 220, 0});
  // Depth 1 keeps it behind the rows, which start at 2. The height is a start value that Relayout
  // replaces.
  UIWidget& dragArea = Widget<UIWidget>(drag, 840, 2, 1);
  dragArea.set_pivot(UIWidget::Pivot::Top);
  Collider(dragArea);
  drag.Add<UIDragScrollView>().scrollView = &view;
  popup.m_ScrollDrag = &dragArea;
  // The table lines its rows up from its left edge: it starts at the view's left.
  engine::TemplateNode table = Child(scroll, "Table", {-410, 220, 0});
  popup.m_Table = &table.Add<UITable>();
  popup.m_TitleText = &Widget<UILabel>(Child(table, "0.Title"), 820, 50, 2);
  UILabel& description = Widget<UILabel>(Child(table, "1.Description"), 820, 40, 2);
  // The label grows with its text, which is why a late text needs the table laid out again.
  description.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  popup.m_DescriptionText = &description;
  engine::TemplateNode reward = Child(table, "2.Reward");
  Widget<UIWidget>(reward, 820, 90, 2);
  popup.m_RewardRow = &reward.object();
  // The reward itself at the row's left, the take button at its right.
  engine::TemplateNode item = Child(reward, "RewardItem", {-300, 0, 0});
  UIRewardListItem& shown = item.Add<UIRewardListItem>();
  shown.m_RewardRoot = &Widget<UIWidget>(item, 80, 80, 3);
  shown.m_RewardParent = &Child(item, "Parent").object();
  engine::TemplateNode icon = Child(item, "Icon");
  Widget<UISprite>(icon, 70, 70, 4);
  shown.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(shown);
  shown.m_RewardValue = &Widget<UILabel>(Child(item, "Value", {90, 0, 0}), 160, 30, 5);
  shown.m_AddWidgetDepth = 3;
  popup.m_Reward = &shown;
  engine::TemplateNode take =
      Button(reward, "Btn_RewardTake", {300, 0, 0}, 200, popup, "OnRewardTakeClicked");
  popup.m_RewardTakeBtnText = &Widget<UILabel>(Child(take, "Label"), 180, 40, 5);
  popup.m_RewardTakeBtnDisabler = &take.Add<UIDisable>();
  engine::TemplateNode detail =
      Button(table, "3.Btn_DetailUrl", {}, 300, popup, "OnDetailUrlClicked");
  popup.m_DetailUrlBtn = &detail.object();

  engine::TemplateNode prev =
      Button(frame, "Btn_Prev", {-200, -270, 0}, 240, popup, "OnPrevClicked");
  Widget<UILabel>(Child(prev, "Label"), 220, 40, 5);
  popup.m_PrevBtnDisabler = &prev.Add<UIDisable>();
  engine::TemplateNode next =
      Button(frame, "Btn_Next", {200, -270, 0}, 240, popup, "OnNextClicked");
  popup.m_NextBtnText = &Widget<UILabel>(Child(next, "Label"), 220, 40, 5);
}

}  // namespace

// The path is built from the same kPopupName that OpenPopup writes into the record.
void RegisterPOPUP_NoticeAlertTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_NoticeAlert::kPopupName),
                                     BuildNoticeAlert);
}
