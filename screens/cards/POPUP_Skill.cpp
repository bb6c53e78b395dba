/*
 * Shows how one skill links to other skills through card states, and which cards carry them. Init
 * copies the options from the property record and collects invoke functions and trigger states,
 * two lists that one index walks as if joined. The step and grade handlers change that index or
 * the grade list, then redraw through UpdateSkill, which hands the chain to the body; the body
 * builds the rows and refreshes its list. Taps run the other way, from card cell to row to popup,
 * with the row adding its skill idn. Icons and small cards are pooled, so UnInit gives them back.
 */
#include "screens/cards/POPUP_Skill.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/CardInfoManager.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerCardData.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

void Sound() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}
// Hides through alpha alone, so the object stays active and keeps its place; a missing optional
// widget is skipped.
void SetAlpha(UIWidget* widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}
// A skill icon from the widget pool whose taps show the skill's tooltip.
UI_Skill* TakeSkillIcon(engine::GameObject* parent) {
  PrefabManager* prefabs = PrefabManager::Instance();
  // Returns null when the manager or the parent is missing, so callers test the icon before using
  // it.
  UI_Skill* icon = prefabs != nullptr && parent != nullptr
                       ? prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, parent)
                       : nullptr;
  if (icon == nullptr) return nullptr;
  icon->AddWidgetsDepth(10, 50);
  icon->TooltipEnable = true;
  // The callback receives the base type; the cast holds because the handler is set on this icon,
  // which is a UI_Skill.
  icon->ClickEnable(true, [](UIBase& widget) { static_cast<UI_Skill&>(widget).DrawTooltip(); });
  return icon;
}
// Takes the reference itself so it ends up null; the next Init then sees an empty slot and takes a
// new icon from the pool.
void GiveBack(engine::Ref<UI_Skill>& icon) {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(icon.get());
  icon = nullptr;
}
bool Owned(const CardInfo* card) {
  return PlayerCardData::Instance().IsExistCard(card->IDN);
}
// Matches on the string ID, not the numeric IDN, and counts a skill in either the active or the
// passive list.
bool CarriesSkill(const CardInfo& card, const std::string& id) {
  for (const auto* list : {&card.ActiveSkillIDList, &card.PassiveSkillIDList}) {
    if (std::find(list->begin(), list->end(), id) != list->end()) return true;
  }
  return false;
}

}  // namespace

PopupSkillProperty::PopupSkillProperty() {
  // The same constant names the template at registration, which keeps the record and the template
  // in step.
  m_PopupName = POPUP_Skill::kPopupName;
}

// ---- cells

void UIPopupSkillCardContent::Init(UIPopupSkillSkillContent& row) {
  mUIPopupSkillSkillContent = &row;
  // The small card is taken once and kept until UnInit, so a repeated Init only renews the row
  // pointer.
  if (!mCardSmall && m_CardParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
      if (mCardSmall) {
        mCardSmall->AddWidgetsDepth(30, 50);
        mCardSmall->ClickEnable(false, nullptr);  // the cell takes the touch
      }
    }
  }
}

void UIPopupSkillCardContent::UnInit() {
  if (mCardSmall) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
  }
  // Both pointers are dropped even when the prefab manager is already gone, so a late tap finds no
  // row to report to.
  mCardSmall = nullptr;
  mUIPopupSkillSkillContent = nullptr;
}

void UIPopupSkillCardContent::Setup(const CardInfo* card, bool block) {
  // Stored before the widget check, so a cell without a small card still reports the right idn. An
  // empty cell holds 0, which OnClick ignores.
  mCardIDN = card ? card->IDN : 0;
  SetAlpha(m_Block.get(), card != nullptr && block);
  if (!mCardSmall) return;
  if (card == nullptr) {
    mCardSmall->UnSet();
    return;
  }
  mCardSmall->Setup(card);
}

void UIPopupSkillCardContent::OnClick() {
  Sound();
  if (mUIPopupSkillSkillContent && mCardIDN > 0) mUIPopupSkillSkillContent->OnCardClicked(mCardIDN);
}

void UIPopupSkillGradeContent::Setup(POPUP_Skill& popup, int grade, bool lit) {
  mPopup = &popup;
  mCardGrade = grade;
  mLit = lit;
  // The text and the lit mark are rewritten on each redraw; the cell keeps no filter state of its
  // own beyond a copy of what the popup decided.
  if (m_Grade) m_Grade->set_text(std::to_string(grade));
  SetAlpha(m_Lit.get(), lit);
}

void UIPopupSkillGradeContent::OnClick() {
  // The sound is played here, which is why the popup's OnGradeClicked plays none itself; adding
  // one there would double it.
  Sound();
  if (mPopup) mPopup->OnGradeClicked(mCardGrade);
}

void UIPopupSkillSkillContent::Init(UIPopupSkillBody& body) {
  mPopup = body.Popup();
  // Falls back to the row's own object as parent when no skill parent is set.
  if (!mSkill) mSkill = TakeSkillIcon(m_SkillParent ? m_SkillParent.get() : &gameObject());
  // Binding happens once per Init and UnInit pair; the flag keeps a second Init from binding the
  // list again.
  if (m_CardList && !mCellsBound) {
    m_CardList->InitBoundRows<UIPopupSkillCardContent>(*this, &UIPopupSkillSkillContent::SetupCell);
    mCellsBound = true;
  }
}

void UIPopupSkillSkillContent::UnInit() {
  // The cells are destroyed before mCards is cleared, because SetupCell reads that vector by
  // index.
  if (m_CardList && mCellsBound) m_CardList->ItemDestroy();
  mCellsBound = false;
  mCards.clear();
  GiveBack(mSkill);
  mPopup = nullptr;
}

void UIPopupSkillSkillContent::SetupCell(UIPopupSkillCardContent& cell, int index) {
  // An index outside the cards gives a null card, which clears the cell instead of leaving the
  // previous card on a recycled one.
  const CardInfo* card = index >= 0 && index < static_cast<int>(mCards.size())
                             ? mCards[static_cast<size_t>(index)]
                             : nullptr;
  const bool block = mPopup != nullptr && mPopup->Prop().m_BlockNoHavingCard;
  cell.gameObject().set_name("Card_" + std::to_string(card != nullptr ? card->IDN : 0));
  // The mark needs both the popup's option and a card the player lacks; with the option off,
  // unowned cards look like owned ones.
  cell.Setup(card, block && card != nullptr && !Owned(card));
}

// Rows are recycled between chains, so each call sets every line and position for both sides;
// anything left out would keep the look of the row's last use.
void UIPopupSkillSkillContent::Setup(const POPUP_Skill::SkillContainer& row,
                                     POPUP_Skill::eChainType type, bool first, bool last) {
  mSkillIDN = row.m_SkillInfo ? row.m_SkillInfo->IDN : 0;
  if (mSkill) mSkill->Setup(row.m_SkillInfo, 1, eSKILL_TYPE::Passive);
  // Must be filled before Refresh, since the cells look their card up here. RowOrder returns its
  // own vector, so the row does not depend on the container staying alive.
  mCards = POPUP_Skill::RowOrder(type, row.m_CardInfoList);
  if (m_CardList) {
    // Action rows read from the left, trigger rows mirror them from the right.
    m_CardList->Refresh(static_cast<int>(mCards.size()));
    // A trigger row with 6 cards moves to index 5, the end where RowOrder puts owned cards of the
    // highest grade; an action row starts at 0. An empty row would give -1, so it is clamped to 0.
    m_CardList->ForceHeadIndexMove(type == POPUP_Skill::eChainType::InvokeFunction
                                       ? 0
                                       : std::max(0, static_cast<int>(mCards.size()) - 1));
  }
  const bool action = type == POPUP_Skill::eChainType::InvokeFunction;
  // Index into the line lists: 0 for action, 1 for trigger. The other side's lines are hidden.
  const size_t side = action ? 0 : 1;
  for (size_t i = 0; i < m_LineCenter.size(); ++i) SetAlpha(m_LineCenter[i].get(), i == side);
  // The first row has nothing above to join and the last nothing below, so a single row shows only
  // its centre line.
  for (size_t i = 0; i < m_LineUp.size(); ++i) SetAlpha(m_LineUp[i].get(), i == side && !first);
  for (size_t i = 0; i < m_LineDown.size(); ++i) SetAlpha(m_LineDown[i].get(), i == side && !last);
  // Changes x only and keeps y and z. The vector is a pair of choices, not a point: x for action
  // rows, y for trigger rows.
  const auto placeX = [action](engine::GameObject* object, const engine::Vector2& x) {
    if (object == nullptr) return;
    engine::Vector3 at = object->transform().localPosition();
    at.x = action ? x.x : x.y;
    object->transform().set_localPosition(at);
  };
  placeX(m_Split ? &m_Split->gameObject() : nullptr, m_SplitX);
  placeX(m_ContentRoot.get(), m_ContentRootX);
  placeX(m_CardList ? &m_CardList->gameObject() : nullptr, m_CardListX);
  placeX(m_SkillParent.get(), m_SkillIconX);
}

void UIPopupSkillSkillContent::OnCardClicked(int32_t card_idn) {
  // The cell knows only its card; the row adds the skill it stands for, so the popup gets both.
  if (mPopup) mPopup->OnCardClicked(card_idn, mSkillIDN);
}

// ---- popup

void POPUP_Skill::OpenPopup(int32_t skill_idn, bool enable_click_having_card, bool open_drop_guide,
                            bool block_no_having_card, delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  // Without a manager nothing opens, and the callback is dropped without being called here.
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupSkillProperty>();
  record->m_Skill_IDN = skill_idn;
  record->m_EnableClickHavingCard = enable_click_having_card;
  record->m_OpenDropGuide = open_drop_guide;
  record->m_BlockNoHavingCard = block_no_having_card;
  record->m_Callback = std::move(callback);
  // Ownership of the record moves to the manager; it must be fully filled in before this call.
  popups->OpenPopup(std::move(record));
}

std::vector<POPUP_Skill::SkillContainer> POPUP_Skill::MakeContainers(
    const std::vector<const SkillInfo*>& skills, const std::vector<int>& grades,
    const std::vector<const CardInfo*>& book) {
  std::vector<SkillContainer> rows;
  for (const SkillInfo* skill : skills) {
    if (skill == nullptr) continue;
    SkillContainer row;
    row.m_SkillInfo = skill;
    for (const CardInfo* card : book) {
      if (card == nullptr || !CarriesSkill(*card, skill->ID)) continue;
      // An empty grade list means no filter, not "no grades". With grades {3, 5} a grade 4 card is
      // skipped.
      if (!grades.empty() && std::find(grades.begin(), grades.end(), card->Grade) == grades.end())
        continue;
      row.m_CardInfoList.push_back(card);
    }
    if (row.m_CardInfoList.empty()) continue;
    // The stable sort keeps guide-book order among cards with equal ownership and grade.
    std::stable_sort(row.m_CardInfoList.begin(), row.m_CardInfoList.end(),
                     [](const CardInfo* a, const CardInfo* b) {
                       if (Owned(a) != Owned(b)) return Owned(a);
                       return a->Grade > b->Grade;
                     });
    // Counted after the grade filter, so changing the filter can reorder the rows. The highest
    // grade needs a full scan because owned cards come first: an owned grade 3 before an unowned
    // grade 6 gives a maximum of 6.
    for (const CardInfo* card : row.m_CardInfoList) {
      if (Owned(card)) ++row.m_HaveCount;
      row.m_MaxGrade = std::max(row.m_MaxGrade, card->Grade);
    }
    rows.push_back(std::move(row));
  }
  // Owned count outweighs grade: a row with 2 owned cards and top grade 4 comes before one with 1
  // owned and top grade 6. The skill idn settles the remaining ties.
  std::stable_sort(rows.begin(), rows.end(), [](const SkillContainer& a, const SkillContainer& b) {
    if (a.m_HaveCount != b.m_HaveCount) return a.m_HaveCount > b.m_HaveCount;
    if (a.m_MaxGrade != b.m_MaxGrade) return a.m_MaxGrade > b.m_MaxGrade;
    return a.m_SkillInfo->IDN > b.m_SkillInfo->IDN;
  });
  return rows;
}

// Sorts a by-value copy, leaving the caller's list alone. Owned grades 5 and 3 with an unowned 6
// come out as 5, 3, 6 for an action row and 6, 3, 5 for a trigger row, so the owned grade 5 card
// sits nearest the skill icon either way.
std::vector<const CardInfo*> POPUP_Skill::RowOrder(eChainType type,
                                                   std::vector<const CardInfo*> cards) {
  const bool action = type == eChainType::InvokeFunction;
  std::stable_sort(cards.begin(), cards.end(), [action](const CardInfo* a, const CardInfo* b) {
    if (Owned(a) != Owned(b)) return action ? Owned(a) : Owned(b);
    if (a->Grade != b->Grade) return action ? a->Grade > b->Grade : a->Grade < b->Grade;
    return a->IDN > b->IDN;
  });
  return cards;
}

// The order matters: the grade limit is read before ShowAllGrades uses it, and the body is
// initialised before UpdateSkill, whose Setup call needs the card book and the bound list.
void POPUP_Skill::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // A copy, separate from the base's record: later reads of the options use mProp, while the
  // result on closing goes into the record. If the record has another type, mProp keeps its
  // current values.
  if (auto* record = PropertyAs<PopupSkillProperty>()) mProp = *record;
  mSkillInfo = SkillInfoManager::Instance().GetInfoByIntKey(mProp.m_Skill_IDN);
  // An unknown skill adds no chains; UpdateSkill then copes with an empty title and no rows.
  if (mSkillInfo != nullptr) {
    mSkillInfo->FindInvokeStateFunctions(mChainInvokeFunctionList, false);
    mSkillInfo->FindTriggerStateFunctions(mChainTriggerStateList, false);
  }
  mCurrentInfoIndex = 0;
  mMaxCardGrade = PlayerCardData::Instance().mCardConfig().card_max_view_grade;
  ShowAllGrades();
  m_Body->Init(*this);
  UpdateSkill();
}

const std::vector<POPUP_Skill::SkillContainer>& POPUP_Skill::Rows() const {
  return m_Body->Rows();
}
UI_Skill* POPUP_Skill::SkillIcon() const {
  return m_Body->SkillIcon();
}

void POPUP_Skill::PostInit() {
  // Stepping makes sense only with two chains or more; with one, both buttons would lead back to
  // the same chain.
  SetAlpha(m_PrevButton.get(), ChainCount() >= 2);
  SetAlpha(m_NextButton.get(), ChainCount() >= 2);
  for (UIWidget* button : {m_PrevButton.get(), m_NextButton.get()}) {
    if (button) button->gameObject().SetActive(ChainCount() >= 2);
  }
}

void POPUP_Skill::UnInit() {
  // The body is torn down first, while the popup its rows point to still has its data; the base
  // class goes last.
  m_Body->UnInit();
  mChainInvokeFunctionList.clear();
  mChainTriggerStateList.clear();
  PopupBase::UnInit();
}

POPUP_Skill::eChainType POPUP_Skill::CurrentChainType() const {
  // Indices below the invoke count are action chains, the rest trigger chains. With no chains at
  // all, 0 < 0 fails and the type is TriggerState, so the empty popup takes the trigger layout.
  return mCurrentInfoIndex < static_cast<int>(mChainInvokeFunctionList.size())
             ? eChainType::InvokeFunction
             : eChainType::TriggerState;
}

void POPUP_Skill::ShowAllGrades() {
  // Lists every grade from 1 to the limit, so a limit of 5 gives {1, 2, 3, 4, 5}. AllGradesShown
  // compares only the size, so the list must never hold a grade twice.
  mShowGradeList.clear();
  for (int grade = 1; grade <= mMaxCardGrade; ++grade) mShowGradeList.push_back(grade);
}

// Redraws everything from the current index and grade list; any change to either must be followed
// by this call.
void POPUP_Skill::UpdateSkill() {
  const bool all = AllGradesShown();
  if (m_AllShowButton)
    m_AllShowButton->set_color(all ? engine::Color(1, 1, 1, 1)
                                   : engine::Color(0.5f, 0.5f, 0.5f, 1));
  for (size_t i = 0; i < m_GradeCells.size(); ++i) {
    if (!m_GradeCells[i]) continue;
    const int grade = static_cast<int>(i) + 1;
    const bool present = grade <= mMaxCardGrade;
    // The template has a fixed number of cells, so those above the configured grade limit are
    // switched off.
    m_GradeCells[i]->gameObject().SetActive(present);
    // While all grades are shown no cell is lit and the "all" button is white instead; a lit cell
    // always means an active filter.
    const bool lit = !all && std::find(mShowGradeList.begin(), mShowGradeList.end(), grade) !=
                                 mShowGradeList.end();
    m_GradeCells[i]->Setup(*this, grade, lit);
  }
  std::string title;
  std::vector<const SkillInfo*> skills;
  const int invoke_count = static_cast<int>(mChainInvokeFunctionList.size());
  const eChainType type = CurrentChainType();
  if (mCurrentInfoIndex >= 0 && mCurrentInfoIndex < ChainCount()) {
    const bool action = type == eChainType::InvokeFunction;
    // Trigger states follow the invoke functions, so their index is shifted back: with 2
    // functions, index 3 reads trigger state 3 - 2 = 1.
    const eCARD_STATE_TYPE state =
        action ? SkillFunctionBase::GetStateType(mChainInvokeFunctionList[mCurrentInfoIndex])
               : mChainTriggerStateList[mCurrentInfoIndex - invoke_count];
    const bool marker = SkillFunctionBase::IsMarkerState(state);
    const char* key =
        action ? (marker ? "POPUP_Skill_TitleActionMarker" : "POPUP_Skill_TitleAction")
               : (marker ? "POPUP_Skill_TitleTriggerMarker" : "POPUP_Skill_TitleTrigger");
    // Two lookups: the inner one localises the state's name, which is then passed as the argument
    // of the title text.
    title = UIColor::GetColorizePreSetString(
        GlobalData::GetLocalizeText(
            key, GlobalData::GetLocalizeText("TBL_SkillState_" + KVL::EnumText::ToString(state))),
        action ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::Green);
    skills = SkillInfoManager::Instance().GetHasStateSkills(state, action);
  }
  if (m_Title) m_Title->set_text(title);
  // When all grades are shown an empty list is passed, which turns the filter off altogether, so a
  // card whose grade is above the limit is listed too.
  m_Body->Setup(type, mSkillInfo, mSkillLevel, skills, all ? std::vector<int>{} : mShowGradeList);
}

// ---- body

void UIPopupSkillBody::Init(POPUP_Skill& popup) {
  mPopup = &popup;
  if (!mUISkill) mUISkill = TakeSkillIcon(m_SkillIconGroup.get());
  // The book is read once per Init and reused for each redraw, so stepping and filtering only scan
  // this list.
  mBook = CardInfoManager::Instance().GetInfoByManaged(eMANAGE_FILTER_FLAG::Guidebook);
  if (!mRowsBound) {
    m_SkillScroll->InitBoundRows<UIPopupSkillSkillContent>(*this, &UIPopupSkillBody::SetupRow);
    mRowsBound = true;
  }
}

void UIPopupSkillBody::UnInit() {
  // The row items go before mRows is cleared, and resetting the flag lets the next Init bind the
  // list again.
  if (mRowsBound) m_SkillScroll->ItemDestroy();
  mRowsBound = false;
  GiveBack(mUISkill);
  mRows.clear();
  mBook.clear();
  mPopup = nullptr;
}

void UIPopupSkillBody::Setup(POPUP_Skill::eChainType type, const SkillInfo* skill, int level,
                             const std::vector<const SkillInfo*>& skills,
                             const std::vector<int>& grades) {
  mType = type;
  const bool action = type == POPUP_Skill::eChainType::InvokeFunction;
  const auto placeX = [action](engine::GameObject& object, const engine::Vector2& x) {
    engine::Vector3 at = object.transform().localPosition();
    at.x = action ? x.x : x.y;
    object.transform().set_localPosition(at);
  };
  placeX(*m_SkillIconGroup, m_IconGroupX);
  placeX(m_SkillScroll->gameObject(), m_ListX);
  if (mUISkill) mUISkill->Setup(skill, level, eSKILL_TYPE::Passive);
  // Replaced before Refresh, because SetupRow reads the new rows by index. The row widgets copy
  // what they need, so dropping the old containers leaves them nothing dangling.
  mRows = POPUP_Skill::MakeContainers(skills, grades, mBook);
  const size_t side = action ? 0 : 1;
  // The arrow follows the chain's side and is hidden when no row is left, for instance when the
  // grade filter removes every card.
  for (size_t i = 0; i < m_Arrows.size(); ++i)
    SetAlpha(m_Arrows[i].get(), !mRows.empty() && i == side);
  if (mRowsBound) {
    m_SkillScroll->Refresh(static_cast<int>(mRows.size()));
    // A new chain or filter starts at the top; the old scroll offset belonged to a different set
    // of rows.
    m_SkillScroll->ResetPosition();
  }
}

void UIPopupSkillBody::SetupRow(UIPopupSkillSkillContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mRows.size())) return;
  // A single row is both first and last, so it draws no joining line up or down.
  row.Setup(mRows[static_cast<size_t>(index)], mType, index == 0,
            index + 1 == static_cast<int>(mRows.size()));
}

void POPUP_Skill::OnPrevSkillClicked() {
  Sound();
  if (ChainCount() == 0) return;
  // Wraps round: with 3 chains, going back from index 0 lands on 2. Without chains the function
  // has already returned, so the index never becomes -1.
  mCurrentInfoIndex = mCurrentInfoIndex <= 0 ? ChainCount() - 1 : mCurrentInfoIndex - 1;
  UpdateSkill();
}

void POPUP_Skill::OnNextSkillClicked() {
  Sound();
  if (ChainCount() == 0) return;
  // Wraps the other way: with 3 chains, index 2 is followed by 0.
  mCurrentInfoIndex = mCurrentInfoIndex + 1 >= ChainCount() ? 0 : mCurrentInfoIndex + 1;
  UpdateSkill();
}

void POPUP_Skill::OnAllShowClicked() {
  Sound();
  ShowAllGrades();
  UpdateSkill();
}

// From "all", tapping 3 gives {3}; tapping 5 then gives {3, 5}; tapping 3 again leaves {5};
// tapping 5 empties the list, which falls back to all. Lighting the last missing grade fills the
// list, so that also counts as "all" and the cells go dark.
void POPUP_Skill::OnGradeClicked(int grade) {
  if (AllGradesShown()) mShowGradeList.clear();
  auto at = std::find(mShowGradeList.begin(), mShowGradeList.end(), grade);
  if (at != mShowGradeList.end()) {
    mShowGradeList.erase(at);
  } else {
    mShowGradeList.push_back(grade);
    std::sort(mShowGradeList.begin(), mShowGradeList.end());
  }
  if (mShowGradeList.empty()) ShowAllGrades();
  UpdateSkill();
}

void POPUP_Skill::OnCardClicked(int32_t card_idn, int32_t skill_idn) {
  // With the option set, only owned cards can be picked. A tap on any other card opens the drop
  // guide if allowed, and this popup is not closed here.
  if (mProp.m_EnableClickHavingCard && !PlayerCardData::Instance().IsExistCard(card_idn)) {
    if (mProp.m_OpenDropGuide)
      POPUP_DropGuide::OpenPopup_CardPiece(card_idn, "PAGE_CardManagement", nullptr);
    return;
  }
  CloseAndShowPopupCardDetail(card_idn, skill_idn);
}

void POPUP_Skill::CloseAndShowPopupCardDetail(int32_t card_idn, int32_t skill_idn) {
  if (PopupProperty* record = GetProperty()) {
    // The result goes into the base's record, not the mProp copy, and before Close so that it is
    // in place when closing starts.
    record->SetCallbackBtnID(0);
    record->SetCallbackParams({AnyValue(card_idn), AnyValue(skill_idn)});
  }
  Close();
}

// ---- template

namespace {

using namespace template_parts;

// Builds the row that the list uses as its pattern. The start positions are those of action rows;
// Setup moves the parts for each chain type.
void BuildSkillRow(const engine::TemplateNode& row) {
  Widget<UIWidget>(row, 900, 170, 3);
  UIPopupSkillSkillContent& content = row.Add<UIPopupSkillSkillContent>();
  // Action rows: the skill on the left, its cards to the right; trigger rows mirror it.
  content.m_SkillIconX = {-360.0f, 360.0f};
  content.m_CardListX = {60.0f, -60.0f};
  content.m_SplitX = {-270.0f, 270.0f};
  content.m_ContentRootX = {0.0f, 0.0f};
  // The content root is the row object itself, so its x must be 0 for both types or the whole row
  // would shift.
  content.m_ContentRoot = &row.object();
  content.m_Split = &Widget<UISprite>(Child(row, "Split", {-270, 0, 0}), 4, 150, 3);
  content.m_SkillParent = &Child(row, "SkillParent", {-360, 0, 0}).object();
  engine::TemplateNode cards = Child(row, "Cards", {60, 0, 0});
  UIDraggablePanel2& list =
      ClippedList(cards, 4, 650.0f, 160.0f, UIScrollView::Movement::Horizontal, 130.0f, 160.0f, 1);
  engine::TemplateNode cell = Child(cards, "Card");
  UIPopupSkillCardContent& card = cell.Add<UIPopupSkillCardContent>();
  Collider(Widget<UIWidget>(cell, 120, 150, 5));
  card.m_CardParent = &cell.object();
  UISprite& block = Widget<UISprite>(Child(cell, "Block"), 120, 150, 90);
  block.set_alpha(0.0f);
  card.m_Block = &block;
  // The finished cell becomes the list's pattern, so parts added to the card belong above this
  // line.
  list.TemplatePrefab = &cell.object();
  content.m_CardList = &list;
  // The order fixes the meaning of the index: 0 on the left for action, 1 on the right for
  // trigger, at the same x as the skill icon. Measured from their centres, the middle line covers
  // -55 to 55 and the upper one 55 to 85, half the row's height of 170.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -360.0f : 360.0f;
    content.m_LineCenter.emplace_back(
        &Widget<UISprite>(Child(row, "LineCenter_" + std::to_string(side), {x, 0, 0}), 4, 110, 2));
    content.m_LineUp.emplace_back(
        &Widget<UISprite>(Child(row, "LineUp_" + std::to_string(side), {x, 70, 0}), 4, 30, 3));
    content.m_LineDown.emplace_back(
        &Widget<UISprite>(Child(row, "LineDown_" + std::to_string(side), {x, -70, 0}), 4, 30, 3));
  }
}

void BuildSkillPopup(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Skill>(b, POPUP_Skill::kPopupName, 1100, 800);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 350, 0}), 700, 40, 3);
  // Handlers are bound by name, so renaming one means changing this string and the ENGINE_METHODS
  // list too.
  popup.m_PrevButton =
      ClickButton(frame, "Btn_Prev", {-500, 350, 0}, 60, 60, 3, popup, "OnPrevSkillClicked")
          .object()
          .GetComponent<UIWidget>();
  popup.m_NextButton =
      ClickButton(frame, "Btn_Next", {500, 350, 0}, 60, 60, 3, popup, "OnNextSkillClicked")
          .object()
          .GetComponent<UIWidget>();
  popup.m_AllShowButton =
      ClickButton(frame, "Btn_All", {-300, 280, 0}, 80, 50, 3, popup, "OnAllShowClicked")
          .object()
          .GetComponent<UISprite>();
  // Cell i stands for grade i + 1, the same rule UpdateSkill uses. They are 70 apart: grade 1 at x
  // -200, grade 8 at 290.
  for (int i = 0; i < 8; ++i) {
    engine::TemplateNode cell =
        Child(frame, "Grade_" + std::to_string(i + 1), {-200.0f + 70.0f * i, 280, 0});
    UIPopupSkillGradeContent& grade = cell.Add<UIPopupSkillGradeContent>();
    Collider(Widget<UISprite>(cell, 60, 50, 3));
    grade.m_Grade = &Widget<UILabel>(Child(cell, "Label"), 50, 40, 4);
    UISprite& lit = Widget<UISprite>(Child(cell, "Lit"), 60, 50, 5);
    lit.set_alpha(0.0f);
    grade.m_Lit = &lit;
    popup.m_GradeCells.emplace_back(&grade);
  }
  engine::TemplateNode bodyNode = Child(frame, "Body");
  UIPopupSkillBody& body = bodyNode.Add<UIPopupSkillBody>();
  // The first value matches the position the icon group is built at; the second is its mirror
  // image for trigger chains.
  body.m_IconGroupX = {-420.0f, 420.0f};
  body.m_ListX = {20.0f, -20.0f};
  body.m_SkillIconGroup = &Child(bodyNode, "SkillIcon", {-420, 280, 0}).object();
  for (int side = 0; side < 2; ++side) {
    body.m_Arrows.emplace_back(&Widget<UISprite>(
        Child(bodyNode, "Arrow_" + std::to_string(side), {side == 0 ? -460.0f : 460.0f, 0, 0}), 40,
        60, 3));
  }
  engine::TemplateNode scroll = Child(bodyNode, "Skills", {20, -60, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 940, 560, 940, 180, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  BuildSkillRow(row);
  list.TemplatePrefab = &row.object();
  body.m_SkillScroll = &list;
  popup.m_Body = &body;
  ClickButton(frame, "Btn_Close", {520, 380, 0}, 70, 70, 4, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_SkillTemplate() {
  // Built from the same popup name that the property record carries, so both must keep using the
  // constant.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Skill::kPopupName),
                                     BuildSkillPopup);
}
