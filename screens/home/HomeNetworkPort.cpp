/*
 * Passes the home screen's requests to the client's shared Network, one packet per call. The
 * request's type picks the overload and with it the kind of answer the listener takes. Network's
 * bool comes back unchanged and nothing is stored here, so these bodies keep no record of a
 * request in flight. They are the port's virtual defaults, which an installed implementation can
 * override one by one.
 */
#include "screens/home/HomeNetworkPort.h"

#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/ShopMessages.h"

// The template arguments pair the request with its acknowledgement, and the latter has to match
// the callback type in the header. The listener arrives by value and is moved on, so its captures
// are not copied again here.
bool HomeNetworkPort::Send(const C2G_CheckUpdateData& request, CheckUpdateAnswer answer) {
  return Network::Instance().SendPacket<C2G_CheckUpdateData, G2C_CheckUpdateDataAck>(
      request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_NoticeReadOrTake& request, NoticeReadOrTakeAnswer answer) {
  return Network::Instance().SendPacket<C2G_NoticeReadOrTake, G2C_NoticeReadOrTakeAck>(
      request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_CustomerSupport& request, CustomerSupportAnswer answer) {
  return Network::Instance().SendPacket<C2G_CustomerSupport, G2C_CustomerSupportAck>(
      request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_CustomerServiceConfigGet& request,
                           CustomerServiceConfigAnswer answer) {
  return Network::Instance()
      .SendPacket<C2G_CustomerServiceConfigGet, G2C_CustomerServiceConfigGetAck>(request,
                                                                                 std::move(answer));
}

// With no listener to pass, the returned bool is all the caller learns from this call.
bool HomeNetworkPort::Send(const C2G_GameSetting& request) {
  return Network::Instance().SendPacket(request);
}

bool HomeNetworkPort::Send(const C2G_PointMixCheckChanged& request) {
  return Network::Instance().SendPacket(request);
}

bool HomeNetworkPort::Send(const C2G_UEventRewardTake& request, UEventRewardTakeAnswer answer) {
  return Network::Instance().SendPacket<C2G_UEventRewardTake, G2C_UEventRewardTakeAck>(
      request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_PlayerEventGet& request, PlayerEventAnswer answer) {
  return Network::Instance().SendPacket<C2G_PlayerEventGet, G2C_PlayerEventGetAck>(
      request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_PlayerEventValueGet& request, PlayerEventValueAnswer answer) {
  return Network::Instance().SendPacket<C2G_PlayerEventValueGet, G2C_PlayerEventValueGetAck>(
      request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_UNoticeGet& request, UNoticeAnswer answer) {
  return Network::Instance().SendPacket<C2G_UNoticeGet, G2C_UNoticeGetAck>(request,
                                                                           std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_CouponInput& request, CouponInputAnswer answer) {
  return Network::Instance().SendPacket<C2G_CouponInput, G2C_CouponInputAck>(request,
                                                                             std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_AccountPlatformMigration& request,
                           AccountPlatformMigrationAnswer answer) {
  return Network::Instance()
      .SendPacket<C2G_AccountPlatformMigration, G2C_AccountPlatformMigrationAck>(request,
                                                                                std::move(answer));
}

// Asked afresh on each call. The Send overloads do not consult it, so their own result still
// counts after a true here.
bool HomeNetworkPort::IsGameConnected() {
  return Network::Instance().IsGameConnected();
}
