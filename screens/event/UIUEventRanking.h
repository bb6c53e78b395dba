#pragma once
// UIUEventRanking: the detail of a ranking event: one ranking object at a time (arrows cycle them),
// its ranking list with the player's or guild's own row, the time left, the time of the last fetch
// and the object's rank rewards. Rankings are fetched on demand and cached by the event model.
//
// UISimpleRankingList: a title row, the recycled rank rows and the own-rank row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventObject_Ranking.h"
#include "player/PlayerEventData.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"

class UIUEventRoot;

class UISimpleRankingListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UISimpleRankingListItem, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UISpriteMulti> m_RankerBGIMG;
  engine::Ref<UILabel> m_Ranking;
  std::vector<engine::Ref<UILabel>> m_FieldTextList;
  ENGINE_OPTIONAL_REFS(m_Frame, m_RankerBGIMG, m_Ranking, m_FieldTextList)

  void ClearLabels();
  // The texts column by column; columns beyond them show "-".
  void ShowFields(const std::vector<std::string>& fields);
};

// A plain rank row (frame on odd rows, rank, name, value); the ranking view does not use it.
class UIUEventRankingItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventRankingItem, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_Rank;
  engine::Ref<UILabel> m_Ranker;
  engine::Ref<UILabel> m_StackCount;
  ENGINE_REFS(m_Frame, m_Rank, m_Ranker, m_StackCount)

  void Setup(bool odd, int rank, const engine::Color& rank_color, const std::string& ranker,
             int64_t value);
};

class UISimpleRankingList : public engine::Behaviour {
  ENGINE_COMPONENT(UISimpleRankingList, engine::Behaviour)

 public:
  using RankEntry = PlayerEventData::UEvent_RankEntry;

  engine::Ref<UIPanel> m_RootPanel;
  engine::Ref<LocalizeText> m_LoadingText;
  engine::Ref<UISimpleRankingListItem> m_RankTitle;
  engine::Ref<UISimpleRankingListItem> m_MyRank;
  engine::Ref<UIDraggablePanel2> m_RankScroll;
  ENGINE_REFS(m_RootPanel, m_LoadingText, m_RankTitle, m_RankScroll)
  ENGINE_OPTIONAL_REFS(m_MyRank)

  void Init(const std::vector<std::string>& title_fields);
  void UnInit();
  void SetShow(bool show);
  void ShowLoading(bool loading);
  void UpdateTitleField(const std::vector<std::string>& fields);
  void UpdateRankData(const std::vector<RankEntry>* rank_list, int32_t total_ranker,
                      int32_t in_ranker_value, const std::optional<RankEntry>& my_rank);
  static std::string GetRankingColorText(int32_t ranking, const std::string& text);
  // The own row's rank: the plain rank at a rate of 0 or 1, else the rank and the rate.
  static std::string RankText(int32_t ranking, int32_t total_ranker, int32_t in_ranker_value);

  bool IsShow() const { return mIsShow; }
  const std::vector<RankEntry>& RankList() const { return mRankDataFieldList; }

 private:
  void SetupRow(UISimpleRankingListItem& row, int index) const;

  std::vector<RankEntry> mRankDataFieldList;
  bool mIsShow = false;
};

class UIUEventRanking : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventRanking, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_RemainTimeText;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UILabel> m_MissionTitle;
  engine::Ref<UIWidget> m_ArrowGroup;
  engine::Ref<UISimpleRankingList> m_EventRanking;
  engine::Ref<LocalizeText> m_CurrRank;
  engine::Ref<LocalizeText> m_CurrStackScore;
  engine::Ref<LocalizeText> m_RankingRefreshTimeText;
  std::vector<engine::Ref<UIDisable>> m_DisableButtonsWhenFinished;
  ENGINE_REFS(m_Root, m_Title, m_RemainTimeText, m_Description, m_MissionTitle, m_ArrowGroup,
              m_EventRanking, m_CurrRank, m_CurrStackScore, m_RankingRefreshTimeText)
  ENGINE_OPTIONAL_REFS(m_DisableButtonsWhenFinished)
  ENGINE_METHODS(OnPrevObjectArrowClicked, OnNextObjectArrowClicked, OnRefreshRankingClicked,
                 OnShowRewardClicked, OnShortcutJumpClicked)

  void Init(UIUEventRoot* root);
  void SetHide();
  void UnInit();
  void Setup(const CS_UEventDetailData& detail);

  void OnPrevObjectArrowClicked();
  void OnNextObjectArrowClicked();
  void OnRefreshRankingClicked();
  void OnShowRewardClicked();
  void OnShortcutJumpClicked();

  bool IsShow() const { return mIsShow; }
  bool IsEventFinished() const { return mIsEventFinished; }
  int SelectedIndex() const { return mSelectedValueIdx; }

 protected:
  void LateUpdate() override;

 private:
  bool UpdateRemainText();
  void UpdateFinishedTexts();
  void UpdateRankingObject(int index);
  void UpdateRankingList();
  void RefreshRanking();
  int ObjectCount() const;
  const CS_UEventObject_Ranking* SelectedObject() const;

  bool mUpdateEnable = false;
  bool mIsEventFinished = false;
  UIUEventRoot* mRoot = nullptr;
  bool mHasData = false;
  CS_UEventDetailData mData;
  int mSelectedValueIdx = -1;
  KVL::DateTime mLastGetTime = KVL::DateTime::MinValue();
  bool mIsShow = false;
  std::vector<std::string> mPlayerTypeFieldList;
  std::vector<std::string> mGuildTypeFieldList;
  float _tmponesec = 0.0f;
};
