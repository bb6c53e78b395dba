#pragma once
// POPUP_CardPieceExtractionList: which cards an extraction can make, grade by grade, as the
// server's guarantee list names them (the list regrouped by each card's own grade, one grade shown
// at a time under a row of grade buttons and two arrows). The refreshing form of extraction UI
// version 3 (POPUP_CardPieceExtractionAuto) builds on it.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_CardPieceExtractionGuaranteeInfo.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"

class UIPopupCardPieceExtractionListCardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardPieceExtractionListCardContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISprite> m_Highlight;
  engine::Ref<UIWidget> m_Collider;  // the touch area, shown with the tile
  engine::Ref<UIWidget> m_CollectionIcon;
  ENGINE_REFS(m_CardParent, m_Highlight)
  ENGINE_OPTIONAL_REFS(mCard, m_Collider, m_CollectionIcon)
  ENGINE_METHODS(OnClick, OnClickedCollectionIcon)

  void Init();
  void Setup(int32_t card_idn, bool highlight);
  // The card book detail of the card, with its root button.
  void OnClick();
  // The names of the collections that still need the card, as a tooltip.
  void OnClickedCollectionIcon();
  int32_t CardIDN() const { return mCardIDN; }

 private:
  engine::Ref<UI_CardMiddle> mCard;
  int32_t mCardIDN = 0;
};

class UIPopupCardPieceExtractionListGradeButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardPieceExtractionListGradeButton, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UISprite> m_GradeSprite;
  ENGINE_REFS(m_Frame, m_GradeSprite)
  ENGINE_METHODS(OnClick)

  void Setup(int32_t grade, bool on, std::function<void(int32_t)> clicked);
  void OnClick();
  int32_t Grade() const { return mGrade; }

 private:
  int32_t mGrade = 0;
  std::function<void(int32_t)> mClicked;
};

class POPUP_CardPieceExtractionList : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardPieceExtractionList, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardPieceExtractionList";

  engine::Ref<UIDraggablePanel2> m_CardList;
  engine::Ref<UIDraggablePanel2> m_GradeList;
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_CardList, m_GradeList, m_Description)
  ENGINE_METHODS(OnLeftClicked, OnRightClicked)

  static void OpenPopup(delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;

  void OnGradeButtonClicked(int32_t grade);
  void OnLeftClicked();
  void OnRightClicked();

  const std::vector<CS_CardPieceExtractionGuaranteeInfo>& Groups() const {
    return mCardPieceExtractionGuaranteeList;
  }
  int32_t CurrentGrade() const { return mCurrentGrade; }
  int32_t MaxGrade() const { return mConstMaxGrade; }
  // The cards the shown grade lists, in order.
  std::vector<int32_t> ShownCards() const;

 protected:
  // Regroups the player model's guarantee list by each card's grade. The refreshing list (version
  // 3) keeps the chosen grade, takes each group's highlight and scrolls the grades back to start.
  void RearrangeCardList(bool refreshing);
  void RefreshList();
  virtual std::string Description(const CS_CardPieceExtractionGuaranteeInfo* group) const;
  void SetupLists();

  std::vector<CS_CardPieceExtractionGuaranteeInfo> mCardPieceExtractionGuaranteeList;
  int32_t mCurrentGrade = 0;
  int32_t mConstMaxGrade = 0;

 private:
  // The card under the tile template's anchor, which every tile copies; given back at UnInit.
  engine::Ref<UI_CardMiddle> mTemplateCard;
  const CS_CardPieceExtractionGuaranteeInfo* Shown() const;
};

void RegisterPOPUP_CardPieceExtractionListTemplates();
