#pragma once
// CompleteNotification: the banner that announces a completed achievement or mission: its "Show"
// sequence, two seconds of unscaled time, its "Hide" sequence, then closed (calling the closed
// handler with the notice number). A missing sequence ends at once.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FlitterMiniContainer;
class UIIcon;
class LocalizeText;
class UIWidget;

enum class eNOTIFICATION_TYPE : int { Achievement = 0, Mission = 1 };

struct CompleteNotificationData {
  int m_Idx = 0;
  eNOTIFICATION_TYPE m_Type = eNOTIFICATION_TYPE::Achievement;
  std::string m_IconName;
  std::string m_Title;
  std::string m_Description;
};

class CompleteNotification : public engine::Behaviour {
  ENGINE_COMPONENT(CompleteNotification, engine::Behaviour)

 public:
  enum class eNOTIFICATION_STATE : int { None = 0, Appear = 1, KeepShow = 2, Disappear = 3 };
  using delClosedHandler = std::function<void(int notificationIdx)>;

  // ---- template settings ----
  engine::Ref<FlitterMiniContainer> m_AniContaniner;
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UIIcon> m_AchieveIcon;
  engine::Ref<UIIcon> m_MissionIcon;
  engine::Ref<LocalizeText> m_CompleteText;
  engine::Ref<LocalizeText> m_CompleteTitle;
  engine::Ref<LocalizeText> m_CompleteDescription;
  float m_KeepShowTime = 2.0f;
  engine::Ref<engine::Transform> m_DeActivePosition;

  ENGINE_REFS(m_Frame, m_AchieveIcon, m_MissionIcon, m_CompleteText, m_CompleteTitle,
              m_CompleteDescription)
  ENGINE_OPTIONAL_REFS(m_AniContaniner, m_DeActivePosition)

  // Closed without calling back.
  void Init(delClosedHandler closedHandler);
  void Setup(const CompleteNotificationData& data);
  void Close(bool dontCallback);
  bool IsClosed() const { return mState == eNOTIFICATION_STATE::None; }
  eNOTIFICATION_STATE State() const { return mState; }

 protected:
  void Update() override;

 private:
  void PlaySequence(const char* name, void (CompleteNotification::*next)());
  void OnShowFinished();
  void OnHideFinished();

  float mfProgressTime = 0.0f;
  float mTime = 0.0f;
  eNOTIFICATION_STATE mState = eNOTIFICATION_STATE::None;
  delClosedHandler mOnClosedHandler;
  int mNotificationIdx = 0;
};
