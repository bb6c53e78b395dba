#pragma once
// UI_BattleResult_Raid: the raid result. Every player of the room sees one face-down reward card
// per player, picks one while the raid server counts down, then sees every card revealed; in some
// raids the leader picks one more (the leader bonus). The panel then sends the player on: the
// next battle step, back into the raid room (the leader re-creates it), the raid lobby or the main
// page. The game server's exp record gives the own card's exp, level-up and the account level-up.
//
// It listens to the raid server's reward messages and the game server's reward push from Init to
// Uninit; the push is applied to the models before the panel hears it, so the panel only shows it.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/Enums.h"
#include "net/messages/RaidMessages.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIRaid_RewardCard.h"
#include "ui/PopupProperty.h"

struct CS2C_RaidBattleRewardTimeNotify;
struct CS2C_RaidBattleRewardSelectNotify;
struct CS2C_RaidBattleRewardResultNotify;
struct CS2C_RaidBattleBonusRewardStartNotify;
struct CS2C_RaidBattleBonusRewardSelectNotify;
struct CS2C_RaidBattleResultSelectNotify;
struct CS2C_RaidBattleRewardSelectAck;
struct CS2C_RaidBattleBonusRewardSelectAck;

class UI_BattleResult_Raid : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_Raid, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_Raid";
  static constexpr const char* kChoiceWaitEffect = "UI_RewardChoiceWait";
  static constexpr const char* kChoiceEffect = "UI_RewardChoice";

  // A raid server's countdown in whole seconds, truncated: NaN and negative values count as 0, and
  // values past the int range stop at its end.
  static int WholeSeconds(float seconds);

  engine::Ref<UIPanel> m_UIEffectPanel;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIWidget> m_Button;
  engine::Ref<UIWidget> m_NextBattleButton;
  engine::Ref<UIWidget> m_InstanceBossButton;
  std::vector<engine::Ref<UIRaid_RewardCard>> m_CardList;
  engine::Ref<UIGrid> m_RewardCardGrid;
  engine::Ref<LocalizeText> m_Description;
  engine::Ref<LocalizeText> m_Description2;
  engine::Ref<UIPanel> m_RewardPanel;
  ENGINE_REFS(m_Root, m_Title, m_Button, m_NextBattleButton, m_InstanceBossButton, m_RewardCardGrid,
              m_Description, m_Description2, m_RewardPanel)
  ENGINE_OPTIONAL_REFS(m_UIEffectPanel, m_CardList)
  ENGINE_METHODS(OnLobbyClick, OnRoomClick, OnNextBattleClicked, OnMainLobbyClick)

  eRAID_CONTENT_TYPE RaidContentType = eRAID_CONTENT_TYPE::None;

  void Init() override;
  void Uninit() override;
  void SetShow(bool show) override;

  void SetRewardCard(int playerCount, int selectTime, bool isStepReward,
                     eRAID_CONTENT_TYPE contentType, float addictionRate);
  // One entry per card, active or not, in card order: its picker, or -1.
  std::vector<std::int64_t> GetRewardSelectedAccountIDXList() const;

  void OnRewardCardSelected(int position);
  void OnRewardBonusCardSelected(int position);
  void DoRewardExp();
  void OnLeaderBonusItemAppearFinished();

  void OnLobbyClick();
  void OnRoomClick();
  void OnNextBattleClicked();
  void OnMainLobbyClick();
  void OnCloseUnlockPopup(int buttonId, const ValueArray& parameters);

  void CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& notify);
  void CS2C_RaidBattleRewardSelectNotifyHandler(const CS2C_RaidBattleRewardSelectNotify& notify);
  void CS2C_RaidBattleRewardResultNotifyHandler(const CS2C_RaidBattleRewardResultNotify& notify);
  void CS2C_RaidBattleBonusRewardStartNotifyHandler(
      const CS2C_RaidBattleBonusRewardStartNotify& notify);
  void CS2C_RaidBattleBonusRewardSelectNotifyHandler(
      const CS2C_RaidBattleBonusRewardSelectNotify& notify);
  void CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& notify);
  void G2C_RaidBattleRewardApplyHandler(const G2C_RaidBattleRewardApply& push);

  bool IsStepReward() const { return mIsStepReward; }
  bool Closed() const { return mClosed; }

 private:
  UIRaid_RewardCard* CardAt(int position) const;
  UIRaid_RewardCard* OwnCard() const;
  void OnItemAppearFinished();
  void OnRewardSelectAck(const CS2C_RaidBattleRewardSelectAck& ack);
  void OnBonusRewardSelectAck(const CS2C_RaidBattleBonusRewardSelectAck& ack);
  // Marks the bonus pick on its card for that player and turns every other card off.
  void MarkBonusPick(UIRaid_RewardCard& picked, std::int64_t playerIdx);
  void ShowButtonsAfterBonus();
  void CreateRoom();
  void Goto_Room();
  void OnRaidRoomEntered(bool success, std::int32_t code);
  void AddListeners();
  void RemoveListeners();

  bool mClosed = false;
  bool mIsStepReward = false;
  float mAddictionRate = 1;
  std::optional<CS_ExpData> mRewardExpData;
  bool mRewardExpEffected = false;

  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleRewardTimeNotify> mTimeListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleRewardSelectNotify> mSelectListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleRewardResultNotify> mResultListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleBonusRewardStartNotify>
      mBonusStartListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleBonusRewardSelectNotify>
      mBonusSelectListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleResultSelectNotify> mResultSelectListener;
  NetworkHandler::delegateOnReceivedPacket<G2C_RaidBattleRewardApply> mRewardApplyListener;
};
