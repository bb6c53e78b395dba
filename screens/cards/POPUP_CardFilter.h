#pragma once
// POPUP_CardFilter: the choice of the card grades, races and card types a card list shows. Each set
// is a bit set, one toggle a bit; at least one bit of each set stays on. OK answers button 1 with
// the three sets (grade, race, type); any other close changes nothing for the caller.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

class UIPopupCardFilterCheck;

class POPUP_CardFilter : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardFilter, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardFilter";
  enum class eGrid : int32_t { Grade = 0, Race = 1, Type = 2 };

  engine::Ref<UIGrid> m_GradeGrid;
  engine::Ref<UIGrid> m_RaceGrid;
  engine::Ref<UIGrid> m_TypeGrid;
  ENGINE_REFS(m_GradeGrid, m_RaceGrid, m_TypeGrid)
  ENGINE_METHODS(OnClickedInit, OnClickedGradeAll, OnClickedRaceAll, OnClickedTypeAll, OnClickedOk)

  static void OpenPopup(int32_t filter_grade, int32_t filter_race, int32_t filter_type,
                        delegatePopupCallback closed);
  // The set with the bit flipped; none when that would leave the set empty.
  static std::optional<int32_t> Toggle(int32_t set, int32_t bit);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void OnClicked(eGrid grid, int32_t bit);
  void OnClickedInit();
  void OnClickedGradeAll();
  void OnClickedRaceAll();
  void OnClickedTypeAll();
  void OnClickedOk();
  int32_t CurrentSet(eGrid grid) const { return mCurrent[static_cast<size_t>(grid)]; }
  const std::vector<engine::Ref<UIPopupCardFilterCheck>>& Checks(eGrid grid) const {
    return mChecks[static_cast<size_t>(grid)];
  }

 private:
  void InitGrid(eGrid grid, UIGrid& widget, const std::vector<int32_t>& bits);
  void RefreshGrid(eGrid grid);

  int32_t mCurrent[3] = {255, 127, 31};
  std::vector<engine::Ref<UIPopupCardFilterCheck>> mChecks[3];
};

class PopupCardFilterProperty : public PopupProperty {
 public:
  PopupCardFilterProperty() { m_PopupName = POPUP_CardFilter::kPopupName; }
  int32_t m_FilterGrade = 255;
  int32_t m_FilterRace = 127;
  int32_t m_FilterType = 31;
};

// One toggle of a filter grid: one bit of its grid's set, its name coloured by whether it is on.
// The grade, race and type toggles below also draw the icon of their value, grey when off.
class UIPopupCardFilterCheck : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardFilterCheck, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_FilterName;
  engine::Ref<UIIcon> m_ButtonIcon;
  ENGINE_OPTIONAL_REFS(m_FilterName, m_ButtonIcon, mPopupFilter)
  ENGINE_METHODS(OnClick, OnDragOver)

  void Setup(POPUP_CardFilter& popup, POPUP_CardFilter::eGrid grid, int32_t bit,
             const char* name_key);
  void SetupOn(int32_t set) { SetupOn((set & mBit) != 0); }
  void SetupOn(bool is_on);
  bool IsOn() const { return mOn; }
  int32_t Bit() const { return mBit; }
  void OnClick();
  // A touch slid onto the toggle flips it as a click does.
  void OnDragOver(engine::Object* /*dragged*/) { OnClick(); }

 protected:
  // The toggle's value from its bit, and its icon in the on or off look.
  virtual void SetupValue(int32_t /*bit*/) {}
  virtual void DrawIcon(bool /*is_on*/) {}

 private:
  engine::Ref<POPUP_CardFilter> mPopupFilter;
  POPUP_CardFilter::eGrid mGrid = POPUP_CardFilter::eGrid::Grade;
  int32_t mBit = 0;
  bool mOn = false;
};

class UIPopupCardFilterCheckGrade : public UIPopupCardFilterCheck {
  ENGINE_COMPONENT(UIPopupCardFilterCheckGrade, UIPopupCardFilterCheck)

 public:
  int Grade() const { return mGrade; }

 protected:
  void SetupValue(int32_t bit) override;
  void DrawIcon(bool is_on) override;

 private:
  int mGrade = 0;
};

class UIPopupCardFilterCheckRace : public UIPopupCardFilterCheck {
  ENGINE_COMPONENT(UIPopupCardFilterCheckRace, UIPopupCardFilterCheck)

 public:
  eCARD_RACE_TYPE RaceType() const { return mRaceType; }

 protected:
  void SetupValue(int32_t bit) override;
  void DrawIcon(bool is_on) override;

 private:
  eCARD_RACE_TYPE mRaceType = eCARD_RACE_TYPE::None;
};

class UIPopupCardFilterCheckType : public UIPopupCardFilterCheck {
  ENGINE_COMPONENT(UIPopupCardFilterCheckType, UIPopupCardFilterCheck)

 public:
  eCARD_TYPE CardType() const { return mCardType; }

 protected:
  void SetupValue(int32_t bit) override;
  void DrawIcon(bool is_on) override;

 private:
  eCARD_TYPE mCardType{};
};

void RegisterPOPUP_CardFilterTemplate();
