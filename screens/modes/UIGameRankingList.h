#pragma once
// UIGameRankingList: the ranking of one ranking type that the ranked modes share: a recycling list
// of rows (UIGameRankingListItem) with the player's own row pinned below it, a loading text while
// the ranking is being fetched and an empty text when it has no rows.
//
//   list.Init(eGameRankingType::TrainingCenter, CardSmall | GuildEmblem | GuildDetailEmblem);
//   list.ShowLoading(true);                               // while the request is out
//   list.SetupRankDataList(type, rows, own, shownMax);    // the answer
//   list.UnInit();                                        // with the page
#include <optional>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPanel.h"
#include "net/messages/Enums.h"
#include "screens/modes/GameRankingRecord.h"
#include "screens/modes/UIGameRankingListItem.h"
#include "ui/UIDraggablePanel2.h"

class UIGameRankingList : public engine::Behaviour {
  ENGINE_COMPONENT(UIGameRankingList, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_RootPanel;
  engine::Ref<LocalizeText> m_LoadingText;
  engine::Ref<engine::GameObject> m_RankItemTemplate;
  engine::Ref<UIDraggablePanel2> m_RankScroll;
  engine::Ref<engine::GameObject> m_MyRankPosition;
  ENGINE_REFS(m_RootPanel, m_LoadingText, m_RankItemTemplate, m_RankScroll)
  ENGINE_OPTIONAL_REFS(m_MyRankPosition, mMyRankItem)

  void Init(eGameRankingType defaultType, int createFlags);
  void UnInit();
  bool IsShow() const { return mIsShow; }
  eGameRankingType RankType() const { return mRankType; }
  void SetShow(bool show);
  void ShowLoading(bool show);
  // At most maxShown rows of the list are shown.
  void SetupRankDataList(eGameRankingType type, std::vector<GameRankingRecord> rows,
                         const GameRankingRecord* own, int maxShown);

  const std::vector<GameRankingRecord>& RankDataList() const { return mRankDataList; }
  UIGameRankingListItem* MyRankItem() const { return mMyRankItem.get(); }

 private:
  bool mIsShow = false;
  eGameRankingType mRankType = eGameRankingType::None;
  std::vector<GameRankingRecord> mRankDataList;
  engine::Ref<UIGameRankingListItem> mMyRankItem;
  int mUICreateFlags = 0;
};
