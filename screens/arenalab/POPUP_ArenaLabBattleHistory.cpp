/*
 * Shows a scrolling list of past arena lab battles, with the two players of a battle side by side,
 * and lets the user copy either player's deck. Battles come from PlayerArenaData: a request is
 * sent, the reply handler calls ShowList, and ShowList takes a snapshot that SetupRow hands out
 * row by row. From there data flows from row to player block to card cell, and a null player or
 * card blanks its part. Setting up the last row while scrolling requests older battles, governed
 * by two flags, mScrollEnd and mOlderExhausted. The builders at the end assemble the matching
 * template.
 */
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"

#include <string>

#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

// Copying a deck is tied to the Ready step. It is tested when a row is drawn, to enable the
// buttons, and again when the user confirms, because the step can change in between.
bool CopyAllowed() {
  return PlayerArenaData::Instance().CheckArenaLabStep() == PlayerArenaData::eArenaLabStep::Ready;
}

}  // namespace

// ---- card cell
// -----------------------------------------------------------------------------------

void UIPopupArenaLabBattleHistoryContentCard::Init() {
  // A cell that already holds a card widget keeps it, so calling Init again neither borrows a
  // second one nor adds a second drag component. If no widget could be obtained, mCard stays null
  // and a later Init tries again; the other methods test mCard before using it.
  if (mCard) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get())
                           : nullptr;
  if (card == nullptr) return;
  card->AddWidgetsDepth(30, -1);
  engine::Ref<UIPopupArenaLabBattleHistoryContentCard> self(this);
  card->ClickEnable(true, [self](UIBase&) {
    if (self) self->OnCardClicked();
  });
  // A drag that starts on the card scrolls the list of battles.
  mDragScroll = &card->gameObject().AddComponent<UIDragScrollView>();
  mCard = card;
}

void UIPopupArenaLabBattleHistoryContentCard::UnInit() {
  // The shared widget goes back without this list's drag.
  if (mDragScroll) engine::Destroy(mDragScroll.get());
  mDragScroll = nullptr;
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  // Clearing the reference lets a later Init borrow a widget again, since Init returns at once
  // while mCard is set.
  mCard = nullptr;
}

// Fills the cell from a card, or blanks it when card is null. Cells are reused for other battles,
// so each element is set on both paths. The data is copied because the click handler needs it
// after this call has returned.
void UIPopupArenaLabBattleHistoryContentCard::Setup(const CS_ArenaLabBattleHistoryCardData* card) {
  mCardData =
      card != nullptr ? std::optional<CS_ArenaLabBattleHistoryCardData>(*card) : std::nullopt;
  const float shown = card != nullptr ? 1.0f : 0.0f;
  m_HPBarBG->set_alpha(shown);
  // Hidden before the early return, so an emptied cell does not keep the ban mark of the card it
  // showed before.
  m_BanMark->set_alpha(0.0f);
  if (UI_CardSmall* widget = mCard.get()) widget->SetShow(card != nullptr);
  if (card == nullptr) {
    // The text is a child of the slot and not of the bar's background, so hiding the background
    // leaves it visible; it has to be emptied separately.
    m_HPText->set_text("");
    return;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (UI_CardSmall* widget = mCard.get()) {
    // The card data held in the arena lab offer is preferred. When the offer has no entry for this
    // card, the widget is set up from the card id alone.
    const CardPairDataInfo* offer = arena.GetArenaLabOfferCardPairData(card->card_idn);
    if (offer != nullptr && offer->m_Card) {
      widget->Setup(static_cast<const CS_CardBaseData&>(*offer->m_Card));
    } else {
      widget->Setup(card->card_idn);
    }
  }
  m_HPGuageRed->set_value(card->card_hp_per);
  m_HPText->set_text(pvp_shell::Percent(card->card_hp_per, 0));
  m_BanMark->set_alpha(arena.IsBan(card->card_idn) ? 1.0f : 0.0f);
}

void UIPopupArenaLabBattleHistoryContentCard::OnCardClicked() {
  if (!mCardData) return;
  Sound("UI_Button_A");
  const std::optional<CS_CardData> card =
      PlayerArenaData::Instance().ArenaLabPlayCardToCSCard(*mCardData);
  POPUP_CardDetail::Options options;
  options.card_idn = mCardData->card_idn;
  // The conversion can come back empty; the detail popup is then opened with the card id and no
  // card data.
  if (card) options.card_data = *card;
  options.mode = eBattleMode::ArenaLab;
  options.deck = 1;
  options.force_deck = POPUP_CardDetail::eFORCE_DECK_STATE::Close;
  options.enable_edit = false;
  POPUP_CardDetail::OpenPopup(std::move(options), nullptr);
}

// ---- player block
// --------------------------------------------------------------------------------

void UIPopupArenaLabBattleHistoryContentUser::Init() {
  // In the single deck layout the second grid has no cells, so its pass through this loop does
  // nothing.
  for (auto* grid : {&m_Grid1, &m_Grid2}) {
    for (auto& card : *grid) {
      if (card) card->Init();
    }
  }
}

void UIPopupArenaLabBattleHistoryContentUser::UnInit() {
  for (auto* grid : {&m_Grid1, &m_Grid2}) {
    for (auto& card : *grid) {
      if (card) card->UnInit();
    }
  }
}

void UIPopupArenaLabBattleHistoryContentUser::Setup(const CS_ArenaLabBattleHistoryUserData* user,
                                                    bool is_winner) {
  m_Nickname->set_text(user != nullptr ? user->nickname : std::string("unknown"));
  m_WinFlag->set_activeIndex(is_winner ? 1 : 0);
  UIColor::SetLabelTextColor(
      *m_Nickname, UIColor::GetPresetColor(is_winner ? Preset::GreenGra : Preset::RedGra));
  // Puts the cards of one deck group into a grid in list order and blanks the cells left over.
  // With five cells and three cards of group 1, cells 0 to 2 are filled and 3 and 4 get null.
  // Cards beyond the grid's size are skipped, so an empty second grid takes none.
  const auto fill = [&](std::vector<engine::Ref<UIPopupArenaLabBattleHistoryContentCard>>& grid,
                        uint8_t group) {
    size_t at = 0;
    if (user != nullptr) {
      for (const CS_ArenaLabBattleHistoryCardData& card : user->card_list) {
        if (card.deck_group_idx != group || at >= grid.size()) continue;
        if (grid[at]) grid[at]->Setup(&card);
        ++at;
      }
    }
    for (; at < grid.size(); ++at) {
      if (grid[at]) grid[at]->Setup(nullptr);
    }
  };
  fill(m_Grid1, 1);
  fill(m_Grid2, 2);
}

// ---- row
// -----------------------------------------------------------------------------------------

void UIPopupArenaLabBattleHistoryContent::Init(POPUP_ArenaLabBattleHistory& popup) {
  mPopup = &popup;
  m_Left->Init();
  m_Right->Init();
}

void UIPopupArenaLabBattleHistoryContent::UnInit() {
  m_Left->UnInit();
  m_Right->UnInit();
}

// Chooses who stands on which side and passes each block its player. A decided battle has the
// winner on the left; an undecided one keeps the list's order and marks neither side as winner.
void UIPopupArenaLabBattleHistoryContent::Setup(const CS_ArenaLabBattleHistoryData& battle,
                                                bool enable_copy) {
  const auto& players = battle.player_list;
  const CS_ArenaLabBattleHistoryUserData* left = nullptr;
  const CS_ArenaLabBattleHistoryUserData* right = nullptr;
  const bool decided = battle.win_account_idx > 0;
  if (decided) {
    for (const auto& player : players) {
      // With winner 7 and players 3 and 7, player 3 fails this test and goes right, then 7 goes
      // left. If the winner is not in the list, left stays null, that block shows "unknown" and
      // its copy button is disabled.
      if (left == nullptr && player.account_idx == battle.win_account_idx) {
        left = &player;
      } else if (right == nullptr) {
        right = &player;
      }
    }
  } else {
    left = !players.empty() ? &players[0] : nullptr;
    right = players.size() > 1 ? &players[1] : nullptr;
  }
  // The pointers lead into the battle passed in, so the players are copied for the copy buttons,
  // which are pressed after this call. An absent player leaves the optional empty, and Copy then
  // does nothing.
  mLeftUser = left != nullptr ? std::optional(*left) : std::nullopt;
  mRightUser = right != nullptr ? std::optional(*right) : std::nullopt;
  m_Left->Setup(left, decided && left != nullptr);
  m_Right->Setup(right, false);
  m_CopyLeft->set_isEnabled(enable_copy && left != nullptr);
  m_CopyRight->set_isEnabled(enable_copy && right != nullptr);
}

void UIPopupArenaLabBattleHistoryContent::OnCopyLeftClicked() {
  Copy(mLeftUser);
}

void UIPopupArenaLabBattleHistoryContent::OnCopyRightClicked() {
  Copy(mRightUser);
}

void UIPopupArenaLabBattleHistoryContent::Copy(
    const std::optional<CS_ArenaLabBattleHistoryUserData>& user) {
  if (!user || !mPopup) return;
  Sound("UI_Button_A");
  // The handler holds the popup and the player's data, not the row, because the row may be showing
  // another battle by the time the question is answered. Button 1 is the answer that goes ahead.
  engine::Ref<POPUP_ArenaLabBattleHistory> popup = mPopup;
  const CS_ArenaLabBattleHistoryUserData& copied = *user;  // the popup's answer keeps a copy
  POPUP_Message::OpenNoYesPopup(Text("POPUP_ArenaLabBattleHistory_CopyToMyDeckMessage"),
                                [popup, copied](int button, const ValueArray&) {
                                  if (popup && button == 1) popup->CopyConfirmed(copied);
                                });
}

// ---- the popup
// -----------------------------------------------------------------------------------

void POPUP_ArenaLabBattleHistory::OpenPopup(delegatePopupCallback callback) {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

POPUP_ArenaLabBattleHistory* POPUP_ArenaLabBattleHistory::Current() {
  PopupManager* popups = PopupManager::Instance();
  // The cast gives null when the popup currently on top is of another type.
  return popups != nullptr ? dynamic_cast<POPUP_ArenaLabBattleHistory*>(popups->CurrentPopup())
                           : nullptr;
}

// Picks the single or dual list by the season's deck type and binds the row callbacks to that one.
// Without season data the single list is used. The template contains both lists, so the other is
// hidden through its panel's alpha.
void POPUP_ArenaLabBattleHistory::Init(int addedPanelDepth,
                                       std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  const bool dual = season && season->IsDeckTypeDual();
  mCurrentScroll = dual ? m_ScrollDual : m_ScrollSingle;
  UIDraggablePanel2* other = dual ? m_ScrollSingle.get() : m_ScrollDual.get();
  if (UIPanel* panel = other->gameObject().GetComponent<UIPanel>()) panel->set_alpha(0.0f);
  m_NoInfoRoot->set_alpha(1.0f);
  engine::Ref<POPUP_ArenaLabBattleHistory> self(this);
  mCurrentScroll->Init<UIPopupArenaLabBattleHistoryContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupArenaLabBattleHistoryContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupArenaLabBattleHistoryContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Rows not flagged for refresh keep their content, which also means they do not reach
          // the paging check in SetupRow.
          if (!row->NeedRefresh) continue;
          if (auto* content = row->ItemComponent<UIPopupArenaLabBattleHistoryContent>())
            self->SetupRow(*content, row->Index());
        }
      });
}

void POPUP_ArenaLabBattleHistory::Begin() {
  PopupBase::Begin();
  PlayerArenaData& arena = PlayerArenaData::Instance();
  // The flag is read and then cleared, so one battle entered forces one fetch. Otherwise, unless
  // an automatic refresh is due, the battles already held are shown without a request.
  const bool entered = arena.EnteredArenaLabBattle;
  arena.EnteredArenaLabBattle = false;
  if (arena.IsEnableArenaLabBattleHistoryAutoRefresh() || entered) {
    GetArenaLabBattleHistory(true);
  } else {
    ShowList();
  }
}

void POPUP_ArenaLabBattleHistory::UnInit() {
  if (mCurrentScroll) mCurrentScroll->ItemDestroy();
  PopupBase::UnInit();
}

void POPUP_ArenaLabBattleHistory::OnRefreshClicked() {
  Sound("UI_Button_A");
  if (!PlayerArenaData::Instance().IsEnableArenaLabBattleHistoryRefresh()) {
    pvp_shell::Toast("POPUP_ArenaLabBattleHistory_RefreshTimeTooFast");
    return;
  }
  // The list goes back to its start before the request, so the new battles are not drawn at an old
  // scroll position.
  mCurrentScroll->ResetPosition();
  GetArenaLabBattleHistory(true);
}

// Requests battles newer than the last one held, or older than the first one when is_get_new is
// false. A negative index sends nothing and redraws what is held.
void POPUP_ArenaLabBattleHistory::GetArenaLabBattleHistory(bool is_get_new) {
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const int64_t begin = is_get_new ? arena.GetArenaLabBattleHistoryLastIDX()
                                   : arena.GetArenaLabBattleHistoryBeginIDX();
  if (begin < 0) {
    ShowList();
    return;
  }
  // A fetch of new battles makes paging for older ones possible again.
  if (is_get_new) mOlderExhausted = false;
  // Counted before sending, to compare with the size after the reply. If 20 battles were held and
  // 20 are there afterwards, there is nothing older left to ask for; with 30, paging goes on.
  const size_t held =
      arena.m_ArenaLabBattleHistoryList ? arena.m_ArenaLabBattleHistoryList->size() : 0;
  C2G_ArenaLabBattleHistoryGet request;
  request.begin_idx = begin;
  // An index of 0 turns a request for older battles into one for new ones. The older flag below is
  // taken from the request and not from the parameter, so such a reply cannot mark the older
  // battles as exhausted.
  request.get_new = is_get_new || begin == 0;
  pvp_shell::Lock();
  engine::Ref<POPUP_ArenaLabBattleHistory> self(this);
  const bool older = !request.get_new;
  if (!PlayerNetwork::SendAwaited<C2G_ArenaLabBattleHistoryGet, G2C_ArenaLabBattleHistoryGetAck>(
          request, [self, older, held](const G2C_ArenaLabBattleHistoryGetAck&) {
            // Unlocking comes before the test of self, so the lock is released even if the popup
            // is gone when the reply arrives.
            pvp_shell::Unlock();
            if (!self) return;
            const auto& list = PlayerArenaData::Instance().m_ArenaLabBattleHistoryList;
            if (older && (list ? list->size() : 0) <= held) self->mOlderExhausted = true;
            self->ShowList();
          })) {
    // A send that reports failure has to undo the lock here.
    pvp_shell::Unlock();
  }
}

void POPUP_ArenaLabBattleHistory::ShowList() {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& list = arena.m_ArenaLabBattleHistoryList;
  // The rows index into this copy, so row numbers and the row count stay in step until the next
  // ShowList, even if the arena's list changes meanwhile.
  mShown = list ? *list : std::vector<CS_ArenaLabBattleHistoryData>{};
  m_NoInfoRoot->set_alpha(mShown.empty() ? 1.0f : 0.0f);
  // The redraw's own rows ask nothing: only a later scroll that sets the last row up again does.
  mScrollEnd = false;
  mCurrentScroll->Refresh(static_cast<int>(mShown.size()));
  mScrollEnd = true;
  m_LastUpdate->set_text(Text("POPUP_ArenaLabBattleHistory_LastUpdateDetail",
                              arena.mLastArenaLabBattleHistoryUpdateTime));
}

void POPUP_ArenaLabBattleHistory::CopyConfirmed(const CS_ArenaLabBattleHistoryUserData& user) {
  if (!CopyAllowed()) {
    // Redrawing runs CopyAllowed for the rows again, so their copy buttons become disabled.
    ShowList();
    return;
  }
  PlayerArenaData::Instance().CopyToMyDeck(user.card_list);
  // The button id is stored before Close, so that it is in the record when the popup closes.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  Close();
}

void POPUP_ArenaLabBattleHistory::SetupRow(UIPopupArenaLabBattleHistoryContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mShown.size())) return;
  row.gameObject().set_name("History_" + std::to_string(index));
  row.Setup(mShown[static_cast<size_t>(index)], CopyAllowed());
  // With 20 battles shown, setting up row 19 asks for older ones, provided the redraw is over and
  // the last such request still brought some.
  if (index + 1 == static_cast<int>(mShown.size()) && mScrollEnd && !mOlderExhausted) {
    // Cleared before the request, so setting up the last row again while waiting does not send
    // another. ShowList sets it back.
    mScrollEnd = false;
    GetArenaLabBattleHistory(false);
  }
}

// ---- template
// ------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

// Builds one player's half of a row and wires its fields. The dual layout gets a second grid of
// five cells 110 units below the first; the single layout leaves m_Grid2 empty.
UIPopupArenaLabBattleHistoryContentUser& UserBlock(const engine::TemplateNode& row,
                                                   const char* name, float x, bool dual) {
  engine::TemplateNode node = Child(row, name, {x, 0, 0});
  UIPopupArenaLabBattleHistoryContentUser& user =
      node.Add<UIPopupArenaLabBattleHistoryContentUser>();
  engine::TemplateNode flag = Child(node, "Flag", {-150, 70, 0});
  Widget<UISprite>(flag, 80, 30, 4);
  UISpriteMulti& flags = flag.Add<UISpriteMulti>();
  flags.m_UseWidgetDimension = true;
  // The order matters: the block's Setup selects index 0 for a loss and 1 for a win.
  flags.m_SpriteDataList = {{"img_lose"}, {"img_win"}};
  user.m_WinFlag = &flags;
  user.m_Nickname = &Label(node, "Nickname", {0, 70, 0}, 260, 30, 5);
  for (int group = 1; group <= (dual ? 2 : 1); ++group) {
    engine::TemplateNode grid =
        Child(node, "Grid" + std::to_string(group), {0, group == 1 ? 0.0f : -110.0f, 0});
    for (int i = 0; i < 5; ++i) {
      // The five cells are centred on the grid, at x from -160 to 160 in steps of 80.
      engine::TemplateNode slot =
          Child(grid, "Card_" + std::to_string(i + 1), {-160.0f + 80.0f * i, 0, 0});
      UIPopupArenaLabBattleHistoryContentCard& card =
          slot.Add<UIPopupArenaLabBattleHistoryContentCard>();
      card.m_CardParent = &Child(slot, "Card").object();
      // The bar stands on its background, so an empty cell that hides the one hides both.
      engine::TemplateNode hpBack = Child(slot, "HPBack", {0, -40, 0});
      card.m_HPBarBG = &Widget<UISprite>(hpBack, 72, 10, 7);
      card.m_HPGuageRed = &Bar(hpBack, "HP", {}, 72, 10, 8);
      card.m_HPText = &Label(slot, "HPText", {0, -40, 0}, 72, 20, 9);
      card.m_BanMark = &Sprite(slot, "Ban", {20, 20, 0}, 30, 30, 50, "img_tag_red");
      (group == 1 ? user.m_Grid1 : user.m_Grid2).emplace_back(&card);
    }
  }
  return user;
}

UIDraggablePanel2& HistoryList(const engine::TemplateNode& frame, const char* name, bool dual) {
  engine::TemplateNode list = Child(frame, name, {0, -20, 0});
  const float height = dual ? 320.0f : 220.0f;
  ListParts parts = List(list, 1000, 540, 1000, height, false, 1, 3);
  UIPopupArenaLabBattleHistoryContent& row = parts.row.Add<UIPopupArenaLabBattleHistoryContent>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(parts.row, 990, static_cast<int>(height) - 10, 3));
  row.m_Left = &UserBlock(parts.row, "Left", -250, dual);
  row.m_Right = &UserBlock(parts.row, "Right", 250, dual);
  // Places the buttons 30 units above the row's lower edge: y is -80 for a height of 220 and -130
  // for 320.
  const float copyY = -height / 2 + 30;
  row.m_CopyLeft =
      ClickButton(parts.row, "Btn_CopyLeft", {-250, copyY, 0}, 160, 44, 6, row, "OnCopyLeftClicked")
          .object()
          .GetComponent<UIButton>();
  row.m_CopyRight = ClickButton(parts.row, "Btn_CopyRight", {250, copyY, 0}, 160, 44, 6, row,
                                "OnCopyRightClicked")
                        .object()
                        .GetComponent<UIButton>();
  return parts.list;
}

void BuildHistory(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ArenaLabBattleHistory>(b, POPUP_ArenaLabBattleHistory::kPopupName, 1040, 700);
  // Both lists are built every time, as the season's deck type is looked up later, in the popup's
  // Init.
  popup.m_ScrollSingle = &HistoryList(frame, "ListSingle", false);
  popup.m_ScrollDual = &HistoryList(frame, "ListDual", true);
  engine::TemplateNode none = Child(frame, "NoInfo");
  popup.m_NoInfoRoot = &Widget<UIWidget>(none, 600, 60, 6);
  popup.m_LastUpdate = &Label(frame, "LastUpdate", {200, 300, 0}, 400, 30, 6);
  ClickButton(frame, "Btn_Refresh", {420, 300, 0}, 60, 60, 6, popup, "OnRefreshClicked");
  ClickButton(frame, "Btn_Close", {480, 330, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

// Registers the builder under the path made from kPopupName, the same name OpenPopup requests, so
// the two have to stay in step.
void RegisterPOPUP_ArenaLabBattleHistoryTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_ArenaLabBattleHistory::kPopupName), BuildHistory);
}
