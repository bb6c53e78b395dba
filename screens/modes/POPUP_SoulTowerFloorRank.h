#pragma once
// POPUP_SoulTowerFloorRank: the players of one soul tower floor: for tower 1 those who stopped at
// that floor (ranked by clear time, equal times sharing a rank) or, in a ranked season, their
// season ranks; for tower 2 the first-clear ranking of the floor with stars and cards.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/P_SoulTower2FloorRankData.h"
#include "net/messages/P_SoulTowerFloorUserData.h"
#include "net/messages/P_SoulTowerFloorUserRankData.h"
#include "player/PlayerSoulTowerData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

// The players of a tower-1 floor as the floor's detail answer gave them.
using FloorUserPairData = PlayerSoulTowerData::FloorUserPairData;

class POPUP_SoulTowerFloorRank;

class UISoulTowerFloorRankItem : public engine::Behaviour {
  ENGINE_COMPONENT(UISoulTowerFloorRankItem, engine::Behaviour)

 public:
  struct PairRankData {
    int64_t rank = 0;
    std::optional<P_SoulTowerFloorUserData> user_data;
    std::optional<P_SoulTowerFloorUserRankData> rank_user_data;
  };

  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<engine::GameObject> m_FaceParent;
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UILabel> m_RankNum;
  engine::Ref<UIWidget> m_RankImage;
  engine::Ref<UILabel> m_RankText;
  engine::Ref<UILabel> m_ClearTimeText;
  std::vector<engine::Ref<UISpriteMulti>> m_ClearStars;
  ENGINE_REFS(m_Frame, m_FaceParent, m_Nickname, m_RankNum, m_RankImage, m_RankText,
              m_ClearTimeText, m_ClearStars)
  ENGINE_OPTIONAL_REFS(mCardSmall)
  ENGINE_METHODS(OnUserClicked)

  void Init();
  void Setup_Tower_1(int position, const PairRankData& entry);
  void Setup_Tower_2(const P_SoulTower2FloorRankData& entry);
  void OnUserClicked();
  void UnInit() {}

  UI_CardSmall* Card() const { return mCardSmall.get(); }

 private:
  void ShowStars(bool shown, int lit);

  engine::Ref<UI_CardSmall> mCardSmall;
  std::optional<P_SoulTower2FloorRankData> mTower2RankData;
};

class PopupSoulTowerFloorRankProperty : public PopupProperty {
 public:
  PopupSoulTowerFloorRankProperty();
  std::optional<FloorUserPairData> m_PairData;
  int32_t m_Floor = 0;
  std::vector<P_SoulTower2FloorRankData> m_Tower2RankList;
};

class POPUP_SoulTowerFloorRank : public PopupBase {
  ENGINE_COMPONENT(POPUP_SoulTowerFloorRank, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_SoulTowerFloorRank";
  using PairRankData = UISoulTowerFloorRankItem::PairRankData;

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<UISoulTowerFloorRankItem> m_RankerTamplate;
  ENGINE_REFS(m_Title, m_Scroll, m_RankerTamplate)
  ENGINE_OPTIONAL_REFS(mRankerFace)

  static void OpenPopup(const FloorUserPairData& pair);
  static void OpenPopupTower2(int32_t floor, const std::vector<P_SoulTower2FloorRankData>& ranks);
  // Tower 1's rows: the players in the answer's order with dense ranks by clear time, or the
  // season's ranks.
  static std::vector<PairRankData> RankRows(const FloorUserPairData& pair);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  const std::vector<PairRankData>& Tower1List() const { return mTower_1_List; }

 private:
  void SetupRows(UIDraggablePanel2::Rows rows);

  engine::Ref<UI_CardSmall> mRankerFace;
  std::vector<PairRankData> mTower_1_List;
  bool mIsTower2 = false;
  int32_t mFloor = 0;
  std::vector<P_SoulTower2FloorRankData> mTower_2_RankList;
};
