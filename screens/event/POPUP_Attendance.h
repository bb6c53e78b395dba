#pragma once
// POPUP_Attendance: the daily attendance. A grid of day rewards in which today's is checked by a
// tap, the days left or the time to the next daily reset, and, with a sequence attendance, a list
// of rewards for consecutive days taken one by one. An interrupted sequence may be kept for a
// price: the check then says whether the offer was shown and whether it was taken.
//
// The dispatch records every answer in PlayerData before the popup's listeners run; the popup
// reads the records at Init and keeps its own copies for the opening.
//
// Sections: a day; a sequence row; the popup.
#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_AttendanceRewardData.h"
#include "net/messages/CS_AttendnaceData.h"
#include "net/messages/CS_SequenceAttendanceData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class LocalizeText;
class POPUP_Attendance;
class UIButton;
class UIGrid;
struct G2C_AttendanceCheckAck;
struct G2C_SeqAttendanceCheckAck;

// One day of the grid; a slot beyond the record's days (day 0) shows nothing and takes no tap.
class UIAttendanceReward : public UIRewardListItem {
  ENGINE_COMPONENT(UIAttendanceReward, UIRewardListItem)

 public:
  static constexpr const char* kCheckClip = "Anim_AttendanceCheck";

  engine::Ref<UISprite> m_Frame;
  engine::Ref<UILabel> m_Day;
  engine::Ref<UISprite> m_AlreadyCheckBG;
  engine::Ref<UISprite> m_AlreadyCheck;
  engine::Ref<engine::Animation> m_AttendanceCheckAnim;
  engine::Ref<UISpriteMulti> m_LightIf;
  ENGINE_REFS(m_Frame, m_Day, m_AlreadyCheckBG, m_AlreadyCheck, m_AttendanceCheckAnim)
  ENGINE_OPTIONAL_REFS(m_LightIf, mPopupAttendance)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_Attendance& popup, int day, const CS_AttendanceRewardData* reward, bool is_last);
  void UnInit() override;
  void Setup(bool checked, bool enabled);
  void OnClicked();
  // The check's answer came: no second tap.
  void OnCheckAnswered() { mIsClickEnabled = false; }
  // The check's mark, stamped by its clip.
  void PlayChecked();

  int AttendanceNum() const { return mAttendanceNum; }
  bool IsClickEnabled() const { return mIsClickEnabled; }

 private:
  engine::Ref<POPUP_Attendance> mPopupAttendance;
  int mAttendanceNum = 0;
  bool mIsClickEnabled = false;
};

// One reward of the sequence: its frame says beyond reach (0), takeable (1) or taken (2).
class UISeqAttendanceItem : public engine::Behaviour {
  ENGINE_COMPONENT(UISeqAttendanceItem, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UILabel> m_DayText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<engine::Animation> m_CheckedAnim;
  engine::Ref<UISprite> m_Checked;
  engine::Ref<UIButton> m_Button;
  engine::Ref<UIWidget> m_FocusRoot;
  engine::Ref<engine::Animation> m_FocusAnim;
  ENGINE_REFS(m_Frame, m_DayText, m_Reward, m_CheckedAnim, m_Checked, m_Button, m_FocusRoot,
              m_FocusAnim)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_Attendance& popup);
  void UnInit();
  void Setup(const CS_SequenceAttendanceData& record, const CS_AttendanceRewardData& reward,
             int min_num);
  void OnClicked();

  int RewardNum() const { return mRewardNum; }
  bool TakeEnable() const { return mTakeEnable; }

 private:
  engine::Ref<POPUP_Attendance> mPopup;
  bool mTakeEnable = false;
  int mTableIDN = 0;
  int mRewardNum = 0;
  int mEnabledMinNum = 0;
};

class POPUP_Attendance : public PopupBase {
  ENGINE_COMPONENT(POPUP_Attendance, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Attendance";
  static constexpr const char* kFocusClip = "Anim_AttendanceFocus";

  // The set without a sequence attendance, then the set with one.
  engine::Ref<LocalizeText> m_Title, m_TitleSeq;
  engine::Ref<LocalizeText> m_LeftInitDay, m_LeftInitDaySeq;
  engine::Ref<UIGrid> m_RewardGrid, m_RewardGridSeq;
  std::vector<engine::Ref<UISprite>> m_FocusSprites, m_FocusSpritesSeq;
  std::vector<engine::Ref<engine::Animation>> m_FocusAnims, m_FocusAnimsSeq;
  engine::Ref<UIProgressBar> m_TimeProgress, m_TimeProgressSeq;
  engine::Ref<UILabel> m_TimeProgressText, m_TimeProgressTextSeq;
  engine::Ref<UIWidget> m_WithoutSeq, m_WithSeq;
  engine::Ref<UIDraggablePanel2> m_SeqScroll;
  engine::Ref<LocalizeText> m_SeqInfoText;
  ENGINE_REFS(m_Title, m_TitleSeq, m_LeftInitDay, m_LeftInitDaySeq, m_RewardGrid, m_RewardGridSeq,
              m_TimeProgress, m_TimeProgressSeq, m_TimeProgressText, m_TimeProgressTextSeq,
              m_WithoutSeq, m_WithSeq, m_SeqScroll, m_SeqInfoText)
  ENGINE_OPTIONAL_REFS(m_FocusSprites, m_FocusSpritesSeq, m_FocusAnims, m_FocusAnimsSeq,
                       mUIAttendanceRewardList, mFocusSprite, mFocusAnims, mLeftInitDay,
                       mTimeProgress, mTimeProgressText)
  ENGINE_METHODS(OnSeqAttendanceHelpClicked)

  // Nothing without an attendance record.
  static void OpenPopup(delegatePopupCallback callback);
  // The home screen's way in: a stale record is refreshed from the server first. The callback
  // always runs, with -1 when no popup could open.
  static void OpenRefreshed(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Close() override;
  void Begin() override;
  void HandleBackKeyClicked() override;
  void Update() override;

  void OnClickedDay(UIAttendanceReward& day);
  void OnClickedSeq(UISeqAttendanceItem& row, int table_idn, int take_num, int min_num);
  void OnSeqAttendanceHelpClicked();

  const std::optional<CS_SequenceAttendanceData>& SeqAttendanceData() const {
    return mSeqAttendanceData;
  }
  const std::vector<engine::Ref<UIAttendanceReward>>& Days() const {
    return mUIAttendanceRewardList;
  }
  int SeqAttendanceMinNum() const { return mSeqAttendanceMinNum; }
  bool IsTaked() const { return mIsTaked; }
  bool HasResetTime() const { return mHasResetTime; }

 private:
  void SendCheck(engine::Ref<UIAttendanceReward> day, bool offered, bool accepted);
  void OnCheck(engine::Ref<UIAttendanceReward> day, const G2C_AttendanceCheckAck& ack);
  engine::Task ShowCheckRewards(engine::Ref<UIAttendanceReward> day,
                                std::optional<std::vector<CS_RewardData>> rewards,
                                CS_RewardApplyData apply);
  void OnSeqTake(const G2C_SeqAttendanceCheckAck& ack);
  engine::Task ShowSeqRewards(std::optional<std::vector<CS_RewardData>> rewards,
                              CS_RewardApplyData apply);
  void OnChecked();
  void CheckResetTimeProgress();
  void UpdateResetTime();
  void SetLeftDays();
  void SetFocus(UIAttendanceReward* day);
  engine::Task PlayFocus();
  void RefreshSeqAttendance();
  void SetupSeqRow(UISeqAttendanceItem& row, int index);

  std::vector<engine::Ref<UIAttendanceReward>> mUIAttendanceRewardList;
  std::optional<CS_AttendnaceData> mAttendanceData;
  std::optional<CS_SequenceAttendanceData> mSeqAttendanceData;
  bool mHasResetTime = false;
  KVL::DateTime mHasPrevResetTime = KVL::DateTime::MinValue();
  KVL::DateTime mHasNextResetTime = KVL::DateTime::MinValue();
  bool mIsTaked = false;
  std::vector<engine::Ref<UISprite>> mFocusSprite;
  std::vector<engine::Ref<engine::Animation>> mFocusAnims;
  engine::Ref<LocalizeText> mLeftInitDay;
  engine::Ref<UIProgressBar> mTimeProgress;
  engine::Ref<UILabel> mTimeProgressText;
  int mSeqAttendanceMinNum = INT_MAX;
  float tmpSeconds = 0.0f;
  engine::TaskHandle mFocusTask;
};

void RegisterPOPUP_AttendanceTemplate();
