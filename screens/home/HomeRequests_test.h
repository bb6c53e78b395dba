/*
 * Turns the type-erased requests that PlayerNetwork's hook captures into calls of typed virtual
 * Send overloads. Install keeps one fake for the whole process and points the hook at its Take,
 * which logs the request and then offers it to one TakeAs per known type; the one that matches
 * calls Send, and that result goes back through the hook. Reset undoes both, so a test that
 * installs a fake must reset before requests should stop reaching it. A further request type needs
 * both a Send overload and a TakeAs line in Take.
 */
#pragma once
// HomeRequests: the home screens' game-server requests taken from PlayerNetwork's test hook and
// handed to one typed handler per request, so that a test's fake records them and answers as the
// server would. A request the fake does not handle is refused, as with no game server.
//
//   class Fake : public home_testing::HomeRequests {
//     bool Send(const C2G_CouponInput& request, CouponInputAnswer answer) override { ... }
//   };
//   home_testing::HomeRequests::Install(std::make_unique<Fake>());   // until Reset()
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerNetwork.h"

namespace home_testing {

// A fake that overrides one Send hides the other overloads under its own name, but dispatch is
// unaffected because TakeAs calls them through this base.
class HomeRequests {
 public:
  using CheckUpdateAnswer = std::function<void(const G2C_CheckUpdateDataAck&)>;
  using NoticeReadOrTakeAnswer = std::function<void(const G2C_NoticeReadOrTakeAck&)>;
  using CustomerSupportAnswer = std::function<void(const G2C_CustomerSupportAck&)>;
  using CustomerServiceConfigAnswer = std::function<void(const G2C_CustomerServiceConfigGetAck&)>;
  using UEventRewardTakeAnswer = std::function<void(const G2C_UEventRewardTakeAck&)>;
  using UEventListAnswer = std::function<void(const G2C_UEventListGetAck&)>;
  using UEventDayMissionAnswer = std::function<void(const G2C_UEventDayMissionInfoDetailGetAck&)>;
  using PlayerEventAnswer = std::function<void(const G2C_PlayerEventGetAck&)>;
  using PlayerEventValueAnswer = std::function<void(const G2C_PlayerEventValueGetAck&)>;
  using UNoticeAnswer = std::function<void(const G2C_UNoticeGetAck&)>;
  using CouponInputAnswer = std::function<void(const G2C_CouponInputAck&)>;
  using AccountPlatformMigrationAnswer =
      std::function<void(const G2C_AccountPlatformMigrationAck&)>;
  using SoulTowerResumeAnswer = std::function<void(const G2C_SoulTowerResumeAck&)>;
  using RaidInfoAnswer = std::function<void(const G2C_RaidInfoGetAck&)>;
  using RaidRoomEnterAnswer = std::function<void(const G2C_RaidRoomEnterAck&)>;
  using PackagePageInfoAnswer = std::function<void(const G2C_InAppPackagePageInfoListGetAck&)>;

  // Virtual because the installed fake is destroyed through a pointer to this base.
  virtual ~HomeRequests() = default;

  // Returning false refuses the request, and these defaults drop the answer without calling it.
  // The answer comes by value, so an override can move it away and call it later; it is empty when
  // the request carried none, and calling an empty std::function throws, so test it first if that
  // can happen.
  virtual bool Send(const C2G_CheckUpdateData&, CheckUpdateAnswer) { return false; }
  virtual bool Send(const C2G_NoticeReadOrTake&, NoticeReadOrTakeAnswer) { return false; }
  virtual bool Send(const C2G_CustomerSupport&, CustomerSupportAnswer) { return false; }
  virtual bool Send(const C2G_CustomerServiceConfigGet&, CustomerServiceConfigAnswer) {
    return false;
  }
  virtual bool Send(const C2G_UEventRewardTake&, UEventRewardTakeAnswer) { return false; }
  virtual bool Send(const C2G_UEventListGet&, UEventListAnswer) { return false; }
  virtual bool Send(const C2G_UEventDayMissionInfoDetailGet&, UEventDayMissionAnswer) {
    return false;
  }
  virtual bool Send(const C2G_PlayerEventGet&, PlayerEventAnswer) { return false; }
  virtual bool Send(const C2G_PlayerEventValueGet&, PlayerEventValueAnswer) { return false; }
  virtual bool Send(const C2G_UNoticeGet&, UNoticeAnswer) { return false; }
  virtual bool Send(const C2G_CouponInput&, CouponInputAnswer) { return false; }
  virtual bool Send(const C2G_AccountPlatformMigration&, AccountPlatformMigrationAnswer) {
    return false;
  }
  virtual bool Send(const C2G_SoulTowerResume&, SoulTowerResumeAnswer) { return false; }
  virtual bool Send(const C2G_RaidInfoGet&, RaidInfoAnswer) { return false; }
  virtual bool Send(const C2G_RaidRoomEnter&, RaidRoomEnterAnswer) { return false; }
  virtual bool Send(const C2G_InAppPackagePageInfoListGet&, PackagePageInfoAnswer) { return false; }
  // Requests no answer is awaited for.
  virtual bool Send(const C2G_GameSetting&) { return false; }
  virtual bool Send(const C2G_PointMixCheckChanged&) { return false; }
  virtual bool Send(const C2G_PvPOptionUpdate&) { return false; }
  virtual bool Send(const C2G_SoulTowerResumeCanceled&) { return false; }

  // Every request taken, in order: its name and whether it was sent in the bounded (awaited) form.
  struct SentRequest {
    std::string name;
    bool awaited = false;
  };
  // Refused requests and types with no handler are listed too, since the entry is made before
  // dispatch.
  std::vector<SentRequest> sentRequests;
  // Whether the last request of that name went in the bounded form (false when none went).
  bool LastSentAwaited(std::string_view name) const {
    // Searched from the back so the latest wins: after A unawaited, B awaited, A awaited, asking
    // for A gives true.
    for (auto it = sentRequests.rbegin(); it != sentRequests.rend(); ++it) {
      if (it->name == name) return it->awaited;
    }
    return false;
  }

  // The fake takes every request from now until Reset.
  static void Install(std::unique_ptr<HomeRequests> requests) {
    // Destroys any fake installed earlier, so pointers a test kept to it dangle. Pass a non-null
    // fake: the hook dereferences it on each request.
    Installed() = std::move(requests);
    // The hook captures a plain pointer because a std::function must be copyable and a unique_ptr
    // is not; ownership stays with Installed().
    HomeRequests* fake = Installed().get();
    PlayerNetwork::Capture = [fake](const PlayerNetwork::Request& request) {
      return fake->Take(request);
    };
  }
  static void Reset() {
    // The hook goes first, so that no request can reach the fake once it is destroyed.
    PlayerNetwork::Capture = nullptr;
    Installed().reset();
  }

 private:
  static std::unique_ptr<HomeRequests>& Installed() {
    // Created on first use and shared by all sources that include this header.
    static std::unique_ptr<HomeRequests> installed;
    return installed;
  }

  // Hands the request to its handler when it is of class T; `sent` keeps the handler's answer.
  template <class T, class U>
  void TakeAs(const PlayerNetwork::Request& request, std::optional<bool>& sent) {
    // A set `sent` means an earlier type matched, even if its handler returned false. The type
    // test must come before the cast below, which trusts it.
    if (sent || request.type != std::type_index(typeid(T))) return;
    std::function<void(const U&)> answer;
    // Copies the request's callback into the wrapper, so a handler may keep the answer after the
    // request object is gone.
    if (request.answer) answer = [call = request.answer](const U& ack) { call(&ack); };
    sent = Send(*static_cast<const T*>(request.packet), std::move(answer));
  }
  // Chosen when only T is named, as U cannot be deduced; an answer carried by the request is not
  // passed on.
  template <class T>
  void TakeAs(const PlayerNetwork::Request& request, std::optional<bool>& sent) {
    if (sent || request.type != std::type_index(typeid(T))) return;
    sent = Send(*static_cast<const T*>(request.packet));
  }
  bool Take(const PlayerNetwork::Request& request) {
    // Logged before dispatch, so a handler that sends another request gets it listed after its
    // own.
    sentRequests.push_back({std::string(request.name), request.awaited});
    // For C2G_CouponInput the first ten calls skip on type, the eleventh sets `sent`, and the
    // other nine skip because it is set.
    std::optional<bool> sent;
    TakeAs<C2G_CheckUpdateData, G2C_CheckUpdateDataAck>(request, sent);
    TakeAs<C2G_NoticeReadOrTake, G2C_NoticeReadOrTakeAck>(request, sent);
    TakeAs<C2G_CustomerSupport, G2C_CustomerSupportAck>(request, sent);
    TakeAs<C2G_CustomerServiceConfigGet, G2C_CustomerServiceConfigGetAck>(request, sent);
    TakeAs<C2G_UEventRewardTake, G2C_UEventRewardTakeAck>(request, sent);
    TakeAs<C2G_UEventListGet, G2C_UEventListGetAck>(request, sent);
    TakeAs<C2G_UEventDayMissionInfoDetailGet, G2C_UEventDayMissionInfoDetailGetAck>(request, sent);
    TakeAs<C2G_PlayerEventGet, G2C_PlayerEventGetAck>(request, sent);
    TakeAs<C2G_PlayerEventValueGet, G2C_PlayerEventValueGetAck>(request, sent);
    TakeAs<C2G_UNoticeGet, G2C_UNoticeGetAck>(request, sent);
    TakeAs<C2G_CouponInput, G2C_CouponInputAck>(request, sent);
    TakeAs<C2G_AccountPlatformMigration, G2C_AccountPlatformMigrationAck>(request, sent);
    TakeAs<C2G_SoulTowerResume, G2C_SoulTowerResumeAck>(request, sent);
    TakeAs<C2G_RaidInfoGet, G2C_RaidInfoGetAck>(request, sent);
    TakeAs<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(request, sent);
    TakeAs<C2G_InAppPackagePageInfoListGet, G2C_InAppPackagePageInfoListGetAck>(request, sent);
    TakeAs<C2G_GameSetting>(request, sent);
    TakeAs<C2G_PointMixCheckChanged>(request, sent);
    TakeAs<C2G_PvPOptionUpdate>(request, sent);
    TakeAs<C2G_SoulTowerResumeCanceled>(request, sent);
    // Still empty when no type matched, which counts as refused.
    return sent.value_or(false);
  }
};

}  // namespace home_testing
