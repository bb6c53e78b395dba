/*
 * Shows the card book: one tab per race, a scrolling list of that race's cards, and a detail popup
 * for a tapped card. PostInit sorts the cards into tabs, binds the list rows and selects the first
 * tab; from then on the list asks SetupRow for each row, which reads the current tab's cards. Taps
 * travel from tab or cell back to the page. The last card viewed is kept in a static memory shared
 * by every instance of the page, which lets Begin open its detail again.
 */
#include "screens/cards/PAGE_CardBook.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardBookRules.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "ui/ListTemplateParts.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Hides by alpha and leaves the object active, so its children and components stay as they are.
void SetAlpha(UIWidget* widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}

}  // namespace

// ---- tab

void UIPageCardBookTab::Init(PAGE_CardBook& page, eCARD_RACE_TYPE race,
                             std::vector<const CardInfo*> cards) {
  mPageCardBook = &page;
  CardRaceType = race;
  CardRaceInfoList = std::move(cards);
  if (m_TabName)
    m_TabName->set_text(
        GlobalData::GetLocalizeText("COMMON_CardRace_" + KVL::EnumText::ToString(race)));
  // Forced, because a tab that already counts as unselected would otherwise return early and never
  // get its icon, colour and count.
  Selected(false, true);
}

void UIPageCardBookTab::Selected(bool on, bool force) {
  // Force also lets Refresh redraw the selected tab, whose owned count may have changed while its
  // selection did not.
  if (mIsSelected == on && !force) return;
  mIsSelected = on;
  const std::string race = KVL::EnumText::ToString(CardRaceType);
  // The unselected icon is the same sprite name with "_2" at the end, so each race needs both
  // sprites.
  if (m_TabIcon) m_TabIcon->set_spriteName(on ? "icon_race_" + race : "icon_race_" + race + "_2");
  if (m_TabName) {
    UIColor::SetLabelTextColor(*m_TabName,
                               UIColor::GetPresetColor(on ? UIColor::eCOLOR_PRE_SET::WhiteGra
                                                          : UIColor::eCOLOR_PRE_SET::BeigeStrong));
  }
  SetAlpha(m_HighLight.get(), on);
  SetAlpha(m_RaceCardsHaveCount.get(), on);
  if (m_RaceCardsHaveCountTXT) {
    // Counted anew on each redraw: 3 owned cards out of 10 show as "3/10".
    const auto [have, all] = CardBookRules::HaveCount(CardRaceInfoList);
    m_RaceCardsHaveCountTXT->set_text(std::to_string(have) + "/" + std::to_string(all));
  }
}

void UIPageCardBookTab::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPageCardBook) mPageCardBook->OnTabClicked(*this);
}

// ---- cell

void UIPageCardBookCardContent::Init(PAGE_CardBook& page) {
  mPageCardBook = &page;
  // An existing card widget under the parent is reused, and a new one is made only if none is
  // found, so a second Init does not stack another card in the cell. The card's own click is
  // switched off because the row carries the collider and the cell handles the tap.
  if (!mCard && m_CardParent) {
    mCard = m_CardParent->GetComponentInChildren<UI_CardMiddle>(true);
    if (!mCard) {
      if (PrefabManager* prefabs = PrefabManager::Instance())
        mCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
    }
    if (mCard) mCard->ClickEnable(false, nullptr);
  }
}

void UIPageCardBookCardContent::Setup(const CardInfo& card) {
  mCardIDN = card.IDN;
  gameObject().set_name("Card_" + std::to_string(card.IDN));
  const PlayerCardData& cards = PlayerCardData::Instance();
  const CS_CardData* owned = cards.GetCard(card.IDN);
  const CardBookRules::CellLook look =
      CardBookRules::Cell(card, owned, cards.GetMakedRecordData(card.IDN),
                          cards.GetCardPiece(card.IDN), cards.CardMaxEnchant());
  if (mCard) {
    CS_CardBaseData face;
    face.card_idn = card.IDN;
    // A card that is not owned is still drawn, at level 1; its grade comes from the cell rules in
    // either case.
    face.level = owned ? owned->level : 1;
    face.enchant = static_cast<uint8_t>(look.enchant);
    face.enchantplus = static_cast<uint8_t>(look.enchant_plus);
    mCard->Setup(face);
    if (UIGrid* stars = mCard->m_EnchantGird.get()) {
      engine::Transform& at = stars->gameObject().transform();
      // Remembered once, before the first move. Rows are reused for other cards as the list
      // scrolls, so reading the position later could take the raised place for the original one.
      if (!mOriginalStarPosition) mOriginalStarPosition = at.localPosition();
      at.set_localPosition(look.stars_up && m_StarUpPosition ? m_StarUpPosition->localPosition()
                                                             : *mOriginalStarPosition);
    }
  }
  SetAlpha(m_Block.get(), look.covered);
  // A target of 0 means no gauge, and the same test keeps the division below away from zero.
  const bool gauge = look.gauge_target > 0;
  if (m_CardPieceGuage) {
    m_CardPieceGuage->gameObject().SetActive(gauge);
    if (gauge && !m_CardPieceGaugePosition.empty() && m_CardPieceGaugePosition[0]) {
      m_CardPieceGuage->gameObject().transform().set_localPosition(
          m_CardPieceGaugePosition[0]->localPosition());
    }
  }
  if (gauge) {
    if (m_CardPieceGuageBar) {
      // The bar stops at full while the text keeps the real numbers: 15 pieces towards 10 fill it
      // to 1.0 and read "15/10".
      m_CardPieceGuageBar->set_fillAmount(
          std::clamp(static_cast<float>(look.gauge_count) / look.gauge_target, 0.0f, 1.0f));
    }
    if (m_CardPieceTXT)
      m_CardPieceTXT->set_text(std::to_string(look.gauge_count) + "/" +
                               std::to_string(look.gauge_target));
  }
}

void UIPageCardBookCardContent::OnClick() {
  // The id is set by Setup, so a tap on a cell that has not been filled yet does nothing.
  if (mPageCardBook && mCardIDN > 0) mPageCardBook->OnCardClicked(mCardIDN);
}

// ---- page

PAGE_CardBook::CCardBookMemory& PAGE_CardBook::mCardBookMemory() {
  // Lives until the program ends, so the remembered card outlasts the page object that stored it.
  static CCardBookMemory memory;
  return memory;
}

engine::Task PAGE_CardBook::PostInit() {
  mCardInfoList = CardInfoManager::Instance().GetInfoByManaged(eMANAGE_FILTER_FLAG::Guidebook);
  mCardBookTabList.clear();
  for (size_t i = 0; i < m_TabGrid.size(); ++i) {
    if (!m_TabGrid[i]) continue;
    // The race comes from the position in the grid: entry 0 is race value 1, entry 1 is value 2. A
    // missing tab is skipped without shifting the races of those after it, so the grid order must
    // follow the enum.
    const auto race = static_cast<eCARD_RACE_TYPE>(i + 1);
    m_TabGrid[i]->Init(*this, race, CardBookRules::RaceTab(mCardInfoList, race));
    mCardBookTabList.push_back(m_TabGrid[i]);
  }
  m_CardScrollView->InitBoundRows<UIPageCardBookCardContent>(*this, &PAGE_CardBook::SetupRow);
  mListBound = true;
  // The rows are bound before this wait and filled after it. UnInit empties the tab list, so if it
  // runs in between, no tab is found to select.
  co_await engine::NextFrame{};
  engine::Ref<UIPageCardBookTab> first;
  for (auto& tab : mCardBookTabList) {
    if (tab && tab->m_IsDefaultSelected) {
      first = tab;
      break;
    }
  }
  // When no tab is marked as default, the first one present is used, so the list is not left
  // empty.
  if (!first && !mCardBookTabList.empty()) first = mCardBookTabList.front();
  if (first) OnTabClicked(*first);
}

void PAGE_CardBook::Begin() {
  PageBase::Begin();
  CCardBookMemory& memory = mCardBookMemory();
  // Arriving from the main page starts afresh. Arriving from elsewhere keeps the remembered card,
  // and its detail opens again at once.
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->IsFromPageMain)
    memory.OpenPopupCardDetailIDN = 0;
  if (memory.OpenPopupCardDetailIDN > 0) OpenDetail(memory.OpenPopupCardDetailIDN);
}

void PAGE_CardBook::Refresh() {
  // Does nothing until a tab is selected and the rows are bound, so it can be called during
  // start-up or after UnInit. Unlike a tab change, it does not reset the scroll position.
  if (!mCurrentTab || !mListBound) return;
  mCurrentTab->Selected(true, true);
  m_CardScrollView->Refresh(static_cast<int>(mCurrentTab->CardRaceInfoList.size()));
}

void PAGE_CardBook::UnInit() {
  if (mListBound) m_CardScrollView->ItemDestroy();
  mListBound = false;
  mCurrentTab = nullptr;
  mCardBookTabList.clear();
  PageBase::UnInit();
}

void PAGE_CardBook::OnTabClicked(UIPageCardBookTab& tab) {
  // Tapping the current tab again changes nothing, so the list keeps its scroll position.
  if (mCurrentTab.get() == &tab) return;
  if (mCurrentTab) mCurrentTab->Selected(false, false);
  // Must be set before the list refreshes, because SetupRow takes its cards from mCurrentTab;
  // otherwise the rows would show the previous race.
  mCurrentTab = &tab;
  tab.Selected(true, false);
  if (!mListBound) return;
  m_CardScrollView->Refresh(static_cast<int>(tab.CardRaceInfoList.size()));
  // The new race may have far fewer cards, so the list goes back to its start instead of keeping
  // the old offset.
  m_CardScrollView->ResetPosition();
}

void PAGE_CardBook::SetupRow(UIPageCardBookCardContent& row, int index) {
  if (!mCurrentTab || index < 0 || index >= static_cast<int>(mCurrentTab->CardRaceInfoList.size()))
    return;
  row.Setup(*mCurrentTab->CardRaceInfoList[static_cast<size_t>(index)]);
}

void PAGE_CardBook::OnCardClicked(int32_t card_idn) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OpenDetail(card_idn);
}

void PAGE_CardBook::OpenDetail(int32_t card_idn) {
  mCardBookMemory().OpenPopupCardDetailIDN = card_idn;
  // The callbacks hold a checked reference instead of a bare this. If the page has gone, refresh
  // and close do nothing, and the previous and next steps return the card they were given.
  engine::Ref<PAGE_CardBook> self(this);
  POPUP_CardBookDetail::OpenPopup(
      card_idn, true,
      [self] {
        if (self) self->Refresh();
      },
      [self](int32_t idn) { return self ? self->OnPrevCardhandler(idn) : idn; },
      [self](int32_t idn) { return self ? self->OnNextCardHandler(idn) : idn; },
      [self](int, const ValueArray&) {
        if (self) self->PopupCardBookClose();
      });
}

int32_t PAGE_CardBook::OnPrevCardhandler(int32_t card_idn) {
  if (!mCurrentTab || mCurrentTab->CardRaceInfoList.empty()) return card_idn;
  const int32_t prev = CardBookRules::PrevCard(mCurrentTab->CardRaceInfoList, card_idn);
  // The memory follows each step inside the popup, so a later reopening shows the card last looked
  // at, not the one first tapped.
  mCardBookMemory().OpenPopupCardDetailIDN = prev;
  return prev;
}

int32_t PAGE_CardBook::OnNextCardHandler(int32_t card_idn) {
  if (!mCurrentTab || mCurrentTab->CardRaceInfoList.empty()) return card_idn;
  const int32_t next = CardBookRules::NextCard(mCurrentTab->CardRaceInfoList, card_idn);
  mCardBookMemory().OpenPopupCardDetailIDN = next;
  return next;
}

// ---- template

namespace {

using namespace template_parts;

void BuildCell(const engine::TemplateNode& row) {
  Collider(Widget<UIWidget>(row, 150, 210, 4));
  UIPageCardBookCardContent& content = row.Add<UIPageCardBookCardContent>();
  engine::TemplateNode card = Child(row, "Card");
  Widget<UIWidget>(card, 150, 210, 5);
  content.m_CardParent = &card.object();
  UISprite& block = Widget<UISprite>(Child(row, "Block"), 150, 210, 60);
  block.set_alpha(0.0f);
  content.m_Block = &block;
  content.m_StarUpPosition = &Child(row, "StarUp", {0, -50, 0}).object().transform();
  content.m_CardPieceGaugePosition = {&Child(row, "GaugeAt", {0, -85, 0}).object().transform()};
  engine::TemplateNode gauge = Child(row, "PieceGauge", {0, -85, 0});
  content.m_CardPieceGuage = &Widget<UIWidget>(gauge, 140, 24, 61);
  UISprite& bar = Widget<UISprite>(Child(gauge, "Bar"), 140, 24, 62);
  bar.set_fillAmount(0.0f);
  content.m_CardPieceGuageBar = &bar;
  content.m_CardPieceTXT = &Widget<UILabel>(Child(gauge, "Text"), 140, 24, 63);
  // Starts inactive; Setup turns it on for cards that have a piece target.
  gauge.object().SetActive(false);
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_CardBook::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_CardBook& page = root.Add<PAGE_CardBook>();
  page.m_PageName = PAGE_CardBook::kPageName;
  engine::TemplateNode tabs = Child(root, "Tabs", {0, 380, 0});
  for (int i = 0; i < 8; ++i) {
    engine::TemplateNode node =
        Child(tabs, "Tab_" + std::to_string(i + 1), {-560.0f + 160.0f * i, 0, 0});
    Collider(Widget<UISprite>(node, 150, 60, 4));
    UIPageCardBookTab& tab = node.Add<UIPageCardBookTab>();
    tab.m_TabIcon = &Widget<UISprite>(Child(node, "Icon", {-50, 0, 0}), 40, 40, 5);
    tab.m_TabName = &Widget<UILabel>(Child(node, "Name", {20, 0, 0}), 100, 30, 5);
    tab.m_HighLight = &Widget<UISprite>(Child(node, "HighLight"), 150, 60, 3);
    engine::TemplateNode count = Child(node, "Count", {0, -45, 0});
    tab.m_RaceCardsHaveCount = &Widget<UISprite>(count, 100, 26, 5);
    tab.m_RaceCardsHaveCountTXT = &Widget<UILabel>(Child(count, "Text"), 100, 26, 6);
    tab.m_IsDefaultSelected = i == 0;
    page.m_TabGrid.emplace_back(&tab);
  }
  engine::TemplateNode scroll = Child(root, "CardList", {0, -60, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 1300, 700, 160, 230, 8, 2);
  engine::TemplateNode row = Child(scroll, "Row");
  BuildCell(row);
  // The list makes its rows from this object, so what BuildCell adds is what each cell carries.
  list.TemplatePrefab = &row.object();
  page.m_CardScrollView = &list;
}

}  // namespace

void RegisterPAGE_CardBookTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_CardBook::kPageName),
                                     BuildPage);
}
