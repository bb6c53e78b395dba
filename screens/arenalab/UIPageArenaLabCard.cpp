#include "screens/arenalab/UIPageArenaLabCard.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "base/GlobalData.h"
#include "data/CardInfo.h"
#include "data/CardInfoManager.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/pvp/PvpShell.h"

namespace {

using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;

std::vector<CS_ArenaLabPlayCardData> PlayCards() {
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  return cards != nullptr && *cards ? **cards : std::vector<CS_ArenaLabPlayCardData>{};
}

bool Placed(int32_t card_idn) {
  const auto cards = PlayCards();
  return std::any_of(cards.begin(), cards.end(), [&](const CS_ArenaLabPlayCardData& c) { return c.card_idn == card_idn; });
}

}  // namespace

std::string UIPageArenaLabCard::PickRefusal(int32_t card_idn) {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  if (arena.IsBan(card_idn)) return Text("PAGE_ArenaLab_IsBanAlarm");
  const auto& season = arena.ArenaLab_season_data();
  if (!season) return {};
  if (season->mode_dupcard_data) {
    std::map<int32_t, int32_t> counts;
    for (const CS_ArenaLabPlayCardData& card : PlayCards()) ++counts[card.card_idn];
    ++counts[card_idn];
    int32_t most = 0;
    for (const auto& [idn, count] : counts) most = std::max(most, count);
    if (most > season->mode_dupcard_data->max_duplicate) {
      return Text("PAGE_ArenaLab_CardSelectDuplicateMax_DuplCard", season->mode_dupcard_data->max_duplicate);
    }
  } else if (season->mode_pointcard_data) {
    if (Placed(card_idn)) return Text("PAGE_ArenaLab_IsAlreadySelectedAlarm");
    const auto& play = arena.ArenaLab_play_data();
    const int32_t used = play ? play->mode_point : 0;
    const int32_t max = season->mode_pointcard_data->max_point;
    if (used + arena.ArenaLab_PointCardGradePoint(card_idn) > max) {
      return Text("PAGE_ArenaLab_CardSelectPointMax_PointCard", max - used);
    }
  }
  return {};
}

void UIPageArenaLabCard::Init(PAGE_ArenaLab& page, uint8_t deck_idx, bool enable_modify) {
  DeckGroupIDX = 1;
  mPageArenaLab = &page;
  DeckIDX = deck_idx;
  mEnableModify = enable_modify;
  if (UISprite* add = m_AddIcon.get()) add->set_alpha(enable_modify ? 1.0f : 0.0f);
}

void UIPageArenaLabCard::Setup(const CS_ArenaLabPlayCardData* play_card, uint8_t deck_group_idx) {
  DeckGroupIDX = deck_group_idx;
  mPlayCard.reset();
  mCardData.reset();
  if (play_card != nullptr) {
    mPlayCard = *play_card;
    mCardData = PlayerArenaData::Instance().ArenaLabPlayCardToCSCard(*play_card);
  }
  if (UILabel* name = m_CardName.get()) {
    const CardInfo* info = mCardData ? CardInfoManager::Instance().GetInfoByIntKey(mCardData->card_idn) : nullptr;
    name->set_text(info != nullptr ? GlobalData::GetLocalizeText(info->NameKey) : std::string());
  }
}

void UIPageArenaLabCard::UnInit() {
  mPlayCard.reset();
  mCardData.reset();
}

void UIPageArenaLabCard::Refresh() {
  if (mPageArenaLab) mPageArenaLab->Refresh();
}

void UIPageArenaLabCard::OnClickedCard() {
  Sound("UI_Button_A");
  if (mCardData) {
    OpenDetail(*mCardData, false);
    return;
  }
  if (!mEnableModify) {
    Toast("PAGE_ArenaLab_IsModifyDisabledAlarm");
    return;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const std::vector<CardPairDataInfo>* offered = arena.GetArenaLabOfferCardPairDataList();
  if (offered == nullptr || offered->empty()) return;
  std::vector<CardPairDataInfo> cards = *offered;
  std::stable_sort(cards.begin(), cards.end(), [&](const CardPairDataInfo& a, const CardPairDataInfo& b) {
    const bool banA = a.m_Card && arena.IsBan(a.m_Card->card_idn);
    const bool banB = b.m_Card && arena.IsBan(b.m_Card->card_idn);
    return banA && !banB;
  });
  engine::Ref<UIPageArenaLabCard> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, Text("PAGE_ArenaLab_Title_SelectCardForBattle"), "", "", std::move(cards),
      POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
      [self](POPUP_QuickSelection& popup, UICardQuickSelectionItem& item) {
        if (self) self->OnSelectedMiddleCallback(popup, item);
      },
      [self](UICardQuickSelectionItem& item) {
        if (self) self->OnCheckedMiddleCallback(item);
      },
      [self](int, const ValueArray&) {
        if (self) self->mQuickSelectionPopup = nullptr;
      });
}

void UIPageArenaLabCard::OnCheckedMiddleCallback(UICardQuickSelectionItem& item) {
  const int32_t idn = item.CardIDN();
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  item.SetRedBlock(false);
  item.SetTag(false, "");
  const bool banned = arena.IsBan(idn);
  if (banned) {
    item.SetTag(true, "PAGE_ArenaLab_Banned");
    item.SetTagkImg("img_tag_red");
  }
  const auto& season = arena.ArenaLab_season_data();
  if (banned || (season && season->mode_dupcard_data)) return;
  if (Placed(idn)) {
    item.SetRedBlock(true);
    item.SetTag(true, "PAGE_ArenaLab_CardMark", "6E4620");
    item.SetTagkImg("img_tag_gold");
  }
}

void UIPageArenaLabCard::OnSelectedMiddleCallback(POPUP_QuickSelection& popup, UICardQuickSelectionItem& item) {
  const int32_t idn = item.CardIDN();
  const std::string refusal = PickRefusal(idn);
  if (!refusal.empty()) {
    Toast(refusal);
    return;
  }
  mQuickSelectionPopup = &popup;
  const CardPairDataInfo* offer = PlayerArenaData::Instance().GetArenaLabOfferCardPairData(idn);
  if (offer == nullptr || !offer->m_Card) return;
  CS_CardData card;
  card.Update(*offer->m_Card);
  card.equipment_list.reset();
  OpenDetail(card, true);
}

void UIPageArenaLabCard::OpenDetail(const CS_CardData& card, bool picked) {
  POPUP_CardDetail::Options options;
  options.card_idn = card.card_idn;
  options.card_data = card;
  options.mode = eBattleMode::ArenaLab;
  options.deck = DeckIDX;
  using Force = POPUP_CardDetail::eFORCE_DECK_STATE;
  options.force_deck = picked ? Force::SetDeck
                              : (PlayerArenaData::Instance().CheckArenaLabStep() == PlayerArenaData::eArenaLabStep::InBattle
                                     ? Force::Close
                                     : Force::UnSetDeck);
  options.enable_edit = true;
  engine::Ref<UIPageArenaLabCard> self(this);
  POPUP_CardDetail::OpenPopup(std::move(options), [self](int button, const ValueArray& parameters) {
    if (self) self->CardDetailPopupClose(button, parameters);
  });
}

void UIPageArenaLabCard::Store() {
  if (!mCardData) return;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  arena.RemoveArenalLabOfferCard(DeckGroupIDX, DeckIDX);
  arena.AddArenaLabOfferCard(*mCardData, DeckGroupIDX, DeckIDX);
}

void UIPageArenaLabCard::CardDetailPopupClose(int btn_id, const ValueArray& parameters) {
  using Close = POPUP_CardDetail::eCLOSE_TYPE;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (btn_id == static_cast<int>(Close::None)) {
    if (POPUP_QuickSelection* picker = mQuickSelectionPopup.get()) picker->Refresh(false);
    if (mCardData && mEnableModify) Store();
  } else if (btn_id == static_cast<int>(Close::Selected)) {
    if (mEnableModify) {
      if (mCardData) {
        arena.RemoveArenalLabOfferCard(DeckGroupIDX, DeckIDX);
      } else if (parameters.size() >= 2) {
        if (const auto base = parameters[1].Cast<std::shared_ptr<CS_CardBaseData>>()) {
          CS_CardData card;
          static_cast<CS_CardBaseData&>(card) = **base;
          arena.AddArenaLabOfferCard(card, DeckGroupIDX, DeckIDX);
        }
      }
    }
    if (POPUP_QuickSelection* picker = mQuickSelectionPopup.get()) picker->CloseDontCallback();
  }
  if (mEnableModify) Refresh();
  mQuickSelectionPopup = nullptr;
}
