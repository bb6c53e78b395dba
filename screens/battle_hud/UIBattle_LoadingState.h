#pragma once
// UIBattle_LoadingState: in raid rooms, which members have finished loading (a small card, the
// nickname and a blinking state per room slot); in arena and raid battles, the popup that waits
// for the other side while a peer is offline.
// UIBattle_WaitingDeck: the next deck of one side in arena battles, sliding in while commands are
// awaited and out while a side is choosing.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/engine/BattleData.h"
#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RaidPlayer.h"
#include "net/messages/Enums.h"

class CardDeck;
class UI_CardSmall;

// Per raid room slot: whether a network player with the slot's player index is online.
std::vector<bool> RaidSlotsOnline(const std::vector<CS_RaidPlayer>& slots,
                                  const std::vector<BattleData::InNetworkBattlePlayer>& network);

class UIBattle_LoadingState : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_LoadingState, engine::Behaviour)

 public:
  static constexpr int kSlotCount = 4;

  engine::Ref<UIWidget> m_RaidLoadingPopup;
  engine::Ref<UIWidget> m_ArenaLoadingPopup;
  std::array<engine::Ref<engine::GameObject>, kSlotCount> m_PlayerSlot;
  std::array<engine::Ref<UILabel>, kSlotCount> m_PlayerNames;
  std::array<engine::Ref<LocalizeText>, kSlotCount> m_States;
  std::array<engine::Ref<TweenAlpha>, kSlotCount> m_Alpha;
  engine::Ref<UITable> m_Table;
  ENGINE_OPTIONAL_REFS(m_RaidLoadingPopup, m_ArenaLoadingPopup, m_PlayerSlot, m_PlayerNames,
                       m_States, m_Alpha, m_Table, mPlayerIcon)

  void Init(eBattleMode mode);
  void Setup(int slot, const CS_RaidPlayer& player);
  void SetConnected(int slot, bool connected);
  void ShowNetworkStatePopup(bool show);
  bool IsShow() const;
  void UnInit();

  UI_CardSmall* Icon(int slot) const;

 private:
  std::vector<engine::Ref<UI_CardSmall>> mPlayerIcon;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};

class UIBattle_WaitingDeck : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_WaitingDeck, engine::Behaviour)

 public:
  enum class eSidePosition { Left = 0, Right = 1 };
  static constexpr float kSlideTime = 0.2f;

  engine::Ref<UIWidget> m_Target;
  engine::Ref<engine::GameObject> m_Grid;
  engine::Ref<UISprite> m_Number;
  ENGINE_OPTIONAL_REFS(m_Target, m_Grid, m_Number, mCardSmallList)
  eSidePosition SidePosition = eSidePosition::Left;

  void Init();
  void SetupDeck(const CardDeck* deck);
  // The wait callback, when given, runs when the slide ends.
  void Open(std::function<void()> wait);
  void Close(std::function<void()> wait);
  void UnInit();

  bool IsValid() const { return mIsValid; }
  bool IsOpen() const { return mIsOpen; }
  bool IsAnimating() const { return mAnimating; }
  const std::vector<engine::Ref<UI_CardSmall>>& Cards() const { return mCardSmallList; }

 private:
  void Slide(float toX, std::function<void()> wait);
  void OnSlideEnd();

  std::vector<engine::Ref<UI_CardSmall>> mCardSmallList;
  bool mIsValid = false;
  bool mIsOpen = false;
  bool mAnimating = false;
  engine::Vector3 mTargetStartPos;
  std::function<void()> mWait;
};
