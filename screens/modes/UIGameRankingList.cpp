/*
 * Feeds ranking records to a recycling scroll list and to one separate row for the player. Init
 * registers the callbacks that create, release and draw rows; the draw callback reads
 * mRankDataList by index, so the list is replaced before the scroll is refreshed. Loading, empty
 * and filled states share one text label and are switched by alpha.
 */
#include "screens/modes/UIGameRankingList.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"

void UIGameRankingList::Init(eGameRankingType defaultType, int createFlags) {
  mRankType = defaultType;
  mUICreateFlags = createFlags;
  if (engine::GameObject* position = m_MyRankPosition.get()) {
    engine::GameObject& own = engine::Instantiate(*m_RankItemTemplate, &position->transform());
    own.set_name("MyRank");
    own.SetActive(true);
    own.transform().set_localPosition({});
    mMyRankItem = own.GetComponent<UIGameRankingListItem>();
    if (mMyRankItem) mMyRankItem->Init(createFlags, true);
  }
  // The scroll keeps these callbacks, so they hold a Ref they can test instead of a bare this.
  engine::Ref<UIGameRankingList> self(this);
  m_RankScroll->Init<UIGameRankingListItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIGameRankingListItem>())
            item->Init(self->mUICreateFlags, false);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIGameRankingListItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const int count = static_cast<int>(self->mRankDataList.size());
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Skips rows that need no redraw and indexes outside the current data.
          if (!row->NeedRefresh || index < 0 || index >= count) continue;
          if (auto* item = row->ItemComponent<UIGameRankingListItem>()) {
            item->Setup(&self->mRankDataList[static_cast<size_t>(index)]);
          }
        }
      });
  // Alpha is set directly because SetShow returns early when the flag is already false.
  m_RootPanel->set_alpha(0.0f);
  m_LoadingText->set_alpha(0.0f);
  mIsShow = false;
}

void UIGameRankingList::UnInit() {
  if (UIGameRankingListItem* own = mMyRankItem.get()) {
    // The row hands back its widgets before the object created in Init is destroyed.
    own->UnInit();
    engine::Destroy(&own->gameObject());
  }
  mMyRankItem = nullptr;
  if (m_RankScroll) m_RankScroll->ItemDestroy();
  mRankDataList.clear();
}

void UIGameRankingList::SetShow(bool show) {
  if (show == mIsShow) return;
  mIsShow = show;
  m_RootPanel->set_alpha(show ? 1.0f : 0.0f);
}

void UIGameRankingList::ShowLoading(bool show) {
  if (auto* panel = m_RankScroll->gameObject().GetComponent<UIPanel>())
    panel->set_alpha(show ? 0.0f : 1.0f);
  m_LoadingText->set_alpha(show ? 1.0f : 0.0f);
  if (!show) return;
  m_LoadingText->SetText("COMMON_RankingLoading");
  // Clears the player's old rank while new data is on its way.
  if (mMyRankItem) mMyRankItem->SetupEmpty();
}

void UIGameRankingList::SetupRankDataList(eGameRankingType type,
                                          std::vector<GameRankingRecord> rows,
                                          const GameRankingRecord* own, int maxShown) {
  ShowLoading(false);
  SetShow(true);
  mRankType = type;
  // Copied before the list is replaced, since own may point into the old list.
  std::optional<GameRankingRecord> ownCopy;
  if (own != nullptr) ownCopy = *own;
  mRankDataList = std::move(rows);
  if (!mRankDataList.empty()) {
    // 200 rows with maxShown 100 give 100; a negative maxShown counts as 0.
    m_RankScroll->Refresh(std::min(static_cast<int>(mRankDataList.size()), std::max(maxShown, 0)));
  } else {
    m_RankScroll->Refresh(0);
    // Reuses the loading label, which ShowLoading(false) has hidden above, so that call has to
    // come first.
    m_LoadingText->SetText("COMMON_RankingEmpty");
    m_LoadingText->set_alpha(1.0f);
  }
  m_RankScroll->ResetPosition();
  if (UIGameRankingListItem* item = mMyRankItem.get()) item->Setup(ownCopy ? &*ownCopy : nullptr);
}
