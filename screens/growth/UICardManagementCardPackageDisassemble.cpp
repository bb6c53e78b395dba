/*
 * Keeps a list of picked cards and shows how many fall under each grade counter. Init ties the
 * counters to the grid's children, SetShow opens or closes the panel, and OnCardSelected toggles a
 * pick and recounts. The disassemble button copies the picked records into a popup, and confirming
 * there closes the panel through SetShow, which also drops the picks.
 */
#include "screens/growth/UICardManagementCardPackageDisassemble.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "screens/growth/POPUP_CardDisassemble.h"
#include "ui/SoundPort.h"

namespace {

// Identity of a pick: the owned record's id if there is one, otherwise the card info's. Pairs with
// neither give 0 and so compare as equal.
int32_t PairIdn(const CardPairDataInfo& pair) {
  if (pair.m_Card) return pair.m_Card->card_idn;
  return pair.m_Info != nullptr ? pair.m_Info->IDN : 0;
}

}  // namespace

void UICardManagementCardPackageDisassembleSelected::Init(int32_t grade) {
  Grade = grade;
  m_BG->set_color(UIColor::GetColor(UIColor::GetCardGradeColorText(grade)));
  SetCount(0);
}

// Returns one count per counter, in counter order. With counters {1, 2, 3} and picks {2, 3, 4} the
// result is {0, 1, 2} when the last counts higher grades, and {0, 1, 1} when it does not, where
// the grade 4 pick is counted nowhere.
std::vector<int> UICardManagementCardPackageDisassemble::CountByGrade(
    const std::vector<int>& picked_grades, const std::vector<int>& counter_grades,
    bool last_counts_higher) {
  std::vector<int> counts(counter_grades.size(), 0);
  for (size_t i = 0; i < counter_grades.size(); ++i) {
    // Last by position, not by value, so the counters are expected in ascending order, as Init
    // builds them.
    const bool last = i + 1 == counter_grades.size();
    for (int grade : picked_grades) {
      if (grade == counter_grades[i] || (last && last_counts_higher && grade > counter_grades[i]))
        ++counts[i];
    }
  }
  return counts;
}

void UICardManagementCardPackageDisassemble::Init(CardList* card_list) {
  mCardManagementCardList = card_list;
  mSelectedGradeList.clear();
  const int view_max = PlayerCardData::Instance().mCardConfig().card_max_view_grade;
  engine::Transform& grid = m_SelectGrid->transform();
  // A child's position in the grid is its grade, counted from 1. A child without the counter
  // component is skipped but still uses up its number, so the later grades do not shift.
  for (int p = 1; p <= grid.childCount(); ++p) {
    engine::GameObject& child = grid.GetChild(p - 1)->gameObject();
    auto* counter = child.GetComponent<UICardManagementCardPackageDisassembleSelected>();
    if (counter == nullptr) continue;
    // Grades above the configured view maximum are hidden and get no counter, which makes the
    // highest visible grade the last one for CountByGrade.
    if (p > view_max) {
      child.SetActive(false);
      continue;
    }
    counter->Init(p);
    mSelectedGradeList.emplace_back(counter);
  }
  m_Panel->set_alpha(0.0f);
  IsShow = false;
}

// Opening redraws the list without a rebuild and brings the counters up to date. Closing clears
// the picks before the list is rebuilt, so IsContainSelectedCard already answers false during that
// redraw. The counters keep their old numbers until the next opening.
void UICardManagementCardPackageDisassemble::SetShow(bool show) {
  IsShow = show;
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
  if (show) {
    if (mCardManagementCardList != nullptr) mCardManagementCardList->Refresh(false);
    Refresh();
    return;
  }
  mSelectedCardList.clear();
  if (mCardManagementCardList != nullptr) mCardManagementCardList->Refresh(true);
}

// A second touch on the same card removes it and leaves the order of the others alone; picking it
// again puts it at the end.
void UICardManagementCardPackageDisassemble::OnCardSelected(const CardPairDataInfo& pair) {
  const int32_t idn = PairIdn(pair);
  const auto found = std::find_if(mSelectedCardList.begin(), mSelectedCardList.end(),
                                  [idn](const CardPairDataInfo& p) { return PairIdn(p) == idn; });
  if (found != mSelectedCardList.end()) {
    mSelectedCardList.erase(found);
  } else {
    mSelectedCardList.push_back(pair);
  }
  Refresh();
}

bool UICardManagementCardPackageDisassemble::IsContainSelectedCard(
    const CardPairDataInfo& pair) const {
  const int32_t idn = PairIdn(pair);
  return std::any_of(mSelectedCardList.begin(), mSelectedCardList.end(),
                     [idn](const CardPairDataInfo& p) { return PairIdn(p) == idn; });
}

std::vector<int> UICardManagementCardPackageDisassemble::Counts() const {
  std::vector<int> picked, counters;
  // A pair without card info counts as grade 0, which no counter holds because Init starts at 1.
  for (const CardPairDataInfo& pair : mSelectedCardList)
    picked.push_back(pair.m_Info != nullptr ? pair.m_Info->Grade : 0);
  for (const auto& counter : mSelectedGradeList) counters.push_back(counter->Grade);
  return CountByGrade(picked, counters, GlobalData::g_GlobalType() == eGlobalType::_NOT_USED_KR);
}

void UICardManagementCardPackageDisassemble::Refresh() {
  const std::vector<int> counts = Counts();
  for (size_t i = 0; i < counts.size(); ++i) mSelectedGradeList[i]->SetCount(counts[i]);
}

void UICardManagementCardPackageDisassemble::OnPackageSellClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // With nothing picked, the button simply closes the panel.
  if (mSelectedCardList.empty()) {
    SetShow(false);
    return;
  }
  std::vector<CS_CardData> cards;
  for (const CardPairDataInfo& pair : mSelectedCardList) {
    // Only pairs with an owned record can be handed over; those with card info alone are left out.
    if (pair.m_Card) cards.push_back(*pair.m_Card);
  }
  // The popup answers later, when the panel may be gone, so the callback holds a Ref and tests it.
  // Any button other than 1 leaves the panel open with its picks.
  engine::Ref<UICardManagementCardPackageDisassemble> self(this);
  POPUP_CardDisassemble::OpenPopup(std::move(cards), [self](int btn_id, const ValueArray&) {
    if (self && btn_id == 1) self->SetShow(false);
  });
}
