#pragma once
// UI_BattleDefeat_Raid: the lost raid battle. It shows the room's players, a background picture and
// a description, and leads to the raid lobby, back into the raid room, the main page, the chat or a
// paid continue. In an instance-boss raid the battle page opens it while the room waits for the
// leader's decision: the panel then shows the raid server's countdown, gives the leader the
// decision buttons and tells the others to wait. The battle page hears the choice through
// m_BattleFinish (id -1).
#include <memory>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/Enums.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UI_BattleDefeat_PlayerSlot.h"
#include "ui/PopupProperty.h"

namespace engine {
class Texture2D;
}
struct CS2C_RaidBattleRewardTimeNotify;
struct CS2C_RaidBattleResultSelectNotify;

class UI_BattleDefeat_Raid : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_Raid, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_Raid";
  // The background picture of the content pack that the template gives the panel.
  static constexpr const char* kBGImageAssetPath = "UI/Pictures/RaidDefeatBackground";

  engine::Ref<UIWidget> m_Root;
  // Tied by the defeat popup to its content root, so that the panel covers the popup's board.
  engine::Ref<UIWidget> m_Anchor;
  engine::Ref<LocalizeText> m_Description;
  engine::Ref<LocalizeText> m_DescriptionLeader;
  engine::Ref<LocalizeText> m_DescriptionInstanceBoss;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<UIWidget> m_DefaultButton;
  engine::Ref<UIWidget> m_InstanceRaidButton;
  engine::Ref<LocalizeText> m_CountDown;
  engine::Ref<engine::TextAsset> m_BGImageAsset;
  engine::Ref<UIWidget> m_InstanceBossWidget;
  std::vector<engine::Ref<UI_BattleDefeat_PlayerSlot>> player_slot;
  ENGINE_REFS(m_Root, m_Description, m_DescriptionLeader, m_DescriptionInstanceBoss,
              m_DefaultButton, m_InstanceRaidButton, m_CountDown, m_InstanceBossWidget)
  ENGINE_OPTIONAL_REFS(m_Anchor, m_ImageLoader, m_BGImageAsset, player_slot)
  ENGINE_METHODS(OnRaidLobbyClick, OnRaidRoomClick, OnMainLobbyClick, OnResurrectionClick,
                 OnChatClick)

  delegatePopupCallback m_BattleFinish;

  void Init() override;
  void Uninit() override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void OnRaidLobbyClick();
  void OnRaidRoomClick();
  void OnMainLobbyClick();
  void OnResurrectionClick();
  void OnChatClick();
  void OnCloseUnlockPopup(int buttonId, const ValueArray& parameters);
  void OnGotoLobbyPopupClose(int buttonId, const ValueArray& parameters);

  void CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& notify);
  void CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& notify);

  bool IsInstanceBoss() const { return mContentType == eRAID_CONTENT_TYPE::InstanceBoss; }

 private:
  void Goto_Lobby();
  void CreateRoom();
  void OnRaidRoomEntered(bool success, std::int32_t code);

  eRAID_CONTENT_TYPE mContentType = eRAID_CONTENT_TYPE::None;
  std::shared_ptr<engine::Texture2D> mBGTexture;  // shared: the component must stay copyable
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleRewardTimeNotify> mTimeListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattleResultSelectNotify> mResultSelectListener;
};
