#pragma once
// CardDetailRecorder: stands in for the card detail popup while it lives, keeping every request
// the deck screens open it with (the port is reset when it goes).
#include <memory>
#include <utility>
#include <vector>

#include "screens/card_deck/CardDetailPort.h"

namespace card_deck_testing {

class CardDetailRecorder {
 public:
  CardDetailRecorder() { CardDetailPort::Install(std::make_unique<Recorder>(opened)); }
  ~CardDetailRecorder() { CardDetailPort::Reset(); }
  CardDetailRecorder(const CardDetailRecorder&) = delete;
  CardDetailRecorder& operator=(const CardDetailRecorder&) = delete;

  std::vector<CardDetailPort::Request> opened;

 private:
  struct Recorder : CardDetailPort {
    explicit Recorder(std::vector<Request>& o) : opened(o) {}
    bool OpenCardDetail(Request request) override {
      opened.push_back(std::move(request));
      return true;
    }
    std::vector<Request>& opened;
  };
};

}  // namespace card_deck_testing
