#pragma once
// UIPageSupportSupporterListContent: one row of the supporter list: the owner's name, the card's
// name and type, the price of a mercenary, the cool-down of a friend or GM card, the restraint
// mark of a card this content excludes, and the select button.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "screens/dungeons/SupporterRecord.h"

class UIPageSupportSupporterList;

class UIPageSupportSupporterListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageSupportSupporterListContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<UILabel> m_CardType;
  engine::Ref<UISpriteMulti> m_Outline;
  engine::Ref<UIButton> m_SelectBtn;
  engine::Ref<UILabel> m_SelectText;
  engine::Ref<UILabel> m_LeftTime;
  engine::Ref<engine::GameObject> m_PaymentRoot;
  engine::Ref<UILabel> m_PaymentAmount;
  engine::Ref<UILabel> m_RestraintLabel;
  ENGINE_REFS(m_PlayerName, m_CardName, m_CardType, m_Outline, m_SelectBtn, m_SelectText, m_LeftTime, m_PaymentRoot,
              m_PaymentAmount, m_RestraintLabel)
  ENGINE_OPTIONAL_REFS(mManager)
  ENGINE_METHODS(OnClickCheck)

  void Init(UIPageSupportSupporterList& manager);
  void UnInit();
  void Setup(const SupporterRecord& record, bool is_selected);
  void SetRestraint(bool restraint);
  void UpdateSelect(bool selected);
  const std::optional<SupporterRecord>& GetCardData() const { return mCardData; }
  bool IsWaiting() const { return mHasWaittime; }
  void OnClickCheck();

  // Whether the record can be chosen now (friends and GM cards have a cool-down).
  static bool CheckEnableButton(const SupporterRecord& record, KVL::DateTime now);

 protected:
  void Update() override;

 private:
  void ButtonEnabled(bool enable);
  void ShowLeftTime();

  engine::Ref<UIPageSupportSupporterList> mManager;
  std::optional<SupporterRecord> mCardData;
  bool mHasWaittime = false;
  bool mIsRestraint = false;
  KVL::DateTime mSupportWaitFinishTime;
  float mOneSecond = 0.0f;
};
