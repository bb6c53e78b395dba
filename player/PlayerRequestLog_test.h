#pragma once
// RequestLog: a test's record of the game-server requests the models and screens send, kept
// instead of sent (PlayerNetwork::Capture) and answered by the test. The fields of the request
// classes it is given are copied, since the packet itself is the sender's; others keep no fields.
//
//   class CardScene : public player_testing::RequestLog<C2G_CardDeckSet, C2G_KeyCardChange> { ...
//   }; scene.CaptureRequests();
//   scene.Sent("C2G_CardDeckSet").back()->As<C2G_CardDeckSet>().deck_idx;
//   scene.Answer("C2G_CardDeckSet", ack);  // the last one's listener
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerNetwork.h"

namespace player_testing {

struct SentRequest {
  std::string name;
  std::shared_ptr<const void> packet;
  std::function<void(const void*)> answer;
  // Sent in the awaited form (a screen waits on the answer with input locked).
  bool awaited = false;
  template <class T>
  const T& As() const {
    return *static_cast<const T*>(packet.get());
  }
};

template <class... Kept>
class RequestLog {
 public:
  // Every request the models and screens send from now on is kept instead of sent.
  void CaptureRequests() {
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      requests.push_back(
          {std::string(request.name), Copy(request), request.answer, request.awaited});
      return true;
    };
  }
  // The requests of that name sent so far.
  std::vector<const SentRequest*> Sent(std::string_view name) const {
    std::vector<const SentRequest*> found;
    for (const SentRequest& r : requests) {
      if (r.name == name) found.push_back(&r);
    }
    return found;
  }
  // Answers the last request of that name with the answer, through its listener.
  template <class Ack>
  void Answer(std::string_view request, const Ack& ack) const {
    const std::vector<const SentRequest*> sent = Sent(request);
    ASSERT_FALSE(sent.empty()) << request << " was not sent";
    ASSERT_TRUE(sent.back()->answer) << request << " has no listener";
    sent.back()->answer(&ack);
  }

  std::vector<SentRequest> requests;

 private:
  static std::shared_ptr<const void> Copy(const PlayerNetwork::Request& request) {
    std::shared_ptr<const void> made;
    ((made == nullptr && request.type == std::type_index(typeid(Kept))
          ? void(made = std::make_shared<Kept>(*static_cast<const Kept*>(request.packet)))
          : void()),
     ...);
    return made;
  }
};

}  // namespace player_testing
