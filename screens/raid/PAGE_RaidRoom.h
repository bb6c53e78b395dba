#pragma once
// PAGE_RaidRoom: the waiting room of a real-time raid on the raid content server. The room record
// is the raid model's (the content dispatch keeps its seats); the page shows it, lets the leader
// run the room and every member ready up, follows the server's notifications, watches the idle
// kick timer, reconnects a dropped raid connection and moves everyone into the battle.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "kvl/data/DateTime.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/CS_AttributeGuildSupportCardData.h"
#include "net/messages/CS_RaidRoomAutoBanData.h"
#include "net/messages/CS_SupportMercenaryCardData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/RaidMessages.h"
#include "screens/raid/UIRaidRoomUser.h"
#include "ui/POPUP_Progress.h"
#include "ui/PageBase.h"
#include "ui/UIIcon.h"

class ContentServer;
class Dialogue_RaidRoom;
class RaidInfo;
class FlitterMiniContainer;
class WQYarrow_ImageLoader;

// A supporter hired into this room: a guild member's support card or a mercenary, exactly one set.
struct CurrentSupportContainer {
  int64_t original_account_idx = 0;
  // The supporter's seat id in the room (negative for hired cards).
  int64_t support_account_idx = 0;
  std::optional<CS_AttributeGuildSupportCardData> guild_support_card;
  std::optional<CS_SupportMercenaryCardData> mercenary_card;
};

class PAGE_RaidRoom : public PageBase {
  ENGINE_COMPONENT(PAGE_RaidRoom, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_RaidRoom";
  static constexpr float CHANGE_TIP_TIME = 5.0f;
  static constexpr int ADJUST_ADD_BAN_TIME_ON_GRAPH_IN_OTHERUSERS = 2;

  engine::Ref<UILabel> m_RoomTitle;
  engine::Ref<UISprite> m_StateFlag;
  engine::Ref<UIWidget> m_StateParent;
  engine::Ref<engine::GameObject> m_LeaderState;
  engine::Ref<UISpriteMulti> m_PublicButton;
  engine::Ref<UISpriteMulti> m_PrivateButton;
  engine::Ref<UILabel> m_PublicLabel;
  engine::Ref<UILabel> m_PrivateLabel;
  engine::Ref<UILabel> m_StateText;
  engine::Ref<WQYarrow_ImageLoader> m_Background;
  engine::Ref<WQYarrow_ImageLoader> m_BossImage;
  engine::Ref<UILabel> m_BossName;
  engine::Ref<UILabel> m_BossDescription;
  engine::Ref<engine::GameObject> m_RoomUserGrid;
  std::vector<engine::Ref<UIRaidRoomUser>> m_RoomUserList;
  engine::Ref<UISpriteMulti> m_ReadyButton;
  engine::Ref<UILabel> m_ReadyText;
  engine::Ref<UITable> m_ReadyTable;
  engine::Ref<UIIcon> m_CostIcon;
  engine::Ref<UILabel> m_CostText;
  engine::Ref<UILabel> m_InfoText;
  engine::Ref<FlitterMiniContainer> m_StateTween;
  engine::Ref<engine::GameObject> m_InviteChatButton;
  engine::Ref<engine::GameObject> m_TutorialStartTarget;
  // The invitation choice at an empty seat: invite a player, or bring in a supporter.
  engine::Ref<engine::GameObject> m_InvitePopup;
  engine::Ref<UILabel> m_InvitePopupInviteText;
  engine::Ref<UILabel> m_InvitePopupSupportText;
  // The open guild boss's runes left and its time left.
  struct AddedInfo_GuildBoss {
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<UIIcon> m_Icon;
    engine::Ref<UILabel> m_IconText;
    engine::Ref<UILabel> m_SubText;
    void VisitRefs(engine::RefVisitor& visitor) {
      engine::VisitField(visitor, "m_Root", m_Root);
      engine::VisitField(visitor, "m_Icon", m_Icon);
      engine::VisitField(visitor, "m_IconText", m_IconText);
      engine::VisitField(visitor, "m_SubText", m_SubText);
    }
  };
  // The instance boss's entry requirement and the game item its opening takes, with the count held.
  struct AddedInfo_InstanceBoss {
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<UIIcon> m_GameItemIcon;
    engine::Ref<UILabel> m_GameItemName;
    engine::Ref<UILabel> m_RemainCount;
    engine::Ref<UIIcon> m_ReqIcon;
    engine::Ref<UILabel> m_ReqIconText;
    void VisitRefs(engine::RefVisitor& visitor) {
      engine::VisitField(visitor, "m_Root", m_Root);
      engine::VisitField(visitor, "m_GameItemIcon", m_GameItemIcon);
      engine::VisitField(visitor, "m_GameItemName", m_GameItemName);
      engine::VisitField(visitor, "m_RemainCount", m_RemainCount);
      engine::VisitField(visitor, "m_ReqIcon", m_ReqIcon);
      engine::VisitField(visitor, "m_ReqIconText", m_ReqIconText);
    }
  };
  AddedInfo_GuildBoss m_AddedInfoGuildBoss;
  AddedInfo_InstanceBoss m_AddedInfoInstanceBoss;
  ENGINE_REFS(m_RoomTitle, m_StateFlag, m_StateParent, m_LeaderState, m_PublicButton,
              m_PrivateButton, m_PublicLabel, m_PrivateLabel, m_StateText, m_Background,
              m_BossImage, m_BossName, m_BossDescription, m_RoomUserGrid, m_ReadyButton,
              m_ReadyText, m_ReadyTable, m_CostIcon, m_CostText, m_InfoText, m_StateTween,
              m_InviteChatButton, m_AddedInfoGuildBoss, m_AddedInfoInstanceBoss, m_InvitePopup,
              m_InvitePopupInviteText, m_InvitePopupSupportText, m_TutorialStartTarget)
  engine::Ref<Dialogue_RaidRoom> m_Dialogue;
  ENGINE_OPTIONAL_REFS(m_RoomUserList, mProgressPopup, m_Dialogue)
  ENGINE_METHODS(OnReadyClicked, OnPublicClicked, OnPrivateClicked, OnRoomTitleChangeClicked,
                 OnInviteChatClicked, OnInvitePopupInviteClicked, OnInvitePopupSupportClicked,
                 OnInvitePopupCloseClicked)

  // ---- the page's life
  ePageExitConfirmType PageExitConfirmType(bool back) override;
  std::string GetPageExitConfirmMessage(bool back) override;
  bool ProcessWhenPageBack() override;
  // The room keeps its own notices: no event-progress pop-ups over it.
  bool AutoEanbleUEventProgressNotification() override { return false; }
  engine::Task PostInit() override;
  void UnInit() override;
  void Begin() override;
  void CheckMenu() override;
  void OnApplicationPause(bool paused) override;

  // ---- what the seats ask of the page
  P_RaidRoomEnterData* RoomData() const;
  bool UseQuickInvitationUI() const { return mUseQuickInvitationUI; }
  bool UseAutoBan() const { return mAutoBanData.has_value(); }
  void UpdateInfoText();
  UIRaidRoomUser* GetRoomUser(int position) const;

  // ---- the invitation choice and the room type for the seats
  // Shows (or hides) the choice at the anchor; false, showing nothing, when the raid allows neither
  // guild support nor mercenaries. The handler gets 0 for an invitation, 1 for a supporter.
  bool SetShowGuildInvitationPop(bool show, const RaidInfo* raid, const engine::Transform* anchor,
                                 std::function<void(int)> closed);
  void OnInvitePopupInviteClicked();
  void OnInvitePopupSupportClicked();
  void OnInvitePopupCloseClicked();
  // Asks for the type change and runs the continuation once it is over (at once when none was
  // sent).
  static engine::Task ChangeRoom(engine::Ref<PAGE_RaidRoom> page, eRAID_ROOM_TYPE type,
                                 std::function<void()> continuation);

  // ---- the hired supporters
  void AddMercenarySupportCard(const CS_SupportMercenaryCardData& card, int64_t supporter_account);
  void AddGuildSupporterCard(const CS_AttributeGuildSupportCardData& card,
                             int64_t supporter_account);
  const CurrentSupportContainer* GetSupporterCard(int64_t account_idx, int32_t card_idn,
                                                  bool is_guild) const;
  const std::vector<CurrentSupportContainer>& SupporterList() const {
    return mCurrent_supporter_list;
  }

  // The ready request for the member with the page's own answer handling.
  void SendReady(bool is_ready, int64_t player_idx);

  // ---- buttons
  void OnReadyClicked();
  void OnPublicClicked();
  void OnPrivateClicked();
  bool ChangeRoomType(eRAID_ROOM_TYPE type);
  void OnRoomTitleChangeClicked();
  // The leader's invitation line in the chat, at most once per the chat's invite timeout.
  void OnInviteChatClicked();
  // The settings popup's submit: true closes it; nothing is sent when nothing changed.
  bool OnRoomInfoChanged(const std::string& text, const std::string& default_text, int number,
                         bool automatic, bool checked);

  // ---- the raid connection's reports (one-shot callbacks)
  bool OnServerDisconnected(ContentServer& server, int32_t code, const std::string& message);
  bool OnServerConnected(ContentServer& server, bool connected, bool fast);

  // ---- what tests read
  bool IsGoingToBattle() const { return mIsGoingToBattle; }
  bool AutoBanRunning() const { return mRunAutoBan; }
  KVL::DateTime AutoBanTime() const { return mAutoBanTime; }
  // The room title as shown: the leader's default name, else the filtered title as plain text.
  static std::string RoomTitleText(const P_RaidRoomEnterData& room);
  // The kick timer applies: data set, a public room, at least two real players, exactly one not
  // ready.
  static bool EnableAutoBan(const P_RaidRoomEnterData& room, bool has_data);

 protected:
  void LateUpdate() override;

 private:
  const CS_RaidPlayer* Own() const;
  void RefreshRoom();
  // A timed raid that forces its rooms out at the window's end keeps that end.
  void UpdateForcedEndTime();
  void DropInStateFlag();
  void UpdateGuildBossAddedInfo();
  void UpdateGuildBossTime();
  void UpdateInstanceBossAddedInfo();
  void ChangeRoomTitle();
  void UpdateRoomState();
  bool CheckClickTime();
  void OnRoomEnterReady(int button);
  void OnEnoughCheckCallback(int button);
  int32_t SupporterGold() const;
  void UpdateReadyButton(bool success, bool ready);
  void UpdateAutoBan(bool entering);
  void UpdateAutoBanProgress(const CS_RaidPlayer* entering);
  void CheckAutoBanTime();
  void DisconnectByAutoBan();
  void LeaveTo(const char* page);
  void ShowLeaveBox(const std::string& text, const char* page);
  void RegisterListeners();
  void RemoveListeners();
  void OnBattlePrepare();

  static constexpr const char* kStateFlagDrop = "StateFlagDrop";
  bool mUseEnterChargePrice = false;
  // The state flag's designed height, kept for its drop-in.
  int mRoomStateFlagHeight = 0;
  KVL::DateTime mBtnClickCheckTime = KVL::DateTime::MinValue();
  engine::Ref<POPUP_Progress> mProgressPopup;
  bool mIsPageExitConfirmIgnore = false;
  bool mIsShowTip = false;
  float mCurrentShowTipTime = 0.0f;
  bool mRunAutoBan = false;
  std::optional<CS_RaidRoomAutoBanData> mAutoBanData;
  KVL::DateTime mAutoBanTime = KVL::DateTime::MaxValue();
  KVL::DateTime mAutoBanLastCheckTime = KVL::DateTime::MinValue();
  bool mSendingReadyPacket = false;
  bool mContentReconnectAsked = false;  // a reconnect's registration or room entry unanswered
  bool mUseQuickInvitationUI = false;
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
  bool mIsChangingRoomType = false;
  KVL::DateTime mSendInviteChatTime = KVL::DateTime::MinValue();
  std::vector<CurrentSupportContainer> mCurrent_supporter_list;
  KVL::DateTime mGuildBossExpireTime = KVL::DateTime::MinValue();
  std::function<void()> mOneSecondsUpdateHandler;
  std::function<void(int)> mInvitePopupClosed;
  bool mIsGoingToBattle = false;
  bool mBackFromBattle = false;
  float tmp_one_seconds = 0.0f;

  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomJoinPendingNotify> mJoinPending;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomEnterNotify> mEnter;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomTypeChangeNotify> mTypeChange;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomExitNotify> mExit;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomLeaderChangeNotify> mLeaderChange;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomCardChangeNotify> mCardChange;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomInviteRejectNotify> mInviteReject;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomReadyNotify> mReady;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidRoomInviteNotify> mInvite;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidroomTitleChangeNotify> mTitleChange;
  NetworkHandler::delegateOnReceivedPacket<CS2C_RaidBattlePrepareNotify> mBattlePrepare;
  // The chat manager's listener of every pushed line (0: none).
  int mChatListener = 0;
};

void RegisterPAGE_RaidRoomTemplate();
