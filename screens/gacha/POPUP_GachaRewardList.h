#pragma once
// POPUP_GachaRewardList: what a reward source can give (a mixed gacha, a gift box, an openable or
// selectable item, a dungeon's or a raid's bonus): one row per possible reward with its count or
// count range. The possible rewards of a source come from the server once per run
// (C2G_ServerRewardListGet, cached by the player model); several sources are merged, with the
// min-max switch into one row per reward, and sorted.
//
//   POPUP_GachaRewardList::OpenPopup(eREWARD_TYPE::GachaIDN, goods.gacha_idn, goods.gacha_name,
//   nullptr, tooltip);
#include <memory>
#include <string>
#include <vector>

#include "data/GameItemInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_ServerRewardData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

struct G2C_ServerRewardListGetAck;

class PopupGachaRewardItem {
 public:
  PopupGachaRewardItem(eREWARD_TYPE type, int32_t value) : rewardType(type), rewardValue(value) {}
  eREWARD_TYPE rewardType = eREWARD_TYPE::None;
  int32_t rewardValue = 0;
};

class PopupGachaRewardListProperty : public PopupProperty {
 public:
  std::vector<PopupGachaRewardItem> m_RewardItemList;
  eGameItemType m_GameItemType = eGameItemType::None;
  bool m_IsUseMinMax = false;
  std::string m_Title;
  std::string m_ChanceTooltip;
};

class UIPopupGachaRewardListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGachaRewardListContent, engine::Behaviour)

 public:
  engine::Ref<UIRewardListItem> m_RewardItem;
  engine::Ref<UILabel> m_Text;
  ENGINE_REFS(m_RewardItem, m_Text)

  void Init();
  void UnInit();
  void Setup(const CS_ServerRewardData& reward);

  // The row's text: the reward's name and count (or count range) in its colour.
  static std::string Text(const CS_ServerRewardData& reward);
};

class POPUP_GachaRewardList : public PopupBase {
  ENGINE_COMPONENT(POPUP_GachaRewardList, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GachaRewardList";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIWidget> m_ChanceTooltipButton;
  engine::Ref<UIDraggablePanel2> m_List;
  ENGINE_REFS(m_Title, m_Description, m_ChanceTooltipButton, m_List)
  ENGINE_METHODS(OnChanceTooltipClicked)

  static void OpenPopup(eREWARD_TYPE reward_type, int32_t reward_value, std::string title,
                        delegatePopupCallback callback, std::string chance_tooltip);
  static void OpenPopupList(std::vector<PopupGachaRewardItem> item_list, std::string title,
                            bool isUseMinMax, delegatePopupCallback callback,
                            std::string chance_tooltip);
  static void OpenPopupGameItem(eGameItemType game_item_type, eREWARD_TYPE reward_type,
                                int32_t reward_value, std::string title,
                                delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void OnChanceTooltipClicked();

  const std::vector<CS_ServerRewardData>& Shown() const { return mList; }
  // One entry per reward with min-max (the widest range), else every entry; then the show order:
  // order ascending, grade value descending, type rank ascending (stable).
  static std::vector<CS_ServerRewardData> MergeAndSort(
      const std::vector<CS_ServerRewardData>& entries, bool use_min_max);
  static int GradeValue(const CS_ServerRewardData& reward);
  static int TypeRank(eREWARD_TYPE type);

 private:
  void SortAndShow(const std::vector<CS_ServerRewardData>& entries);
  void OnAnswer(const G2C_ServerRewardListGetAck& ack);

  std::vector<CS_ServerRewardData> mList;
};

void RegisterPOPUP_GachaRewardListTemplate();
