/*
 * Runs the arena page's deck panel, its matchmaking settings and the panel with another player's
 * cards. The deck panel wraps a UIArena_Deck: a tap on a card opens its detail, and a tap on an
 * empty slot opens a picker whose chosen card leads to the same detail. Closing the detail either
 * redraws the deck or returns to the picker. The settings panel builds one row per option the
 * arena config offers and redraws the rows from the player's info. Deck contents and the selected
 * deck index live in SaveData, so the panels read them again on a refresh.
 */
#include "screens/pvp/ArenaDeckPanels.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpCards.h"
#include "screens/pvp/PvpShell.h"
#include "ui/PrefabManager.h"
#include "ui/TooltipManager.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

// Without an arena config the limit is 0, and the slot list gets no rows.
size_t DeckCardMax() {
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  return config ? config->deck_card_max : 0;
}
int DeckMax() {
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  return config ? config->deck_max : 0;
}

}  // namespace

// ---- the deck
// ------------------------------------------------------------------------------------

void UIArena_DeckIndicator::Setup(int deck_index, bool selected) {
  mDeckIndex = deck_index;
  m_Background->set_activeIndex(selected ? 1 : 0);
  m_Number->set_text(std::to_string(deck_index));
  UIColor::SetLabelTextColor(
      *m_Number, UIColor::GetPresetColor(selected ? Preset::White : Preset::BeigeStrong));
}

// Drops cards from the front, so the ones added at the end stay: {4, 7, 9, 12} with a max of 3
// becomes {7, 9, 12}. The result is true only if something was removed, which tells the caller
// whether a save is needed.
bool UIArena_Deck::TrimToMax(std::vector<int32_t>& card_idns, size_t max) {
  if (card_idns.size() <= max) return false;
  card_idns.erase(card_idns.begin(),
                  card_idns.begin() + static_cast<std::ptrdiff_t>(card_idns.size() - max));
  return true;
}

// Sets up both lists with 0 rows; OnRefresh gives them their real sizes. The callbacks hold a Ref
// to the deck and check it, since the lists may call them later.
void UIArena_Deck::Init(UICardDeckCardItem::CardClickCallback card_clicked,
                        DeckChangeCallback deck_changed) {
  set_BattleMode(eBattleMode::Arena);
  mOnCardClick = std::move(card_clicked);
  SetDeckChangeCallback(std::move(deck_changed));
  engine::Ref<UIArena_Deck> self(this);
  m_scrollView->Init<UICardDeckCardItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) {
            slot->Init(row->Index() + 1, [self](int32_t idn) {
              if (self && self->mOnCardClick) self->mOnCardClick(idn);
            });
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) slot->Uninit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // Read again at each redraw, so the slots follow the deck's current cards and not those
        // present at Init.
        const std::vector<int32_t>& cached = self->CardIDNCached();
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          auto* slot = row->ItemComponent<UICardDeckCardItem>();
          if (slot == nullptr) continue;
          slot->gameObject().set_name("Slot_" + std::to_string(row->Index() + 1));
          slot->SlotIDX = row->Index() + 1;
          const int index = row->Index();
          // Slots past the last card get id 0 and are drawn empty: with 3 cards in 5 slots, slots
          // 4 and 5 are empty.
          const int32_t idn = index >= 0 && index < static_cast<int>(cached.size())
                                  ? cached[static_cast<size_t>(index)]
                                  : 0;
          if (idn > 0) {
            slot->Setup(idn);
          } else {
            slot->SetupEmpty();
          }
        }
      });
  m_indicatorView->Init<UIArena_DeckIndicator>(
      0, [](UIDraggablePanel2::Rows) {}, [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          if (auto* indicator = row->ItemComponent<UIArena_DeckIndicator>()) {
            indicator->gameObject().set_name("Deck_" + std::to_string(row->Index() + 1));
            indicator->Setup(row->Index() + 1, row->Index() + 1 == self->NowSelectDeck());
          }
        }
      });
}

void UIArena_Deck::UnInit() {
  UICardDeckBase::UnInit();
  m_scrollView->ItemDestroy();
  m_indicatorView->ItemDestroy();
}

void UIArena_Deck::Begin() {
  OnRefresh(SaveData::Instance().ArenaLastSelectedDeckIdx());
}

void UIArena_Deck::OnRefresh(uint8_t deck) {
  SaveUserData& save = SaveData::Instance();
  SaveUserData::SaveDeckData* saved = save.GetArenaDeck(deck);
  // A deck that can't be had is replaced by deck 1. The index changes as well, so the base refresh
  // gets the deck whose name and cards are used here.
  if (saved == nullptr) {
    deck = 1;
    saved = save.GetArenaDeck(deck);
  }
  const size_t max = DeckCardMax();
  // Trimming comes before the base refresh, and the save is skipped when the deck already fits.
  if (saved != nullptr && TrimToMax(saved->card_idns, max)) save.DoSave();
  UICardDeckBase::OnRefresh(deck);
  if (UILabel* name = m_DeckNameText.get())
    name->set_text(saved != nullptr ? saved->deckname : std::string());
  m_scrollView->contentPivot = max < 4 ? UIPivot::Center : UIPivot::Left;
  m_scrollView->Refresh(static_cast<int>(max));
  m_scrollView->ResetPosition();
  m_indicatorView->Refresh(DeckMax());
}

void UIPageArenaElementDeck::Init(PAGE_Arena& page) {
  UIPageArenaElement::Init(page);
  engine::Ref<UIPageArenaElementDeck> self(this);
  m_ArenaDeck->Init(
      [self](int32_t idn) {
        // A tap on a slot plays the sound. A deck change is written to SaveData, where Begin and
        // RefreshSelected find the index again.
        if (self) self->OnCardClick(idn, true);
      },
      [](uint8_t deck) { SaveData::Instance().set_ArenaLastSelectedDeckIdx(deck); });
}

void UIPageArenaElementDeck::UnInit() {
  m_ArenaDeck->UnInit();
}

void UIPageArenaElementDeck::Begin() {
  SetShow(true);
  m_ArenaDeck->Begin();
}

void UIPageArenaElementDeck::Refresh() {
  m_ArenaDeck->OnRefresh();
}

// Goes by the index in SaveData, while Refresh leaves the choice of deck to the deck component.
void UIPageArenaElementDeck::RefreshSelected() {
  m_ArenaDeck->OnRefresh(SaveData::Instance().ArenaLastSelectedDeckIdx());
}

// Opens the detail for a card of the deck or of the picker. from_picker decides which of the two
// lists the previous and next arrows walk through.
void UIPageArenaElementDeck::OpenCardDetail(int32_t card_idn, bool from_picker) {
  PAGE_Arena::ArenaMemory().OpenPopupCardDetailIDN = card_idn;
  engine::Ref<UIPageArenaElementDeck> self(this);
  POPUP_CardDetail::Options options;
  options.card_idn = card_idn;
  options.mode = eBattleMode::Arena;
  options.deck = m_ArenaDeck->NowSelectDeck();
  options.refresh = [self] {
    if (self) self->Refresh();
  };
  // Captures by value because the popup calls it after this function has returned. If the list to
  // walk is gone, the same id comes back and the detail stays on its card. The page's memory is
  // updated with each step.
  const auto step = [self, from_picker](int32_t idn, int direction) {
    int32_t next = idn;
    if (from_picker) {
      if (self && self->mQuickSelection) {
        next = direction < 0 ? self->mQuickSelection->GetPrevCardIDN(idn)
                             : self->mQuickSelection->GetNextCardIDN(idn);
      }
    } else if (self) {
      next = direction < 0 ? self->m_ArenaDeck->GetPrevCardIDN(idn)
                           : self->m_ArenaDeck->GetNextCardIDN(idn);
    }
    PAGE_Arena::ArenaMemory().OpenPopupCardDetailIDN = next;
    return next;
  };
  options.prev = [step](int32_t idn) { return step(idn, -1); };
  options.next = [step](int32_t idn) { return step(idn, 1); };
  POPUP_CardDetail::OpenPopup(std::move(options), [self](int button, const ValueArray&) {
    if (self) self->OnCardDetailClosed(button);
  });
}

void UIPageArenaElementDeck::OnCardDetailClosed(int button) {
  PAGE_Arena::ArenaMemory().OpenPopupCardDetailIDN = 0;
  POPUP_QuickSelection* picker = mQuickSelection.get();
  // Any button but -1 ends the choice: an open picker is closed and the deck redrawn. With -1 the
  // picker stays open and is refreshed, so the player can go on choosing.
  if (button != -1) {
    if (picker != nullptr) {
      // Has to be switched off before Close, so that the picker doesn't add its own closing sound.
      picker->set_DefaultPlaySoundWhenClosed(false);
      picker->Close();
    }
    mQuickSelection = nullptr;
    Refresh();
  } else if (picker != nullptr) {
    picker->Refresh(false);
  }
}

void UIPageArenaElementDeck::OnCardClick(int32_t card_idn, bool play_sound) {
  if (play_sound) Sound("UI_Button_A");
  // Ids from 1 up are cards. An empty slot reports 0 and goes on to the picker below.
  if (card_idn >= 1) {
    OpenCardDetail(card_idn, false);
    return;
  }
  SaveData::Instance().set_LastSelectedCardDeckIdx(SaveData::Instance().ArenaLastSelectedDeckIdx());
  engine::Ref<UIPageArenaElementDeck> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, Text("PAGE_Arena_CardSelectionTitle"), "", "", pvp_cards::OwnedStrongestFirst(),
      POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [self](POPUP_QuickSelection& picker, UICardQuickSelectionItem& item) {
        if (!self) return;
        // Stored before the detail opens, because its arrows and its closing both look for the
        // picker here.
        self->mQuickSelection = &picker;
        self->OpenCardDetail(item.CardIDN(), true);
      },
      [](UICardQuickSelectionItem& item) {
        // The selected deck is looked up for each item, so a picker refresh also sees cards added
        // in the meantime. Cards already in the deck get a tag and can't be chosen again. The id
        // check keeps an item without a card from matching a 0 in the deck.
        const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetArenaSelected();
        const bool in_deck = deck != nullptr && item.CardIDN() > 0 &&
                             std::find(deck->card_idns.begin(), deck->card_idns.end(),
                                       item.CardIDN()) != deck->card_idns.end();
        item.SetTag(in_deck, Text("PAGE_Arena_CardMark"), "6E4620");
        if (in_deck) item.SetTagkImg("img_tag_gold");
        item.SetEnable(!in_deck);
      },
      [self](int, const ValueArray&) {
        // Forgets the closed picker, so a detail opened later from the deck doesn't try to close
        // or refresh it.
        if (self) self->mQuickSelection = nullptr;
      });
}

void UIPageArenaElementDeck::OnChangeKeyCardClicked() {
  Sound("UI_Button_A");
  PlayerData::Instance().OpenPopupChangeKeyCard(nullptr);
}

void UIPageArenaElementDeck::OnClearDeckClicked() {
  Sound("UI_Button_A");
  SaveUserData& save = SaveData::Instance();
  if (SaveUserData::SaveDeckData* deck = save.GetArenaSelected()) {
    // Empties the card list but keeps the deck itself, with its name, and saves before the redraw.
    deck->card_idns.clear();
    save.DoSave();
  }
  Refresh();
}

// ---- matchmaking settings
// ------------------------------------------------------------------------

std::vector<eArenaPlayerOptionFlag> UIPageArenaSetting::OfferedOptions(
    eArenaPlayerOptionFlag match_option_flag) {
  // The rows follow the order of the list below, whatever the flags' values are. A mask with
  // StartAutoBattle and NotMatchAI gives NotMatchAI first.
  std::vector<eArenaPlayerOptionFlag> offered;
  for (eArenaPlayerOptionFlag flag :
       {eArenaPlayerOptionFlag::NotMatchPrevUser, eArenaPlayerOptionFlag::NotMatchAI,
        eArenaPlayerOptionFlag::NotMatchGuildUser, eArenaPlayerOptionFlag::StartAutoBattle}) {
    if (HasAnyFlag(match_option_flag, flag)) offered.push_back(flag);
  }
  return offered;
}

void UIPageArenaSettingContent::Refresh() {
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  const std::string key = "PAGE_Arena_Setting" + ToName(mOptionFlag);
  if (mOptionFlag == eArenaPlayerOptionFlag::NotMatchPrevUser) {
    // This option's text includes a time span, taken as 0 seconds while there is no player info;
    // the other options use a plain text.
    const int32_t seconds = info ? info->not_match_prev_user_timeout : 0;
    m_Text->set_text(Text(key, TolvTime::ParserShort(KVL::TimeSpan::FromSeconds(seconds), false)));
  } else {
    m_Text->set_text(Text(key));
  }
  m_Check->set_alpha(info && HasAnyFlag(info->option_flags, mOptionFlag) ? 1.0f : 0.0f);
}

void UIPageArenaSettingContent::OnClicked() {
  Sound("UI_Button_A");
  if (mClickCallback) mClickCallback(mOptionFlag);
}

void UIPageArenaSetting::Init() {
  m_Root->set_alpha(0.0f);
  // Rows of an earlier Init are destroyed first, so calling it again doesn't double them.
  for (auto& row : mRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mRows.clear();
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  if (!config) {
    m_Template->gameObject().SetActive(false);
    return;
  }
  engine::Ref<UIPageArenaSetting> self(this);
  for (eArenaPlayerOptionFlag flag : OfferedOptions(config->match_option_flag)) {
    engine::GameObject& copy = engine::Instantiate(m_Template->gameObject(), &m_Grid->transform());
    // An earlier Init leaves the template inactive, so the copy has to be switched on itself.
    copy.SetActive(true);
    // Named by the value's position in the enumeration.
    int position = 0;
    for (eArenaPlayerOptionFlag value :
         {eArenaPlayerOptionFlag::None, eArenaPlayerOptionFlag::NotMatchPrevUser,
          eArenaPlayerOptionFlag::NotMatchAI, eArenaPlayerOptionFlag::NotMatchGuildUser,
          eArenaPlayerOptionFlag::StartAutoBattle}) {
      // Counting stops at the matching value: NotMatchAI comes after None and NotMatchPrevUser, so
      // its row is named 2.
      if (value == flag) break;
      ++position;
    }
    copy.set_name(std::to_string(position));
    auto* row = copy.GetComponent<UIPageArenaSettingContent>();
    row->mOptionFlag = flag;
    row->mClickCallback = [self](eArenaPlayerOptionFlag clicked) {
      if (self) self->OnRowClicked(clicked);
    };
    mRows.emplace_back(row);
  }
  m_Template->gameObject().SetActive(false);
  m_Grid->Reposition();
  // Remembered so that UnInit can take off the same amount: 4 rows with a cell height of 60 add
  // 240. The title's anchors are updated after the frame has grown.
  mAddedFrameHeight = static_cast<int>(m_Grid->cellHeight * static_cast<float>(mRows.size()));
  m_Frame->set_height(m_Frame->height() + mAddedFrameHeight);
  if (UIWidget* title = m_Title.get()) title->UpdateAnchors();
}

void UIPageArenaSetting::UnInit() {
  m_Frame->set_height(m_Frame->height() - mAddedFrameHeight);
  mAddedFrameHeight = 0;
  for (auto& row : mRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mRows.clear();
}

void UIPageArenaSetting::SetShow(bool show) {
  // With no options to offer, the panel stays hidden. Otherwise the rows are refreshed before they
  // become visible, so old check marks don't appear.
  if (show && mRows.empty()) return;
  if (show) Refresh();
  m_Root->set_alpha(show ? 1.0f : 0.0f);
}

void UIPageArenaSetting::Refresh() {
  for (auto& row : mRows) {
    if (row) row->Refresh();
  }
}

void UIPageArenaSetting::OnBackgroundClicked() {
  Sound("UI_Button_C");
  SetShow(false);
}

void UIPageArenaSetting::OnRowClicked(eArenaPlayerOptionFlag flag) {
  PlayerArenaData::Instance().ToggleArenaOptionFlag(flag);
  // The rows hold no check state of their own; they read the option flags from the player's info
  // again.
  Refresh();
}

// ---- another player's cards
// ----------------------------------------------------------------------

void UIArena_OtherUserCardsInfo::Init(int added_depth, int label_depth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  const size_t count = DeckCardMax();
  // Starts at the cards already held, so a second call only adds what is missing: with 3 held and
  // a limit of 5, it makes Card_4 and Card_5. It stops early if the prefab can't be had. New cards
  // stay inactive until Setup needs them.
  for (size_t i = mCards.size(); prefabs != nullptr && i < count; ++i) {
    UI_CardSmall* card = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", &m_Grid->gameObject());
    if (card == nullptr) break;
    card->gameObject().set_name("Card_" + std::to_string(i + 1));
    card->AddWidgetsDepth(added_depth, label_depth);
    card->gameObject().SetActive(false);
    mCards.emplace_back(card);
  }
  if (UIScrollView* scroll = m_ScrollView.get()) {
    scroll->contentPivot = count < 5 ? UIPivot::Center : UIPivot::Left;
    scroll->ResetPosition();
  }
  m_Panel->set_alpha(0.0f);
}

void UIArena_OtherUserCardsInfo::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (auto& card : mCards) {
      // The cards came from PrefabManager and go back to it instead of being destroyed here.
      if (card) prefabs->ReleaseUI(card.get());
    }
  }
  mCards.clear();
}

void UIArena_OtherUserCardsInfo::Setup(UIWidget& touched, const std::string& nickname,
                                       int32_t level,
                                       const std::vector<CS_CardBaseShortData>& cards) {
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->MoveOnWidget(*m_Frame, touched);
  m_Name->set_text(nickname);
  m_LevelText->set_text(Text("PAGE_Arena_OtherUserLevel", level));
  if (UITable* table = m_NameTable.get()) table->Reposition();
  for (size_t i = 0; i < mCards.size(); ++i) {
    UI_CardSmall* card = mCards[i].get();
    if (card == nullptr) continue;
    // Slots past the end of cards are switched off, while an entry without a card id stays active
    // but transparent and so keeps its place. For ids 5, 0, 8 in five slots, slots 1 and 3 show
    // cards, slot 2 is a gap, and slots 4 and 5 are off. Entries beyond the slots made in Init
    // aren't drawn.
    const bool has = i < cards.size();
    card->gameObject().SetActive(has);
    if (!has) continue;
    if (cards[i].card_idn > 0) {
      card->Setup(cards[i]);
      card->SetAlpha(1.0f);
    } else {
      card->SetAlpha(0.0f);
    }
  }
  m_Grid->Reposition();
}

void UIArena_OtherUserCardsInfo::SetShow(bool show) {
  // Showing may have to activate the object first. Hiding just makes the panel transparent and
  // leaves the object active.
  if (show && !gameObject().activeSelf()) gameObject().SetActive(true);
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
}
