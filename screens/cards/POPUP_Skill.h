#pragma once
// POPUP_Skill: how one skill chains with the skills of other cards. For each state the skill puts
// on a card (an action chain) and each state that triggers it (a trigger chain) it lists the skills
// that react to or produce that state, each with the guide-book cards that carry it. Previous and
// next step through the chains, the grade cells filter the cards, and a card closes the popup with
// button 0 and (card idn, skill idn) so the opener can turn to it.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/CardInfo.h"
#include "data/SkillInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Skill.h"

class POPUP_Skill;
class UIPopupSkillBody;
class UIPopupSkillSkillContent;

class PopupSkillProperty : public PopupProperty {
 public:
  PopupSkillProperty();
  int32_t m_Skill_IDN = 0;
  bool m_EnableClickHavingCard = false;
  bool m_OpenDropGuide = false;
  bool m_BlockNoHavingCard = false;
};

// One card of a row: a small card from its table row, under a block mark when it is covered.
class UIPopupSkillCardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupSkillCardContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISprite> m_Block;
  ENGINE_OPTIONAL_REFS(m_CardParent, m_Block, mCardSmall)
  ENGINE_METHODS(OnClick)

  void Init(UIPopupSkillSkillContent& row);
  void UnInit();
  // The card's table row, the block mark shown when blocked; none unsets the card and hides it.
  void Setup(const CardInfo* card, bool block);
  int32_t CardIDN() const { return mCardIDN; }
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }
  void OnClick();

 private:
  UIPopupSkillSkillContent* mUIPopupSkillSkillContent = nullptr;
  engine::Ref<UI_CardSmall> mCardSmall;
  int32_t mCardIDN = 0;
};

class UIPopupSkillGradeContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupSkillGradeContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Grade;
  engine::Ref<UIWidget> m_Lit;
  ENGINE_OPTIONAL_REFS(m_Grade, m_Lit)
  ENGINE_METHODS(OnClick)

  void Setup(POPUP_Skill& popup, int grade, bool lit);
  bool Lit() const { return mLit; }
  void OnClick();

 private:
  POPUP_Skill* mPopup = nullptr;
  int mCardGrade = 0;
  bool mLit = false;
};

class POPUP_Skill : public PopupBase {
  ENGINE_COMPONENT(POPUP_Skill, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Skill";
  enum class eChainType : int32_t { InvokeFunction = 0, TriggerState = 1 };

  struct SkillContainer {
    const SkillInfo* m_SkillInfo = nullptr;
    std::vector<const CardInfo*> m_CardInfoList;
    int m_HaveCount = 0;
    int m_MaxGrade = 0;
  };

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIWidget> m_PrevButton;
  engine::Ref<UIWidget> m_NextButton;
  engine::Ref<UISprite> m_AllShowButton;
  std::vector<engine::Ref<UIPopupSkillGradeContent>> m_GradeCells;
  // The skill's icon and its chain's rows.
  engine::Ref<UIPopupSkillBody> m_Body;
  ENGINE_REFS(m_Body)
  ENGINE_OPTIONAL_REFS(m_Title, m_PrevButton, m_NextButton, m_AllShowButton, m_GradeCells)
  ENGINE_METHODS(OnPrevSkillClicked, OnNextSkillClicked, OnAllShowClicked)

  static void OpenPopup(int32_t skill_idn, bool enable_click_having_card, bool open_drop_guide,
                        bool block_no_having_card, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void UnInit() override;

  void OnPrevSkillClicked();
  void OnNextSkillClicked();
  void OnAllShowClicked();
  void OnGradeClicked(int grade);
  void OnCardClicked(int32_t card_idn, int32_t skill_idn);
  void CloseAndShowPopupCardDetail(int32_t card_idn, int32_t skill_idn);

  // The rows of a chain: each skill with its guide-book cards of the shown grades (owned first,
  // then grade, highest first); skills without cards are left out; rows by owned count, highest
  // grade and skill idn, all highest first.
  static std::vector<SkillContainer> MakeContainers(const std::vector<const SkillInfo*>& skills,
                                                    const std::vector<int>& grades,
                                                    const std::vector<const CardInfo*>& book);
  // A row's card order: action rows owned first, grade and idn highest first; trigger rows the
  // mirror image (unowned first, grade lowest first, idn highest first).
  static std::vector<const CardInfo*> RowOrder(eChainType type, std::vector<const CardInfo*> cards);

  int ChainCount() const {
    return static_cast<int>(mChainInvokeFunctionList.size() + mChainTriggerStateList.size());
  }
  int CurrentInfoIndex() const { return mCurrentInfoIndex; }
  eChainType CurrentChainType() const;
  const std::vector<int>& ShowGradeList() const { return mShowGradeList; }
  bool AllGradesShown() const { return static_cast<int>(mShowGradeList.size()) >= mMaxCardGrade; }
  const std::vector<SkillContainer>& Rows() const;
  const PopupSkillProperty& Prop() const { return mProp; }
  UI_Skill* SkillIcon() const;

 private:
  void UpdateSkill();
  void ShowAllGrades();

  PopupSkillProperty mProp;
  const SkillInfo* mSkillInfo = nullptr;
  int mSkillLevel = 1;
  std::vector<eFUNCTION_TYPE> mChainInvokeFunctionList;
  std::vector<eCARD_STATE_TYPE> mChainTriggerStateList;
  int mCurrentInfoIndex = 0;
  int mMaxCardGrade = 0;
  std::vector<int> mShowGradeList;
};

// The chain's body: the skill's icon, the arrow of the chain's side and the recycling list of its
// skill rows. Action chains read from the left, trigger chains are their mirror image: the icon
// group and the list take the first or the second configured x.
class UIPopupSkillBody : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupSkillBody, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_SkillIconGroup;
  engine::Ref<UIDraggablePanel2> m_SkillScroll;
  std::vector<engine::Ref<UIWidget>> m_Arrows;  // 0 action chains, 1 trigger chains
  // x for action chains, y for trigger chains.
  engine::Vector2 m_IconGroupX;
  engine::Vector2 m_ListX;
  ENGINE_REFS(m_SkillIconGroup, m_SkillScroll)
  ENGINE_OPTIONAL_REFS(m_Arrows, mUISkill)

  void Init(POPUP_Skill& popup);
  void UnInit();
  void Setup(POPUP_Skill::eChainType type, const SkillInfo* skill, int level,
             const std::vector<const SkillInfo*>& skills, const std::vector<int>& grades);
  const std::vector<POPUP_Skill::SkillContainer>& Rows() const { return mRows; }
  UI_Skill* SkillIcon() const { return mUISkill.get(); }
  POPUP_Skill::eChainType ChainType() const { return mType; }
  POPUP_Skill* Popup() const { return mPopup; }

 private:
  void SetupRow(UIPopupSkillSkillContent& row, int index);

  POPUP_Skill* mPopup = nullptr;
  engine::Ref<UI_Skill> mUISkill;
  std::vector<const CardInfo*> mBook;
  std::vector<POPUP_Skill::SkillContainer> mRows;
  POPUP_Skill::eChainType mType = POPUP_Skill::eChainType::InvokeFunction;
  bool mRowsBound = false;
};

// One skill row: the skill and its cards.
class UIPopupSkillSkillContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupSkillSkillContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_SkillParent;
  // The row's cards: a horizontal recycling list of card cells.
  engine::Ref<UIDraggablePanel2> m_CardList;
  engine::Ref<UIWidget> m_Split;
  engine::Ref<engine::GameObject> m_ContentRoot;
  // The lines joining the rows, element 0 for action chains and 1 for trigger chains.
  std::vector<engine::Ref<UIWidget>> m_LineCenter;
  std::vector<engine::Ref<UIWidget>> m_LineUp;
  std::vector<engine::Ref<UIWidget>> m_LineDown;
  // x for action rows, y for trigger rows.
  engine::Vector2 m_SplitX;
  engine::Vector2 m_ContentRootX;
  engine::Vector2 m_CardListX;
  engine::Vector2 m_SkillIconX;
  ENGINE_OPTIONAL_REFS(m_SkillParent, m_CardList, m_Split, m_ContentRoot, m_LineCenter, m_LineUp,
                       m_LineDown, mSkill)

  void Init(UIPopupSkillBody& body);
  void UnInit();
  void Setup(const POPUP_Skill::SkillContainer& row, POPUP_Skill::eChainType type, bool first,
             bool last);
  void OnCardClicked(int32_t card_idn);
  POPUP_Skill* Popup() const { return mPopup; }
  UI_Skill* SkillIcon() const { return mSkill.get(); }
  // The row's cards in their shown order.
  const std::vector<const CardInfo*>& Cards() const { return mCards; }

 private:
  void SetupCell(UIPopupSkillCardContent& cell, int index);

  POPUP_Skill* mPopup = nullptr;
  int32_t mSkillIDN = 0;
  engine::Ref<UI_Skill> mSkill;  // the row's skill: a tap shows its tooltip
  std::vector<const CardInfo*> mCards;
  bool mCellsBound = false;
};

void RegisterPOPUP_SkillTemplate();
