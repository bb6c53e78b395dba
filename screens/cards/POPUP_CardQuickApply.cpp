/*
 * Spends EXP potions on one owned card and previews the level they reach before anything is sent.
 * Open hands PopupManager a property record, Init wires the two lists, and Begin calls Refresh,
 * the one place that sets the selection and clears the choice. Count changes go into mChoice, then
 * StartEXPAnimation starts a count-up that Update feeds to UpdateEXP, which draws the preview.
 * Send locks input, requests the use of the chosen potions and reloads through Refresh when the
 * answer comes. The template functions at the end build the widgets the popup's fields refer to.
 */
#include "screens/cards/POPUP_CardQuickApply.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIConstants.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerNetwork.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"

namespace {

// Carries the card id from Open to Begin, which reads it back with PropertyAs.
class PopupQuickApplyProperty : public PopupProperty {
 public:
  int32_t m_CardIDN = 0;
};

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}
void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}
// Callers pass computed ratios, so the clamp keeps the fill in range: 1.25 draws as a full bar and
// a negative value as an empty one.
void SetBar(const engine::Ref<UISprite>& bar, float amount) {
  if (bar) bar->set_fillAmount(std::clamp(amount, 0.0f, 1.0f));
}
// Hides by alpha alone, so the widget's object stays active and its labels and bars can still be
// written while it is hidden.
void Show(const engine::Ref<UIWidget>& widget, bool show) {
  if (widget) widget->set_alpha(show ? 1.0f : 0.0f);
}

// Judges the card by the EXP it owns now, without the potions chosen in the popup;
// mChoice.MayTakeMore is the test that is given the choice as well.
bool MayTakeMore(const CS_CardData& card) {
  return PlayerCardData::Instance().IsCardExpAddPossible(card.card_idn, card.exp);
}

}  // namespace

// ---- the card row

void UIPopupCardQuickApplyCardContent::Init(POPUP_CardQuickApply& popup) {
  // Set ahead of the early return, so a row that already has its small card still gets its owner.
  mPOPUP_CardQuickApply = &popup;
  // A second Init on the same row must not fetch another UI_CardSmall, since UnInit releases just
  // the one held here.
  if (mCardSmall) return;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
    // The small card's own click is turned off; the row has its own collider and reports clicks
    // through OnClick.
    if (mCardSmall) mCardSmall->ClickEnable(false, nullptr);
  }
}

void UIPopupCardQuickApplyCardContent::Setup(const CardPairDataInfo& pair, bool selected) {
  // Taken before the early return, so a row given a pair without a card holds id 0 and not the id
  // of the card it showed before.
  mCardIDN = pair.m_Card ? pair.m_Card->card_idn : 0;
  if (!pair.m_Card) return;
  if (mCardSmall) mCardSmall->Setup(static_cast<const CS_CardBaseData&>(*pair.m_Card));
  const bool more = MayTakeMore(*pair.m_Card);
  if (m_MaxLabel) m_MaxLabel->set_alpha(more ? 0.0f : 1.0f);
  // A card that can take no more EXP gets a full bar along with the max label, without asking for
  // its share of a next level.
  SetBar(m_EXPBar, more ? pair.m_Card->GetNextLevelExpAmount() : 1.0f);
  if (m_Selected) m_Selected->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupCardQuickApplyCardContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
  // Cleared after the release so that a later Init fetches a new small card instead of keeping one
  // already given back.
  mCardSmall = nullptr;
}

void UIPopupCardQuickApplyCardContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPOPUP_CardQuickApply != nullptr) mPOPUP_CardQuickApply->OnCardClicked(mCardIDN);
}

// ---- the popup

void POPUP_CardQuickApply::Open(int32_t card_idn, delegatePopupCallback closed) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupQuickApplyProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  record->m_CardIDN = card_idn;
  popups->OpenPopup(std::move(record));
}

void POPUP_CardQuickApply::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The three callbacks set up rows, release them and fill them. The fill callback reads mCardList
  // and mCurrentSelectedCard at the time it runs, so both must be up to date before the list is
  // refreshed.
  m_CardScrollView->Init<UIPopupCardQuickApplyCardContent>(
      0,
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupCardQuickApplyCardContent>())
            content->Init(*this);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupCardQuickApplyCardContent>())
            content->UnInit();
        }
      },
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          auto* content = row->ItemComponent<UIPopupCardQuickApplyCardContent>();
          // An index outside mCardList is skipped with NeedRefresh still set, so the row stays due
          // for a fill.
          if (content == nullptr || i < 0 || i >= static_cast<int>(mCardList.size())) continue;
          const CardPairDataInfo& pair = mCardList[static_cast<size_t>(i)];
          // Selection is compared by card_idn because mCurrentSelectedCard is a separate copy of
          // the pair, not a pointer into mCardList.
          content->Setup(pair, mCurrentSelectedCard && pair.m_Card &&
                                   mCurrentSelectedCard->m_Card &&
                                   pair.m_Card->card_idn == mCurrentSelectedCard->m_Card->card_idn);
          row->NeedRefresh = false;
        }
      });
  UIPopupCardDetailGameItemListContent::BindList(*m_ItemScrollView, *this, mHaveGameItem, mChoice);
  Show(m_NotSelected_Widget, false);
  Show(m_Selected_Widget, false);
  Show(m_Applied_Widget, false);
  // Loaded here and destroyed in UnInit, so the effect is ready before the first level-up answer
  // can arrive.
  SoundPort::Get().LoadEffectImmediate(CARD_LEVEUP_EFFECT_ID, EffectQueue());
}

// The first Refresh waits for Begin because it needs the lists that Init bound. A missing record
// counts as card id 0.
void POPUP_CardQuickApply::Begin() {
  PopupBase::Begin();
  const auto* record = PropertyAs<PopupQuickApplyProperty>();
  Refresh(record ? record->m_CardIDN : 0, true, false);
}

void POPUP_CardQuickApply::UnInit() {
  SoundPort::Get().DestroyEffect(CARD_LEVEUP_EFFECT_ID);
  m_CardScrollView->ItemDestroy();
  m_ItemScrollView->ItemDestroy();
  PopupBase::UnInit();
}

// Gives 0 when no card is chosen or the chosen pair has no m_Info, so callers can pass it on
// without a check.
int POPUP_CardQuickApply::Grade() const {
  return mCurrentSelectedCard && mCurrentSelectedCard->m_Info ? mCurrentSelectedCard->m_Info->Grade
                                                              : 0;
}

// Rebuilds the popup's state around one card. With reload the cards and potions are read again
// from the player's data; without it the present lists stay. Either way the choice and the
// count-up are dropped, so callers that must not lose counts ask the player first. With focus the
// card list also moves to the chosen card.
void POPUP_CardQuickApply::Refresh(int32_t card_idn, bool reload, bool focus) {
  // The selection is looked up in the list as it was: the popup opens with nothing chosen.
  std::optional<CardPairDataInfo> selected;
  for (const CardPairDataInfo& pair : mCardList) {
    if (pair.m_Card && pair.m_Card->card_idn == card_idn) selected = pair;
  }
  if (reload) {
    mCardList = PlayerCardData::Instance().CreatePairData(false, false, false);
    // Grade decides first and level second, both descending: grade 4 level 2 comes before grade 3
    // level 9. A pair without m_Info counts as grade 0, and full ties keep the order
    // CreatePairData gave.
    std::stable_sort(mCardList.begin(), mCardList.end(),
                     [](const CardPairDataInfo& a, const CardPairDataInfo& b) {
                       const int ga = a.m_Info ? a.m_Info->Grade : 0,
                                 gb = b.m_Info ? b.m_Info->Grade : 0;
                       if (ga != gb) return ga > gb;
                       return a.m_Card->level > b.m_Card->level;
                     });
    mHaveGameItem = CardExpChoice::OwnedPotions();
    // The chosen card as the new list has it (its EXP after an answer).
    if (selected) {
      for (const CardPairDataInfo& pair : mCardList) {
        if (pair.m_Card && pair.m_Card->card_idn == card_idn) selected = pair;
      }
    }
  }
  mCurrentSelectedCard = selected;
  mChoice.Clear();
  mANIM_NumericEXP.reset();
  // Back to 0 so that the next count-up starts from the new card's own EXP and not from the total
  // last shown for the previous one.
  mLastAddedEXP = 0;
  // Both lists refresh only after the selection and the choice are replaced, since their rows are
  // drawn from that state.
  m_CardScrollView->Refresh(static_cast<int>(mCardList.size()));
  m_ItemScrollView->Refresh(static_cast<int>(mHaveGameItem.size()));
  // Comes after the list refresh, so the index is applied to a list that already has the new row
  // count.
  if (focus && mCurrentSelectedCard) {
    for (size_t i = 0; i < mCardList.size(); ++i) {
      if (mCardList[i].m_Card->card_idn == card_idn) {
        m_CardScrollView->ForceHeadIndexMove(static_cast<int>(i));
        break;
      }
    }
  }
  Show(m_Applied_Widget, false);
  if (const CS_CardData* card = SelectedCard()) {
    Show(m_NotSelected_Widget, false);
    Show(m_Selected_Widget, true);
    SetText(m_Selected_CurrentLevel, std::to_string(card->level));
    // Current and next level are the same here because the choice was just cleared; a higher next
    // level appears only in the applied preview.
    SetText(m_Selected_NextLevel, std::to_string(card->level));
    if (MayTakeMore(*card)) {
      SetBar(m_Selected_EXPBar, card->GetNextLevelExpAmount());
      SetText(m_Selected_LeftEXPText,
              GlobalData::GetLocalizeText("POPUP_CardQuickApply_LeftExp", card->GetLeftLevelExp()));
    } else {
      SetBar(m_Selected_EXPBar, 1.0f);
      SetText(m_Selected_LeftEXPText,
              GlobalData::GetLocalizeText("POPUP_CardQuickApply_CardLevelMax"));
    }
  } else {
    Show(m_Selected_Widget, false);
    Show(m_NotSelected_Widget, true);
  }
}

void POPUP_CardQuickApply::Select(int32_t card_idn) {
  Refresh(card_idn, false, false);
}

// Clicking the chosen card again does nothing and so keeps the counts. Another card is selected at
// once when no potion is chosen; otherwise the player must confirm, because Select clears the
// choice.
void POPUP_CardQuickApply::OnCardClicked(int32_t card_idn) {
  if (const CS_CardData* card = SelectedCard(); card != nullptr && card->card_idn == card_idn)
    return;
  if (mChoice.Empty()) {
    Select(card_idn);
    return;
  }
  engine::Ref<POPUP_CardQuickApply> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("POPUP_CardQuickApply_AlreadyAppliedItems"),
      [self, card_idn](int btn_id, const ValueArray&) {
        // The answer comes later, so the Ref is tested before use. Any button other than 1 leaves
        // the card and the counts as they are.
        if (self && btn_id == 1) self->Select(card_idn);
      });
}

// Takes one plus or minus step for a potion and returns whether mChoice accepted it. The preview
// and the rows are redrawn even when the step is refused.
bool POPUP_CardQuickApply::OnAddItemCount(int32_t item_idn, int step) {
  const CS_CardData* card = SelectedCard();
  if (card == nullptr) {
    Toast("POPUP_CardQuickApply_ErrSelectCard");
    return false;
  }
  // The cap stops only steps upward; a step down must still get through when the choice has
  // reached the cap, or the player could not take potions back.
  if (step > 0 && !mChoice.MayTakeMore(*card, Grade())) {
    Toast("POPUP_CardQuickApply_ErrMaxLevel");
    return false;
  }
  const bool accepted = mChoice.Step(*card, Grade(), item_idn, step);
  StartEXPAnimation();
  m_ItemScrollView->Refresh(static_cast<int>(mHaveGameItem.size()));
  return accepted;
}

// Unlike OnAddItemCount, count is the new total for the potion and not a difference: typing 3 over
// 5 leaves 3 if the choice accepts it.
bool POPUP_CardQuickApply::OnChangeItemCount(int32_t item_idn, int32_t count) {
  const CS_CardData* card = SelectedCard();
  if (card == nullptr) {
    Toast("POPUP_CardQuickApply_ErrSelectCard");
    return false;
  }
  const bool accepted = mChoice.Change(*card, Grade(), item_idn, count);
  StartEXPAnimation();
  m_ItemScrollView->Refresh(static_cast<int>(mHaveGameItem.size()));
  return accepted;
}

void POPUP_CardQuickApply::OnNumberClicked(UIPopupCardDetailGameItemListContent& row) {
  const CS_CardData* card = SelectedCard();
  if (card == nullptr) {
    Toast("POPUP_CardQuickApply_ErrSelectCard");
    return;
  }
  if (row.OptionValue() <= 0.0f) return;
  const int32_t max =
      mChoice.NumberInputMax(*card, Grade(), row.GameItemIDN(), row.OptionValue(), row.HaveCount());
  // A negative maximum means nothing more can be entered, while 0 or above opens the input with
  // that upper limit.
  if (max < 0) {
    Toast("POPUP_CardQuickApply_ErrMaxLevel");
    return;
  }
  engine::Ref<POPUP_CardQuickApply> self(this);
  // The callbacks capture the id and not the row, so they do not depend on what the row shows, or
  // whether it still exists, when the number arrives.
  const int32_t idn = row.GameItemIDN();
  POPUP_NumberInput::OpenPopup(
      mChoice.CountOf(idn), 0, max,
      [self, idn](int value) {
        if (self) self->OnChangeItemCount(idn, value);
      },
      [self, idn](int, const ValueArray& params) {
        if (!self || params.empty()) return;
        if (const int* value = params[0].As<int>()) self->OnChangeItemCount(idn, *value);
      });
}

void POPUP_CardQuickApply::StartEXPAnimation() {
  const CS_CardData* card = SelectedCard();
  if (card == nullptr) {
    UpdateEXP(0);
    return;
  }
  // Starting from the shown total keeps the preview from jumping back. For a card with 100 EXP,
  // choosing 50 counts from 100 to 150. If 50 more is chosen while it shows 130, it runs from 130
  // to 200; if the first count had ended, from 150 to 200.
  const int64_t start = mANIM_NumericEXP     ? mANIM_NumericEXP->Value()
                        : mLastAddedEXP != 0 ? mLastAddedEXP
                                             : card->exp;
  SetText(m_AppliedInformation,
          GlobalData::GetLocalizeText("POPUP_CardQuickApply_AppliedExp", mChoice.AddedExp(),
                                      Tooltip_Card::GetName(card->card_idn, true)));
  // The end is always the card's own EXP plus the whole choice, not the last step, so repeated
  // changes do not add up twice.
  mANIM_NumericEXP.emplace(start, static_cast<int64_t>(card->exp) + mChoice.AddedExp(),
                           APPLIED_ANIMATION_TIME);
}

void POPUP_CardQuickApply::Update() {
  if (!mANIM_NumericEXP) return;
  // A false result means the count is still running. Once it is done, the exact end value is drawn
  // and remembered before the animation is dropped, because StartEXPAnimation then has only
  // mLastAddedEXP to start from.
  if (!mANIM_NumericEXP->Update()) {
    UpdateEXP(static_cast<int32_t>(mANIM_NumericEXP->Value()));
    return;
  }
  mLastAddedEXP = mANIM_NumericEXP->ValueEnd();
  UpdateEXP(static_cast<int32_t>(mLastAddedEXP));
  mANIM_NumericEXP.reset();
}

// Takes the card's total EXP, not the amount added. All three state widgets are hidden first,
// since they share one place on screen, and then one is shown.
void POPUP_CardQuickApply::UpdateEXP(int32_t exp) {
  Show(m_NotSelected_Widget, false);
  Show(m_Selected_Widget, false);
  Show(m_Applied_Widget, false);
  const CS_CardData* card = SelectedCard();
  // A total equal to the card's own EXP means nothing is added, as when all counts return to 0, so
  // the plain selected view comes back.
  if (card == nullptr || exp == card->exp) {
    Show(card ? m_Selected_Widget : m_NotSelected_Widget, true);
    return;
  }
  Show(m_Applied_Widget, true);
  const CardLevelExpPerGrade* row = CardExpChoice::CappedRow(exp, Grade());
  if (row == nullptr) return;
  // The original share fits the bar only while the preview is on the card's present level. Once a
  // higher level is reached, the old EXP lies below that level's start and the bar is empty.
  SetBar(m_Applied_Original_EXPBar,
         card->level == row->Level ? card->GetNextLevelExpAmount() : 0.0f);
  SetText(m_Applied_CurrentLevel, std::to_string(card->level));
  SetText(m_Applied_NextLevel, std::to_string(row->Level));
  if (!PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, exp, Grade())) {
    SetBar(m_Applied_EXPBar, 1.0f);
    SetText(m_Applied_LeftEXPText,
            GlobalData::GetLocalizeText("POPUP_CardQuickApply_CardLevelMax"));
    return;
  }
  // A row's Exp is the total at which its level ends, so the level starts at the previous row's
  // Exp. With 100 before and 300 here, a total of 150 fills 50 / 200 = 0.25 and leaves 150 to go.
  float share = 0.0f;
  if (row->Level > 1) {
    const CardLevelExpPerGrade* previous =
        CardLevelExpInfoManager::Instance().GetInfoByLevel(row->Level - 1, Grade());
    const float span = previous ? static_cast<float>(row->Exp - previous->Exp) : 0.0f;
    // A missing previous row reads empty; an empty span full.
    share = previous == nullptr ? 0.0f
            : span > 0.0f       ? static_cast<float>(exp - previous->Exp) / span
                                : 1.0f;
  } else {
    // Level 1 has no row before it and starts from 0: a total of 40 with a row Exp of 100 fills
    // 0.4.
    share = row->Exp > 0 ? static_cast<float>(exp) / static_cast<float>(row->Exp) : 1.0f;
  }
  SetBar(m_Applied_EXPBar, share);
  SetText(m_Applied_LeftEXPText,
          GlobalData::GetLocalizeText("POPUP_CardQuickApply_LeftEXP", std::max(row->Exp - exp, 0)));
}

void POPUP_CardQuickApply::OnInitClicekd() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Reselecting the same card without a reload is what resets the counts, since Refresh clears the
  // choice.
  if (const CS_CardData* card = SelectedCard()) Refresh(card->card_idn, false, false);
}

void POPUP_CardQuickApply::OnHelpTipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Current()) {
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText("POPUP_CardQuickApply_HelpTooltip"));
  }
}

void POPUP_CardQuickApply::OnApplyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (SelectedCard() == nullptr) {
    Toast("POPUP_CardQuickApply_ErrSelectCard");
    return;
  }
  if (mChoice.Empty()) {
    Toast("POPUP_CardQuickApply_ErrSelectItem");
    return;
  }
  // OverExp is the part of the chosen EXP that goes past the cap. At 0 the request goes out at
  // once; at 30, say, the player is shown 30 and must confirm with button 1.
  if (mChoice.OverExp() < 1) {
    Send();
    return;
  }
  engine::Ref<POPUP_CardQuickApply> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("POPUP_CardQuickApply_CheckOverEXP", mChoice.OverExp()),
      [self](int btn_id, const ValueArray&) {
        if (self && btn_id == 1) self->Send();
      });
}

void POPUP_CardQuickApply::Send() {
  const CS_CardData* card = SelectedCard();
  if (card == nullptr) return;
  // Copied now because the answer arrives after this call returns, and its Refresh replaces the
  // selection; the old values are needed to tell what changed.
  const int32_t card_idn = card->card_idn;
  const int32_t old_exp = card->exp;
  const int32_t old_level = card->level;
  // Input is locked before sending so the choice can't change while the answer is awaited. Each
  // path out must unlock: the answer callback, and the branch below when sending fails.
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  C2G_CardExpGameItemUse request;
  request.selected_card_idn = card_idn;
  request.used_item_list = mChoice.UsedList();
  engine::Ref<POPUP_CardQuickApply> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardExpGameItemUse, G2C_CardExpGameItemUseAck>(
      request, [self, card_idn, old_exp, old_level](const G2C_CardExpGameItemUseAck&) {
        // Unlocks before testing self, so input comes back even if the popup is gone by then.
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (!self) return;
        // Reloaded: the card's EXP and the potions left are the model's after the answer.
        self->Refresh(card_idn, true, true);
        const CS_CardData* now = self->SelectedCard();
        AlarmManager* alarms = AlarmManager::Instance();
        if (now == nullptr || alarms == nullptr) return;
        // A card going from level 3 to 5 reports 5 and plays the effect; one that stays on its
        // level reports the EXP gained, such as 170 - 120 = 50.
        if (now->level > old_level) {
          alarms->Show("POPUP_CardQuickApply_CardLevelUp", now->level);
          self->PlayLevelUpEffect(card_idn);
        } else {
          alarms->Show("POPUP_CardQuickApply_CardEXPUp", now->exp - old_exp);
        }
      });
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

int POPUP_CardQuickApply::EffectQueue() const {
  // The fallback covers a popup without an effect panel, which is an optional reference.
  return m_UIEffectPanel ? m_UIEffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
}

void POPUP_CardQuickApply::PlayLevelUpEffect(int32_t card_idn) {
  const auto at = std::find_if(mCardList.begin(), mCardList.end(), [&](const CardPairDataInfo& p) {
    return p.m_Card && p.m_Card->card_idn == card_idn;
  });
  // The effect is left out when the card is not in the list or has no row; the alert from Send has
  // already been shown by then. Send refreshes with focus first, which moves the list to this
  // card.
  if (at == mCardList.end()) return;
  DP2ListItemBase* row = m_CardScrollView->GetItem(static_cast<int>(at - mCardList.begin()));
  auto* content = row != nullptr ? row->ItemComponent<UIPopupCardQuickApplyCardContent>() : nullptr;
  if (content == nullptr) return;
  SoundPort& effects = SoundPort::Get();
  // The queue is read again here, as the panel's value may have changed since Init loaded the
  // effect.
  effects.UpdateRenderQueue(CARD_LEVEUP_EFFECT_ID, EffectQueue());
  effects.PlayEffectEmitterStaticNameOn(CARD_LEVEUP_EFFECT_ID, "Act", "Act", kLevelUpEffectScale,
                                        content->m_CardParent.get());
}

// ---- the template

namespace {

using namespace template_parts;

// Returns the scroll node along with its panel: the node is the parent for the row template, and
// the panel takes that row as its TemplatePrefab.
struct ScrollParts {
  engine::TemplateNode node;
  UIDraggablePanel2& drag;
};
ScrollParts Scroll(const engine::TemplateNode& frame, const char* name, const engine::Vector3& at,
                   float cellWidth, float cellHeight, int lines, int width, int height) {
  engine::TemplateNode scroll = Child(frame, name, at);
  UIDraggablePanel2& drag =
      ClippedList(scroll, 2, static_cast<float>(width), static_cast<float>(height),
                  UIScrollView::Movement::Vertical, cellWidth, cellHeight, lines);
  return {scroll, drag};
}

// Builds the widget tree and fills the popup's references. The three state widgets NotSelected,
// Selected and Applied are placed at the same position, which works because the popup shows one at
// a time.
void BuildQuickApply(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CardQuickApply>(b, POPUP_CardQuickApply::kPopupName, 1200, 800);
  // Four cells of 130 take 520 of the 540 width, so moving to wider cells or more per line also
  // means widening the list.
  auto [card_scroll, cards] = Scroll(frame, "Cards", {-300, 40, 0}, 130, 160, 4, 540, 560);
  engine::TemplateNode row = Child(card_scroll, "Row");
  Collider(Widget<UIWidget>(row, 120, 150, 3));
  UIPopupCardQuickApplyCardContent& content = row.Add<UIPopupCardQuickApplyCardContent>();
  engine::TemplateNode parent = Child(row, "Card");
  Widget<UIWidget>(parent, 120, 140, 4);
  content.m_CardParent = &parent.object();
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected"), 124, 154, 20);
  content.m_EXPBar = &Widget<UISprite>(Child(row, "ExpBar", {0, -70, 0}), 110, 10, 21);
  content.m_MaxLabel = &Widget<UILabel>(Child(row, "Max", {0, -70, 0}), 110, 20, 22);
  cards.TemplatePrefab = &row.object();
  popup.m_CardScrollView = &cards;
  auto [item_scroll, items] = Scroll(frame, "Items", {300, 80, 0}, 340, 90, 1, 340, 420);
  items.TemplatePrefab = &CardExpPotionRow(item_scroll).object();
  popup.m_ItemScrollView = &items;
  const auto label = [](const engine::TemplateNode& parent, const char* name,
                        const engine::Vector3& at) {
    return &Widget<UILabel>(Child(parent, name, at), 200, 30, 5);
  };
  engine::TemplateNode none = Child(frame, "NotSelected", {300, -230, 0});
  popup.m_NotSelected_Widget = &Widget<UIWidget>(none, 400, 120, 3);
  engine::TemplateNode chosen = Child(frame, "Selected", {300, -230, 0});
  popup.m_Selected_Widget = &Widget<UIWidget>(chosen, 400, 120, 3);
  popup.m_Selected_CurrentLevel = label(chosen, "CurrentLevel", {-120, 30, 0});
  popup.m_Selected_NextLevel = label(chosen, "NextLevel", {120, 30, 0});
  popup.m_Selected_LeftEXPText = label(chosen, "LeftExp", {0, -30, 0});
  popup.m_Selected_EXPBar = &Widget<UISprite>(Child(chosen, "ExpBar"), 300, 16, 4);
  engine::TemplateNode applied = Child(frame, "Applied", {300, -230, 0});
  popup.m_Applied_Widget = &Widget<UIWidget>(applied, 400, 120, 3);
  popup.m_AppliedInformation = label(applied, "Information", {0, 55, 0});
  popup.m_Applied_CurrentLevel = label(applied, "CurrentLevel", {-120, 30, 0});
  popup.m_Applied_NextLevel = label(applied, "NextLevel", {120, 30, 0});
  popup.m_Applied_LeftEXPText = label(applied, "LeftExp", {0, -30, 0});
  popup.m_Applied_Original_EXPBar = &Widget<UISprite>(Child(applied, "OriginalBar"), 300, 16, 4);
  popup.m_Applied_EXPBar = &Widget<UISprite>(Child(applied, "AppliedBar"), 300, 16, 5);
  // Buttons find their handlers by name, so these strings must match the methods listed in
  // ENGINE_METHODS letter for letter, including OnInitClicekd.
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Init", {160, -350, 0}, 180, 60, 3, popup, "OnInitClicekd"), 170, 4,
      "POPUP_CardQuickApply_Init");
  ClickButton(frame, "Btn_Help", {-380, 330, 0}, 60, 60, 3, popup, "OnHelpTipClicked");
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Apply", {420, -350, 0}, 180, 60, 3, popup, "OnApplyClicked"), 170, 4,
      "POPUP_CardQuickApply_Apply");
  engine::TemplateNode effects = Child(frame, "EffectPanel");
  UIPanel& effect_panel = effects.Add<UIPanel>();
  // The effect gets a panel of its own, whose render queue EffectQueue reads, so its drawing order
  // can be set apart from the lists.
  effect_panel.set_depth(30);
  popup.m_UIEffectPanel = &effect_panel;
}

}  // namespace

// The path is built from the same kPopupName that Open puts in its record, so the name is changed
// in one place for both.
void RegisterPOPUP_CardQuickApplyTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardQuickApply::kPopupName),
                                     BuildQuickApply);
}
