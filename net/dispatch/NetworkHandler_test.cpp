/*
 * Checks the order, lifetime and separation of listeners by calling NetworkHandler directly,
 * without the handlers that normally apply an answer first. That is why G2C_TimeSyncAck can serve
 * as the sample answer here, although the game connection never forwards it. Listeners, the busy
 * indicator and the failure report all write to one shared call list, and most tests compare that
 * whole list, so order and absence are checked together. The tests share a singleton, so each
 * relies on starting without listeners left by another.
 */
#include "net/dispatch/NetworkHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/LoginServerMessages.h"

namespace {

using namespace dispatchtest;

class NetworkHandlerTest : public DispatchFixture {
 protected:
  NetworkHandler& handler() { return NetworkHandler::Instance(); }
  // A listener that records its name and the answer's number.
  NetworkHandler::delegateOnReceivedPacket<G2C_TimeSyncAck> Listener(std::string name) {
    // The lambda becomes a delegate with a new serial number on each call, so two listeners of the
    // same name are not equal. A test that wants to remove one has to keep the delegate and pass a
    // copy of it.
    return [this, name](const G2C_TimeSyncAck& ack) {
      calls.Add(KVL::Format("{0} {1}", name, ack.interval));
    };
  }
  // The interval serves only as the answer's number: Answer(2) makes Listener("A") record "A 2".
  void Answer(int32_t interval) {
    G2C_TimeSyncAck ack;
    ack.interval = interval;
    handler().Received_G2C_Packet(ack);
  }
};

TEST_F(NetworkHandlerTest, OneShotListenersOfAnIdHearTheAnswersInSendOrderThenThePersistentOnes) {
  // Registered before both one-shot listeners, yet expected after them: the queue goes first
  // whatever the order of registration.
  handler().Add_G2C_Handler(Listener("persistent"), false);
  handler().Add_G2C_Handler(Listener("first"), true);
  handler().Add_G2C_Handler(Listener("second"), true);
  // The first answer takes "first" from the queue, the second takes "second", and the third finds
  // the queue empty and reaches only the persistent listener.
  Answer(1);
  Answer(2);
  Answer(3);
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off", "first 1", "persistent 1",
                                                  "indicator off", "second 2", "persistent 2",
                                                  "indicator off", "persistent 3"}));
}

TEST_F(NetworkHandlerTest, AThrowingListenerEndsThatDispatchAndIsReported) {
  const std::string failure = "unhandled std::runtime_error: bad answer";
  // A throwing one-shot listener has already left the queue, so it spoils answer 1 only, and A and
  // B both hear answer 2. A throwing persistent listener stays registered and fails on both
  // answers: "once" hears answer 1 before it, while B, registered after it, hears neither.
  const struct {
    const char* name;
    bool onceThrows;                 // else the first persistent listener throws
    std::vector<std::string> heard;  // over two answers
  } cases[] = {
      {"one-shot throws", true, {failure, "A 2", "B 2"}},
      {"persistent throws", false, {"once 1", failure, failure}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second case would also run the persistent listeners of the first.
    Reset();
    const auto thrower = [](const G2C_TimeSyncAck&) { throw std::runtime_error("bad answer"); };
    if (c.onceThrows) {
      // The message class is spelled out because it cannot be deduced from a plain lambda.
      // Listener() already returns the delegate type and needs no such help.
      handler().Add_G2C_Handler<G2C_TimeSyncAck>(thrower, true);
      handler().Add_G2C_Handler(Listener("A"), false);
    } else {
      handler().Add_G2C_Handler(Listener("once"), true);
      handler().Add_G2C_Handler<G2C_TimeSyncAck>(thrower, false);
    }
    handler().Add_G2C_Handler(Listener("B"), false);
    Answer(1);
    Answer(2);
    std::erase(calls.list, "indicator off");
    EXPECT_EQ(calls.list, c.heard);
  }
}

// The registry's entry through its abstract interface: callbacks in registration order, the last
// equal one removed first, and empty once none is left.
TEST_F(NetworkHandlerTest, AnEntryCallsItsListenersInOrderAndRemovesTheLastEqualOne) {
  const std::unique_ptr<NetworkHandler::IReceivedPacketHander> entry =
      std::make_unique<NetworkHandler::ReceivedPacketHandler>(G2C_TimeSyncAck::kvlValueInfo);
  // Compares addresses: the entry refers to the message's own description and does not copy it.
  EXPECT_EQ(&entry->PacketType(), &G2C_TimeSyncAck::kvlValueInfo);
  EXPECT_TRUE(entry->IsEmpty());
  // Kept in a variable because copies of one delegate are equal. Two separate Listener("a") calls
  // would not match in Remove.
  const auto a = Listener("a");
  entry->Add(a);
  entry->Add(Listener("b"));
  entry->Add(a);
  G2C_TimeSyncAck ack;
  ack.interval = 1;
  entry->handle_packet(&ack);
  // The list a, b, a becomes a, b. Had the first copy gone instead, the second packet would give
  // "b 2" before "a 2".
  EXPECT_TRUE(entry->Remove(a));
  ack.interval = 2;
  entry->handle_packet(&ack);
  EXPECT_TRUE(entry->Remove(a));
  EXPECT_FALSE(entry->Remove(a));
  // Both copies of a are gone, but b is still registered.
  EXPECT_FALSE(entry->IsEmpty());
  EXPECT_EQ(calls.list, (std::vector<std::string>{"a 1", "b 1", "a 1", "a 2", "b 2"}));
}

TEST_F(NetworkHandlerTest, EqualDelegatesAreRemovedOneAtATimeAndOnlyFromThePersistentList) {
  struct Page {
    Calls* calls;
    void OnAck(const G2C_TimeSyncAck& ack) { calls->Add(KVL::Format("page {0}", ack.interval)); }
  } page{&calls};
  const auto bound = NetworkHandler::Bind(&page, &Page::OnAck);
  handler().Add_G2C_Handler(bound, false);
  // A second bind of the same object and method equals the first, but adding does not merge them:
  // answer 1 is heard twice.
  handler().Add_G2C_Handler(NetworkHandler::Bind(&page, &Page::OnAck), false);
  handler().Add_G2C_Handler(Listener("once"), true);
  Answer(1);
  // A fresh bind is enough to remove a listener, so a page need not store its delegate. One of the
  // two equal entries goes, and answer 2 is heard once.
  handler().Remove_G2C_Handler(NetworkHandler::Bind(&page, &Page::OnAck));
  Answer(2);
  handler().Remove_G2C_Handler(bound);
  handler().Remove_G2C_Handler(bound);  // nothing left to remove
  Answer(3);
  // A one-shot listener is not removed by Remove.
  const auto once = Listener("kept once");
  handler().Add_G2C_Handler(once, true);
  // The delegate is equal to the waiting one, but Remove searches the persistent list alone, so
  // answer 4 still reaches it.
  handler().Remove_G2C_Handler(once);
  Answer(4);
  std::erase(calls.list, "indicator off");
  EXPECT_EQ(calls.list,
            (std::vector<std::string>{"once 1", "page 1", "page 1", "page 2", "kept once 4"}));
}

TEST_F(NetworkHandlerTest, DelegatesOfNothingAreEmptyAndRegisterNothing) {
  // A typed null pointer, unlike a plain nullptr, goes through the constructor for callables and
  // has to be recognised as null there.
  void (*noFunction)(const G2C_TimeSyncAck&) = nullptr;
  const NetworkHandler::delegateOnReceivedPacket<G2C_TimeSyncAck> empties[] = {
      {}, nullptr, std::function<void(const G2C_TimeSyncAck&)>(), noFunction};
  for (const auto& empty : empties) {
    EXPECT_FALSE(empty);
    handler().Add_G2C_Handler(empty, true);
    handler().Add_G2C_Handler(empty, false);
  }
  // This count covers the one-shot queue only. The answer sent afterwards also covers the
  // persistent list.
  EXPECT_EQ(handler().OnceHandlerCount(MessageDirection::G2C,
                                       G2C_TimeSyncAck::kvlPacketAttribute.GetPacketIdRaw()),
            0u);
  Answer(1);  // a registered empty delegate would fail its call, and the failure would be reported
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off"}));
}

TEST_F(NetworkHandlerTest, ListenersAddedOrRemovedDuringADispatchCountFromTheNextAnswer) {
  // Declared before it is assigned, so that the lambda can capture the variable by reference and
  // remove itself. The registered copy has the same identity as the variable, which lets Remove
  // find it.
  NetworkHandler::delegateOnReceivedPacket<G2C_TimeSyncAck> self;
  self = [&](const G2C_TimeSyncAck& ack) {
    calls.Add(KVL::Format("self {0}", ack.interval));
    handler().Remove_G2C_Handler(self);  // the entry goes while it is being called
    // The listener goes on using its captures after its own removal, so the dispatch must keep its
    // copy alive until the call returns.
    handler().Add_G2C_Handler(Listener("added once"), true);
    handler().Add_G2C_Handler(Listener("added"), false);
  };
  handler().Add_G2C_Handler(self, false);
  handler().Add_G2C_Handler(Listener("later"), false);
  // Answer 1 runs over self and later, as they stood at its start. Answer 2 takes the new one-shot
  // listener first, then later, then the persistent listener added behind it.
  Answer(1);
  Answer(2);
  std::erase(calls.list, "indicator off");
  EXPECT_EQ(calls.list,
            (std::vector<std::string>{"self 1", "later 1", "added once 2", "later 2", "added 2"}));
}

TEST_F(NetworkHandlerTest, TheDirectionsKeepApartAndOnlyServerAnswersHideTheIndicator) {
  // L2C_TestAck, G2C_AccountLoginAck and CS2C_ChatEnterAck all have id 0.
  handler().Add_L2C_Handler<L2C_TestAck>([&](const L2C_TestAck&) { calls.Add("login"); });
  handler().Add_G2C_Handler<G2C_AccountLoginAck>(
      [&](const G2C_AccountLoginAck&) { calls.Add("game"); }, false);
  handler().Add_CS2C_Handler<CS2C_ChatEnterAck>(
      [&](const CS2C_ChatEnterAck&) { calls.Add("content once"); }, true);
  // With a table shared by the directions, one answer would reach a listener of another class
  // under id 0. The login answer adds no "indicator off", and the second content answer adds
  // nothing else, as its one-shot listener is used up.
  handler().Received_L2C_Packet(L2C_TestAck{});
  handler().Received_G2C_Packet(G2C_AccountLoginAck{});
  handler().Received_CS2C_Packet(CS2C_ChatEnterAck{});
  handler().Received_CS2C_Packet(CS2C_ChatEnterAck{});
  EXPECT_EQ(calls.list, (std::vector<std::string>{"login", "indicator off", "game", "indicator off",
                                                  "content once", "indicator off"}));
}

TEST_F(NetworkHandlerTest, OnceHandlerClearDropsTheOneShotListenersOfBothServers) {
  handler().Add_G2C_Handler(Listener("once"), true);
  handler().Add_CS2C_Handler<CS2C_ChatEnterAck>(
      [&](const CS2C_ChatEnterAck&) { calls.Add("content"); }, true);
  handler().Add_G2C_Handler(Listener("persistent"), false);
  // Clears both queues at once and leaves the persistent listener in place, which alone hears the
  // answers that follow.
  handler().OnceHandlerClear();
  Answer(1);
  handler().Received_CS2C_Packet(CS2C_ChatEnterAck{});
  std::erase(calls.list, "indicator off");
  EXPECT_EQ(calls.list, (std::vector<std::string>{"persistent 1"}));
}

TEST_F(NetworkHandlerTest, AnUntypedAnswerReachesTheTypedListenersOfItsClass) {
  handler().Add_G2C_Handler(Listener("typed"), false);
  G2C_TimeSyncAck ack;
  ack.interval = 9;
  // The packet travels as an untyped pointer, so the description beside it is what tells the
  // dispatch its class. The compiler cannot check that the two belong together.
  handler().Received_G2C_Packet(G2C_TimeSyncAck::kvlValueInfo, &ack);
  // A description of another class under the same id is refused, not cast.
  handler().Received_G2C_Packet(G2C_PostNewNotify::kvlValueInfo, &ack);
  EXPECT_TRUE(calls.Has("typed 9"));
  EXPECT_EQ(calls.Count("typed 9"), 1u);
}

TEST_F(NetworkHandlerTest, ConnectionEventsReachTheirHandlersWithoutTheDetail) {
  handler().OnServerDisconnectedHandler.Set(
      [&](KVL::ServerType server, int32_t code, const std::string& text) {
        calls.Add(KVL::Format("{0} {1} {2}", KVL::EnumText::ToString(server), code, text));
      });
  handler().OnServerVerifiedHandler.Set(
      [&](KVL::ServerType server) { calls.Add(KVL::EnumText::ToString(server)); });
  // The listener takes three values and the event carries four: the last text, "detail", must not
  // show up in the record.
  handler().ServerDisconnected(KVL::ServerType::GameServer, 110, "kicked", "detail");
  handler().ServerVerified(KVL::ServerType::LoginServer);
  // Raising an event that has no handler is allowed and leaves no entry in the list.
  handler().ServerConnected(KVL::ServerType::LoginServer);  // no handler set
  EXPECT_EQ(calls.list, (std::vector<std::string>{"GameServer 110 kicked", "LoginServer"}));
}

}  // namespace
