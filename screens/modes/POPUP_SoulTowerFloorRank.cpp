/*
 * Lists the players ranked on one tower floor, in either of two layouts. Which of the two open
 * calls filled the record decides the layout: pair data means the first tower, its absence the
 * second. Init turns the data into rows and prepares the scroll list with none shown, Begin sets
 * the row count, and SetupRows fills the rows the list hands it. UnInit destroys the rows and then
 * gives back the card taken for the template.
 */
#include "screens/modes/POPUP_SoulTowerFloorRank.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "screens/modes/ModesWidgets.h"
#include "ui/PopupManager.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipUserInfoProperty.h"

// ---- rows
// ----------------------------------------------------------------------------------------

void UISoulTowerFloorRankItem::Init() {
  // The card is looked up once and kept: the first child of the face parent that has the component
  // ends the search.
  if (!mCardSmall) {
    for (int i = 0; i < m_FaceParent->transform().childCount() && !mCardSmall; ++i) {
      mCardSmall = m_FaceParent->transform().GetChild(i)->gameObject().GetComponent<UI_CardSmall>();
    }
  }
  if (UI_CardSmall* card = mCardSmall.get()) card->Init();
}

// The first `lit` stars get sprite 1 and the rest sprite 0: with lit = 2, stars 0 and 1 are lit.
// Empty slots in the list are passed over.
void UISoulTowerFloorRankItem::ShowStars(bool shown, int lit) {
  for (size_t i = 0; i < m_ClearStars.size(); ++i) {
    if (!m_ClearStars[i]) continue;
    m_ClearStars[i]->gameObject().SetActive(shown);
    m_ClearStars[i]->set_activeIndex(static_cast<int>(i) < lit ? 1 : 0);
  }
}

// `position` is the place in the list from 1 and `entry.rank` the ranking with ties, so they can
// differ: the second of two players tied for first gets the plain frame and number 2, but rank 1
// in the text.
void UISoulTowerFloorRankItem::Setup_Tower_1(int position, const PairRankData& entry) {
  // Clears any second-tower entry so that OnUserClicked does nothing on this row.
  mTower2RankData.reset();
  ShowStars(false, 0);
  m_Frame->set_activeIndex(position == 1 ? 0 : 1);
  m_RankImage->set_alpha(position == 1 ? 1.0f : 0.0f);
  m_RankNum->set_text(GlobalData::GetLocalizeText("POPUP_SoulTowerFloorRank_RankNum", position));
  // Points into `entry`, not at a copy. A plain user comes first; failing that, the ranked user is
  // shown with the season's text instead.
  const P_SoulTowerFloorUserData* user = entry.user_data ? &*entry.user_data : nullptr;
  const char* key = "POPUP_SoulTowerFloorRank_Rank";
  if (user == nullptr && entry.rank_user_data) {
    user = &*entry.rank_user_data;
    key = "POPUP_SoulTowerFloorRank_SeasonRank";
  }
  if (user == nullptr) return;
  m_Nickname->set_text(user->nickname);
  m_RankText->set_text(GlobalData::GetLocalizeText(
      key, UIColor::GetColorizePreSetString(std::to_string(entry.rank),
                                            UIColor::eCOLOR_PRE_SET::GreenGra)));
  m_ClearTimeText->set_text(
      TolvTime::ParserByMinSec(static_cast<double>(user->clear_time_seconds), false));
  if (UI_CardSmall* card = mCardSmall.get()) card->Setup(user->key_card_idn);
}

void UISoulTowerFloorRankItem::Setup_Tower_2(const P_SoulTower2FloorRankData& entry) {
  // Kept for OnUserClicked, which needs the whole card list, while the row shows the first card.
  mTower2RankData = entry;
  ShowStars(true, entry.first_clear_star);
  const bool first = entry.rank == 1;
  m_Frame->set_activeIndex(first ? 0 : 1);
  m_RankImage->set_alpha(first ? 1.0f : 0.0f);
  m_RankNum->set_text(UIColor::GetColorizePreSetString(
      GlobalData::GetLocalizeText("POPUP_SoulTowerFloorRank_RankNum", entry.rank),
      first ? UIColor::eCOLOR_PRE_SET::GoldGraStrong : UIColor::eCOLOR_PRE_SET::BeigeGraStrong));
  m_RankText->set_text("");
  m_Nickname->set_text(GlobalData::GetLocalizeText("POPUP_SoulTowerFloorRank_UserNameWithLevel",
                                                   entry.user_level, entry.nickname));
  m_ClearTimeText->set_text(GlobalData::GetLocalizeText(
      "POPUP_SoulTowerFloorRank_Tower2_ClearRankingTime", entry.first_clear_time));
  if (UI_CardSmall* card = mCardSmall.get()) {
    const bool hasCard = entry.card_list && !entry.card_list->empty();
    // Hidden without cards, so a reused row doesn't keep the last player's face.
    card->gameObject().SetActive(hasCard);
    if (hasCard) card->Setup(static_cast<const CS_CardBaseShortData&>(entry.card_list->front()));
  }
}

void UISoulTowerFloorRankItem::OnUserClicked() {
  if (!mTower2RankData || !mTower2RankData->card_list || mTower2RankData->card_list->empty())
    return;
  modes::SoundTooltip();
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  // Two lists in step: supports[i] belongs to cards[i].
  std::vector<CS_CardBaseShortData> cards;
  std::vector<eSUPPORTER_TYPE> supports;
  for (const P_SoulTower2FloorRankCardData& card : *mTower2RankData->card_list) {
    cards.push_back(card);
    supports.push_back(card.support_type);
  }
  auto record = TooltipProperty::POP<TooltipUserInfoProperty>();
  // The first card is read from the stored entry because `cards` is moved away in the same call.
  record->Setup(mTower2RankData->user_level, mTower2RankData->nickname,
                mTower2RankData->card_list->front().card_idn, std::move(cards), std::move(supports),
                m_FaceParent->GetComponent<UIWidget>(), "", "");
  tooltips->Open(std::move(record));
}

// ---- popup
// ---------------------------------------------------------------------------------------

PopupSoulTowerFloorRankProperty::PopupSoulTowerFloorRankProperty() {
  m_PopupName = POPUP_SoulTowerFloorRank::kPopupName;
}

void POPUP_SoulTowerFloorRank::OpenPopup(const FloorUserPairData& pair) {
  auto record = std::make_unique<PopupSoulTowerFloorRankProperty>();
  record->m_PairData = pair;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_SoulTowerFloorRank::OpenPopupTower2(
    int32_t floor, const std::vector<P_SoulTower2FloorRankData>& ranks) {
  auto record = std::make_unique<PopupSoulTowerFloorRankProperty>();
  record->m_Floor = floor;
  record->m_Tower2RankList = ranks;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// A user list takes precedence and gets its ranks here; a rank list brings its own. Equal times
// share a rank and the next time gets the following number, so times of 60, 60 and 75 seconds give
// 1, 1, 2. Only neighbours are compared, so the user list has to come sorted by time.
std::vector<POPUP_SoulTowerFloorRank::PairRankData> POPUP_SoulTowerFloorRank::RankRows(
    const FloorUserPairData& pair) {
  std::vector<PairRankData> rows;
  if (pair.m_UserList) {
    int64_t rank = 0;
    for (size_t i = 0; i < pair.m_UserList->size(); ++i) {
      const P_SoulTowerFloorUserData& user = (*pair.m_UserList)[i];
      if (i == 0 || user.clear_time_seconds != (*pair.m_UserList)[i - 1].clear_time_seconds) ++rank;
      rows.push_back({rank, user, std::nullopt});
    }
  } else if (pair.m_RankList) {
    for (const P_SoulTowerFloorUserRankData& user : *pair.m_RankList)
      rows.push_back({user.ranking, std::nullopt, user});
  }
  return rows;
}

void POPUP_SoulTowerFloorRank::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PopupSoulTowerFloorRankProperty* prop = PropertyAs<PopupSoulTowerFloorRankProperty>();
  if (prop == nullptr) return;
  mIsTower2 = !prop->m_PairData;
  mTower_1_List.clear();
  if (prop->m_PairData) {
    m_Title->set_text(
        GlobalData::GetLocalizeText("POPUP_SoulTowerFloorRank_Title", prop->m_PairData->m_Floor));
    mTower_1_List = RankRows(*prop->m_PairData);
  } else {
    mFloor = prop->m_Floor;
    mTower_2_RankList = prop->m_Tower2RankList;
    m_Title->set_text(
        GlobalData::GetLocalizeText("POPUP_SoulTowerFloorRank_Tower2_ClearRankingTitle", mFloor));
  }
  // Taken before the scroll's Init, since the rows look for a card under their own face parent.
  mRankerFace = modes::TakeCardSmall(m_RankerTamplate->m_FaceParent.get(), 20, 50);
  // The setup callback holds a Ref and checks it, so a call that comes after the popup is gone
  // does nothing.
  engine::Ref<POPUP_SoulTowerFloorRank> self(this);
  m_Scroll->Init<UISoulTowerFloorRankItem>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UISoulTowerFloorRankItem>()) item->Init();
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->SetupRows(rows);
      });
}

void POPUP_SoulTowerFloorRank::Begin() {
  PopupBase::Begin();
  m_Scroll->Refresh(static_cast<int>(mIsTower2 ? mTower_2_RankList.size() : mTower_1_List.size()));
}

void POPUP_SoulTowerFloorRank::SetupRows(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    const int index = row->Index();
    // Rows already up to date or without a place in the data are left alone.
    if (!row->NeedRefresh || index < 0) continue;
    auto* item = row->ItemComponent<UISoulTowerFloorRankItem>();
    if (item == nullptr) continue;
    item->gameObject().set_name("Ranker_" + std::to_string(index));
    if (!mIsTower2 && index < static_cast<int>(mTower_1_List.size())) {
      item->Setup_Tower_1(index + 1, mTower_1_List[static_cast<size_t>(index)]);
    } else if (mIsTower2 && index < static_cast<int>(mTower_2_RankList.size())) {
      item->Setup_Tower_2(mTower_2_RankList[static_cast<size_t>(index)]);
    }
  }
}

void POPUP_SoulTowerFloorRank::UnInit() {
  // The rows go before the card that was taken for their template.
  if (m_Scroll) m_Scroll->ItemDestroy();
  modes::Release(mRankerFace.get());
  mRankerFace = nullptr;
  PopupBase::UnInit();
}
