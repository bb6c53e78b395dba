/*
 * Shows one card from the card book with its information, introduction and skill tabs, and builds
 * the template for that popup. Growth changes made in the popup go through Setup, which rebuilds a
 * computed card record and then refreshes the large card and the body of the current tab; hidden
 * bodies catch up when they are shown. A card turn locks input, plays two animations with the card
 * swap between them, and unlocks at the end. Following a skill chain keeps the starting card and
 * skill aside so that a later turn can return to them.
 */
#include "screens/cards/POPUP_CardBookDetail.h"

#include "engine/ui/UIPanel.h"
#include "screens/cards/CardLinkTooltips.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "data/LocalizeText.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Color32.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardIntroduction.h"
#include "screens/cards/POPUP_CardDiscussion.h"
#include "screens/cards/POPUP_Skill.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Y angles in degrees, one for each entry of m_CardRotation in order. The two tables swap the last
// two angles, so a right turn and a left turn mirror each other.
constexpr float kRight[3] = {0.0f, -110.0f, 70.0f};
constexpr float kLeft[3] = {0.0f, 70.0f, -110.0f};

// Every Lock taken for a turn needs one matching Unlock. The turn callbacks therefore unlock even
// when the popup is gone or an animation cannot play.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}
// Changes transparency alone and leaves the GameObject active, unlike SetShown. Handlers on
// widgets faded this way still have to check their own state.
void SetAlpha(UIWidget* widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}
// A layout that gives way to the other one takes its buttons with it.
void SetShown(UIWidget* root, bool on) {
  if (root == nullptr) return;
  root->set_alpha(on ? 1.0f : 0.0f);
  root->gameObject().SetActive(on);
}

}  // namespace

PopupCardBookDetailProperty::PopupCardBookDetailProperty() {
  m_PopupName = POPUP_CardBookDetail::kPopupName;
}

// ---- bodies

void UIPopupCardBookDetailBodyBase::Init(POPUP_CardBookDetail& popup) {
  mPopupDetail = &popup;
  Hide();
}

// A hidden body leaves the screen, so its buttons do not catch touches meant for the shown one.
void UIPopupCardBookDetailBodyBase::Show() {
  // The panel is switched on first, then filled. The refill is needed on every showing, because
  // the popup refreshes just the current tab's body and a hidden one may still hold the previous
  // card or level.
  SetShown(m_Panel.get(), true);
  Refresh();
}

void UIPopupCardBookDetailBodyBase::Hide() {
  SetShown(m_Panel.get(), false);
}

void UIPopupCardBookDetailTab::Init(POPUP_CardBookDetail& popup) {
  mPopupDetail = &popup;
  if (m_Body) m_Body->Init(popup);
  // Forced, because mIsSelected may already be false. An unforced call would then return early and
  // leave the label colours unset and the body visible.
  Selected(false, true);
}

void UIPopupCardBookDetailTab::UnInit() {
  if (m_Body) m_Body->UnInit();
  mPopupDetail = nullptr;
}

// Applies the tab's look and shows or hides its body. Without force, a call that changes nothing
// returns at once, so the body is not refreshed a second time.
void UIPopupCardBookDetailTab::Selected(bool on, bool force) {
  if (mIsSelected == on && !force) return;
  mIsSelected = on;
  if (m_Button) m_Button->set_alpha(on ? 1.0f : 0.01f);
  if (m_Label) {
    if (on) {
      UIColor::SetLabelTextGradientColor(*m_Label, engine::Color32(196, 191, 156, 255),
                                         engine::Color32(255, 255, 255, 255));
    } else {
      UIColor::SetLabelTextGradientColor(*m_Label, engine::Color32(156, 136, 100, 255),
                                         engine::Color32(237, 214, 172, 255));
    }
  }
  if (!m_Body) return;
  if (on) {
    m_Body->Show();
  } else {
    m_Body->Hide();
  }
}

void UIPopupCardBookDetailTab::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The tab does not select itself. The popup has to deselect the old tab first, so that two
  // bodies are not shown together.
  if (mPopupDetail) mPopupDetail->OnTabClicked(*this);
}

// Sets the range and starts at its top, which fits a popup that opens at full growth. The callback
// is not fired here. Max is raised to at least min because std::clamp in SetNumber needs an
// ordered range, and a big step is at least 1 so that the buttons can move the number.
void UIPopupCardBookDetailCountController::Init(int min, int max, int big,
                                                std::function<void()> changed) {
  mMinNum = min;
  mMaxNum = std::max(min, max);
  mBigRadioNum = std::max(1, big);
  mCurrNum = mMaxNum;
  mChangedCallback = std::move(changed);
  SetText(m_RadioBigText, std::to_string(mBigRadioNum));
  SetBig(false);
  SetText(m_CountText, std::to_string(mCurrNum));
}

// Stores and displays a clamped number without calling mChangedCallback. Information's Refresh
// depends on this: it writes the card's values back through here, and a callback would lead to
// Setup and then to Refresh again.
void UIPopupCardBookDetailCountController::SetNumber(int number) {
  mCurrNum = std::clamp(number, mMinNum, mMaxNum);
  SetText(m_CountText, std::to_string(mCurrNum));
}

void UIPopupCardBookDetailCountController::SetBig(bool big) {
  mBig = big;
  SetAlpha(m_LeftRadio.get(), !big);
  SetAlpha(m_RightRadio.get(), big);
}

// Steps down by 1 or by the big step, and reports only a real change. With a minimum of 1 and a
// big step of 10, a press at 5 asks for -5, lands on 1 and calls back; another press stays at 1
// and is silent.
void UIPopupCardBookDetailCountController::OnLeft() {
  const int before = mCurrNum;
  SetNumber(mCurrNum - (mBig ? mBigRadioNum : 1));
  if (mCurrNum != before && mChangedCallback) mChangedCallback();
}

void UIPopupCardBookDetailCountController::OnRight() {
  const int before = mCurrNum;
  SetNumber(mCurrNum + (mBig ? mBigRadioNum : 1));
  if (mCurrNum != before && mChangedCallback) mChangedCallback();
}

void UIPopupCardBookDetailEnchantTab::Init(UIPopupCardBookDetailInformation& owner, int level) {
  mOwner = &owner;
  EnchantLevel = level;
  SetSelected(false);
}

// The selected tab shows the full localized phrase for its level, and the others show the bare
// number, so the text must be rewritten on both changes.
void UIPopupCardBookDetailEnchantTab::SetSelected(bool on) {
  SetAlpha(m_HighLight.get(), on);
  SetText(m_CardEnchantTXT,
          on ? GlobalData::GetLocalizeText("POPUP_CardDetail_CardEnableEnchant", EnchantLevel)
             : std::to_string(EnchantLevel));
}

void UIPopupCardBookDetailEnchantTab::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mOwner) mOwner->OnEnchantTab(*this);
}

void UIPopupCardBookDetailInformation::Init(POPUP_CardBookDetail& popup) {
  UIPopupCardBookDetailBodyBase::Init(popup);
  const int enchant_max = POPUP_CardBookDetail::CardMaxEnchant();
  // A tab's place in the grid is its enchant level, so the grid order matters. With a maximum of
  // 3, tabs 0 to 3 are active and tabs 4 and up are switched off.
  for (size_t i = 0; i < m_EnchantTabGrid.size(); ++i) {
    UIPopupCardBookDetailEnchantTab* tab = m_EnchantTabGrid[i].get();
    if (tab == nullptr) continue;
    tab->Init(*this, static_cast<int>(i));
    tab->gameObject().SetActive(static_cast<int>(i) <= enchant_max);
  }
  // The three controllers share one callback. It reads all their numbers again in
  // OnControllerChanged, so it does not need to know which one moved.
  engine::Ref<UIPopupCardBookDetailInformation> self(this);
  auto changed = [self] {
    if (self) self->OnControllerChanged();
  };
  if (m_ControllerLevel)
    m_ControllerLevel->Init(1, POPUP_CardBookDetail::CardMaxLevel(), 10, changed);
  if (m_ControllerEnchant) m_ControllerEnchant->Init(0, enchant_max, 5, changed);
  if (m_ControllerEnchantPlus) m_ControllerEnchantPlus->Init(0, enchant_max, 5, changed);
  SetShown(m_EnchantRoot.get(), true);
  SetShown(m_EnchantPlusRoot.get(), false);
}

// Replaces the base Show because the two layouts fill differently. A card with enchant plus just
// refreshes from the record. Other cards go through SelectEnchantTab, which matches the highlight
// to the popup's enchant and refreshes either directly or by way of Setup.
void UIPopupCardBookDetailInformation::Show() {
  SetShown(m_Panel.get(), true);
  if (mPopupDetail == nullptr) return;
  if (PlayerCardData::Instance().IsEnableCardEnchantPlus(mPopupDetail->CurrentCardIDN())) {
    Refresh();
    return;
  }
  SelectEnchantTab(mPopupDetail->CardEnchant(), true);
}

// Moves the highlight to the tab for this enchant, or clears it when no tab has that level. With
// setup false nothing else happens. With setup true, an unchanged tab needs just a Refresh, while
// a new one recomputes the card through Setup, which refreshes this body if its tab is current.
void UIPopupCardBookDetailInformation::SelectEnchantTab(int enchant, bool setup) {
  engine::Ref<UIPopupCardBookDetailEnchantTab> chosen;
  for (auto& tab : m_EnchantTabGrid) {
    if (tab && tab->EnchantLevel == enchant) chosen = tab;
  }
  const bool same = chosen == mCurrentEnchantTab;
  if (mCurrentEnchantTab && !same) mCurrentEnchantTab->SetSelected(false);
  mCurrentEnchantTab = chosen;
  if (mCurrentEnchantTab) mCurrentEnchantTab->SetSelected(true);
  if (!setup || same || mPopupDetail == nullptr) {
    if (setup) Refresh();
    return;
  }
  // Enchant plus is 0 here because these tabs belong to the layout for cards without it.
  mPopupDetail->Setup(mPopupDetail->CurrentCardIDN(), mPopupDetail->CardLevel(), enchant, 0, true);
}

void UIPopupCardBookDetailInformation::Refresh() {
  POPUP_CardBookDetail* popup = mPopupDetail;
  // The popup's card info is null after a failed lookup in Setup, and the record then still
  // describes the earlier card, so nothing is drawn from it.
  if (popup == nullptr || popup->CurrentCardInfo() == nullptr) return;
  const CS_CardData& card = popup->CurrentCardData();
  PlayerCardData& cards = PlayerCardData::Instance();
  // The piece count comes from PlayerCardData. The level and the stats below come from the popup's
  // record, which describes the growth chosen here and not necessarily what the player has
  // reached.
  SetText(m_CardPieceInfo, std::to_string(cards.GetCardPieceCount(card.card_idn)));
  SetText(m_CurrentLevel, std::to_string(card.level));
  if (cards.IsEnableCardEnchantPlus(card.card_idn)) {
    SetShown(m_EnchantRoot.get(), false);
    SetShown(m_EnchantPlusRoot.get(), true);
    // The controllers are brought in line with the record, which matters when the change came from
    // a card turn or when OnControllerChanged lowered a value.
    if (m_ControllerLevel) m_ControllerLevel->SetNumber(card.level);
    if (m_ControllerEnchant) m_ControllerEnchant->SetNumber(card.enchant);
    if (m_ControllerEnchantPlus) m_ControllerEnchantPlus->SetNumber(card.enchantplus);
  } else {
    SetShown(m_EnchantRoot.get(), true);
    SetShown(m_EnchantPlusRoot.get(), false);
    // Follows enchant changes that did not come from a tab tap. If tab 2 is lit and the player
    // turns to another card, that card arrives at the maximum enchant, so the highlight moves from
    // 2 to the maximum. If no tab matches, the old highlight stays.
    for (auto& tab : m_EnchantTabGrid) {
      if (tab && tab->EnchantLevel == card.enchant && tab != mCurrentEnchantTab) {
        if (mCurrentEnchantTab) mCurrentEnchantTab->SetSelected(false);
        mCurrentEnchantTab = tab;
        tab->SetSelected(true);
      }
    }
  }
  SetText(m_CardPower, GlobalData::GetLocalizeText(
                           "POPUP_CardDetail_Power",
                           UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::WhiteGra),
                           card.fighting_power));
  SetText(m_CardHP, std::to_string(card.max_hp));
  SetText(m_CardAttack, std::to_string(card.attack_power));
  SetText(m_CardDefense, std::to_string(card.defense_power));
  SetText(m_CardActiveTimeString, cards.ActiveTimeToString(card.active_time));
  SetText(m_CardActiveTime, UIColor::GetColorizePreSetString(
                                "(" + PlayerCardData::ActiveTimeDesc(card.active_time) + ")",
                                UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UIPopupCardBookDetailInformation::OnEnchantTab(UIPopupCardBookDetailEnchantTab& tab) {
  if (mPopupDetail == nullptr) return;
  if (mCurrentEnchantTab && mCurrentEnchantTab.get() != &tab)
    mCurrentEnchantTab->SetSelected(false);
  // The tab is made current before Setup, so the Refresh inside Setup finds the highlight already
  // matching and leaves it alone.
  mCurrentEnchantTab = &tab;
  tab.SetSelected(true);
  mPopupDetail->Setup(mPopupDetail->CurrentCardIDN(), mPopupDetail->CardLevel(), tab.EnchantLevel,
                      0, true);
}

// Moves the level by a signed step and keeps it between 1 and the configured maximum. From level 5
// a step of -10 gives -5, which clamps to 1. At level 1 a step down gives the same level, so it
// returns with no sound and no recalculation.
void UIPopupCardBookDetailInformation::ChangeLevel(int by) {
  if (mPopupDetail == nullptr) return;
  const int level = mPopupDetail->CardLevel();
  // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
  const int target = std::clamp(level + by, 1, std::max(1, POPUP_CardBookDetail::CardMaxLevel()));
  if (target == level) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int enchant =
      mCurrentEnchantTab ? mCurrentEnchantTab->EnchantLevel : mPopupDetail->CardEnchant();
  mPopupDetail->Setup(mPopupDetail->CurrentCardIDN(), target, enchant, 0, true);
}

void UIPopupCardBookDetailInformation::OnControllerChanged() {
  if (mPopupDetail == nullptr) return;
  const int level = m_ControllerLevel ? m_ControllerLevel->Number() : mPopupDetail->CardLevel();
  const int enchant =
      m_ControllerEnchant ? m_ControllerEnchant->Number() : mPopupDetail->CardEnchant();
  int plus =
      m_ControllerEnchantPlus ? m_ControllerEnchantPlus->Number() : mPopupDetail->CardEnchantPlus();
  // Enchant plus may not exceed enchant. If both are 5 and enchant is lowered to 3, plus becomes 3
  // as well, and the Refresh that follows Setup writes that 3 back into its controller.
  plus = std::min(plus, enchant);
  mPopupDetail->Setup(mPopupDetail->CurrentCardIDN(), level, enchant, plus, true);
}

void UIPopupCardBookDetailInformation::OnCardDiscussionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mPopupDetail != nullptr && mPopupDetail->CurrentCardIDN() > 0)
    POPUP_CardDiscussion::OpenPopup(mPopupDetail->CurrentCardIDN());
}

// These texts depend on the card alone, not on its level or enchant, so a growth change redraws
// the same words.
void UIPopupCardBookDetailIntroduction::Refresh() {
  if (mPopupDetail == nullptr || mPopupDetail->CurrentCardInfo() == nullptr) return;
  const CardIntroduction::Texts texts = CardIntroduction::Of(*mPopupDetail->CurrentCardInfo());
  SetText(m_CardSettingDescription, texts.setting);
  SetText(m_CardType, texts.type);
  SetText(m_CardTypeDescription, texts.type_description);
  SetText(m_CardRace, texts.race);
  SetText(m_CardRaceDescription, texts.race_description);
}

void UIPopupCardBookDetailSkillContent::Init(UIPopupCardBookDetailSkill& owner) {
  mOwner = &owner;
  PrefabManager* prefabs = PrefabManager::Instance();
  // The icon is fetched once and kept. UnInit releases it and clears the reference, so a later
  // Init fetches a new one.
  if (!mSkillIcon && prefabs != nullptr) {
    mSkillIcon = prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName,
                                          m_SkillParent ? m_SkillParent.get() : &gameObject());
    if (mSkillIcon) {
      mSkillIcon->AddWidgetsDepth(20, -1);
      // The slot takes the taps.
      mSkillIcon->ClickEnable(false, nullptr);
    }
  }
  SetArrow(false);
}

void UIPopupCardBookDetailSkillContent::UnInit() {
  // The icon goes back to PrefabManager before the reference is cleared, since the release needs
  // the pointer.
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mSkillIcon.get());
  mSkillIcon = nullptr;
  mSkill = nullptr;
  mOwner = nullptr;
}

// A null skill marks an empty cell. SetShow merely fades the cell, so OnClick tests mSkill to
// ignore a tap on an empty one.
void UIPopupCardBookDetailSkillContent::Setup(const SkillInfo* skill) {
  mSkill = skill;
  if (mSkillIcon) mSkillIcon->Setup(skill, 1, eSKILL_TYPE::Passive);
}

void UIPopupCardBookDetailSkillContent::SetShow(bool show) {
  SetAlpha(m_Widget.get(), show);
}
void UIPopupCardBookDetailSkillContent::SetArrow(bool show) {
  SetAlpha(m_Arrow.get(), show);
}

void UIPopupCardBookDetailSkillContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mOwner && mSkill) mOwner->OnSkillClicked(*this);
}

void UIPopupCardBookDetailSkill::Init(POPUP_CardBookDetail& popup) {
  UIPopupCardBookDetailBodyBase::Init(popup);
  for (auto& cell : m_SkillIconGrid) {
    if (cell) cell->Init(*this);
  }
}

void UIPopupCardBookDetailSkill::UnInit() {
  for (auto& cell : m_SkillIconGrid) {
    if (cell) cell->UnInit();
  }
  mCurrentSkill = nullptr;
  mSkillList.clear();
  CardLinkTooltips::Watch(m_SkillDescription.get(), true);
  UIPopupCardBookDetailBodyBase::UnInit();
}

// Refills the cells for the current card and picks the skill to open. Focus requests are tried in
// order: the popup's, left by a return to the chain's starting card, then this body's own, left by
// the chain picker. If neither names a skill of this card, the first skill opens.
void UIPopupCardBookDetailSkill::Refresh() {
  mSkillList.clear();
  const CardInfo* info = mPopupDetail ? mPopupDetail->CurrentCardInfo() : nullptr;
  if (info != nullptr) mSkillList = CardIntroduction::Skills(*info);
  for (size_t i = 0; i < m_SkillIconGrid.size(); ++i) {
    UIPopupCardBookDetailSkillContent* cell = m_SkillIconGrid[i].get();
    if (cell == nullptr) continue;
    // Cells fill in list order. With 3 skills and 4 cells, cells 0 to 2 get a skill, and cell 3 is
    // faded and given null, so no skill of the previous card stays in it.
    const bool shown = i < mSkillList.size();
    cell->SetShow(shown);
    cell->Setup(shown ? mSkillList[i] : nullptr);
  }
  int32_t focus = mPopupDetail ? mPopupDetail->GetFocusSkillIDN() : 0;
  if (focus == 0) focus = mFocusSkillIDN;
  // A focus request counts once. It is cleared even when the popup's request won, so that it
  // cannot steer a later card.
  mFocusSkillIDN = 0;
  const SkillInfo* chosen = mSkillList.empty() ? nullptr : mSkillList.front();
  for (const SkillInfo* skill : mSkillList) {
    if (focus > 0 && skill->IDN == focus) chosen = skill;
  }
  // Must be forced. The cells were just refilled, so the current cell can already hold the new
  // skill: if cell 0 changed from skill A to skill B and B is chosen, the unforced check would
  // find them equal and return with A's name and description still on screen.
  SetShowSkill(chosen, true);
}

// Opens one skill: moves the arrow to its cell and fills the name, description and chain button. A
// null skill, or one that has no cell, clears the selection and fades all three.
void UIPopupCardBookDetailSkill::SetShowSkill(const SkillInfo* skill, bool is_force) {
  if (!is_force && mCurrentSkill && mCurrentSkill->Skill_Info() == skill) return;
  if (mCurrentSkill) mCurrentSkill->SetArrow(false);
  mCurrentSkill = nullptr;
  // Matches by pointer, so the skill must come from the same list that filled the cells. A skill
  // beyond the last cell finds no match.
  for (auto& cell : m_SkillIconGrid) {
    if (cell && skill != nullptr && cell->Skill_Info() == skill) {
      mCurrentSkill = cell;
      break;
    }
  }
  const bool shown = mCurrentSkill && skill != nullptr;
  SetAlpha(m_SkilName.get(), shown);
  SetAlpha(m_SkillDescription.get(), shown);
  SetAlpha(m_ChainButton.get(), shown && SkillInfoManager::ExistChain(skill));
  // Past this point both skill and mCurrentSkill are set, and the lines below use them unchecked.
  if (!shown) return;
  SetText(m_SkilName, GlobalData::GetLocalizeText(skill->NameKey));
  SetText(m_SkillDescription, skill->GetDescription(true, nullptr));
  CardLinkTooltips::Watch(m_SkillDescription.get());
  mCurrentSkill->SetArrow(true);
}

void UIPopupCardBookDetailSkill::OnSkillChainClicked() {
  const SkillInfo* skill = CurrentSkill();
  // The chain test is repeated here because SetShowSkill just fades the button for a skill without
  // a chain and does not switch it off.
  if (skill == nullptr || !SkillInfoManager::ExistChain(skill)) return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<UIPopupCardBookDetailSkill> self(this);
  // The IDN is copied now, because another skill may be current by the time the popup answers. It
  // becomes the skill to reopen when the player comes back to this card.
  const int32_t shown_skill = skill->IDN;
  POPUP_Skill::OpenPopup(
      shown_skill, true, false, true, [self, shown_skill](int button, const ValueArray& values) {
        // An answer is used if it has button 0 and at least two values: the chosen card, then its
        // skill, both int32_t. Anything else leaves the popup on the card it shows.
        if (!self || self->mPopupDetail == nullptr || button != 0 || values.size() < 2) return;
        const int32_t* card = values[0].As<int32_t>();
        const int32_t* chained_skill = values[1].As<int32_t>();
        if (card == nullptr || chained_skill == nullptr) return;
        // Set before the turn starts. If the animation cannot play, ChainCardTurn swaps the card
        // at once, and its Refresh reads this focus during the call.
        self->mFocusSkillIDN = *chained_skill;
        self->mPopupDetail->ChainCardTurn(*card, shown_skill);
      });
}

// ---- popup

void POPUP_CardBookDetail::OpenPopup(int32_t card_idn, bool enable_root_button,
                                     std::function<void()> refresh, delegatePopupCallback closed) {
  // The null handlers mean that there is no neighbouring card to turn to, so SetArrows hides both
  // arrows.
  OpenPopup(card_idn, enable_root_button, std::move(refresh), nullptr, nullptr, std::move(closed));
}

// Packs the caller's settings and callbacks into a property record and hands its ownership to
// PopupManager. Without a manager it returns and none of the callbacks run.
void POPUP_CardBookDetail::OpenPopup(int32_t card_idn, bool enable_root_button,
                                     std::function<void()> refresh,
                                     PopupCardBookDetailProperty::delPrevCardHandler prev,
                                     PopupCardBookDetailProperty::delNextCardHandler next,
                                     delegatePopupCallback closed) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupCardBookDetailProperty>();
  record->m_Callback = std::move(closed);
  record->m_CardIDN = card_idn;
  record->m_EnableRootButton = enable_root_button;
  record->m_RefreshHandler = std::move(refresh);
  record->m_PrevCardHandler = std::move(prev);
  record->m_NextCardHandler = std::move(next);
  popups->OpenPopup(std::move(record));
}

int POPUP_CardBookDetail::CardMaxLevel() {
  return PlayerCardData::Instance().mCardConfig().card_level_max;
}
int POPUP_CardBookDetail::CardMaxEnchant() {
  return PlayerCardData::Instance().mCardConfig().card_enchant_max;
}

void POPUP_CardBookDetail::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The record is copied into mProp before anything else is set up, because the arrows, the first
  // card and the root button all depend on it.
  if (auto* record = PropertyAs<PopupCardBookDetailProperty>()) mProp = *record;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCard = prefabs->GetUI<UI_CardLarge>("UI_CardLarge", m_CardParent.get());
    if (mCard) mCard->AddWidgetsDepth(30, 50);
  }
  for (auto& tab : m_Tabs) {
    if (tab) tab->Init(*this);
  }
  // Gives the chain state a clean start with no focus skill. It must come after mProp is filled,
  // since it ends in SetArrows, which looks at the two turn handlers.
  RemoveChainCard(0);
  SetupFullGrowth(mProp.m_CardIDN);
  // Setup sets mClosing when the card is unknown. Stopping here avoids opening a tab with no card
  // behind it.
  if (mClosing) return;
  // The first Setup ran with no current tab and so filled no body. Choosing the default tab now is
  // what fills the first one.
  for (auto& tab : m_Tabs) {
    if (tab && tab->m_IsDefaultSelected) {
      OnTabClicked(*tab);
      break;
    }
  }
  const UIPanel* panel = gameObject().GetComponent<UIPanel>();
  // Loaded here so that the effect is ready when Begin and later turns play it. It sits 5 above
  // the panel's depth, or at depth 5 if there is no panel.
  SoundPort::Get().LoadEffectImmediate(CARD_SWITCH_EFFECT_ID, (panel ? panel->depth() : 0) + 5);
}

void POPUP_CardBookDetail::Begin() {
  PlayShiningEffect();
}

// The switch effect's "Act" emitter, on the card face.
void POPUP_CardBookDetail::PlayShiningEffect() {
  SoundPort::Get().PlayEffectEmitterStaticNameOn(CARD_SWITCH_EFFECT_ID, "Act", "Act", 1.0f,
                                                 m_CardParent.get());
}

// The tabs go first so that their bodies can release their own icons. The cards taken from
// PrefabManager and the loaded effect are given back next, and the base is closed last.
void POPUP_CardBookDetail::UnInit() {
  for (auto& tab : m_Tabs) {
    if (tab) tab->UnInit();
  }
  mCurrentTab = nullptr;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mCard) prefabs->ReleaseUI(mCard.get());
    if (mChainCardUI) prefabs->ReleaseUI(mChainCardUI.get());
  }
  mCard = nullptr;
  mChainCardUI = nullptr;
  SoundPort::Get().DestroyEffect(CARD_SWITCH_EFFECT_ID);
  PopupBase::UnInit();
}

// Puts a card at its highest growth. With a maximum enchant of 5, a card with enchant plus enabled
// gets enchant 5 and plus 5, and any other card gets 5 and 0.
void POPUP_CardBookDetail::SetupFullGrowth(int32_t card_idn) {
  const int enchant = CardMaxEnchant();
  const int plus = PlayerCardData::Instance().IsEnableCardEnchantPlus(card_idn) ? enchant : 0;
  Setup(card_idn, CardMaxLevel(), enchant, plus, true);
}

// The one place where the shown card and its growth change. It starts a fresh record each time, so
// no stat of the previous card carries over. The wanted values are stored before the lookup, so
// after a failure the IDN is the new one while the card info is null.
void POPUP_CardBookDetail::Setup(int32_t card_idn, int level, int enchant, int enchant_plus,
                                 bool run_refresh) {
  mCurrentCardIDN = card_idn;
  mCardLevel = level;
  mCardEnchant = enchant;
  mCardEnchantPlus = enchant_plus;
  mCurrentCardInfo = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (mCurrentCardInfo == nullptr) {
    engine::Log::Error("Not founded Index : " + std::to_string(card_idn) + "Card");
    // Set before Close so that the callers still running, Init and AfterTurn, can see that the
    // popup is going away.
    mClosing = true;
    Close();
    return;
  }
  mCurrentCardData = CS_CardData();
  mCurrentCardData.card_idn = card_idn;
  mCurrentCardData.level = static_cast<int16_t>(level);
  // The fields hold 8 bits, so the value is clamped before the cast. Without that, 256 would wrap
  // to 0 and -1 to 255.
  mCurrentCardData.enchant = static_cast<uint8_t>(std::clamp(enchant, 0, 255));
  mCurrentCardData.enchantplus = static_cast<uint8_t>(std::clamp(enchant_plus, 0, 255));
  // Runs after the IDN and growth fields are set, because the abilities are worked out from them.
  GameCalculator::Instance().CalcCardAbility(mCurrentCardData, mCurrentCardInfo);
  if (run_refresh) Refresh(false);
}

// Redraws the large card and the current body from the record. Setup passes false, so stepping
// through levels does not disturb the opener; the handler runs after a visit to the drop guide.
void POPUP_CardBookDetail::Refresh(bool run_refresh_handler) {
  if (mCurrentCardInfo == nullptr) return;
  if (mCard) {
    mCard->Setup(static_cast<const CS_CardBaseData&>(mCurrentCardData));
    mCard->SetEnableTooltip(true);
  }
  if (mCurrentTab && mCurrentTab->m_Body) mCurrentTab->m_Body->Refresh();
  if (run_refresh_handler && mProp.m_RefreshHandler) mProp.m_RefreshHandler();
}

void POPUP_CardBookDetail::OnTabClicked(UIPopupCardBookDetailTab& tab) {
  if (mCurrentTab.get() == &tab) return;
  if (mCurrentTab) mCurrentTab->Selected(false, false);
  // Must be set before Selected. Showing the information body can call Setup, whose Refresh
  // reaches the body through mCurrentTab; with the old tab still there, the wrong body would be
  // filled.
  mCurrentTab = &tab;
  tab.Selected(true, false);
}

// Reads back what SetArrows wrote: an arrow counts as shown when its object is active and its
// widget, if it has one, is not fully clear.
bool POPUP_CardBookDetail::ArrowShown(bool next) const {
  const engine::Ref<engine::GameObject>& arrow = next ? m_NextCardBtn : m_PrevCardBtn;
  if (!arrow) return false;
  const UIWidget* widget = arrow->GetComponent<UIWidget>();
  return arrow->activeSelf() && (widget == nullptr || widget->alpha() > 0.0f);
}

// An arrow needs a handler from the opener and no chain in progress. Code that changes
// mChainCardIDN must call this afterwards, as SetChainCard and RemoveChainCard do.
void POPUP_CardBookDetail::SetArrows() {
  const bool chain = mChainCardIDN != 0;
  const auto show = [&](const engine::Ref<engine::GameObject>& arrow, bool on) {
    if (!arrow) return;
    if (UIWidget* widget = arrow->GetComponent<UIWidget>()) widget->set_alpha(on ? 1.0f : 0.0f);
    arrow->SetActive(on);
  };
  show(m_PrevCardBtn, !chain && static_cast<bool>(mProp.m_PrevCardHandler));
  show(m_NextCardBtn, !chain && static_cast<bool>(mProp.m_NextCardHandler));
}

void POPUP_CardBookDetail::SetRotation(bool right) {
  const float* angles = right ? kRight : kLeft;
  // The bound of 3 is the length of the angle tables, so extra transforms are left alone.
  for (size_t i = 0; i < m_CardRotation.size() && i < 3; ++i) {
    if (m_CardRotation[i])
      m_CardRotation[i]->set_localRotation(engine::Quaternion::Euler(0.0f, angles[i], 0.0f));
  }
  // Stops the shine left from the last turn; AfterTurn plays it again on the new card.
  SoundPort::Get().HaltEffect(CARD_SWITCH_EFFECT_ID);
}

void POPUP_CardBookDetail::OnPrevCardClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  TurnCard(false);
}

void POPUP_CardBookDetail::OnNextCardClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  TurnCard(true);
}

// Turns to a neighbour in steps: lock input, set the angles, play "Rotation", swap the card, then
// let AfterTurn finish and unlock. The swap waits in the callback so that the old card stays up
// during the first animation.
void POPUP_CardBookDetail::TurnCard(bool right) {
  Lock();
  SetRotation(right);
  engine::Ref<POPUP_CardBookDetail> self(this);
  auto turned = [self, right] {
    if (!self) return Unlock();
    const auto& handler = right ? self->mProp.m_NextCardHandler : self->mProp.m_PrevCardHandler;
    // The opener's handler receives the current IDN and returns the neighbour's. Zero or less
    // means there is none: the card stays as it is, but AfterTurn still has to run to release the
    // input.
    const int32_t target = handler ? handler(self->mCurrentCardIDN) : 0;
    if (target > 0) self->SetupFullGrowth(target);
    self->AfterTurn();
  };
  // Without an animation the callback is run directly, otherwise input would stay locked. This
  // relies on Play not calling it when it returns false.
  if (!m_AniCardMinicontainer || !m_AniCardMinicontainer->Play("Rotation", turned)) turned();
}

void POPUP_CardBookDetail::AfterTurn() {
  engine::Ref<POPUP_CardBookDetail> self(this);
  auto done = [self] {
    if (self) self->PlayShiningEffect();
    Unlock();
  };
  // A closing popup skips the second animation and unlocks at once, rather than leaving the unlock
  // to an animation that may not finish.
  if (mClosing || !m_AniCardMinicontainer || !m_AniCardMinicontainer->Play("Ing", done)) done();
}

// Turns to a card reached through a skill chain, or back. From card 10, picking card 20 through
// skill 7 stores 10 and 7 and shows 20. Going back calls this with 10 and 7, which clears the
// chain and reopens skill 7.
void POPUP_CardBookDetail::ChainCardTurn(int32_t card_idn, int32_t skill_idn) {
  Lock();
  SetRotation(true);
  engine::Ref<POPUP_CardBookDetail> self(this);
  auto turned = [self, card_idn, skill_idn] {
    if (!self) return Unlock();
    // Going on from card 20 to card 30 while 10 is stored matches neither case, so the small card
    // stays 10 and the way back leads to the start of the chain, not to the previous step.
    if (self->mChainCardIDN != 0 && card_idn == self->mChainCardIDN) {
      self->RemoveChainCard(skill_idn);
    } else if (self->mChainCardIDN == 0 && card_idn != self->mCurrentCardIDN) {
      self->SetChainCard(skill_idn);
    }
    // Comes after the chain step for two reasons: SetChainCard copies the card being left, and
    // RemoveChainCard sets the focus skill that the Refresh in here picks up.
    if (card_idn > 0) self->SetupFullGrowth(card_idn);
    self->AfterTurn();
  };
  if (!m_AniCardMinicontainer || !m_AniCardMinicontainer->Play("Rotation", turned)) turned();
}

void POPUP_CardBookDetail::SetChainCard(int32_t skill_idn) {
  // The small card is created on the first chain and kept hidden between chains. UnInit releases
  // it.
  if (!mChainCardUI && m_ParentChainCard) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mChainCardUI = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_ParentChainCard.get());
    }
  }
  if (m_ParentChainCard) m_ParentChainCard->SetActive(true);
  if (mChainCardUI) {
    mChainCardUI->SetShow(true);
    mChainCardUI->Setup(static_cast<const CS_CardBaseData&>(mCurrentCardData));
  }
  mChainSkillIDN = skill_idn;
  // mCurrentCardIDN is still the card being left, because the caller swaps cards after this.
  mChainCardIDN = mCurrentCardIDN;
  SetArrows();
}

void POPUP_CardBookDetail::RemoveChainCard(int32_t skill_idn) {
  if (mChainCardUI) mChainCardUI->SetShow(false);
  if (m_ParentChainCard) m_ParentChainCard->SetActive(false);
  mFocusSkillIDN = skill_idn;
  mChainCardIDN = 0;
  mChainSkillIDN = 0;
  SetArrows();
}

// Hands out the focus skill once and clears it. The skill body asks for it, so if another tab is
// open on the way back, the request waits until the skill tab is shown.
int32_t POPUP_CardBookDetail::GetFocusSkillIDN() {
  const int32_t focus = mFocusSkillIDN;
  mFocusSkillIDN = 0;
  return focus;
}

void POPUP_CardBookDetail::OnBackToChainCard() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mChainCardIDN != 0) ChainCardTurn(mChainCardIDN, mChainSkillIDN);
}

void POPUP_CardBookDetail::OnRootButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mProp.m_EnableRootButton) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_CardDetail_NotEnableRootButton");
    return;
  }
  engine::Ref<POPUP_CardBookDetail> self(this);
  // The guide may change how many pieces the player has, so its callback refreshes this popup and
  // also runs the opener's handler.
  POPUP_DropGuide::OpenPopup_CardPiece(mCurrentCardIDN, "PAGE_CardBook",
                                       [self](int, const ValueArray&) {
                                         if (self) self->Refresh(true);
                                       });
}

// ---- template

namespace {

using namespace template_parts;

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at) {
  return Widget<UILabel>(Child(parent, name, at), 220, 30, 5);
}

UIPopupCardBookDetailCountController& Controller(const engine::TemplateNode& parent,
                                                 const char* name, float y) {
  engine::TemplateNode node = Child(parent, name, {0, y, 0});
  Widget<UIWidget>(node, 460, 50, 3);
  UIPopupCardBookDetailCountController& controller =
      node.Add<UIPopupCardBookDetailCountController>();
  controller.m_CountText = &Label(node, "Count", {0, 0, 0});
  ClickButton(node, "Btn_Left", {-120, 0, 0}, 50, 50, 4, controller, "OnLeft");
  ClickButton(node, "Btn_Right", {120, 0, 0}, 50, 50, 4, controller, "OnRight");
  // The small-step radio fades its own button sprite. The big one uses a separate "Lit" sprite
  // below, so its button and number stay visible while it is off.
  controller.m_LeftRadio =
      ClickButton(node, "Radio_1", {-180, 0, 0}, 50, 40, 4, controller, "OnSmallStep")
          .object()
          .GetComponent<UISprite>();
  engine::TemplateNode big =
      ClickButton(node, "Radio_Big", {180, 0, 0}, 50, 40, 4, controller, "OnBigStep");
  controller.m_RightRadio = &Widget<UISprite>(Child(big, "Lit"), 50, 40, 5);
  controller.m_RadioBigText = &Widget<UILabel>(Child(big, "Text"), 40, 30, 6);
  return controller;
}

void BuildBookDetail(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CardBookDetail>(b, POPUP_CardBookDetail::kPopupName, 1400, 860);
  engine::TemplateNode card = Child(frame, "Card", {-120, 0, 0});
  Widget<UIWidget>(card, 420, 600, 2);
  popup.m_CardParent = &card.object();
  FlitterMiniContainer& turns = card.Add<FlitterMiniContainer>();
  // The names must match the ones TurnCard, ChainCardTurn and AfterTurn pass to Play. Each
  // animation lasts 0.12, so a full turn takes about 0.24, and it runs on even when the time scale
  // is changed.
  for (const char* name : {"Rotation", "Ing"}) {
    FlitterMiniAnimData anim;
    anim.m_AnimName = name;
    FlitterMiniData scale;
    scale.registType = FlitterMiniData::eRegistType::ScaleTo;
    scale.time = 0.12f;
    scale.ignoretimescale = true;
    scale.vector3Value = {1, 1, 1};
    anim.m_TweenDataList.push_back(scale);
    turns.m_TweenAnimDataList.push_back(anim);
  }
  popup.m_AniCardMinicontainer = &turns;
  // Just one transform is listed, so SetRotation uses the first angle, which is 0 in both
  // directions.
  popup.m_CardRotation = {&card.object().transform()};
  popup.m_PrevCardBtn =
      &ClickButton(frame, "Btn_Prev", {-380, 0, 0}, 70, 120, 4, popup, "OnPrevCardClicked")
           .object();
  popup.m_NextCardBtn =
      &ClickButton(frame, "Btn_Next", {140, 0, 0}, 70, 120, 4, popup, "OnNextCardClicked").object();
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Root", {-120, -370, 0}, 220, 70, 4, popup, "OnRootButtonClicked"),
      210, 5, "POPUP_CardBookDetail_Root");
  engine::TemplateNode chain = Child(frame, "Chain", {-560, 330, 0});
  Widget<UIWidget>(chain, 120, 140, 4);
  popup.m_ParentChainCard = &chain.object();
  ClickButton(chain, "Btn_BackToChain", {}, 120, 140, 5, popup, "OnBackToChainCard");

  // Information.
  engine::TemplateNode info_node = Child(frame, "Information", {300, -40, 0});
  UIPopupCardBookDetailInformation& info = info_node.Add<UIPopupCardBookDetailInformation>();
  info.m_Panel = &Widget<UIWidget>(info_node, 500, 560, 2);
  info.m_CardPieceInfo = &Label(info_node, "CardPiece", {150, 280, 0});
  info.m_CurrentLevel = &Widget<UILabel>(Child(info_node, "Level", {0, 240, 0}), 120, 30, 5);
  // Each level step reads as the levels it adds or takes.
  const auto step = [&](const char* name, float x, const char* method, int by) {
    engine::TemplateNode button =
        ClickButton(info_node, name, {x, 240, 0}, 50, 50, 4, info, method);
    // std::to_string already writes the minus sign, so only a positive step needs its sign added:
    // "+1" and "-1".
    Widget<UILabel>(Child(button, "Text"), 50, 30, 5)
        .set_text((by > 0 ? "+" : "") + std::to_string(by));
  };
  constexpr int kBig = UIPopupCardBookDetailInformation::BigPlusLevel;
  step("Btn_LevelMinusBig", -180, "OnLevelMinusBig", -kBig);
  step("Btn_LevelMinus", -120, "OnLevelMinus", -1);
  step("Btn_LevelPlus", 120, "OnLevelPlus", 1);
  step("Btn_LevelPlusBig", 180, "OnLevelPlusBig", kBig);
  engine::TemplateNode enchant = Child(info_node, "Enchant", {0, 150, 0});
  info.m_EnchantRoot = &Widget<UIWidget>(enchant, 460, 50, 3);
  // Added in rising order, since Init numbers the tabs by their place: "Enchant_0" stands at x
  // -170 and "Enchant_5" at 180.
  for (int i = 0; i < 6; ++i) {
    engine::TemplateNode node =
        Child(enchant, "Enchant_" + std::to_string(i), {-170.0f + 70.0f * i, 0, 0});
    Collider(Widget<UISprite>(node, 60, 50, 4));
    UIPopupCardBookDetailEnchantTab& tab = node.Add<UIPopupCardBookDetailEnchantTab>();
    tab.m_HighLight = &Widget<UISprite>(Child(node, "HighLight"), 70, 50, 5);
    tab.m_CardEnchantTXT = &Widget<UILabel>(Child(node, "Text"), 70, 30, 6);
    info.m_EnchantTabGrid.emplace_back(&tab);
  }
  // Takes the same spot as the enchant tabs. Refresh shows one of the two roots and switches the
  // other off.
  engine::TemplateNode plus = Child(info_node, "EnchantPlus", {0, 150, 0});
  info.m_EnchantPlusRoot = &Widget<UIWidget>(plus, 460, 150, 3);
  info.m_ControllerLevel = &Controller(plus, "Level", 50);
  info.m_ControllerEnchant = &Controller(plus, "Enchant", 0);
  info.m_ControllerEnchantPlus = &Controller(plus, "EnchantPlus", -50);
  info.m_CardPower = &Label(info_node, "Power", {0, 60, 0});
  info.m_CardHP = &Label(info_node, "HP", {0, 20, 0});
  info.m_CardAttack = &Label(info_node, "ATK", {0, -15, 0});
  info.m_CardDefense = &Label(info_node, "DEF", {0, -50, 0});
  info.m_CardActiveTimeString = &Label(info_node, "ActiveTime", {-60, -85, 0});
  info.m_CardActiveTime = &Label(info_node, "ActiveTimeDesc", {120, -85, 0});
  growth_parts::ButtonCaption(ClickButton(info_node, "Btn_Discussion", {0, -260, 0}, 150, 50, 4,
                                          info, "OnCardDiscussionClicked"),
                              140, 5, "POPUP_CardDetail_Discussion");

  // Introduction.
  engine::TemplateNode intro_node = Child(frame, "Introduction", {300, -40, 0});
  UIPopupCardBookDetailIntroduction& intro = intro_node.Add<UIPopupCardBookDetailIntroduction>();
  intro.m_Panel = &Widget<UIWidget>(intro_node, 500, 560, 2);
  intro.m_CardSettingDescription =
      &Widget<UILabel>(Child(intro_node, "Setting", {0, 180, 0}), 460, 160, 5);
  intro.m_CardType = &Label(intro_node, "Type", {0, 40, 0});
  intro.m_CardTypeDescription =
      &Widget<UILabel>(Child(intro_node, "TypeDescription", {0, -10, 0}), 460, 60, 5);
  intro.m_CardRace = &Label(intro_node, "Race", {0, -80, 0});
  intro.m_CardRaceDescription =
      &Widget<UILabel>(Child(intro_node, "RaceDescription", {0, -130, 0}), 460, 60, 5);

  // Skills.
  engine::TemplateNode skill_node = Child(frame, "Skill", {300, -40, 0});
  UIPopupCardBookDetailSkill& skill = skill_node.Add<UIPopupCardBookDetailSkill>();
  skill.m_Panel = &Widget<UIWidget>(skill_node, 500, 560, 2);
  // Four cells at x -180, -60, 60 and 180. Their order in the grid is the order in which a card's
  // skills fill them.
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode node =
        Child(skill_node, "Cell" + std::to_string(i), {-180.0f + 120.0f * i, 200, 0});
    UIWidget& widget = Widget<UISprite>(node, 100, 100, 3);
    Collider(widget);
    UIPopupCardBookDetailSkillContent& cell = node.Add<UIPopupCardBookDetailSkillContent>();
    cell.m_Widget = &widget;
    cell.m_SkillParent = &Child(node, "SkillParent").object();
    cell.m_Arrow = &Widget<UISprite>(Child(node, "Arrow", {0, 60, 0}), 30, 20, 4);
    skill.m_SkillIconGrid.emplace_back(&cell);
  }
  skill.m_SkilName = &Label(skill_node, "SkillName", {0, 80, 0});
  skill.m_SkillDescription =
      &Widget<UILabel>(Child(skill_node, "SkillDescription", {0, -40, 0}), 460, 180, 5);
  engine::TemplateNode chain_button =
      ClickButton(skill_node, "Btn_Chain", {0, -220, 0}, 160, 60, 4, skill, "OnSkillChainClicked");
  growth_parts::ButtonCaption(chain_button, 150, 5, "POPUP_CardDetail_SkillChain");
  skill.m_ChainButton = chain_button.object().GetComponent<UISprite>();

  engine::TemplateNode tabs = Child(frame, "Tabs", {300, 330, 0});
  Widget<UIWidget>(tabs, 500, 60, 3);
  // The names serve twice: as node names and as the end of each label's text key, so "Tab_Skill"
  // reads "POPUP_CardDetail_Tab_Skill". Renaming one changes the text that is looked up.
  const std::pair<const char*, UIPopupCardBookDetailBodyBase*> bodies[] = {
      {"Tab_Information", &info}, {"Tab_Introduction", &intro}, {"Tab_Skill", &skill}};
  float x = -160;
  for (const auto& [name, body] : bodies) {
    // The name sits beside the button look, which is nearly clear while the tab is unselected.
    engine::TemplateNode tab = Child(tabs, name, {x, 0, 0});
    x += 160;
    Collider(Widget<UIWidget>(tab, 150, 60, 3));
    UIPopupCardBookDetailTab& result = tab.Add<UIPopupCardBookDetailTab>();
    result.m_Button = &Widget<UISprite>(Child(tab, "Button"), 150, 60, 4);
    engine::TemplateNode label = Child(tab, "Label");
    result.m_Label = &Widget<UILabel>(label, 140, 40, 5);
    label.Add<LocalizeText>().m_Key = std::string("POPUP_CardDetail_") + name;
    result.m_Body = body;
    // Marks the information tab alone, and Init opens the first tab marked this way.
    result.m_IsDefaultSelected = body == &info;
    popup.m_Tabs.emplace_back(&result);
  }
  ClickButton(frame, "Btn_Close", {640, 380, 0}, 80, 80, 4, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_CardBookDetailTemplate() {
  // The path uses the same kPopupName that the property constructor stores, which ties a request
  // to open the popup to this template.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardBookDetail::kPopupName),
                                     BuildBookDetail);
}
