/*
 * Fills a statistics panel whose two drop-down boxes and category decide which ranking is fetched
 * and listed. Setup prepares the boxes for a category and ends in GetContentsStatData, which the
 * box callbacks also call. That method turns the current choice into a key, then either draws the
 * cached answer or sends a request whose reply draws it. RefreshScroll copies the data into
 * mStatData and refreshes one of two scroll lists, and DrawRows passes each entry to a row. Rows
 * keep their card widgets from Init to UnInit and remember the shown idn so that a tap can open
 * the card book.
 */
#include "screens/modes/UIPageContentStatsElementDetail.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/RaidInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/UIPageContentStatsElementMenu.h"
#include "ui/ScreensPort.h"

namespace {

using T = eContentStatsUI_TabFlag;

// The card of that idn on the widget, or the widget emptied (idn 0) without a table row.
template <class Card>
int ShowCard(Card* card, int card_idn) {
  const CardInfo* row =
      card_idn > 0 ? CardInfoManager::Instance().GetInfoByIntKey(card_idn) : nullptr;
  // Without a widget nothing is drawn, but a known idn is still returned, so the caller's tap
  // handler can open the card book for it.
  if (card == nullptr) return row != nullptr ? card_idn : 0;
  if (row == nullptr) {
    card->UnSet();
    card->SetShow(false);
    return 0;
  }
  card->Setup(row);
  card->SetShow(true);
  return card_idn;
}

// Ranks 1 to 3 have their own badge and colour; any other number, 0 included, keeps the defaults
// set below.
void Rank(UILabel& label, UISprite& background, int rank) {
  label.set_text(std::to_string(rank));
  label.set_fontSize(36);
  const char* sprite = "img_rank_04";
  const char* preset = "BeigeGraWeak";
  if (rank == 1) {
    sprite = "img_rank_01";
    preset = "GoldGraWeak";
  } else if (rank == 2) {
    sprite = "img_rank_02";
    preset = "WhiteGra";
  } else if (rank == 3) {
    sprite = "img_rank_03";
    preset = "GoldGraStrong";
  }
  background.set_spriteName(sprite);
  label.ApplyColorPreset(preset);
}

void OpenBook(int card_idn) {
  // Idn 0 marks an empty slot, so tapping one neither plays the sound nor opens the book.
  if (card_idn <= 0) return;
  modes::SoundA();
  ScreensPort::Get().OpenCardBookDetail(card_idn, true);
}

}  // namespace

// ---- rows ---------------------------------------------------------------------------------------

void UIContentStatsDeckInfo::Init() {
  // The widget is taken only while none is held, so a repeated Init reuses it. Setup(0) then
  // leaves the slot empty until a row is drawn.
  if (!mCardMiddle)
    mCardMiddle = modes::TakeCardMiddle(m_CardParent.get(), m_AddWidgetDepth, m_ForcedLabelDepth);
  Setup(0);
}

void UIContentStatsDeckInfo::UnInit() {
  // The card is emptied before it is handed back, and the reference is dropped afterwards so that
  // a later Init takes a new one.
  if (UI_CardMiddle* card = mCardMiddle.get()) {
    card->UnSet();
    modes::Release(card);
  }
  mCardMiddle = nullptr;
  mCardIdn = 0;
}

void UIContentStatsDeckInfo::Setup(int card_idn) {
  // Keeps what ShowCard returns, not the argument: an idn without a table row becomes 0, and
  // OnClick then does nothing.
  mCardIdn = ShowCard(mCardMiddle.get(), card_idn);
}

void UIContentStatsDeckInfo::OnClick() {
  OpenBook(mCardIdn);
}

void UIContentStatsRankingInfo::Init() {
  for (engine::Ref<UIContentStatsDeckInfo>& slot : mListContents) {
    if (slot) slot->Init();
  }
}

void UIContentStatsRankingInfo::UnInit() {
  for (engine::Ref<UIContentStatsDeckInfo>& slot : mListContents) {
    if (slot) slot->UnInit();
  }
}

void UIContentStatsRankingInfo::Setup(const CS_ContentStatsRankData& rank) {
  Rank(*m_lblRank, *m_sprBg, rank.ranking);
  m_ProgressBar->set_value(rank.use_rate);
  m_lblRate->set_text(KVL::Format("{0:P2}", rank.use_rate));
  // Walks the slots rather than the cards, so a row that showed a longer deck before loses its old
  // cards. With five slots and three cards, slots 3 and 4 receive 0 and are emptied; cards beyond
  // the last slot are not shown.
  for (size_t i = 0; i < mListContents.size(); ++i) {
    if (!mListContents[i]) continue;
    mListContents[i]->Setup(i < rank.card_idn_list.size() ? rank.card_idn_list[i] : 0);
  }
}

void UIContentStatsRankingInfo::SetupEmpty() {
  m_lblRank->set_text("");
  m_lblRate->set_text("");
  m_ProgressBar->set_value(0.0f);
  for (engine::Ref<UIContentStatsDeckInfo>& slot : mListContents) {
    if (slot) slot->SetupEmpty();
  }
}

void UIContentStatsRankingInfo_Raid::Init() {
  if (!mCardSmall)
    mCardSmall = modes::TakeCardSmall(m_CardParent.get(), m_AddWidgetDepth, m_ForcedLabelDepth);
  mCardIdn = ShowCard(mCardSmall.get(), 0);
}

void UIContentStatsRankingInfo_Raid::UnInit() {
  if (UI_CardSmall* card = mCardSmall.get()) {
    card->UnSet();
    modes::Release(card);
  }
  mCardSmall = nullptr;
  mCardIdn = 0;
}

void UIContentStatsRankingInfo_Raid::Setup(const CS_ContentStatsRankData& rank) {
  Rank(*m_lblRank, *m_sprBg, rank.ranking);
  m_ProgressBar->set_value(rank.use_rate);
  m_lblRate->set_text(KVL::Format("{0:P2}", rank.use_rate));
  // Both the first-place look and the ordinary one are set on every call, since a row that showed
  // rank 1 may be set up again for another rank.
  const bool first = rank.ranking == 1;
  m_lblRate->ApplyColorPreset(first ? "GoldGraWeak" : "BeigeWeak");
  m_sprProgressBar->set_spriteName(first ? "gauge_yellow" : "gauge_blue");
  // Only the first card of the entry is shown. The empty check must stay, because front() on an
  // empty vector is undefined.
  mCardIdn =
      ShowCard(mCardSmall.get(), rank.card_idn_list.empty() ? 0 : rank.card_idn_list.front());
}

void UIContentStatsRankingInfo_Raid::SetupEmpty() {
  m_lblRank->set_text("");
  m_lblRate->set_text("");
  m_ProgressBar->set_value(0.0f);
  mCardIdn = ShowCard(mCardSmall.get(), 0);
}

void UIContentStatsRankingInfo_Raid::OnClickCardClick() {
  OpenBook(mCardIdn);
}

// ---- the panel ----------------------------------------------------------------------------------

void UIPageContentStatsElementDetail::Init(PAGE_ContentStats& page) {
  UIPageContentStatsElement::Init(page);
  // The draw callbacks hold this reference and test it before touching the panel. The other
  // callbacks work on the rows alone and need no panel.
  engine::Ref<UIPageContentStatsElementDetail> self(this);
  // Both lists start with 0 rows and get their real count in RefreshScroll. They differ in row
  // type: deck rows here, single-card rows in the raid list below.
  m_scrollView->Init<UIContentStatsRankingInfo>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIContentStatsRankingInfo>()) item->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIContentStatsRankingInfo>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->DrawRows<UIContentStatsRankingInfo>(rows);
      });
  m_scrollView_Raid->Init<UIContentStatsRankingInfo_Raid>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIContentStatsRankingInfo_Raid>()) item->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIContentStatsRankingInfo_Raid>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->DrawRows<UIContentStatsRankingInfo_Raid>(rows);
      });
}

// Shared by both lists; Row selects the component to look for. The pointer taken here leads into
// mStatData, so nothing called from the loop may replace that data.
template <class Row>
void UIPageContentStatsElementDetail::DrawRows(UIDraggablePanel2::Rows rows) {
  const std::vector<CS_ContentStatsRankData>* ranks =
      mStatData && mStatData->rank_list ? &*mStatData->rank_list : nullptr;
  const int count = ranks != nullptr ? static_cast<int>(ranks->size()) : 0;
  for (DP2ListItemBase* row : rows) {
    const int index = row->Index();
    // Rows that need no redraw are skipped, as are indexes outside the data. The negative check
    // has to come before the cast to size_t, which would turn -1 into a huge index.
    if (!row->NeedRefresh || index < 0 || index >= count) continue;
    if (Row* item = row->ItemComponent<Row>()) item->Setup((*ranks)[static_cast<size_t>(index)]);
  }
}

void UIPageContentStatsElementDetail::UnInit() {
  m_ComboBox->UnInit();
  m_ComboBox_Sub->UnInit();
  m_scrollView->ItemDestroy();
  m_scrollView_Raid->ItemDestroy();
  mStatData.reset();
}

// Deactivating the box also takes it out of the request: SelectionKey reads 0 for a box that is
// not active.
void UIPageContentStatsElementDetail::HideBox(UIComboBox& box) {
  box.gameObject().SetActive(false);
  if (box.m_ColliderWidgetOnScreen) box.m_ColliderWidgetOnScreen->set_alpha(0.0f);
}

// Shows a box and selects its first key, or 0 when there are none. keys and names run in parallel,
// so entry i of one belongs to entry i of the other. The main flag decides which change handler a
// choice reaches.
void UIPageContentStatsElementDetail::FillBox(UIComboBox& box, UISprite& background,
                                              const std::vector<int>& keys,
                                              const std::vector<std::string>& names, bool main) {
  // Activated before Init so that SelectionKey would count this box's key if a change were
  // reported during the setup.
  box.gameObject().SetActive(true);
  engine::Ref<UIPageContentStatsElementDetail> self(this);
  box.Init(
      keys.empty() ? 0 : keys.front(), &keys, &names, nullptr, true,
      [self, main](int key, bool forced) {
        if (!self) return;
        if (main) {
          self->OnChangeComboBox(key, forced);
        } else {
          self->OnChangeComboBox_Sub(key, forced);
        }
      },
      nullptr, nullptr);
  box.set_TopItemSound("UI_Button_A");
  box.set_ItemSound("UI_Button_A");
  // The background keeps its width and follows the item list's height plus a fixed 56: items 300
  // high give a background of 356.
  background.SetDimensions(background.width(), static_cast<int>(box.GetItemsHeight()) + 56);
  // The table is laid out again once the box is visible and its background has its new height.
  m_tableComboBox->Reposition();
}

void UIPageContentStatsElementDetail::Setup(eContentStatsUI_TabFlag category, int sub_key) {
  mMainType = category;
  mSubType = sub_key;
  m_txtTitle->set_text(
      GlobalData::GetLocalizeText("PAGE_ContentStats_Menu_" + content_stats::Name(category)));
  // Both boxes start hidden, and each case shows the ones it needs. A category without boxes thus
  // leaves none from the previous one on screen or in the key.
  HideBox(*m_ComboBox);
  HideBox(*m_ComboBox_Sub);
  switch (category) {
    case T::Heavenial: {
      // Fills the main box with the dungeons of Normal, matching key 0, which the difficulty box
      // below selects first.
      SetUpHeavenialDungeon(eDUNGEON_DIFFICULTY::Normal);
      std::vector<int> keys{0};
      const auto& config = PlayerDungeonData::Instance().HeavenialConfig();
      // Keys are the numeric difficulties, and the harder two are offered only when their highest
      // dungeon idn is set. With hard at 0 and very hard above 0, the list is {0, 2}.
      if (config && config->hard_max_dungeon_idn > 0) keys.push_back(1);
      if (config && config->veryhard_max_dungeon_idn > 0) keys.push_back(2);
      std::vector<std::string> names;
      for (int key : keys) {
        names.push_back(GlobalData::GetLocalizeText(
            KVL::Format("PAGE_ContentStats_Difficult_{0}",
                        KVL::EnumText::ToString(static_cast<eDUNGEON_DIFFICULTY>(key)))));
      }
      FillBox(*m_ComboBox_Sub, *m_sprComboBoxBg_Sub, keys, names, false);
      break;
    }
    case T::Arena: {
      const CS_ArenaLeagueConfig* league =
          PlayerArenaData::Instance().GetArenaLeagueConfig(eARENA_LEAGUE_TYPE::Master);
      // Without a Master league config or tiers, the box stays hidden, a description takes its
      // place and the request carries 0 as its tier.
      if (league != nullptr && !league->tier_list.empty()) {
        m_txtTitleDesc->gameObject().SetActive(false);
        std::vector<eARENA_LEAGUE_TIER> tiers;
        for (const CS_ArenaTierConfig& tier : league->tier_list) tiers.push_back(tier.tier);
        // Sorted from the highest enum value down; since FillBox selects the first key, the panel
        // opens on that tier.
        std::sort(tiers.begin(), tiers.end(),
                  [](eARENA_LEAGUE_TIER a, eARENA_LEAGUE_TIER b) { return a > b; });
        std::vector<int> keys;
        std::vector<std::string> names;
        for (eARENA_LEAGUE_TIER tier : tiers) {
          keys.push_back(static_cast<int>(tier));
          names.push_back(PlayerArenaData::GetArenaTierName(tier));
        }
        FillBox(*m_ComboBox, *m_sprComboBoxBg, keys, names, true);
      } else {
        m_txtTitleDesc->set_text(GlobalData::GetLocalizeText("PAGE_ContentStats_Arena_Desc"));
        m_txtTitleDesc->gameObject().SetActive(true);
      }
      break;
    }
    case T::Raid: {
      m_txtTitleDesc->gameObject().SetActive(false);
      // Sub key 3 selects the second boss type, and any other value the first. The title set above
      // is replaced to match.
      const bool second = sub_key == 3;
      m_txtTitle->set_text(
          GlobalData::GetLocalizeText(second ? "PAGE_ContentStats_Detail_Sub_PrisonBoss2"
                                             : "PAGE_ContentStats_Detail_Sub_PrisonBoss"));
      const std::vector<int> keys = RaidInfoManager::Instance().GetRaidIDNs(
          second ? eRAID_CONTENT_TYPE::PrisonBoss2 : eRAID_CONTENT_TYPE::PrisonBoss);
      std::vector<std::string> names;
      for (int idn : keys)
        names.push_back(GlobalData::GetLocalizeText(PlayerRaidData::GetBossNameKey(idn, 1)));
      FillBox(*m_ComboBox, *m_sprComboBoxBg, keys, names, true);
      break;
    }
    case T::SoulTower: {
      const bool second = sub_key == 2;
      m_txtTitle->set_text(
          GlobalData::GetLocalizeText(second ? "PAGE_ContentStats_Detail_Sub_Soultower2"
                                             : "PAGE_ContentStats_Detail_Sub_Soultower"));
      m_txtTitleDesc->set_text(GlobalData::GetLocalizeText(
          second ? "PAGE_ContentStats_Soultower2_Desc" : "PAGE_ContentStats_Soultower_Desc"));
      m_txtTitleDesc->gameObject().SetActive(true);
      break;
    }
    default:
      break;
  }
  // Comes last because the key is read from the boxes, which must already be filled for this
  // category.
  GetContentsStatData();
}

void UIPageContentStatsElementDetail::SetUpHeavenialDungeon(eDUNGEON_DIFFICULTY difficulty) {
  m_txtTitleDesc->gameObject().SetActive(false);
  const auto& config = PlayerDungeonData::Instance().HeavenialConfig();
  // Without a config the upper bound is 0.
  const int max = config ? config->GetMaxDungeonIDN(difficulty) : 0;
  std::vector<int> keys;
  std::vector<std::string> names;
  for (const WorldMapIconInfo* icon : WorldMapIconInfoManager::Instance().GetList(1000, max)) {
    // Several icons can name the same dungeon, so only the first is kept. Icons for dungeons 5, 5
    // and 6 give the keys {5, 6}, in list order.
    if (std::find(keys.begin(), keys.end(), icon->DungeonIDN) != keys.end()) continue;
    keys.push_back(icon->DungeonIDN);
    names.push_back(GlobalData::GetLocalizeText(DungeonInfo::GetDungeonInfoOnlyKey(
        icon->DungeonIDN, DungeonInfo::eDungeonInfoCategory::Name)));
  }
  FillBox(*m_ComboBox, *m_sprComboBoxBg, keys, names, true);
}

// The meaning of the two values depends on the category. Raid sub key 3 with boss 7 gives (Raid,
// 3, 7), while dungeon 7 on difficulty 1 gives (Heavenial, 7, 1). This key addresses both the
// cache and the request, so a change here affects both.
UIPageContentStatsElementDetail::Key UIPageContentStatsElementDetail::SelectionKey() const {
  const auto shown = [](const UIComboBox& box) {
    return box.gameObject().activeSelf() ? box.NowKey() : 0;
  };
  switch (mMainType) {
    case T::Heavenial:
      return {mMainType, shown(*m_ComboBox), shown(*m_ComboBox_Sub)};
    case T::Arena:
      return {mMainType, shown(*m_ComboBox), 0};
    case T::Raid:
      return {mMainType, mSubType, shown(*m_ComboBox)};
    default:
      return {mMainType, mSubType, 0};
  }
}

void UIPageContentStatsElementDetail::GetContentsStatData() {
  const Key key = SelectionKey();
  PlayerHallOfFameData& fame = PlayerHallOfFameData::Instance();
  const CS_ContentStatsData* cached = fame.FindContentsStats(key.type, key.v1, key.v2);
  // Cached data is drawn without a request until the store allows another fetch for this key. With
  // nothing cached, the request goes out regardless of that timer.
  if (cached != nullptr && !fame.IsContentsStatsGetEnable(key.type, key.v1, key.v2)) {
    RefreshScroll(cached);
    return;
  }
  // The next fetch time is set when the request is made, not when the reply arrives.
  fame.SetContentsStatsNextGetTime(key.type, key.v1, key.v2);
  // Each Lock needs one Unlock: the reply handler does it, or the last line of this method when
  // the send fails.
  modes::Lock();
  C2G_ContentStatsInfoGet request;
  request.forced = cached == nullptr;
  request.contents_type = key.type;
  request.int_value_1 = key.v1;
  request.int_value_2 = key.v2;
  engine::Ref<UIPageContentStatsElementDetail> self(this);
  // The handler ignores the message itself and reads the store under the key captured at sending,
  // so the reply must be stored before this runs. Unlock comes before the panel check, so input is
  // released even if the panel is gone.
  const bool sent = PlayerNetwork::SendAwaited<C2G_ContentStatsInfoGet, G2C_ContentStatsInfoGetAck>(
      request, [self, key](const G2C_ContentStatsInfoGetAck&) {
        modes::Unlock();
        if (self)
          self->RefreshScroll(
              PlayerHallOfFameData::Instance().FindContentsStats(key.type, key.v1, key.v2));
      });
  if (!sent) modes::Unlock();
}

void UIPageContentStatsElementDetail::RefreshScroll(const CS_ContentStatsData* data) {
  if (data != nullptr) {
    // The panel keeps its own copy, so rows drawn later while scrolling do not depend on the
    // store's entry.
    mStatData = *data;
  } else {
    mStatData.reset();
  }
  const bool raid = mMainType == T::Raid;
  m_scrollView->gameObject().SetActive(!raid);
  m_scrollView_Raid->gameObject().SetActive(raid);
  UIDraggablePanel2& list = raid ? *m_scrollView_Raid : *m_scrollView;
  const int count =
      mStatData && mStatData->rank_list ? static_cast<int>(mStatData->rank_list->size()) : 0;
  // mStatData has to be set by now, since the draw callback reads it. Missing data or a missing
  // rank list gives 0 rows; the list then returns to its start.
  list.Refresh(count);
  list.ResetPosition();
}

// The arguments are not needed, because SelectionKey reads the chosen key from the box itself.
void UIPageContentStatsElementDetail::OnChangeComboBox(int /*key*/, bool /*forced*/) {
  GetContentsStatData();
}

void UIPageContentStatsElementDetail::OnChangeComboBox_Sub(int key, bool /*forced*/) {
  // The dungeon list depends on the difficulty, so it is rebuilt first, which puts the main box
  // back on its first dungeon. The request that follows then uses a dungeon from the new list.
  SetUpHeavenialDungeon(static_cast<eDUNGEON_DIFFICULTY>(key));
  GetContentsStatData();
}
