#pragma once
// HomeNetworkPort: the requests the home screen sends to the game server, each with the listener
// of its answer. Its own bodies go through the client's Network (false when nothing was sent:
// no game server, or the answer is never forwarded); tests install a fake that records requests
// and answers them as a server would.
#include <functional>

#include "framework/core/ServicePort.h"

struct C2G_CheckUpdateData;
struct G2C_CheckUpdateDataAck;
struct C2G_NoticeReadOrTake;
struct G2C_NoticeReadOrTakeAck;
struct C2G_CustomerSupport;
struct G2C_CustomerSupportAck;
struct C2G_CustomerServiceConfigGet;
struct C2G_GameSetting;
struct C2G_PointMixCheckChanged;
struct G2C_CustomerServiceConfigGetAck;
struct C2G_UEventRewardTake;
struct G2C_UEventRewardTakeAck;
struct C2G_PlayerEventGet;
struct G2C_PlayerEventGetAck;
struct C2G_PlayerEventValueGet;
struct G2C_PlayerEventValueGetAck;
struct C2G_UNoticeGet;
struct C2G_CouponInput;
struct C2G_AccountPlatformMigration;
struct G2C_AccountPlatformMigrationAck;
struct G2C_CouponInputAck;
struct G2C_UNoticeGetAck;

class HomeNetworkPort : public ServicePort<HomeNetworkPort> {
 public:
  using CheckUpdateAnswer = std::function<void(const G2C_CheckUpdateDataAck&)>;
  using NoticeReadOrTakeAnswer = std::function<void(const G2C_NoticeReadOrTakeAck&)>;

  virtual bool Send(const C2G_CheckUpdateData& request, CheckUpdateAnswer answer);
  using CustomerSupportAnswer = std::function<void(const G2C_CustomerSupportAck&)>;
  virtual bool Send(const C2G_NoticeReadOrTake& request, NoticeReadOrTakeAnswer answer);
  virtual bool Send(const C2G_CustomerSupport& request, CustomerSupportAnswer answer);
  using CustomerServiceConfigAnswer = std::function<void(const G2C_CustomerServiceConfigGetAck&)>;
  virtual bool Send(const C2G_CustomerServiceConfigGet& request,
                    CustomerServiceConfigAnswer answer);
  using UEventRewardTakeAnswer = std::function<void(const G2C_UEventRewardTakeAck&)>;
  virtual bool Send(const C2G_UEventRewardTake& request, UEventRewardTakeAnswer answer);
  using PlayerEventAnswer = std::function<void(const G2C_PlayerEventGetAck&)>;
  virtual bool Send(const C2G_PlayerEventGet& request, PlayerEventAnswer answer);
  using PlayerEventValueAnswer = std::function<void(const G2C_PlayerEventValueGetAck&)>;
  virtual bool Send(const C2G_PlayerEventValueGet& request, PlayerEventValueAnswer answer);
  using UNoticeAnswer = std::function<void(const G2C_UNoticeGetAck&)>;
  virtual bool Send(const C2G_UNoticeGet& request, UNoticeAnswer answer);
  using CouponInputAnswer = std::function<void(const G2C_CouponInputAck&)>;
  virtual bool Send(const C2G_CouponInput& request, CouponInputAnswer answer);
  using AccountPlatformMigrationAnswer = std::function<void(const G2C_AccountPlatformMigrationAck&)>;
  virtual bool Send(const C2G_AccountPlatformMigration& request,
                    AccountPlatformMigrationAnswer answer);
  // The game connection is up (or coming up).
  virtual bool IsGameConnected();
  // Requests no answer is awaited for.
  virtual bool Send(const C2G_GameSetting& request);
  virtual bool Send(const C2G_PointMixCheckChanged& request);
};
