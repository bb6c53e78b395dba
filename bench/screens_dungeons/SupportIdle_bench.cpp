// One idle frame of the battle preparation page with three decks in its pager and 30 mercenary
// offers on its list (the pager, the tabs, the start buttons and the recycled rows with their
// per-frame checks), against one frame of a tree of the same widgets, laid out the same, without
// any of the page's components.
#include <string>
#include <vector>

#include "bench/common/PageFrame.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerFriendData.h"
#include "screens/dungeons/PAGE_Support.h"

namespace {

constexpr int kOffers = 30;

void SupportIdleFrame(benchmark::State& state, bool withPage) {
  engine::TemplateRegistry::Clear();
  RegisterPAGE_SupportTemplate();
  qvr::bench::ClockEngine e;
  std::vector<CS_SupportMercenaryCardData> offers;
  for (int i = 0; i < kOffers; ++i) {
    CS_SupportMercenaryCardData offer;
    offer.card_idn = 101 + i % 6;
    offer.level = 5;
    offer.fighting_power = 2000 - i;
    offer.mercenary_idx = 1000 + i;
    offer.nickname = "Mercenary " + std::to_string(i);
    offer.price_gold = 100 + i;
    offers.push_back(offer);
  }
  // Three decks of three owned cards, so that the deck pager has its pages.
  G2C_AccountLogin2Ack cards;
  for (uint8_t deck = 1; deck <= 3; ++deck) {
    CS_CardDeckData entry;
    entry.deck_idx = deck;
    entry.card_idn_1 = 101;
    entry.card_idn_2 = 102;
    entry.card_idn_3 = 103;
    cards.card_deck_list.push_back(entry);
  }
  for (int32_t idn : {101, 102, 103}) {
    CS_CardData card;
    card.card_idn = idn;
    cards.card_data_list.push_back(card);
  }
  PlayerCardData::Instance().SetupFromLogin2(cards);
  PlayerFriendData::Instance().UpdateSupportCardList(std::nullopt, offers);

  engine::GameObject& page =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Support"));
  page.SetActive(true);
  PAGE_Support* support = page.GetComponent<PAGE_Support>();
  support->m_Deck->Init(*support, eBattleMode::WorldDungeon);
  support->m_Deck->OnRefresh(1);
  support->m_SupportList->Init(*support);
  support->m_SupportList->Begin();
  for (int i = 0; i < 10; ++i) e.Frame();
  if (support->m_SupportList->Rows().size() != static_cast<size_t>(kOffers)) {
    state.SkipWithError("the page did not list the offers");
    return;
  }
  qvr::bench::MeasurePageFrames(state, e, page, withPage);
  PlayerFriendData::Instance().ClearSupportCardList();
  PlayerCardData::Instance().SetupFromLogin2(G2C_AccountLogin2Ack{});
  engine::TemplateRegistry::Clear();
}

void SupportIdleFrame__Page(benchmark::State& state) {
  SupportIdleFrame(state, true);
}
BENCHMARK(SupportIdleFrame__Page);

void SupportIdleFrame__Reference(benchmark::State& state) {
  SupportIdleFrame(state, false);
}
BENCHMARK(SupportIdleFrame__Reference);

}  // namespace
