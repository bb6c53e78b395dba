/*
 * Builds the rows of summonable cards from the page's card and piece pairs, and carries one summon
 * from a row's button to the server and back. Refresh copies the pairs that pass IsSummonable into
 * its own sorted list, and the scroll view's callback then fills rows from that list by index. A
 * row's button goes through the page to CardSummon, which locks input and sends the request. The
 * ack unlocks input and opens the result popup, and closing that popup refreshes the page. Init
 * has to come before Refresh, because it gives the scroll view its callbacks.
 */
#include "screens/growth/UICardPieceManagementSummonList.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/physics/BoxCollider.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerNetwork.h"
#include "screens/growth/CardPieceOrder.h"
#include "screens/growth/GrowthShell.h"
#include "screens/growth/PAGE_CardPieceManagement.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip_Card.h"

void UICardPieceManagementSummonContent::Init(PAGE_CardPieceManagement& page) {
  mPageCardPieceManagement = &page;
  // The card widget is looked up only while none is held, so a repeated Init keeps the first one.
  // Without a child under m_CardParent it stays null, and Setup then fills the labels but no card
  // picture.
  if (!mCardSmall && m_CardParent && m_CardParent->transform().childCount() > 0) {
    mCardSmall = m_CardParent->transform().GetChild(0)->gameObject().GetComponent<UI_CardSmall>();
  }
}

void UICardPieceManagementSummonContent::Setup(const CardInfo& row, int32_t held, int32_t cost) {
  mCardIDN = row.IDN;
  if (mCardSmall) mCardSmall->Setup(row.IDN);
  m_Grade->set_text(Tooltip_Card::GetCardGrade(row.Grade, true));
  m_CardName->set_text(Tooltip_Card::GetName(row.IDN, false));
  m_ProductCount->set_text(GlobalData::GetLocalizeText(
      "PAGE_CardPieceManagement_SummonCount",
      UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
      UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green), held, cost));
  const bool needed = PlayerCollectionData::Instance().IsNeedToGetForComplete(
      CollectionInfo::eCollectType::Card, row.IDN);
  m_CollectionIcon->set_alpha(needed ? 1.0f : 0.0f);
  // A hidden mark takes no touch, so a tap there falls to the row.
  if (auto* collider = m_CollectionIcon->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(needed);
}

void UICardPieceManagementSummonContent::OnClickedCollectionIcon() {
  // mCardIDN is 0 until Setup has run, so a row that was never filled ignores the tap.
  if (mCardIDN > 0)
    PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(CollectionInfo::eCollectType::Card,
                                                                mCardIDN);
}

void UICardPieceManagementSummonContent::OnSummonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The row sends nothing itself. Going through the list puts all rows behind the same one-request
  // flag in CardSummon.
  if (mPageCardPieceManagement != nullptr && mCardIDN > 0)
    mPageCardPieceManagement->SummonList()->CardSummon(mCardIDN);
}

bool UICardPieceManagementSummonList::IsSummonable(const CardPiecePairDataInfo& pair) {
  // The null test has to stay first, since the later terms read m_Info. The make cost itself is
  // enough: with CPMake 50, 50 pieces pass and 49 do not.
  return pair.m_Info != nullptr && !pair.m_IsMaked &&
         pair.m_CardPieceCount >= pair.m_Info->CPMake &&
         !pair.m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotSummon);
}

void UICardPieceManagementSummonList::Init(PAGE_CardPieceManagement& page) {
  UICardPieceManagementList::Init(page);
  // UnInit clears mCardSmall, so an Init after it fetches a new widget, while a second Init
  // without it reuses the old one.
  if (!mCardSmall) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_RowCardParent.get());
    if (mCardSmall) mCardSmall->ClickEnable(false, nullptr);
  }
  // The callbacks hold Refs and test them before use, so a call that comes after the list or page
  // is gone does nothing.
  engine::Ref<UICardPieceManagementSummonList> self(this);
  engine::Ref<PAGE_CardPieceManagement> owner(&page);
  m_Scrollview->Init(
      0,
      [owner](UIDraggablePanel2::Rows rows) {
        if (!owner) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardPieceManagementSummonContent>())
            content->Init(*owner);
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->SetupRows(rows);
      });
}

void UICardPieceManagementSummonList::UnInit() {
  UICardPieceManagementList::UnInit();
  m_Scrollview->ItemDestroy();
  if (mCardSmall) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
    mCardSmall = nullptr;
  }
}

void UICardPieceManagementSummonList::Refresh(bool /*rebuild*/, bool reset_scroll) {
  if (mPAGE_CardPieceManagement == nullptr) return;
  // The list is rebuilt from the page's pairs on each call, which is why the rebuild argument is
  // ignored.
  mCardSummonPairList.clear();
  for (const CardPiecePairDataInfo& pair : mPAGE_CardPieceManagement->CardPiecePairList()) {
    if (IsSummonable(pair)) mCardSummonPairList.push_back(pair);
  }
  // Sorting has to be done before the scroll view refreshes, because rows find their card by
  // position in this list.
  CardPieceOrder::SortSummon(mCardSummonPairList,
                             mPAGE_CardPieceManagement->CurrentCardListOrderBy(),
                             mPAGE_CardPieceManagement->IsDescending());
  m_Scrollview->Refresh(static_cast<int>(mCardSummonPairList.size()));
  DialoguePort::Get().CustomEvent("UICardPieceManagementSummonList_Refresh", this);
  if (reset_scroll) m_Scrollview->ResetPosition();
}

void UICardPieceManagementSummonList::SetupRows(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    // With 3 pairs, rows 0 to 2 are filled, while -1 or 3 is skipped and keeps its NeedRefresh
    // flag.
    if (!row->NeedRefresh || row->Index() < 0 ||
        static_cast<size_t>(row->Index()) >= mCardSummonPairList.size())
      continue;
    const CardPiecePairDataInfo& pair = mCardSummonPairList[static_cast<size_t>(row->Index())];
    if (auto* content = row->ItemComponent<UICardPieceManagementSummonContent>()) {
      content->Setup(*pair.m_Info, pair.m_CardPieceCount, pair.m_Info->CPMake);
    }
    // Named by what they show, so that a route or a test finds the n-th card.
    if (row->Target) row->Target->set_name("Summon_" + std::to_string(row->Index()));
    row->NeedRefresh = false;
  }
}

void UICardPieceManagementSummonList::CardSummon(int32_t card_idn) {
  // A card already owned, or a request still waiting for its ack, ends the call before input is
  // locked.
  if (PlayerCardData::Instance().IsExistCard(card_idn) || !mEnableCardSummonPacket) return;
  mEnableCardSummonPacket = false;
  // This lock needs one matching unlock on each way out: in OnCardMakeAck, in the ack lambda when
  // the list is gone, or below when the send fails.
  growth_shell::LockInput(true);
  C2G_CardMake request;
  request.card_idn = card_idn;
  request.make_type = eP_CardMakeType::Piece;
  engine::Ref<UICardPieceManagementSummonList> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardMake, G2C_CardMakeAck>(
      request, [self](const G2C_CardMakeAck& ack) {
        if (self) {
          self->OnCardMakeAck(ack);
        } else {
          growth_shell::UnlockInput();
        }
      });
  if (!sent) {
    mEnableCardSummonPacket = true;
    growth_shell::UnlockInput();
  }
}

void UICardPieceManagementSummonList::OnCardMakeAck(const G2C_CardMakeAck& ack) {
  // Input and the request flag are restored before the make type is tested, so an ack of another
  // type cannot leave the list locked.
  growth_shell::UnlockInput();
  mEnableCardSummonPacket = true;
  if (ack.make_type != eP_CardMakeType::Piece) return;
  engine::Ref<UICardPieceManagementSummonList> self(this);
  // The close handler reads the wire's make type back, not the popup's presentation type.
  POPUP_CardMake::OpenPopup(ack.card_data.card_idn, POPUP_CardMake::eMakeType::PieceToCard, 0,
                            [self](int btn_id, const ValueArray& params) {
                              if (self) self->OnPOPUP_CardMakeClosed(btn_id, params);
                            },
                            {AnyValue(ack.card_data.card_idn), AnyValue(ack.make_type)});
}

void UICardPieceManagementSummonList::OnPOPUP_CardMakeClosed(int /*btn_id*/,
                                                             const ValueArray& params) {
  // The values are those packed by OnCardMakeAck: the card at index 0, the make type at index 1. A
  // short array or a value of another type gives null, which skips the page refresh but still
  // raises the event below.
  const eP_CardMakeType* type = params.size() >= 2 ? params[1].As<eP_CardMakeType>() : nullptr;
  if (type != nullptr && *type == eP_CardMakeType::Piece && mPAGE_CardPieceManagement != nullptr) {
    mPAGE_CardPieceManagement->Refresh();
  }
  DialoguePort::Get().CustomEvent("UICardPieceManagementSummonlist_CardMakeClosed", this);
}

engine::GameObject* UICardPieceManagementSummonList::GetFirstCard() const {
  // Index 0 is the first card in the current sort order. The result is null when the list is empty
  // or the scroll view has no row for it.
  if (mCardSummonPairList.empty()) return nullptr;
  DP2ListItemBase* row = m_Scrollview->GetItem(0);
  return row != nullptr ? row->Target.get() : nullptr;
}
