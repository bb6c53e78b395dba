#pragma once
// The event dungeon page's detail panels: the base every panel shares, and the monsters, rewards
// and paid game items of the shown dungeon. A panel shows only when it has something to show.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_EventDungeonData.h"
#include "net/messages/CS_EventDungeonRewardData.h"
#include "net/messages/CS_PaidGameItemData.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardSmall.h"

class PAGE_EventDungeon;

class UIED_DetailBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_DetailBase, engine::Behaviour)

 public:
  engine::Ref<UITable> m_TitleTable;
  ENGINE_OPTIONAL_REFS(m_TitleTable, mPage)

  // Keeps the page, lays the title out and starts hidden.
  virtual void Init(PAGE_EventDungeon& page);
  virtual void UnInit() {}
  // Changes the object's activity only when it differs.
  virtual void SetActive(bool active);
  // Null: the panel hides.
  virtual void UpdateInfo(const CS_EventDungeonData* data) = 0;
  virtual bool IsAvailable(const std::vector<int32_t>& /*deck*/) { return true; }

 protected:
  engine::Ref<PAGE_EventDungeon> mPage;
};

// One reward row: the reward, the battle-event mark, and for the exp row the exp it is worth.
class UIED_RewardContents : public UIRewardListItem {
  ENGINE_COMPONENT(UIED_RewardContents, UIRewardListItem)

 public:
  engine::Ref<UISprite> m_EventIcon;
  ENGINE_OPTIONAL_REFS(m_EventIcon)
  float mExp = 0;

  // The exp row: its icon without a value.
  void SetupExp(float exp);
  // The exp row names the exp it gives; other rows show their reward's tooltip.
  void Tooltip_Draw(bool show) override;
};

class UIED_Rewards : public UIED_DetailBase {
  ENGINE_COMPONENT(UIED_Rewards, UIED_DetailBase)

 public:
  struct RewardContainer {
    std::optional<CS_EventDungeonRewardData> dungeon_reward;
    std::optional<CS_RewardData> event_reward;
    float reward_exp_value = 0;
  };

  engine::Ref<UIED_RewardContents> m_Template;
  engine::Ref<UITable> m_RewardTable;
  ENGINE_REFS(m_Template, m_RewardTable)
  ENGINE_OPTIONAL_REFS(mRewardContents)

  // The rows of a record, in order: the exp row when the record gives exp, then its dungeon
  // rewards (the main dungeon's for a linked record or a record without a list when it merges
  // them, else its own), then the running battle event's rewards.
  static std::vector<RewardContainer> Containers(const CS_EventDungeonData& data,
                                                 const CS_EventDungeonData* main,
                                                 const std::vector<CS_RewardData>& event_rewards);

  void Init(PAGE_EventDungeon& page) override;
  void UnInit() override;
  void UpdateInfo(const CS_EventDungeonData* data) override;
  const std::vector<RewardContainer>& CurrentList() const { return mCurrentList; }
  const std::vector<engine::Ref<UIED_RewardContents>>& Rows() const { return mRewardContents; }

 private:
  std::vector<RewardContainer> mCurrentList;
  std::vector<engine::Ref<UIED_RewardContents>> mRewardContents;
};

// One monster of the detail view: a small card from the widget pool, at m_CardSmallScale, whose
// tap shows the monster's name.
class UIED_MonsterContents : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_MonsterContents, engine::Behaviour)

 public:
  engine::Vector3 m_CardSmallScale{0.7f, 0.7f, 1};
  ENGINE_OPTIONAL_REFS(mCardSmall)
  ENGINE_METHODS(OnClick)

  void Setup(const CS_EventDungeonMonsterData& monster);
  void UnInit();
  void OnClick();
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
};

class UIED_Monsters : public UIED_DetailBase {
  ENGINE_COMPONENT(UIED_Monsters, UIED_DetailBase)

 public:
  // One row per monster: the template and its copies beside it, laid out by the table.
  engine::Ref<UITable> m_MosterTable;
  engine::Ref<UIED_MonsterContents> m_Template;
  ENGINE_REFS(m_MosterTable, m_Template)
  ENGINE_OPTIONAL_REFS(mMonsterContents)

  void Init(PAGE_EventDungeon& page) override;
  void UnInit() override;
  void UpdateInfo(const CS_EventDungeonData* data) override;
  // The small cards shown, one per monster.
  std::vector<UI_CardSmall*> ShownCards() const;
  const std::vector<engine::Ref<UIED_MonsterContents>>& Contents() const {
    return mMonsterContents;
  }

 private:
  std::vector<engine::Ref<UIED_MonsterContents>> mMonsterContents;
  std::vector<CS_EventDungeonMonsterData> mMonsterList;
};

class UIED_PaidGameItem : public UIED_DetailBase {
  ENGINE_COMPONENT(UIED_PaidGameItem, UIED_DetailBase)

 public:
  engine::Ref<UIRewardListItem> m_Template;
  engine::Ref<UITable> m_ItemTable;
  ENGINE_REFS(m_Template, m_ItemTable)
  ENGINE_OPTIONAL_REFS(mItemContents)

  void Init(PAGE_EventDungeon& page) override;
  void UnInit() override;
  void UpdateInfo(const CS_EventDungeonData* data) override;
  const std::vector<engine::Ref<UIRewardListItem>>& Rows() const { return mItemContents; }

 private:
  std::vector<CS_PaidGameItemData> mCurrentList;
  std::vector<engine::Ref<UIRewardListItem>> mItemContents;
};
