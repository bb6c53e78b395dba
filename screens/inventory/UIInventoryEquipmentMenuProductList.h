#pragma once
// The equipment tab's crafting menus before the recipe: "Default" (general or set equipment, one
// product button per socket type), "ProductList" (the general recipes of a socket type, one grade
// at a time, with a button per grade) and "SetProductList" (the set recipes of a socket type). A
// recipe is an equipment row with a production cost, of a grade the account may make; its row
// shows it as an equipment icon with its held count and a pulsing mark when it can be made now.
#include <cstdint>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/inventory/UIPageInventoryMenu.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_Equip.h"

class EquipmentInfo;
class UIInventoryEquipmentMenuDefault;

// The recipes of a socket type: set or general ones, up to the highest grade, of one grade when
// grade is above 0; those that can be made now first, then by grade, highest first.
std::vector<const EquipmentInfo*> EquipmentRecipes(eEQUIP_SOCKET_TYPE socket, bool set,
                                                   int maxGrade, int grade);

class UIInventoryEquipmentMenuDefaultProductButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuDefaultProductButton, engine::Behaviour)

 public:
  eEQUIP_SOCKET_TYPE m_SocketType = eEQUIP_SOCKET_TYPE::None;
  engine::Ref<UISprite> m_ProductIcon;
  engine::Ref<UISprite> m_Wing;
  engine::Ref<LocalizeText> m_ProductName;
  ENGINE_OPTIONAL_REFS(m_ProductIcon, m_Wing, m_ProductName, mMenuDefault)
  ENGINE_METHODS(OnClickedThisButton)
  void Init(UIInventoryEquipmentMenuDefault& menu);
  void SetShowWing(bool show);
  void OnClickedThisButton();

 private:
  engine::Ref<UIInventoryEquipmentMenuDefault> mMenuDefault;
};

class UIInventoryEquipmentMenuDefault : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuDefault, UIPageInventoryMenu)

 public:
  enum class eEquipmentType : int32_t { General = 0, Set = 1 };
  engine::Ref<UIWidget> m_GeneralOnlyRoot;
  engine::Ref<UISpriteMulti> m_GenealOnlyEquipmentButton;
  engine::Ref<UILabel> m_GeneralOnlyEquipmentText;
  engine::Ref<UIWidget> m_MultiRoot;
  engine::Ref<UISpriteMulti> m_GeneralEquipmentButton;
  engine::Ref<UILabel> m_GeneralEquipmentText;
  engine::Ref<UISpriteMulti> m_SetEquipmentButton;
  engine::Ref<UILabel> m_SetEquipmentText;
  engine::Ref<UIGrid> m_ProductButtonsGrid;
  std::vector<engine::Ref<UIInventoryEquipmentMenuDefaultProductButton>> m_ProductButtons;
  ENGINE_OPTIONAL_REFS(m_GeneralOnlyRoot, m_GenealOnlyEquipmentButton, m_GeneralOnlyEquipmentText,
                       m_MultiRoot, m_GeneralEquipmentButton, m_GeneralEquipmentText,
                       m_SetEquipmentButton, m_SetEquipmentText, m_ProductButtonsGrid,
                       m_ProductButtons)
  ENGINE_METHODS(OnGeneralEquipmentClicked, OnSetEquipmentClicked)

  void Init(UIPageInventoryMenuManager& manager) override;
  void Refresh() override { Refresh(false); }
  void Refresh(bool update);
  void OnGeneralEquipmentClicked();
  void OnSetEquipmentClicked();
  void GotoProductList(eEQUIP_SOCKET_TYPE socket);
  eEquipmentType CurrentType() const { return mCurrentEquipmentType; }
  bool IsGeneralOnly() const { return mIsGeneralOnly; }

 private:
  bool mIsGeneralOnly = false;
  eEquipmentType mCurrentEquipmentType = eEquipmentType::General;
};

// One recipe row of both lists.
class UIInventoryEquipmentMenuProductListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductListContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_EquipmentParent;
  engine::Ref<UILabel> m_EquipmentName;
  engine::Ref<UILabel> m_EquipmentHaveCount;
  engine::Ref<UIWidget> m_Enalbe;
  engine::Ref<TweenAlpha> m_AlphaAni;
  ENGINE_OPTIONAL_REFS(m_EquipmentParent, m_EquipmentName, m_EquipmentHaveCount, m_Enalbe,
                       m_AlphaAni, mEquipment, mUIInventoryEquipmentMenuProductList)
  ENGINE_METHODS(OnClick)
  // Keeps the owner; the first time, takes the icon under the equipment parent's first child.
  void Init(UIPageInventoryMenu& owner);
  void Setup(const EquipmentInfo& row);
  void OnClick();
  int32_t EquipmentIDN() const { return mEquipmentIDN; }
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<UI_Equip> mEquipment;
  engine::Ref<UIPageInventoryMenu> mUIInventoryEquipmentMenuProductList;
  int32_t mEquipmentIDN = 0;
};

// The general recipes of a socket type, one grade at a time.
class UIInventoryEquipmentMenuProductList : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductList, UIPageInventoryMenu)

 public:
  engine::Ref<UISprite> m_TitleIcon;
  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIDraggablePanel2> m_EquipmentScrollView;
  engine::Ref<UIInventoryEquipmentMenuProductListContent> m_Template;
  engine::Ref<UIDraggablePanel2> m_GradeButtonScrollView;
  ENGINE_OPTIONAL_REFS(m_TitleIcon, m_Title, m_EquipmentScrollView, m_Template,
                       m_GradeButtonScrollView, mEquipment)

  // The grade a new socket type opens on: the highest recipe grade when something of it can be
  // made now, else 1.
  static int ChooseGrade(eEQUIP_SOCKET_TYPE socket, int maxGrade);

  void Init(UIPageInventoryMenuManager& manager) override;
  void UnInit() override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override { Refresh(mSelectedGrade, false, true); }
  void Refresh(int grade, bool resetScroll, bool gradeScroll);
  void OnChangeGradeClicked(int grade);
  void OnEquipmentClicked(int32_t idn);
  int Grade() const { return mSelectedGrade; }
  int MaxGrade() const { return mMaxGrade; }
  // For the crafting tutorial: moves the recipe to the front of the shown list (the others keep
  // their order) and answers the first row when it shows that recipe, else null.
  engine::GameObject* GetProduct(int32_t equipmentIdn);
  // The row of the grade-2 button; null while no row shows it.
  engine::GameObject* GetGuideGradeButton() const;
  const std::vector<const EquipmentInfo*>& EquipmentInfoList() const { return mEquipmentInfoList; }

 private:
  engine::Task GradeScrollStep(int grade);

  engine::Ref<UI_Equip> mEquipment;
  eEQUIP_SOCKET_TYPE mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
  int mSelectedGrade = 1;
  int mMaxGrade = 0;
  std::vector<const EquipmentInfo*> mEquipmentInfoList;
};

// The set recipes of a socket type, every grade.
class UIInventoryEquipmentMenuProducListSetEquipment : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProducListSetEquipment, UIPageInventoryMenu)

 public:
  engine::Ref<UISprite> m_TitleIcon;
  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIDraggablePanel2> m_EquipmentScrollView;
  engine::Ref<UIInventoryEquipmentMenuProductListContent> m_Template;
  ENGINE_OPTIONAL_REFS(m_TitleIcon, m_Title, m_EquipmentScrollView, m_Template, mEquipment)

  void Init(UIPageInventoryMenuManager& manager) override;
  void UnInit() override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override { Refresh(false); }
  void Refresh(bool resetScroll);
  void OnEquipmentClicked(int32_t idn);
  const std::vector<const EquipmentInfo*>& EquipmentInfoList() const { return mEquipmentInfoList; }

 private:
  engine::Ref<UI_Equip> mEquipment;
  eEQUIP_SOCKET_TYPE mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
  int mMaxGrade = 0;
  std::vector<const EquipmentInfo*> mEquipmentInfoList;
};

// A grade button row of the general list.
class UIInventoryEquipmentMenuProductListGradeButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductListGradeButton, engine::Behaviour)

 public:
  // One look of the grade text: wide on the first button (0), normal (1), wide on the last (2).
  struct GradeClass {
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<UILabel> m_GradeText;
    void VisitRefs(engine::RefVisitor& visitor) {
      engine::VisitField(visitor, "m_Root", m_Root);
      engine::VisitField(visitor, "m_GradeText", m_GradeText);
    }
  };
  engine::Ref<UISpriteMulti> m_BackGroundSpriteMulti;
  engine::Ref<UISpriteMulti> m_BgColorMultiSprite;
  engine::Ref<UISprite> m_EnableIcon;
  engine::Ref<UISprite> m_SelectedDot;
  int m_GradeLeftRightTextMinWidth = 48;
  std::vector<GradeClass> m_GradeTooltips;
  ENGINE_OPTIONAL_REFS(m_BackGroundSpriteMulti, m_BgColorMultiSprite, m_EnableIcon, m_SelectedDot,
                       m_GradeTooltips, mUIEquipmentProductList)
  ENGINE_METHODS(OnClick)

  int Grade = 1;
  void Init(UIInventoryEquipmentMenuProductList& list) { mUIEquipmentProductList = &list; }
  void Setup(int grade, bool selected, bool enabled, bool first, bool last);
  void OnClick();
  // The variant shown (0, 1 or 2), -1 before the first set-up.
  int Variant() const { return mVariant; }

 private:
  engine::Ref<UIInventoryEquipmentMenuProductList> mUIEquipmentProductList;
  int mVariant = -1;
};
