#pragma once
// POPUP_CardBookDetail: any card of the game, owned or not, as the card book describes it: the
// large face and three tabs (information at any growth the player sets, introduction, skills). It
// walks the opener's list with the arrows, follows a skill chain to another card and back, and
// changes nothing in the player model: every growth change rebuilds the shown stats from the
// tables.
//
// Sections: property; bodies; popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/CardInfo.h"
#include "data/SkillInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_CardData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Skill.h"

class POPUP_CardBookDetail;

// ---- property
class PopupCardBookDetailProperty : public PopupProperty {
 public:
  using delPrevCardHandler = std::function<int32_t(int32_t)>;
  using delNextCardHandler = std::function<int32_t(int32_t)>;
  PopupCardBookDetailProperty();
  int32_t m_CardIDN = 0;
  bool m_EnableRootButton = false;
  std::function<void()> m_RefreshHandler;
  delPrevCardHandler m_PrevCardHandler;
  delNextCardHandler m_NextCardHandler;
};

// ---- bodies
class UIPopupCardBookDetailBodyBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardBookDetailBodyBase, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  ENGINE_OPTIONAL_REFS(m_Panel)

  virtual void Init(POPUP_CardBookDetail& popup);
  virtual void UnInit() {}
  virtual void Show();
  virtual void Hide();
  virtual void Refresh() {}
  bool IsShown() const { return m_Panel && m_Panel->alpha() > 0.0f; }

 protected:
  // The popup owns its bodies: the pointer never outlives it.
  POPUP_CardBookDetail* mPopupDetail = nullptr;
};

class UIPopupCardBookDetailTab : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardBookDetailTab, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Button;
  engine::Ref<UILabel> m_Label;
  engine::Ref<UIPopupCardBookDetailBodyBase> m_Body;
  bool m_IsDefaultSelected = false;
  ENGINE_OPTIONAL_REFS(m_Button, m_Label, m_Body)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_CardBookDetail& popup);
  void UnInit();
  void Selected(bool on, bool force);
  bool IsSelected() const { return mIsSelected; }
  void OnClick();

 private:
  POPUP_CardBookDetail* mPopupDetail = nullptr;
  bool mIsSelected = false;
};

// A number between a minimum and a maximum, stepped by 1 or by the big step.
class UIPopupCardBookDetailCountController : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardBookDetailCountController, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_CountText;
  engine::Ref<UILabel> m_RadioBigText;
  engine::Ref<UISprite> m_LeftRadio;   // step 1 when lit
  engine::Ref<UISprite> m_RightRadio;  // the big step when lit
  ENGINE_OPTIONAL_REFS(m_CountText, m_RadioBigText, m_LeftRadio, m_RightRadio)
  ENGINE_METHODS(OnSmallStep, OnBigStep, OnLeft, OnRight)

  void Init(int min, int max, int big, std::function<void()> changed);
  int Number() const { return mCurrNum; }
  void SetNumber(int number);
  void OnSmallStep() { SetBig(false); }
  void OnBigStep() { SetBig(true); }
  void OnLeft();
  void OnRight();

 private:
  void SetBig(bool big);
  int mCurrNum = 0;
  int mMinNum = 0;
  int mMaxNum = 0;
  int mBigRadioNum = 1;
  bool mBig = false;
  std::function<void()> mChangedCallback;
};

class UIPopupCardBookDetailInformation;

class UIPopupCardBookDetailEnchantTab : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardBookDetailEnchantTab, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_HighLight;
  engine::Ref<UILabel> m_CardEnchantTXT;
  int EnchantLevel = 0;
  ENGINE_OPTIONAL_REFS(m_HighLight, m_CardEnchantTXT)
  ENGINE_METHODS(OnClick)

  void Init(UIPopupCardBookDetailInformation& owner, int level);
  void SetSelected(bool on);
  void OnClick();

 private:
  UIPopupCardBookDetailInformation* mOwner = nullptr;
};

class UIPopupCardBookDetailInformation : public UIPopupCardBookDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardBookDetailInformation, UIPopupCardBookDetailBodyBase)

 public:
  static constexpr int BigPlusLevel = 5;
  engine::Ref<UILabel> m_CardPieceInfo;
  engine::Ref<UILabel> m_CurrentLevel;
  engine::Ref<UILabel> m_CardPower;
  engine::Ref<UILabel> m_CardHP;
  engine::Ref<UILabel> m_CardAttack;
  engine::Ref<UILabel> m_CardDefense;
  engine::Ref<UILabel> m_CardActiveTimeString;
  engine::Ref<UILabel> m_CardActiveTime;
  engine::Ref<UIWidget> m_EnchantRoot;
  std::vector<engine::Ref<UIPopupCardBookDetailEnchantTab>> m_EnchantTabGrid;
  engine::Ref<UIWidget> m_EnchantPlusRoot;
  engine::Ref<UIPopupCardBookDetailCountController> m_ControllerLevel;
  engine::Ref<UIPopupCardBookDetailCountController> m_ControllerEnchant;
  engine::Ref<UIPopupCardBookDetailCountController> m_ControllerEnchantPlus;
  ENGINE_OPTIONAL_REFS(m_CardPieceInfo, m_CurrentLevel, m_CardPower, m_CardHP, m_CardAttack,
                       m_CardDefense, m_CardActiveTimeString, m_CardActiveTime, m_EnchantRoot,
                       m_EnchantTabGrid, m_EnchantPlusRoot, m_ControllerLevel, m_ControllerEnchant,
                       m_ControllerEnchantPlus, mCurrentEnchantTab)
  ENGINE_METHODS(OnLevelMinus, OnLevelPlus, OnLevelMinusBig, OnLevelPlusBig,
                 OnCardDiscussionClicked)

  void Init(POPUP_CardBookDetail& popup) override;
  void Show() override;
  void Refresh() override;
  void OnEnchantTab(UIPopupCardBookDetailEnchantTab& tab);
  void OnLevelMinus() { ChangeLevel(-1); }
  void OnLevelPlus() { ChangeLevel(1); }
  void OnLevelMinusBig() { ChangeLevel(-BigPlusLevel); }
  void OnLevelPlusBig() { ChangeLevel(BigPlusLevel); }
  void OnCardDiscussionClicked();

 private:
  void ChangeLevel(int by);
  void SelectEnchantTab(int enchant, bool setup);
  void OnControllerChanged();
  engine::Ref<UIPopupCardBookDetailEnchantTab> mCurrentEnchantTab;
};

class UIPopupCardBookDetailIntroduction : public UIPopupCardBookDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardBookDetailIntroduction, UIPopupCardBookDetailBodyBase)

 public:
  engine::Ref<UILabel> m_CardSettingDescription;
  engine::Ref<UILabel> m_CardType;
  engine::Ref<UILabel> m_CardTypeDescription;
  engine::Ref<UILabel> m_CardRace;
  engine::Ref<UILabel> m_CardRaceDescription;
  ENGINE_OPTIONAL_REFS(m_CardSettingDescription, m_CardType, m_CardTypeDescription, m_CardRace,
                       m_CardRaceDescription)

  void Refresh() override;
};

class UIPopupCardBookDetailSkill;

class UIPopupCardBookDetailSkillContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardBookDetailSkillContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<engine::GameObject> m_SkillParent;
  engine::Ref<UISprite> m_Arrow;
  ENGINE_OPTIONAL_REFS(m_Widget, m_SkillParent, m_Arrow, mSkillIcon)
  ENGINE_METHODS(OnClick)

  // Takes the slot's skill icon from the widget pool; UnInit gives it back.
  void Init(UIPopupCardBookDetailSkill& owner);
  void UnInit();
  void Setup(const SkillInfo* skill);
  void SetShow(bool show);
  void SetArrow(bool show);
  void OnClick();
  const SkillInfo* Skill_Info() const { return mSkill; }
  UI_Skill* SkillIcon() const { return mSkillIcon.get(); }

 private:
  UIPopupCardBookDetailSkill* mOwner = nullptr;
  const SkillInfo* mSkill = nullptr;
  engine::Ref<UI_Skill> mSkillIcon;
};

class UIPopupCardBookDetailSkill : public UIPopupCardBookDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardBookDetailSkill, UIPopupCardBookDetailBodyBase)

 public:
  std::vector<engine::Ref<UIPopupCardBookDetailSkillContent>> m_SkillIconGrid;
  engine::Ref<UILabel> m_SkilName;
  engine::Ref<UILabel> m_SkillDescription;
  engine::Ref<UISprite> m_ChainButton;
  ENGINE_OPTIONAL_REFS(m_SkillIconGrid, m_SkilName, m_SkillDescription, m_ChainButton,
                       mCurrentSkill)
  ENGINE_METHODS(OnSkillChainClicked)

  void Init(POPUP_CardBookDetail& popup) override;
  void UnInit() override;
  void Refresh() override;
  void SetShowSkill(const SkillInfo* skill, bool is_force);
  void OnSkillClicked(UIPopupCardBookDetailSkillContent& cell) {
    SetShowSkill(cell.Skill_Info(), false);
  }
  void OnSkillChainClicked();
  const SkillInfo* CurrentSkill() const {
    return mCurrentSkill ? mCurrentSkill->Skill_Info() : nullptr;
  }
  const std::vector<const SkillInfo*>& SkillList() const { return mSkillList; }

 private:
  std::vector<const SkillInfo*> mSkillList;
  engine::Ref<UIPopupCardBookDetailSkillContent> mCurrentSkill;
  int32_t mFocusSkillIDN = 0;
};

// ---- popup
class POPUP_CardBookDetail : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardBookDetail, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardBookDetail";
  static constexpr const char* CARD_SWITCH_EFFECT_ID = "UI_CardSwitch";

  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<FlitterMiniContainer> m_AniCardMinicontainer;  // "Rotation" and "Ing"
  std::vector<engine::Ref<engine::Transform>> m_CardRotation;
  engine::Ref<engine::GameObject> m_PrevCardBtn;
  engine::Ref<engine::GameObject> m_NextCardBtn;
  std::vector<engine::Ref<UIPopupCardBookDetailTab>> m_Tabs;
  engine::Ref<engine::GameObject> m_ParentChainCard;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(m_AniCardMinicontainer, m_CardRotation, m_PrevCardBtn, m_NextCardBtn, m_Tabs,
                       m_ParentChainCard, mCard, mChainCardUI, mCurrentTab)
  ENGINE_METHODS(OnPrevCardClicked, OnNextCardClicked, OnRootButtonClicked, OnBackToChainCard)

  static void OpenPopup(int32_t card_idn, bool enable_root_button, std::function<void()> refresh,
                        delegatePopupCallback closed);
  static void OpenPopup(int32_t card_idn, bool enable_root_button, std::function<void()> refresh,
                        PopupCardBookDetailProperty::delPrevCardHandler prev,
                        PopupCardBookDetailProperty::delNextCardHandler next,
                        delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }

  void Setup(int32_t card_idn, int level, int enchant, int enchant_plus, bool run_refresh);
  void SetupFullGrowth(int32_t card_idn);
  void Refresh(bool run_refresh_handler);
  void ChainCardTurn(int32_t card_idn, int32_t skill_idn);
  void TurnCard(bool right);
  void OnTabClicked(UIPopupCardBookDetailTab& tab);
  void OnPrevCardClicked();
  void OnNextCardClicked();
  void OnRootButtonClicked();
  void OnBackToChainCard();
  // The skill to focus once after a chain back; reading it resets it.
  int32_t GetFocusSkillIDN();

  static int CardMaxLevel();
  static int CardMaxEnchant();

  int32_t CurrentCardIDN() const { return mCurrentCardIDN; }
  const CS_CardData& CurrentCardData() const { return mCurrentCardData; }
  const CardInfo* CurrentCardInfo() const { return mCurrentCardInfo; }
  int CardLevel() const { return mCardLevel; }
  int CardEnchant() const { return mCardEnchant; }
  int CardEnchantPlus() const { return mCardEnchantPlus; }
  int32_t ChainCardIDN() const { return mChainCardIDN; }
  bool ArrowShown(bool next) const;
  UIPopupCardBookDetailTab* CurrentTab() const { return mCurrentTab.get(); }
  UI_CardLarge* Card() const { return mCard.get(); }

 private:
  void AfterTurn();
  void PlayShiningEffect();
  void SetArrows();
  void SetChainCard(int32_t skill_idn);
  void RemoveChainCard(int32_t skill_idn);
  void SetRotation(bool right);

  PopupCardBookDetailProperty mProp;
  engine::Ref<UI_CardLarge> mCard;
  engine::Ref<UI_CardSmall> mChainCardUI;
  engine::Ref<UIPopupCardBookDetailTab> mCurrentTab;
  int32_t mCurrentCardIDN = 0;
  CS_CardData mCurrentCardData;
  const CardInfo* mCurrentCardInfo = nullptr;
  int mCardLevel = 1;
  int mCardEnchant = 0;
  int mCardEnchantPlus = 0;
  int32_t mChainCardIDN = 0;
  int32_t mChainSkillIDN = 0;
  int32_t mFocusSkillIDN = 0;
  bool mClosing = false;
};

void RegisterPOPUP_CardBookDetailTemplate();
