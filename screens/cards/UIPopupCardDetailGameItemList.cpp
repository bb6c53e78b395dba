/*
 * Lets the player pick counts of owned EXP potions for the shown card, previews the resulting
 * experience and sends the choice to the server. The panel's choice and owned stacks are the
 * shared state: rows read them by reference through the callbacks bound in BindList, and pass
 * taps, holds and number input back through CardExpItemOwner. A change goes into the choice first,
 * then Preview updates the information tab and refreshes the list, which gives the rows their new
 * counts. Init has to run before Setup, because it binds the list that Setup fills. After the
 * server's answer the owned stacks are read again and the choice starts empty.
 */
#include "screens/cards/UIPopupCardDetailGameItemList.h"

#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/GameItemInfoManager.h"
#include "engine/time/Time.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/UIPopupCardDetailInformation.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/SoundPort.h"

namespace {

// Does nothing when there is no AlarmManager instance, so callers need no test of their own.
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// Null when there is no host, no current tab, or the tab's body is another kind of panel; callers
// then skip the preview.
UIPopupCardDetailInformation* InformationOf(POPUP_CardDetail* host) {
  if (host == nullptr || host->CurrentTab() == nullptr) return nullptr;
  return dynamic_cast<UIPopupCardDetailInformation*>(host->CurrentTab()->m_Body.get());
}

}  // namespace

void UIPopupCardDetailGameItemList::Init(POPUP_CardDetail& host) {
  if (m_Root) m_Root->set_alpha(0.0f);
  mPOPUP_CardDetail = &host;
  // The two layouts exclude each other: with DisableGoldLevelUP set the first gets alpha 0 and the
  // second 1, otherwise the reverse.
  const bool no_gold =
      PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP);
  if (m_WithGoldLevelUp) m_WithGoldLevelUp->set_alpha(no_gold ? 0.0f : 1.0f);
  if (m_WithoutGoldLevelUp) m_WithoutGoldLevelUp->set_alpha(no_gold ? 1.0f : 0.0f);
  // The callbacks keep references to these two members, so later code assigns to them or clears
  // them in place and the list needs no new binding.
  UIPopupCardDetailGameItemListContent::BindList(*m_ItemScrollView, *this, mHaveGameItem, mChoice);
}

// The type is stored before the refresh. It later decides whether the level cap is tested in
// OnAddItemCount and whether OnAnswer reports the gain.
void UIPopupCardDetailGameItemList::Setup(eGameItem_FunctionType function_type) {
  mGameItemFunctionType = function_type;
  Refresh(true);
}

// With reload the owned stacks are read anew and the pending choice is dropped, so counts can't
// refer to stacks that are gone. Without it both stay, and the rows just show the current counts.
void UIPopupCardDetailGameItemList::Refresh(bool reload) {
  if (reload) {
    mChoice.Clear();
    mHaveGameItem = CardExpChoice::OwnedPotions();
  }
  m_ItemScrollView->Refresh(static_cast<int>(mHaveGameItem.size()));
}

// Redraws the information tab from the card itself, which replaces a simulated level. The choice
// is left as it is.
void UIPopupCardDetailGameItemList::UnSet() {
  if (UIPopupCardDetailInformation* info = InformationOf(mPOPUP_CardDetail)) info->Refresh();
}

void UIPopupCardDetailGameItemList::UnInit() {
  m_ItemScrollView->ItemDestroy();
}

// Simulates the card's current experience plus that of the chosen potions: 1200 on the card and
// 300 chosen previews 1500. The rows are refreshed even without a card.
void UIPopupCardDetailGameItemList::Preview() {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  const CS_CardData* card = host ? host->CurrentCardData() : nullptr;
  if (card != nullptr) {
    if (UIPopupCardDetailInformation* info = InformationOf(host))
      info->SimulationLevelByEXP(card->exp + mChoice.AddedExp());
  }
  Refresh(false);
}

bool UIPopupCardDetailGameItemList::OnAddItemCount(int32_t item_idn, int step) {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  const CS_CardData* card = host ? host->CurrentCardData() : nullptr;
  const CardInfo* info = host ? host->CurrentCardInfo() : nullptr;
  if (card == nullptr || info == nullptr) {
    Toast("POPUP_CardDetail_ErrSelectCard");
    return false;
  }
  const bool exp_type = mGameItemFunctionType == eGameItem_FunctionType::EXP_Card;
  // The cap stops increases alone, so a player already at it can still take potions back with
  // minus.
  if (step > 0 && exp_type && !mChoice.MayTakeMore(*card, info->Grade)) {
    Toast("POPUP_CardDetail_ErrMaxLevel");
    return false;
  }
  const bool accepted = mChoice.Step(*card, info->Grade, item_idn, step);
  // Runs whatever Step answered, since false also stands for a step that was taken but passed the
  // cap, and the rows and preview must show that count.
  Preview();
  return accepted;
}

// Sets the count outright instead of stepping it. It looks the card up again because the number
// popup answers later, when the selection may be gone.
void UIPopupCardDetailGameItemList::OnChangeItemCount(int32_t item_idn, int32_t count) {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  const CS_CardData* card = host ? host->CurrentCardData() : nullptr;
  const CardInfo* info = host ? host->CurrentCardInfo() : nullptr;
  if (card == nullptr || info == nullptr) return;
  // The over-cap amount follows the new count, so apply asks when it should.
  mChoice.Change(*card, info->Grade, item_idn, count);
  Preview();
}

void UIPopupCardDetailGameItemList::OnNumberClicked(UIPopupCardDetailGameItemListContent& row) {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  const CS_CardData* card = host ? host->CurrentCardData() : nullptr;
  const CardInfo* info = host ? host->CurrentCardInfo() : nullptr;
  // A row whose item info was not found has an option value of 0 and stops here.
  if (card == nullptr || info == nullptr || row.OptionValue() <= 0.0f) return;
  const int32_t max = mChoice.NumberInputMax(*card, info->Grade, row.GameItemIDN(),
                                             row.OptionValue(), row.HaveCount());
  // A negative maximum means no input is possible and shows the toast; a maximum of 0 still opens
  // the popup.
  if (max < 0) {
    Toast("POPUP_CardQuickApply_ErrMaxLevel");
    return;
  }
  // The popup's callbacks run later, so they hold a Ref and test it before use, and they copy the
  // item id because the row may show another item by then.
  engine::Ref<UIPopupCardDetailGameItemList> self(this);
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

void UIPopupCardDetailGameItemList::OnResetClicked() {
  mChoice.Clear();
  // The choice is already empty here, so the host redraws without the simulated gain before the
  // rows go back to 0.
  if (mPOPUP_CardDetail) mPOPUP_CardDetail->Refresh(false, false);
  Refresh(false);
}

void UIPopupCardDetailGameItemList::CheckApplyItem() {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  if (host == nullptr || host->CurrentCardData() == nullptr) {
    Toast("POPUP_CardDetail_ErrSelectCard");
    return;
  }
  if (mChoice.Empty()) {
    Toast("POPUP_CardDetail_ErrSelectItem");
    return;
  }
  // An excess of 0 is sent at once; an excess of 250 asks first and puts 250 in the text. Only
  // button 1 sends.
  if (mChoice.OverExp() < 1) {
    Send();
    return;
  }
  engine::Ref<UIPopupCardDetailGameItemList> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("POPUP_CardDetail_CheckOverEXP", mChoice.OverExp()),
      [self](int btn_id, const ValueArray&) {
        if (self && btn_id == 1) self->Send();
      });
}

void UIPopupCardDetailGameItemList::Send() {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  const CS_CardData* card = host ? host->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  // Copied before the request, because the answer is compared with the values from before the
  // potions were used.
  const int32_t old_exp = card->exp;
  const int32_t old_level = card->level;
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  C2G_CardExpGameItemUse request;
  request.selected_card_idn = card->card_idn;
  request.used_item_list = mChoice.UsedList();
  engine::Ref<UIPopupCardDetailGameItemList> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardExpGameItemUse, G2C_CardExpGameItemUseAck>(
      request, [self, old_exp, old_level](const G2C_CardExpGameItemUseAck&) {
        // Input is unlocked before the panel is tested, otherwise closing the panel during the
        // wait would leave input locked.
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (self) self->OnAnswer(old_exp, old_level);
      });
  // A request that was not sent gets no answer to unlock input, so it is done here.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

// The host is refreshed before the card is fetched again, so the comparison uses the card as it
// stands after the answer. Going from level 10 to 12 reports 12; staying at 10 while experience
// goes from 100 to 350 reports 250. The left side returns to the card on a level gain, or when no
// potions remain to choose.
void UIPopupCardDetailGameItemList::OnAnswer(int32_t old_exp, int32_t old_level) {
  POPUP_CardDetail* host = mPOPUP_CardDetail;
  if (host == nullptr) return;
  host->Refresh(true, false);
  Refresh(true);
  const CS_CardData* card = host->CurrentCardData();
  if (card == nullptr || mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return;
  const bool levelled = card->level > old_level;
  if (levelled || mHaveGameItem.empty())
    host->UpdateLeftShowType(POPUP_CardDetail::eLEFT_SHOW_TYPE::Card);
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    if (levelled) {
      alarms->Show("POPUP_CardDetail_CardLevelUp", card->level);
    } else {
      alarms->Show("POPUP_CardDetail_CardEXPUp", card->exp - old_exp);
    }
  }
  if (levelled) host->PlayCardLeveUpEffect();
}

// ---- the row

void UIPopupCardDetailGameItemListContent::BindList(UIDraggablePanel2& list,
                                                    CardExpItemOwner& owner,
                                                    const std::vector<CS_GameItemData>& items,
                                                    const CardExpChoice& choice) {
  list.Init<UIPopupCardDetailGameItemListContent>(
      0,
      [&owner](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupCardDetailGameItemListContent>())
            content->Init(owner);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupCardDetailGameItemListContent>())
            content->UnInit();
        }
      },
      [&items, &choice](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // The flag is cleared only after Setup, so a row skipped for a missing component or an
          // index outside the items keeps its request for a refresh.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          auto* content = row->ItemComponent<UIPopupCardDetailGameItemListContent>();
          if (content == nullptr || i < 0 || i >= static_cast<int>(items.size())) continue;
          const CS_GameItemData& item = items[static_cast<size_t>(i)];
          content->Setup(item.item_idn, item.item_count, choice.CountOf(item.item_idn));
          row->NeedRefresh = false;
        }
      });
}

void UIPopupCardDetailGameItemListContent::Init(CardExpItemOwner& owner) {
  mOwner = &owner;
  if (m_UIRewardListItem) {
    // A potion is a game item: the other item widgets are never made for the row.
    static const std::vector<eREWARD_TYPE> ignored = {
        eREWARD_TYPE::CardIDN, eREWARD_TYPE::CardPieceIDN, eREWARD_TYPE::EquipmentIDN,
        eREWARD_TYPE::UseItem};
    // The ignore list is passed by address; being static, it stays valid after this call returns.
    m_UIRewardListItem->Init(nullptr, &ignored, true);
  }
  m_AppliedCount->set_text("0");
}

void UIPopupCardDetailGameItemListContent::UnInit() {
  if (m_UIRewardListItem) m_UIRewardListItem->UnInit();
  // The click handlers and Update test the owner, so input on a detached row changes nothing.
  mOwner = nullptr;
}

void UIPopupCardDetailGameItemListContent::Setup(int32_t item_idn, int32_t have, int32_t applied) {
  const GameItemInfo* info = GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
  // Zeroing the fields also disables the row: plus needs applied below owned, minus needs applied
  // above 0, and number input needs a positive option value.
  if (info == nullptr) {
    mGameItemIDN = mHaveCount = mAppliedCount = 0;
    mOptionValue = 0.0f;
    if (m_UIRewardListItem) m_UIRewardListItem->SetupEmpty();
    m_ExpText->set_text("0");
    m_AppliedCount->set_text("0");
    return;
  }
  mGameItemIDN = item_idn;
  mHaveCount = have;
  mAppliedCount = applied;
  mOptionValue = info->OptionValue;
  if (m_UIRewardListItem) m_UIRewardListItem->Setup(eREWARD_TYPE::GameItem, item_idn, have);
  m_ExpText->set_text(GlobalData::GetLocalizeText(
      mOwner != nullptr ? mOwner->PotionExpKey() : "POPUP_CardDetail_PotionExp", mOptionValue));
  m_AppliedCount->set_text(std::to_string(applied));
}

// Plus and minus share one hold state, with the argument giving the direction; Update does the
// repeating.
void UIPopupCardDetailGameItemListContent::OnPlusPress(bool pressed) {
  if (pressed) {
    mHold.Press(true);
  } else {
    mHold.Release();
  }
}

void UIPopupCardDetailGameItemListContent::OnMinusPress(bool pressed) {
  if (pressed) {
    mHold.Press(false);
  } else {
    mHold.Release();
  }
}

void UIPopupCardDetailGameItemListContent::OnPlusClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The row doesn't change its own count; the owner updates the choice and the refresh brings the
  // new count through Setup. With 3 owned and 2 applied one more plus passes, and the next is
  // ignored.
  if (mOwner != nullptr && mAppliedCount < mHaveCount) {
    mOwner->OnAddItemCount(mGameItemIDN, 1);
  }
}

void UIPopupCardDetailGameItemListContent::OnMinusClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mOwner != nullptr && mAppliedCount > 0) {
    mOwner->OnAddItemCount(mGameItemIDN, -1);
  }
}

void UIPopupCardDetailGameItemListContent::OnNumberClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mOwner != nullptr) mOwner->OnNumberClicked(*this);
}

void UIPopupCardDetailGameItemListContent::Update() {
  // Unscaled time keeps the repeat rate independent of the game's time scale.
  if (!mHold.Tick(engine::Time::unscaledDeltaTime())) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  CardExpItemOwner* owner = mOwner;
  bool stepped = false;
  if (owner != nullptr && mHold.Increase()) {
    stepped = mAppliedCount < mHaveCount && owner->OnAddItemCount(mGameItemIDN, 1);
  } else if (owner != nullptr) {
    stepped = mAppliedCount > 0 && owner->OnAddItemCount(mGameItemIDN, -1);
  }
  // A step that was refused, hit 0 or the owned count, or passed the cap ends the hold. Without
  // this, a held plus at the level cap would raise the toast again on every repeat.
  if (!stepped) mHold.Release();
}
