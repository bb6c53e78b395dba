/*
 * Lets the player choose the grades, races and types of a card filter, each kept as a set of bits
 * in mCurrent. OpenPopup passes in the starting sets, and Init gives one bit to each toggle it
 * needs. A clicked toggle reports to the popup, where OnClicked updates the set and redraws the
 * grid. OnClickedOk puts the three sets into the property before closing, for the caller's
 * callback. The eGrid value indexes mCurrent, mChecks and kAll alike, so all three must keep its
 * order.
 */
#include "screens/cards/POPUP_CardFilter.h"

#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardFilter.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerCardData.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// The bits each grid offers with their name keys, in the enumerations' order.
struct Offer {
  int32_t bit;
  const char* key;
};
// The tables are built on first use and live for the whole run, so the returned reference stays
// valid. Their order decides which toggle gets which bit.
const std::vector<Offer>& Offers(POPUP_CardFilter::eGrid grid) {
  static const std::vector<Offer> grades = {
      {1, "COMMON_CardGrade_1"},  {2, "COMMON_CardGrade_2"},  {4, "COMMON_CardGrade_3"},
      {8, "COMMON_CardGrade_4"},  {16, "COMMON_CardGrade_5"}, {32, "COMMON_CardGrade_6"},
      {64, "COMMON_CardGrade_7"}, {128, "COMMON_CardGrade_8"}};
  static const std::vector<Offer> races = {
      {1, "COMMON_CardRace_Human"},  {2, "COMMON_CardRace_Monster"}, {4, "COMMON_CardRace_Fairy"},
      {8, "COMMON_CardRace_Dragon"}, {16, "COMMON_CardRace_Radazu"}, {32, "COMMON_CardRace_Angel"},
      {64, "COMMON_CardRace_Devil"}};
  static const std::vector<Offer> types = {{1, "COMMON_CardType_Tanker"},
                                           {2, "COMMON_CardType_Dealer"},
                                           {4, "COMMON_CardType_Support"},
                                           {8, "COMMON_CardType_Tactics"},
                                           {16, "COMMON_CardType_Balance"}};
  switch (grid) {
    case POPUP_CardFilter::eGrid::Grade:
      return grades;
    case POPUP_CardFilter::eGrid::Race:
      return races;
    case POPUP_CardFilter::eGrid::Type:
      break;
  }
  return types;
}

// All bits of each grid: eight grades add up to 255, seven races to 127, five types to 31. A new
// entry in Offers needs its bit added here too.
constexpr int32_t kAll[3] = {255, 127, 31};

}  // namespace

// Without a PopupManager the record is dropped together with its callback.
void POPUP_CardFilter::OpenPopup(int32_t filter_grade, int32_t filter_race, int32_t filter_type,
                                 delegatePopupCallback closed) {
  auto record = std::make_unique<PopupCardFilterProperty>();
  record->m_FilterGrade = filter_grade;
  record->m_FilterRace = filter_race;
  record->m_FilterType = filter_type;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Flips one bit but refuses to empty the set. With set 6, bit 2 gives 4 and bit 1 gives 7; with
// set 4, bit 4 would leave 0, so the result is nullopt.
std::optional<int32_t> POPUP_CardFilter::Toggle(int32_t set, int32_t bit) {
  const int32_t flipped = (set & bit) != 0 ? set & ~bit : set | bit;
  if (flipped == 0) return std::nullopt;
  return flipped;
}

void POPUP_CardFilter::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  PopupCardFilterProperty* record = PropertyAs<PopupCardFilterProperty>();
  if (record == nullptr) return;
  mCurrent[0] = record->m_FilterGrade;
  mCurrent[1] = record->m_FilterRace;
  mCurrent[2] = record->m_FilterType;
  // Grades up to the configuration's view limit (0: all); grade 7 only outside the base build.
  const int limit = PlayerCardData::Instance().mCardConfig().card_max_view_grade;
  std::vector<int32_t> grades;
  for (size_t i = 0; i < Offers(eGrid::Grade).size(); ++i) {
    // Index i is grade i + 1: with a limit of 5 the bits 1 to 16 are taken and the loop ends at i
    // = 5.
    if (limit >= 1 && static_cast<int>(i) + 1 > limit) break;
    // Skips instead of stopping, because grade 8 may still follow.
    if (i + 1 == 7 && static_cast<int>(GlobalData::g_GlobalType()) == 0) continue;
    grades.push_back(Offers(eGrid::Grade)[i].bit);
  }
  std::vector<int32_t> races, types;
  for (const Offer& o : Offers(eGrid::Race)) races.push_back(o.bit);
  for (const Offer& o : Offers(eGrid::Type)) types.push_back(o.bit);
  InitGrid(eGrid::Grade, *m_GradeGrid, grades);
  InitGrid(eGrid::Race, *m_RaceGrid, races);
  InitGrid(eGrid::Type, *m_TypeGrid, types);
  // Has to come after InitGrid, which fills the lists that RefreshGrid walks.
  for (eGrid grid : {eGrid::Grade, eGrid::Race, eGrid::Type}) RefreshGrid(grid);
}

// Hands the bits to the grid's children in order. A child without a check component is hidden and
// uses up no bit. Toggles left over are hidden as well: five types on eight toggles hide the last
// three.
void POPUP_CardFilter::InitGrid(eGrid grid, UIGrid& widget, const std::vector<int32_t>& bits) {
  std::vector<engine::Ref<UIPopupCardFilterCheck>>& checks = mChecks[static_cast<size_t>(grid)];
  // Emptied first so that running Init again does not list toggles twice.
  checks.clear();
  size_t next = 0;
  engine::GameObject& parent = widget.gameObject();
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::GameObject& child = parent.GetChild(i);
    auto* check = child.GetComponent<UIPopupCardFilterCheck>();
    if (check == nullptr || next >= bits.size()) {
      child.SetActive(false);
      continue;
    }
    const int32_t bit = bits[next++];
    const char* key = "";
    for (const Offer& o : Offers(grid)) {
      if (o.bit == bit) key = o.key;
    }
    child.SetActive(true);
    check->Setup(*this, grid, bit, key);
    checks.emplace_back(check);
  }
  widget.Reposition();
}

void POPUP_CardFilter::RefreshGrid(eGrid grid) {
  for (const auto& check : mChecks[static_cast<size_t>(grid)]) {
    if (check) check->SetupOn(mCurrent[static_cast<size_t>(grid)]);
  }
}

void POPUP_CardFilter::OnClicked(eGrid grid, int32_t bit) {
  int32_t& set = mCurrent[static_cast<size_t>(grid)];
  const std::optional<int32_t> toggled = Toggle(set, bit);
  // The last bit of a set cannot be switched off: set and display stay as they were and only a
  // message shows.
  if (!toggled) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_CardFilter_Err_NeedMinumOneCheck", "");
    return;
  }
  set = *toggled;
  RefreshGrid(grid);
}

void POPUP_CardFilter::OnClickedInit() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  for (eGrid grid : {eGrid::Grade, eGrid::Race, eGrid::Type}) {
    // The full set goes in even when Init offered fewer grades, so it can hold bits that have no
    // toggle.
    mCurrent[static_cast<size_t>(grid)] = kAll[static_cast<size_t>(grid)];
    RefreshGrid(grid);
  }
}

void POPUP_CardFilter::OnClickedGradeAll() {
  mCurrent[0] = kAll[0];
  RefreshGrid(eGrid::Grade);
}

void POPUP_CardFilter::OnClickedRaceAll() {
  mCurrent[1] = kAll[1];
  RefreshGrid(eGrid::Race);
}

void POPUP_CardFilter::OnClickedTypeAll() {
  mCurrent[2] = kAll[2];
  RefreshGrid(eGrid::Type);
}

void POPUP_CardFilter::OnClickedOk() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The button sound has just played, so the default closing sound is turned off, which must
  // happen before Close.
  set_DefaultPlaySoundWhenClosed(false);
  if (PopupProperty* record = GetProperty()) {
    // Button id 1 marks the OK answer. The sets go out as grade, race, type, and the caller's
    // callback has to read them in that order.
    record->SetCallbackBtnID(1);
    record->SetCallbackParams({mCurrent[0], mCurrent[1], mCurrent[2]});
  }
  Close();
}

// ---- the toggle

void UIPopupCardFilterCheck::Setup(POPUP_CardFilter& popup, POPUP_CardFilter::eGrid grid,
                                   int32_t bit, const char* name_key) {
  mPopupFilter = &popup;
  mGrid = grid;
  mBit = bit;
  if (m_FilterName) m_FilterName->set_text(GlobalData::GetLocalizeText(name_key));
  // The derived class turns the bit into its grade, race or type first, because SetupOn draws the
  // icon from that value.
  SetupValue(bit);
  SetupOn(true);
}

void UIPopupCardFilterCheck::SetupOn(bool is_on) {
  mOn = is_on;
  if (m_FilterName) {
    m_FilterName->set_color(UIColor::GetPresetColor(is_on ? UIColor::eCOLOR_PRE_SET::BeigeWeak
                                                          : UIColor::eCOLOR_PRE_SET::Gray));
  }
  DrawIcon(is_on);
}

// A single bit is read as a filter with one entry, so the front of the list is the grade; an empty
// list gives 0.
void UIPopupCardFilterCheckGrade::SetupValue(int32_t bit) {
  const std::vector<int> grades = CardFilter::GetGradeListFromFilter(bit);
  mGrade = grades.empty() ? 0 : grades.front();
}
void UIPopupCardFilterCheckGrade::DrawIcon(bool is_on) {
  if (m_ButtonIcon) m_ButtonIcon->SetupCardGradeIcon(mGrade, !is_on);
}

void UIPopupCardFilterCheckRace::SetupValue(int32_t bit) {
  const std::vector<eCARD_RACE_TYPE> races = CardFilter::GetRaceTypeListFromFilter(bit);
  mRaceType = races.empty() ? eCARD_RACE_TYPE::None : races.front();
}
void UIPopupCardFilterCheckRace::DrawIcon(bool is_on) {
  if (m_ButtonIcon) m_ButtonIcon->SetupCardRaceIcon(mRaceType, !is_on);
}

void UIPopupCardFilterCheckType::SetupValue(int32_t bit) {
  mCardType = CardFilter::Conver2CardType(bit);
}
void UIPopupCardFilterCheckType::DrawIcon(bool is_on) {
  if (m_ButtonIcon) m_ButtonIcon->SetupCardTypeIcon(KVL::EnumText::ToString(mCardType), !is_on);
}

// Leaves mOn alone: the popup decides and redraws, so a refused click changes nothing. Before
// Setup there is no popup, and a click only makes a sound.
void UIPopupCardFilterCheck::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopupFilter) mPopupFilter->OnClicked(mGrid, mBit);
}

// ---- the template

namespace {

// Builds one grid with its toggles and its All button. Eight toggles at four per line make two
// rows, and each cell is 10 units larger than the 140 by 60 sprite, which leaves a gap.
void Grid(const engine::TemplateNode& frame, const std::string& name, POPUP_CardFilter::eGrid kind,
          float y, int toggles, POPUP_CardFilter& popup, engine::Ref<UIGrid>& out,
          const char* all_method) {
  using namespace template_parts;
  engine::TemplateNode node = Child(frame, name, {-300, y, 0});
  UIGrid& grid = node.Add<UIGrid>();
  grid.maxPerLine = 4;
  grid.cellWidth = 150;
  grid.cellHeight = 70;
  for (int i = 0; i < toggles; ++i) {
    engine::TemplateNode toggle = Child(node, "Check_" + std::to_string(i + 1));
    Collider(Widget<UISprite>(toggle, 140, 60, 3));
    // The cast gives the conditional a common type, since sibling classes do not convert to each
    // other; the other branches then convert to the same base reference.
    UIPopupCardFilterCheck& check =
        kind == POPUP_CardFilter::eGrid::Grade ? toggle.Add<UIPopupCardFilterCheckGrade>()
        : kind == POPUP_CardFilter::eGrid::Race
            ? static_cast<UIPopupCardFilterCheck&>(toggle.Add<UIPopupCardFilterCheckRace>())
            : toggle.Add<UIPopupCardFilterCheckType>();
    check.m_FilterName = &Widget<UILabel>(Child(toggle, "Name", {15, 0, 0}), 100, 30, 4);
    engine::TemplateNode icon = Child(toggle, "Icon", {-50, 0, 0});
    Widget<UISprite>(icon, 32, 32, 4);
    check.m_ButtonIcon = &icon.Add<UIIcon>();
  }
  // Init dereferences the grid untested, so each of the popup's three grid refs must be filled
  // this way.
  out = &grid;
  growth_parts::ButtonCaption(ClickButton(frame, ("Btn_" + name + "All").c_str(), {380, y, 0}, 100,
                                          50, 3, popup, all_method),
                              90, 4, "POPUP_CardFilter_All");
}

// Each grid gets eight toggles, although there are seven races and five types, and InitGrid hides
// the surplus. With fewer toggles than entries in Offers, the last entries could not be chosen.
void BuildCardFilter(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_CardFilter>(b, POPUP_CardFilter::kPopupName, 900, 760);
  Grid(frame, "Grade", POPUP_CardFilter::eGrid::Grade, 260, 8, popup, popup.m_GradeGrid,
       "OnClickedGradeAll");
  Grid(frame, "Race", POPUP_CardFilter::eGrid::Race, 60, 8, popup, popup.m_RaceGrid,
       "OnClickedRaceAll");
  Grid(frame, "Type", POPUP_CardFilter::eGrid::Type, -140, 8, popup, popup.m_TypeGrid,
       "OnClickedTypeAll");
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Init", {-200, -320, 0}, 180, 60, 3, popup, "OnClickedInit"), 170, 4,
      "POPUP_CardFilter_Init");
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Ok", {200, -320, 0}, 180, 60, 3, popup, "OnClickedOk"), 170, 4,
      "POPUP_OK");
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {420, 350, 0}, 60, 60, 3, popup, "OnCloseClicked")
          .Get<UIButton>();
}

}  // namespace

void RegisterPOPUP_CardFilterTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardFilter::kPopupName),
                                     BuildCardFilter);
}
