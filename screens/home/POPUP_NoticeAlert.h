#pragma once
// POPUP_NoticeAlert: the server's alert notices, one at a time with title, description, an
// optional detail link and an optional reward, paged with previous and next. Read-once alerts are
// reported read as they show and leave the list as the player pages past them; an untaken reward
// keeps the player on its alert until it is taken.
//
//   POPUP_NoticeAlert::OpenPopup(answer.notice_alert_list, [](int, const ValueArray&) { Next(); });
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_NoticeAlertData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDisable.h"
#include "ui/UIRewardListItem.h"

struct G2C_NoticeReadOrTakeAck;

class PopupNoticeAlertProperty : public PopupProperty {
 public:
  std::vector<CS_NoticeAlertData> m_AlertList;
};

class POPUP_NoticeAlert : public PopupBase {
  ENGINE_COMPONENT(POPUP_NoticeAlert, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_NoticeAlert";

  // ---- template settings ----
  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UIWidget> m_ScrollDrag;  // behind the content, as tall as it: drags scroll it
  engine::Ref<UITable> m_Table;
  engine::Ref<UILabel> m_TitleText;
  engine::Ref<UILabel> m_DescriptionText;
  engine::Ref<engine::GameObject> m_DetailUrlBtn;
  engine::Ref<engine::GameObject> m_RewardRow;  // the reward and its take button
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UILabel> m_RewardTakeBtnText;
  engine::Ref<UIDisable> m_RewardTakeBtnDisabler;
  engine::Ref<UIDisable> m_PrevBtnDisabler;
  engine::Ref<UILabel> m_NextBtnText;

  ENGINE_REFS(m_Scroll, m_ScrollDrag, m_Table, m_TitleText, m_DescriptionText, m_DetailUrlBtn,
              m_RewardRow, m_Reward, m_RewardTakeBtnText, m_RewardTakeBtnDisabler,
              m_PrevBtnDisabler, m_NextBtnText)
  ENGINE_METHODS(OnPrevClicked, OnNextClicked, OnDetailUrlClicked, OnRewardTakeClicked)

  // An empty list opens nothing; the callback then runs at once with -1.
  static void OpenPopup(std::vector<CS_NoticeAlertData> alerts, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override { OnNextClicked(); }

  void OnPrevClicked();
  void OnNextClicked();
  void OnDetailUrlClicked();
  void OnRewardTakeClicked();

  const CS_NoticeAlertData& CurrentAlert() const { return mCurrentAlert; }
  size_t AlertCount() const;

 private:
  std::vector<CS_NoticeAlertData>* Alerts() const;
  // The current alert's place in the list, or the list's size when it is gone.
  size_t CurrentIndex() const;
  void UpdateContents(size_t index);
  void UpdateTakeButton();
  // The table laid out again and the scroll view and its drag area fitted to it.
  void Relayout();
  // The label's text-changed hook for a web text that comes later: one re-layout, then it goes.
  UILabel::TextChangedCallback RelayoutOnceHook();
  // True (after the reminder) while an untaken reward holds the player on the current alert.
  bool HeldByReward();
  void ReadOrTake(bool readOnly);
  void OnReadOrTakeAnswer(const G2C_NoticeReadOrTakeAck& answer);
  // Removes the current alert when it is read-once; answers the index that now holds its successor.
  size_t DropReadOnce(size_t index);

  CS_NoticeAlertData mCurrentAlert;
};

void RegisterPOPUP_NoticeAlertTemplate();
