// Network's handlers of friends (lists, requests, acceptance, rejection, deletion, friendship
// points), player search, online lists, the chat connection information, the real-name
// certification check, random nicknames and the profile. Every one is forwarded except the chat
// connection information, which only the chat hears.
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerProfileData.h"

namespace {

PlayerFriendData& Friends() {
  return PlayerFriendData::Instance();
}

void G2C_ChatConnectionInfoAckHandler(G2C_ChatConnectionInfoAck& p) {
  if (ChattingManager* chat = ChattingManager::Instance()) chat->ConnectServer(p);
}

// The friend model applies each answer as a whole: its lists, the request marks and, where the
// red dots change, the icon alarms.
void G2C_FriendInGameListGetAckHandler(G2C_FriendInGameListGetAck& p) {
  Friends().Apply(p);
}
void G2C_FriendWaitAcceptListGetAckHandler(G2C_FriendWaitAcceptListGetAck& p) {
  Friends().Apply(p);
}
void G2C_FriendRecommendListGetAckHandler(G2C_FriendRecommendListGetAck& p) {
  Friends().Apply(p);
}
void G2C_FriendRequestAckHandler(G2C_FriendRequestAck& p) {
  Friends().Apply(p);
}
void G2C_FriendRejectAckHandler(G2C_FriendRejectAck& p) {
  Friends().Apply(p);
}
void G2C_FriendAcceptAckHandler(G2C_FriendAcceptAck& p) {
  Friends().Apply(p);
}
void G2C_FriendDeleteAckHandler(G2C_FriendDeleteAck& p) {
  Friends().Apply(p);
}
void G2C_FriendSendBPAckHandler(G2C_FriendSendBPAck& p) {
  Friends().Apply(p);
}
void G2C_FriendAllSendBPAckHandler(G2C_FriendAllSendBPAck& p) {
  Friends().Apply(p);
}
void G2C_FriendRejectAllAckHandler(G2C_FriendRejectAllAck& p) {
  Friends().Apply(p);
}

// The account no longer needs certification.
void G2C_RealNameCertCheckAckHandler(G2C_RealNameCertCheckAck& p) {
  if (p.cert_success)
    PlayerData::Instance().RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG::RealNameCert);
}

void G2C_ProfileInfoGetAckHandler(G2C_ProfileInfoGetAck& p) {
  PlayerProfileData::Instance().UpdateProfileInfo(p, PlayerData::Instance().AccountPlayerIdx());
}

}  // namespace

void Network::RegisterFriendHandlers(GameServer& game) {
  AddRowHandler<G2C_ChatConnectionInfoAck>(
      game, {.update = G2C_ChatConnectionInfoAckHandler, .forward = HandlerForward::Never});
  AddRowHandler<G2C_FriendInGameListGetAck>(game, {.update = G2C_FriendInGameListGetAckHandler});
  AddRowHandler<G2C_FriendWaitAcceptListGetAck>(game,
                                                {.update = G2C_FriendWaitAcceptListGetAckHandler});
  AddRowHandler<G2C_FriendRecommendListGetAck>(game,
                                               {.update = G2C_FriendRecommendListGetAckHandler});
  AddRowHandler<G2C_FriendRequestAck>(game, {.update = G2C_FriendRequestAckHandler});
  AddRowHandler<G2C_FriendRejectAck>(game, {.update = G2C_FriendRejectAckHandler});
  AddRowHandler<G2C_FriendAcceptAck>(game, {.update = G2C_FriendAcceptAckHandler});
  AddRowHandler<G2C_FriendDeleteAck>(game, {.update = G2C_FriendDeleteAckHandler});
  AddRowHandler<G2C_FriendSendBPAck>(game, {.update = G2C_FriendSendBPAckHandler});
  AddRowHandler<G2C_FriendAllSendBPAck>(game, {.update = G2C_FriendAllSendBPAckHandler});
  AddRowHandler<G2C_FriendSearchAck>(game, {});
  AddRowHandler<G2C_FriendOnlineListGetAck>(game, {});
  AddRowHandler<G2C_FriendOnlineSearchAck>(game, {});
  AddRowHandler<G2C_FriendRejectAllAck>(game, {.update = G2C_FriendRejectAllAckHandler});
  AddRowHandler<G2C_RealNameCertCheckAck>(game, {.update = G2C_RealNameCertCheckAckHandler});
  AddRowHandler<G2C_NameRandomSelectAck>(game, {});
  AddRowHandler<G2C_ProfileInfoGetAck>(game, {.update = G2C_ProfileInfoGetAckHandler});
  AddRowHandler<G2C_ProfileIntroduceChangeAck>(game, {});
}
