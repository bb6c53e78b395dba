#pragma once
// UIRaidRoomUser: one seat of the raid room: its member's name and card, state icons, a talk
// balloon for the member's chat lines, the disconnected member's grace bar and the kick bar, and
// one context button whose meaning follows from the member, the room type and whether the local
// player leads the room.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/core/AnyValue.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/CS_OnlinePlayerCardData.h"
#include "net/messages/CS_RaidPlayer.h"
#include "net/messages/Enums.h"
#include "net/messages/P_RaidRoomEnterData.h"

#include "ui/UIDisable.h"
#include "ui/UIIcon.h"
#include "ui/UI_CardMiddle.h"

class PAGE_RaidRoom;
class FlitterMiniContainer;
class POPUP_QuickSelection;
class POPUP_GuildSupporterInvite;
struct CardPairDataInfo;

class UIRaidRoomUser : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaidRoomUser, engine::Behaviour)

 public:
  enum class eButtonType {
    None = 0,
    ChangeCard = 1,
    Invite = 2,
    InviteCancel = 3,
    Ready = 4,
    Ban = 5,
    PublicRoom = 6
  };

  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UITable> m_IconTable;
  engine::Ref<UISprite> m_IconLeader;
  engine::Ref<UISprite> m_IconProfile;
  engine::Ref<UISprite> m_IconKeyCardChange;
  engine::Ref<UISprite> m_IconBan;
  engine::Ref<UISprite> m_IconInviteChat;
  engine::Ref<UILabel> m_UserName;
  engine::Ref<UISprite> m_EmptyCardImage;
  engine::Ref<UISprite> m_CardShadow;
  engine::Ref<UISprite> m_CardMask;
  engine::Ref<UIWidget> m_BtnRoot;
  engine::Ref<UISpriteMulti> m_BtnSprite;
  engine::Ref<UILabel> m_BtnText;
  engine::Ref<engine::GameObject> m_WaitingIcons;
  engine::Ref<FlitterMiniContainer> m_WaitingAnim;
  engine::Ref<UIWidget> m_NetDisconnetedTimeoutRoot;
  engine::Ref<UIProgressBar> m_NetDisconnectTimeoutProgress;
  engine::Ref<UIWidget> m_TalkBalloon;
  engine::Ref<UILabel> m_TalkText;
  engine::Ref<FlitterMiniContainer> m_TalkTween;
  engine::Ref<UIProgressBar> m_AutoBanProgress;
  engine::Ref<UIWidget> m_AutoBanBackground;
  engine::Ref<UISprite> m_AutoBanProgressThumb;
  engine::Ref<UIIcon> m_SeasonBadgeIcon;
  // The invite and support buttons shown in place of the context button when the raid asks for
  // them.
  engine::Ref<UIWidget> m_QuickInvitationRoot;
  engine::Ref<UIDisable> m_QuickInvitationDisable;
  engine::Ref<UILabel> m_QuickInvitatioinBtnInvite;
  engine::Ref<UILabel> m_QuickInvitatioinBtnMercenary;
  // Where the page's invitation choice opens for this seat.
  engine::Ref<engine::GameObject> m_InvitePopupPosition;
  float m_TalkIdleTime = 3.0f;
  float m_TalkHideTime = 0.5f;
  ENGINE_REFS(m_CardParent, m_IconTable, m_IconLeader, m_IconProfile, m_IconKeyCardChange,
              m_IconBan, m_IconInviteChat, m_UserName, m_EmptyCardImage, m_CardShadow, m_CardMask,
              m_BtnRoot, m_BtnSprite, m_BtnText, m_WaitingIcons, m_WaitingAnim,
              m_NetDisconnetedTimeoutRoot, m_NetDisconnectTimeoutProgress, m_TalkBalloon,
              m_TalkText, m_TalkTween, m_AutoBanProgress, m_AutoBanBackground,
              m_AutoBanProgressThumb, m_SeasonBadgeIcon, m_QuickInvitationRoot,
              m_QuickInvitationDisable, m_QuickInvitatioinBtnInvite, m_QuickInvitatioinBtnMercenary,
              m_InvitePopupPosition)
  ENGINE_OPTIONAL_REFS(mPageRoom, mCard, mQuickSelectionPopup, tmpInvitePopup)
  ENGINE_METHODS(OnButtonClicked, OnClickPopupProfile, OnKeyCardChangeClicked, OnPlayerBanClick,
                 OnInviteFriendClick, OnInviteSupportClick)

  static constexpr const char* kTalkAnim = "TalkHide";
  static constexpr const char* kWaitingAnim = "Waiting";

  // The context button a seat shows: `seat` null for an empty seat, `me` the local player's id.
  static eButtonType ButtonTypeOf(const CS_RaidPlayer* seat, int64_t me, bool leading,
                                  eRAID_ROOM_TYPE room_type);
  static bool IsLeaderState(eRAID_USER_STATE state);

  void Init(PAGE_RaidRoom& page, int position, const CS_RaidPlayer* member);
  void Setup(const CS_RaidPlayer* member);
  void SetEmpty();
  void UpdateState();
  void UpdateButton(bool force);
  void UpdateCard();
  void PlayNetDisconnet(float seconds);
  void OnChatMessage(const CS_Chatting& message);
  void StartAutoBanPrograss(float seconds);
  void StopAutoBanProgress();
  bool AutoBanning() const { return mAutoBanning; }
  bool IsEmpty() const;
  bool IsAI() const;
  // The seat's member, read from the room record each time (the record's list moves).
  const CS_RaidPlayer* GetRaidPlayerData() const;
  int Position() const { return mPosition; }
  eButtonType CurrentButtonType() const { return mCurrBtnType; }
  void UnInit();
  void OnButtonClicked();
  // The invitation choice made: 0 invites a friend or guild member, 1 brings in a supporter.
  void OnInvitePopupClosed(int choice);
  // The chosen player's invitation into this seat.
  void SendInvite(const CS_OnlinePlayerCardData& player, eFRIEND_INVITE_FROM_TYPE from);
  void CancelInvite(bool silent);
  void OnClickPopupProfile();
  void OnKeyCardChangeClicked();
  void OnPlayerBanClick();
  // The quick-invitation buttons: a public room asks to turn private first.
  void OnInviteFriendClick();
  void OnInviteSupportClick();
  // ---- hiring a supporter into this empty seat
  void RequestGuildSupporterList();
  void OnGuildSupporterChosen(int64_t account, int32_t card_idn);
  void RequestMercenaryList(bool forced);
  void OnMercenaryChosen(int64_t index, int32_t card_idn);
  // The account (or mercenary index) a supporter's seat id was made from.
  static int64_t SupporterAccountOf(int64_t member_idx, int position);
  // The seat's own card again from the card model (its level may have changed), no request.
  void RefreshCard();
  // The owned cards a seat may bring, at least `required_level`, strongest first.
  static std::vector<CardPairDataInfo> CardCandidates(int32_t required_level);
  // Whether the card detail's answer changes the seat's card.
  static bool ShouldSendCardChange(int answer, int32_t chosen_idn, int32_t seat_idn,
                                   int32_t stored_level, int32_t current_level, bool owned);

 protected:
  void Update() override;

 private:
  // True while the local player is not ready; else the toast, and the action stops.
  bool CheckNotReady() const;
  void OpenFriendInvite(bool guild);
  void SendInviteCancel(int64_t player_idx, int position, bool silent);
  void OpenCardSelection();
  void OpenCardDetail(int32_t card_idn);
  void OnCardDetailClosed(int answer, const ValueArray& params);
  void SendCardChange(int32_t card_idn);
  // The owned card into the raid model and this seat's record, then drawn.
  void ApplyOwnedCard(int32_t card_idn);
  void SendBan();
  void ShowSeasonBadge(int32_t badge_idn);
  void OnQuickInvitation(int choice);
  void ShowQuickInvitation(const P_RaidRoomEnterData& room, bool disabled);
  void OpenGuildSupporterList();
  void OpenMercenaryList();

  engine::Ref<PAGE_RaidRoom> mPageRoom;
  engine::Ref<UI_CardMiddle> mCard;
  int mPosition = 0;
  int64_t mPlayerIdx = 0;
  bool mHasPlayer = false;
  eButtonType mCurrBtnType = eButtonType::None;
  bool mNetDisconnetedPlay = false;
  float mNetDisconnectedTimeout = 0.0f;
  float mNetDisconnectedTimeoutCurr = 0.0f;
  bool mAutoBanning = false;
  float mAutoBanCurrentTime = 0.0f;
  float mAutoBanMaxTime = 0.0f;
  engine::Ref<POPUP_QuickSelection> mQuickSelectionPopup;
  // The open mercenary list while its refresh is out.
  engine::Ref<POPUP_GuildSupporterInvite> tmpInvitePopup;
  bool mGuildSupportRefresh = false;
  int64_t mCurrentSupporterAccount = 0;
  int32_t mCurrentSupporterCardIDN = 0;
  int32_t mSelected_card_idn = 0;
  int32_t mSelected_card_level = 0;
};
