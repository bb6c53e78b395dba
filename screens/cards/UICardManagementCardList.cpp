/*
 * Builds the owned-card rows from the player model, filters and orders them, and feeds them to a
 * recycling scroll view. Refresh is the centre: a rebuild splits the model's entries into new and
 * other cards, and each refresh then derives mCardPairInfoList from those two lists, so changes of
 * order, filter or search need no rebuild. Init must run before Refresh, since it prepares the
 * scroll view, and UnInit saves the settings for the next Init. Lookups and the tutorial's moves
 * work on the derived list, so they see only rows that pass the filter.
 */
#include "screens/cards/UICardManagementCardList.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/SoulTower2Info.h"
#include "data/SoulTower2InfoManager.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/POPUP_CardFilter.h"
#include "screens/cards/UICardManagementCardContent.h"
#include "ui/DialoguePort.h"

namespace {

// What each restraining mode forbids, looked up once per sort.
std::function<std::function<bool(const CardPairDataInfo&)>()> RestraintOf(eBattleMode mode) {
  // The outer function reads the selected dungeon or floor when it is called, not when the rules
  // are made; the inner one it returns answers true for a forbidden card. An entry without a card
  // counts as forbidden. Modes without a restraint give an empty function.
  switch (mode) {
    case eBattleMode::EventDungeon:
      return [] {
        const PlayerEventDungeonData& dungeon = PlayerEventDungeonData::Instance();
        const int32_t selected = dungeon.LAST_SELECTED_DUNGEON_IDN;
        return [&dungeon, selected](const CardPairDataInfo& e) {
          return !(e.m_Card && dungeon.IsAvailableCard(selected, e.m_Card->card_idn));
        };
      };
    case eBattleMode::SoulTower2:
      return [] {
        const SoulTower2Info* row = SoulTower2InfoManager::Instance().GetInfoByIntKey(
            PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
        return [row](const CardPairDataInfo& e) {
          // With no floor row, every card is forbidden.
          return !(row != nullptr && e.m_Card && row->IsAvailableCard(e.m_Card->card_idn));
        };
      };
    default:
      return nullptr;
  }
}

}  // namespace

void UICardManagementCardList::Init(PAGE_CardManagement& page) {
  // Set before the scroll view is prepared, because the row callback dereferences mCardManager.
  mCardManager = &page;
  const PAGE_CardManagement::CCardManagementMemory& memory =
      PAGE_CardManagement::CardManagementMemory();
  mCardListOrderBy = memory.CardListOrderby;
  mIsDescending = memory.IsDescending;
  mFilterGrade = memory.FilterGrade;
  mFilterRace = memory.FilterRace;
  mFilterType = memory.FilterType;
  mCheckRestraint = page.BattleMode() == eBattleMode::EventDungeon ||
                    page.BattleMode() == eBattleMode::SoulTower2;
  m_ScrollView->Init<UICardManagementCardContent>(
      0,
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardManagementCardContent>())
            content->Init(*mCardManager, *this);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardManagementCardContent>()) content->UnInit();
        }
      },
      [this](UIDraggablePanel2::Rows rows) { SetupRows(rows); });
  if (m_OrderByComboBox) {
    // The orders in their number order, each titled by its key.
    static const std::vector<int> keys = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const std::vector<std::string> titles = {
        "PAGE_CardManagement_OrderByAttack",   "PAGE_CardManagement_OrderByDefense",
        "PAGE_CardManagement_OrderByHP",       "PAGE_CardManagement_OrderByPower",
        "PAGE_CardManagement_OrderByGrade",    "PAGE_CardManagement_OrderByLevel",
        "PAGE_CardManagement_OrderByRaceType", "PAGE_CardManagement_OrderByCardType",
        "PAGE_CardManagement_OrderByFavorite", "PAGE_CardManagement_OrderByCreatedTime"};
    m_OrderByComboBox->set_TopItemSound("UI_Button_A");
    m_OrderByComboBox->set_ItemSound("UI_Button_A");
    m_OrderByComboBox->Init(
        static_cast<int>(mCardListOrderBy), &keys, &titles, nullptr,
        [this](int key, bool /*forced*/) { OnChangeOrderByCombo(static_cast<eListOrderBy>(key)); },
        nullptr);
  }
  if (m_CardSearchPlaceholder)
    m_CardSearchPlaceholder->set_text(
        GlobalData::GetLocalizeText("PAGE_CardManagement_SearchPlaceholder"));
  if (m_PackageDisassemble) m_PackageDisassemble->Init(this);
  UpdateFilterOnOff();
  UpdateOrderDirection();
  OnCardSearchDeselect();
  UpdateDisassembleButton();
  mInitialised = true;
}

void UICardManagementCardList::UpdateOrderDirection() {
  if (m_OrderDirection) m_OrderDirection->set_activeIndex(mIsDescending ? 0 : 1);
}

// Disassembly is offered only in the modes whose decks are the player's own card decks.
void UICardManagementCardList::UpdateDisassembleButton() {
  // Without a page the mode falls back to WorldDungeon, which leaves the button offered.
  const eBattleMode mode = mCardManager ? mCardManager->BattleMode() : eBattleMode::WorldDungeon;
  const bool offered = mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon;
  if (m_DisassembleButton) m_DisassembleButton->SetActive(offered);
  // A panel left open is closed along with its button, or taps on cards would keep picking instead
  // of reaching the page.
  if (!offered && m_PackageDisassemble && m_PackageDisassemble->IsShow)
    m_PackageDisassemble->SetShow(false);
}

void UICardManagementCardList::OnCardSearchSelect() {
  if (m_CardSearchPlaceholder) m_CardSearchPlaceholder->set_alpha(0.0f);
}

void UICardManagementCardList::OnCardSearchDeselect() {
  const bool empty = !m_CardSearch || m_CardSearch->value().empty();
  if (m_CardSearchPlaceholder) m_CardSearchPlaceholder->set_alpha(empty ? 1.0f : 0.0f);
}

void UICardManagementCardList::OnPackageSellClicked() {
  if (!m_PackageDisassemble) return;
  m_PackageDisassemble->SetShow(!m_PackageDisassemble->IsShow);
}

CardListRules UICardManagementCardList::MakeRules() const {
  CardListRules rules;
  rules.order = mCardListOrderBy;
  rules.descending = mIsDescending;
  if (mCardManager) rules.restraint = RestraintOf(mCardManager->BattleMode());
  return rules;
}

void UICardManagementCardList::Refresh(uint8_t deck, bool is_create_pair_data) {
  mCurrentSelectDeck = deck;
  if (is_create_pair_data) {
    mCardPairInfoList.clear();
    mCardPairOriginalList = PlayerCardData::Instance().CreatePairData(false, true, false);
    mNewCardPairList.clear();
    std::vector<CardPairDataInfo> others;
    others.reserve(mCardPairOriginalList.size());
    // Entries are moved out in model order, so each list keeps that order. Five entries with two
    // new ones give two in mNewCardPairList and three in others, which then replaces the
    // moved-from originals.
    for (CardPairDataInfo& entry : mCardPairOriginalList)
      (entry.m_IsNew ? mNewCardPairList : others).push_back(std::move(entry));
    mCardPairOriginalList = std::move(others);
  }
  CardListRules::Filter filter{mFilterGrade, mFilterRace, mFilterType,
                               m_CardSearch ? m_CardSearch->value() : std::string()};
  // Both source lists are kept beside the result, so a later refresh with a wider filter can bring
  // hidden cards back without asking the player model.
  mCardPairInfoList =
      MakeRules().Rows(mNewCardPairList, mCardPairOriginalList, filter, mCheckRestraint);
  // Sent before the scroll view refresh, so a handler that reorders the rows at once through
  // MoveCardTo, which draws nothing itself, has its order shown by the call below.
  DialoguePort::Get().CustomEvent("UICardManagementCardList_Refreash", this);
  m_ScrollView->Refresh(static_cast<int>(mCardPairInfoList.size()));
  if (m_CardHaveCount) {
    m_CardHaveCount->set_text(GlobalData::GetLocalizeText(
        "PAGE_CardManagement_CardHaveCount", PlayerCardData::Instance().GetHaveCardCount()));
  }
}

void UICardManagementCardList::SetupRows(UIDraggablePanel2::Rows rows) {
  const bool eventDeck = mCardManager && mCardManager->BattleMode() == eBattleMode::EventDungeon;
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh) continue;
    const int index = row->Index();
    // A row whose index lies outside the current list is skipped and keeps its NeedRefresh flag:
    // with three entries, index 3 is refused.
    if (index < 0 || index >= static_cast<int>(mCardPairInfoList.size())) continue;
    auto* content = row->ItemComponent<UICardManagementCardContent>();
    if (content == nullptr) continue;
    const CardPairDataInfo& pair = mCardPairInfoList[static_cast<size_t>(index)];
    content->Setup(pair, mCurrentSelectDeck, pair.m_IsBlock, eventDeck, pair.m_IsRestraint);
    const bool package = m_PackageDisassemble && m_PackageDisassemble->IsShow;
    // The disassembly test runs silently here, since it only feeds the row's state; the toast
    // belongs to a tap in OnCardClicked.
    content->SetPackageState(package,
                             package && pair.m_Card && IsEnableDisassemble(*pair.m_Card, false),
                             package && m_PackageDisassemble->IsContainSelectedCard(pair));
    // Named by the card it shows, so that a scripted finger finds it.
    content->gameObject().set_name("Card_" + std::to_string(content->CardIDN()));
    row->NeedRefresh = false;
  }
}

void UICardManagementCardList::UnInit() {
  // A second call, or one without Init, must not overwrite the remembered settings.
  if (!mInitialised) return;
  mInitialised = false;
  if (m_OrderByComboBox) m_OrderByComboBox->UnInit();
  PAGE_CardManagement::CCardManagementMemory& memory = PAGE_CardManagement::CardManagementMemory();
  // The search text is not kept, only the order, the direction and the three filters.
  memory.CardListOrderby = mCardListOrderBy;
  memory.IsDescending = mIsDescending;
  memory.FilterGrade = mFilterGrade;
  memory.FilterRace = mFilterRace;
  memory.FilterType = mFilterType;
  m_ScrollView->ItemDestroy();
  mCardManager = nullptr;
}

void UICardManagementCardList::OnChangeOrderByCombo(eListOrderBy order) {
  mCardListOrderBy = order;
  Refresh(mCurrentSelectDeck, false);
}

void UICardManagementCardList::OnClickedCardListOrder() {
  mIsDescending = !mIsDescending;
  UpdateOrderDirection();
  Refresh(mCurrentSelectDeck, false);
}

void UICardManagementCardList::OnCardSearchSubmit() {
  OnCardSearchDeselect();
  Refresh(mCurrentSelectDeck, false);
}

void UICardManagementCardList::UpdateFilterOnOff() {
  const bool on = mFilterGrade != CardListRules::kAllGrades ||
                  mFilterRace != CardListRules::kAllRaces ||
                  mFilterType != CardListRules::kAllTypes;
  if (m_FilterOnOff) m_FilterOnOff->set_activeIndex(on ? 1 : 0);
  if (!m_FilterText) return;
  m_FilterText->set_text(on ? GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOn")
                            : UIColor::GetColorizePreSetString(
                                  GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOff"),
                                  UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UICardManagementCardList::OnClickedFilterOnOff() {
  // The popup's answer may arrive after this list is destroyed, so the callback holds a Ref and
  // tests it before use.
  engine::Ref<UICardManagementCardList> self(this);
  POPUP_CardFilter::OpenPopup(mFilterGrade, mFilterRace, mFilterType,
                              [self](int btn_id, const ValueArray& params) {
                                // Only button 1 with three int32_t values in the order grade,
                                // race, type is applied; an answer of another shape is dropped.
                                if (!self || btn_id != 1 || params.size() < 3) return;
                                const int32_t* grade = params[0].As<int32_t>();
                                const int32_t* race = params[1].As<int32_t>();
                                const int32_t* type = params[2].As<int32_t>();
                                if (grade != nullptr && race != nullptr && type != nullptr)
                                  self->SetFilter(*grade, *race, *type);
                              });
}

void UICardManagementCardList::SetFilter(int32_t grade, int32_t race, int32_t type) {
  // The same sets again leave the scroll position alone, since a real change jumps to the head.
  if (grade == mFilterGrade && race == mFilterRace && type == mFilterType) return;
  mFilterGrade = grade;
  mFilterRace = race;
  mFilterType = type;
  UpdateFilterOnOff();
  m_ScrollView->ForceHeadIndexMove(0);
  Refresh(mCurrentSelectDeck, false);
}

void UICardManagementCardList::OnCardClicked(const CardPairDataInfo& pair) {
  // While the panel shows, a tap never reaches the page. A card already picked skips the
  // eligibility test, so it still gets to OnCardSelected if it has been locked or put in a deck
  // since.
  if (m_PackageDisassemble && m_PackageDisassemble->IsShow) {
    // A pick is refused with the reason when the card may not be disassembled.
    if (pair.m_Card && (m_PackageDisassemble->IsContainSelectedCard(pair) ||
                        IsEnableDisassemble(*pair.m_Card, true))) {
      m_PackageDisassemble->OnCardSelected(pair);
      // Redraw the rows so the pick's check mark follows it.
      m_ScrollView->Refresh();
    }
    return;
  }
  if (pair.m_Card && mCardManager) mCardManager->OnCardClicked(pair.m_Card->card_idn);
}

// The pointer refers into mCardPairInfoList, so it is good only until the next Refresh or
// MoveCardTo; the same holds for FindCard, GetCard and SharedCardList.
const CardPairDataInfo* UICardManagementCardList::FindFirstNewCard() const {
  for (const CardPairDataInfo& e : mCardPairInfoList) {
    if (e.m_IsNew) return &e;
  }
  return nullptr;
}

const CardPairDataInfo* UICardManagementCardList::FindCard(int32_t idn) const {
  const int at = CardListRules::FindCardIndex(mCardPairInfoList, idn);
  return at < 0 ? nullptr : &mCardPairInfoList[static_cast<size_t>(at)];
}

const CardPairDataInfo* UICardManagementCardList::GetCard(int index) const {
  if (index < 0 || index >= static_cast<int>(mCardPairInfoList.size())) return nullptr;
  return &mCardPairInfoList[static_cast<size_t>(index)];
}

engine::GameObject* UICardManagementCardList::GetCardForGuide(int32_t card_idn) {
  const int at = CardListRules::FindCardIndex(mCardPairInfoList, card_idn);
  if (at < 0) return nullptr;
  // A tutorial points at the row, so a row scrolled out of the list is brought to the top first.
  DP2ListItemBase* row = m_ScrollView->GetItem(at);
  // A row without a Target has no object to point at, so it is treated like a missing one: the
  // list jumps to the index and asks once more. The result can still be null.
  if (row == nullptr || !row->Target) {
    m_ScrollView->ForceHeadIndexMove(at);
    row = m_ScrollView->GetItem(at);
  }
  return row != nullptr ? row->Target.get() : nullptr;
}

std::vector<const CardPairDataInfo*> UICardManagementCardList::SharedCardList() const {
  std::vector<const CardPairDataInfo*> shared;
  for (const CardPairDataInfo& e : mCardPairInfoList) {
    if (e.m_Card) shared.push_back(&e);
  }
  return shared;
}

void UICardManagementCardList::ReCreatePairCardDataByCardCount() {
  // Both lists are counted before filtering, so a filter that hides cards causes no rebuild. With
  // 40 others and 2 new ones held, an owned count of 42 keeps the rows and 43 rebuilds them.
  const size_t held = mCardPairOriginalList.size() + mNewCardPairList.size();
  if (static_cast<size_t>(PlayerCardData::Instance().GetHaveCardCount()) != held)
    Refresh(mCurrentSelectDeck, true);
}

void UICardManagementCardList::MoveCardTo(int32_t card_idn, int place) {
  const int at = CardListRules::FindCardIndex(mCardPairInfoList, card_idn);
  if (at < 0) return;
  // A found card means the list is not empty, so the upper bound is at least 0, as clamp needs.
  const int to = std::clamp(place, 0, static_cast<int>(mCardPairInfoList.size()) - 1);
  CardPairDataInfo moved = std::move(mCardPairInfoList[static_cast<size_t>(at)]);
  mCardPairInfoList.erase(mCardPairInfoList.begin() + at);
  // The index counts after the removal, so the card ends exactly there: B moved to 2 in A B C D
  // gives A C D, then A C B D. A place of 9 is clamped to 3, the end of the shortened list.
  mCardPairInfoList.insert(mCardPairInfoList.begin() + to, std::move(moved));
}

void UICardManagementCardList::MoveStrongestOwnedCardFirst() {
  int best = -1;
  for (size_t i = 0; i < mCardPairInfoList.size(); ++i) {
    const CardPairDataInfo& pair = mCardPairInfoList[i];
    // The variable best only ever names an entry with a card, so its m_Card can be read. The
    // strict comparison keeps the earlier of equals: powers 300, 500, 500 choose index 1.
    if (pair.m_Card &&
        (best < 0 || pair.m_Card->fighting_power >
                         mCardPairInfoList[static_cast<size_t>(best)].m_Card->fighting_power)) {
      best = static_cast<int>(i);
    }
  }
  if (best >= 0) MoveCardTo(mCardPairInfoList[static_cast<size_t>(best)].m_Card->card_idn, 0);
}

bool UICardManagementCardList::IsEnableDisassemble(const CS_CardData& card, bool show_message) {
  const char* refusal = nullptr;
  // The order decides which reason is shown: a locked card that is also in a deck reports the
  // deck.
  if (!PlayerCardData::Instance().FindInDecks(card.card_idn).empty()) {
    refusal = "PAGE_CardManagement_ErrCardExtraction";
  } else if (PlayerGuildData::Instance().IsUsingGuildSupport(card.card_idn)) {
    refusal = "PAGE_CardManagement_IsGuildSuppotCard";
  } else if (PlayerDispatchData::Instance().IsMissionProgressCard(card.card_idn)) {
    refusal = "PAGE_CardManagement_IsDispatchMissionCard";
  } else if (card.HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked)) {
    refusal = "PAGE_CardManagement_CardLockWarning";
  }
  if (refusal == nullptr) return true;
  if (show_message) {
    // Without an AlarmManager the refusal still stands, only unannounced.
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(refusal);
  }
  return false;
}
