#pragma once
// UIRewardContents: the item widgets a reward row draws rewards with, made on demand from the
// template manager: a card (small, or middle under the row's middle-card parent), a card piece,
// equipment, a use item and a game item. A row initialised for one reward type makes only that
// kind; one initialised without a reward makes all of them (list rows).
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "net/messages/CS_RewardData.h"
#include "ui/UIBase.h"

class UI_CardMiddle;
class UI_CardPiece;
class UI_CardSmall;
class UI_Equip;
class UI_GameItem;
class UI_UseItem;

class UIRewardContents {
 public:
  UIRewardContents();
  ~UIRewardContents();
  UIRewardContents(const UIRewardContents&) = delete;
  UIRewardContents& operator=(const UIRewardContents&) = delete;

  bool IsRandomCount = false;
  bool IsIconOnly = false;

  // Makes the widgets: all kinds for onlyReward None, else only that type's kind (ignored types
  // never), each hidden, deeper by the depths, tooltips on, clicks on unless disabled.
  void Init(engine::GameObject* parent, engine::GameObject* cardMiddleParent, int addWidgetDepth,
            int forcedLabelDepth, bool disableClick, eREWARD_TYPE onlyReward = eREWARD_TYPE::None);
  void InitWithReward(engine::GameObject* parent, engine::GameObject* cardMiddleParent,
                      const CS_RewardData* reward, int addWidgetDepth, int forcedLabelDepth,
                      bool disableClick);
  void SetIgnoreRewards(std::vector<eREWARD_TYPE> ignored) { mIgnoreRewards = std::move(ignored); }
  bool IsIgnoreRewards(eREWARD_TYPE type) const;

  // The widget that now shows the reward (not yet shown: the caller shows it), or none for a type
  // without a widget or without that kind made.
  UIBase* Setup();
  UIBase* Setup(const CS_RewardData& reward);
  UIBase* Setup(eREWARD_TYPE type, int value, int count);
  void AllUIHide();
  // Every widget back to the template manager.
  void UnInit();

  const std::optional<CS_RewardData>& CurrentReward() const { return mRewardData; }
  UIBase* CurrentUI() const { return mCurrentUI.get(); }
  UI_Equip* Equip() const;
  UI_CardSmall* CardSmall() const;
  UI_CardMiddle* CardMiddle() const;

 private:
  template <class T>
  void Make(engine::Ref<T>& slot, const char* name, engine::GameObject* parent, int addWidgetDepth,
            int forcedLabelDepth, bool disableClick);

  engine::Ref<UI_CardSmall> mUICardSmall;
  engine::Ref<UI_CardMiddle> mUICardMiddle;
  engine::Ref<UI_CardPiece> mUICardPiece;
  engine::Ref<UI_Equip> mUIEquip;
  engine::Ref<UI_UseItem> mUIUseItem;
  engine::Ref<UI_GameItem> mUIGameItem;
  engine::Ref<engine::GameObject> mUIParent;
  engine::Ref<engine::GameObject> mCardMiddleParent;
  std::optional<CS_RewardData> mRewardData;
  engine::Ref<UIBase> mCurrentUI;
  std::vector<eREWARD_TYPE> mIgnoreRewards;
};
