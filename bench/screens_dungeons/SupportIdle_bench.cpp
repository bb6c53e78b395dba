// One idle frame of the battle preparation page with three decks in its pager and 30 mercenary
// offers on its list (the pager, the tabs, the start buttons and the recycled rows with their
// per-frame checks), against one frame of a tree of the same widgets, laid out the same, without
// any of the page's components.
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerFriendData.h"
#include "screens/dungeons/PAGE_Support.h"

namespace {

constexpr int kOffers = 30;

struct BenchEngine {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

// The page's widgets, colliders and panels, copied into a tree of plain objects.
engine::GameObject& CopyWidgets(const engine::GameObject& from, engine::Transform* parent, int& widgets) {
  engine::GameObject& to = engine::GameObject::Create(from.name(), parent);
  to.set_layer(from.layer());
  to.transform().set_localPosition(from.transform().localPosition());
  to.transform().set_localScale(from.transform().localScale());
  for (int i = 0; i < from.componentCount(); ++i) {
    const engine::Component& c = from.GetComponentAt(i);
    if (dynamic_cast<const UIWidget*>(&c) != nullptr || dynamic_cast<const UIPanel*>(&c) != nullptr ||
        dynamic_cast<const engine::BoxCollider*>(&c) != nullptr) {
      if (to.AddComponentCopy(c) != nullptr && dynamic_cast<const UIWidget*>(&c) != nullptr) ++widgets;
    }
  }
  to.SetActive(from.activeSelf());
  for (int i = 0; i < from.childCount(); ++i) CopyWidgets(from.GetChild(i), &to.transform(), widgets);
  return to;
}

int CountWidgets(const engine::GameObject& object) {
  std::vector<UIWidget*> all;
  object.GetComponentsInChildren<UIWidget>(all, true);
  return static_cast<int>(all.size());
}

void SupportIdleFrame(benchmark::State& state, bool withPage) {
  engine::TemplateRegistry::Clear();
  RegisterPAGE_SupportTemplate();
  BenchEngine e;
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

  engine::GameObject& page = engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Support"));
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
  const int widgets = CountWidgets(page);
  engine::GameObject* measured = &page;
  if (!withPage) {
    int copied = 0;
    engine::GameObject* copy = &CopyWidgets(page, nullptr, copied);
    engine::Destroy(&page);
    e.Frame();
    measured = copy;
    if (copied != widgets) {
      state.SkipWithError("the reference does not hold the page's widgets");
      return;
    }
  }
  const int before = engine::Time::frameCount();
  for (auto _ : state) e.Frame();
  if (engine::Time::frameCount() - before != static_cast<int>(state.iterations()) || measured == nullptr) {
    state.SkipWithError("frames were not run");
  }
  state.counters["widgets"] = widgets;
  PlayerFriendData::Instance().ClearSupportCardList();
  PlayerCardData::Instance().SetupFromLogin2(G2C_AccountLogin2Ack{});
  engine::TemplateRegistry::Clear();
}

void SupportIdleFrame__Page(benchmark::State& state) { SupportIdleFrame(state, true); }
BENCHMARK(SupportIdleFrame__Page);

void SupportIdleFrame__Reference(benchmark::State& state) { SupportIdleFrame(state, false); }
BENCHMARK(SupportIdleFrame__Reference);

}  // namespace
