/*
 * Opens the arena lab's ban-vote picker and redraws it after a vote. The picker's callbacks share
 * the open_ reference with this object: a pick stores the popup there, closing clears it, and
 * RefreshQuickSelection acts on whatever it holds.
 */
#include "screens/cards/CardContentUi.h"

#include "base/GlobalData.h"
#include "player/PlayerArenaData.h"
#include "screens/cards/UICardListItem.h"
#include "ui/PopupManager.h"

bool CardContentUi::OpenVoteBanCardPicker(const std::vector<int32_t>& card_idns,
                                          std::function<eVoteMark(int32_t card_idn)> mark,
                                          std::function<void(int32_t card_idn)> select) {
  if (PopupManager::Instance() == nullptr) return false;
  std::vector<CardPairDataInfo> cards;
  // An idn without an offered card is skipped, so the picker may show fewer cards than were passed
  // in.
  for (int32_t idn : card_idns) {
    if (const CardPairDataInfo* offered =
            PlayerArenaData::Instance().GetArenaLabOfferCardPairData(idn)) {
      cards.push_back(*offered);
    }
  }
  POPUP_QuickSelection::OpenPopupMiddle(
      false, GlobalData::GetLocalizeText("PAGE_ArenaLab_Title_VoteBanCard"), "", "",
      std::move(cards), POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
      [open = open_, select = std::move(select)](POPUP_QuickSelection& popup,
                                                 UICardQuickSelectionItem& item) {
        *open = &popup;
        // The popup is stored before this call, so `select` can already reach it through
        // RefreshQuickSelection.
        if (select) select(item.CardIDN());
      },
      [mark = std::move(mark)](UICardQuickSelectionItem& item) {
        // Rows are reused for other cards: every mark of the last card goes first.
        item.SetBanMark(false, "", "");
        item.SetRedBlock(false);
        item.SetTag(false, "");
        // An empty `mark` function counts as None, which leaves the row with the marks just
        // cleared.
        switch (mark ? mark(item.CardIDN()) : eVoteMark::None) {
          case eVoteMark::Banned:
            item.SetBanMark(true, "img_tag_red", "PAGE_ArenaLab_Banned");
            break;
          case eVoteMark::Voted:
            item.SetRedBlock(true);
            item.SetTag(true, "PAGE_ArenaLab_Voted", "6E4620");
            item.SetTagkImg("img_tag_gold");
            break;
          case eVoteMark::None:
            break;
        }
      },
      [open = open_](int, const ValueArray&) { *open = nullptr; });
  return true;
}

void CardContentUi::RefreshQuickSelection() {
  // Null before the first pick and after closing; then there is nothing to redraw.
  POPUP_QuickSelection* popup = open_->get();
  if (popup == nullptr) return;
  // The vote changed the player's standing: the screen below refreshes when the picker closes.
  popup->SetHasInteraction();
  popup->Refresh(false);
}
