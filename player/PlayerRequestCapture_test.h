#pragma once
// Test helper: takes the player models' requests instead of the network, keeps a copy of each
// tracked request class and the answer listener of the last request.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "player/PlayerNetwork.h"

class PlayerRequestCapture {
 public:
  PlayerRequestCapture() {
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      names.emplace_back(request.name);
      if (auto copier = copiers_.find(request.type); copier != copiers_.end())
        sent_[request.type].push_back(copier->second(request.packet));
      answer_ = request.answer;
      return sendSucceeds;
    };
  }
  ~PlayerRequestCapture() { PlayerNetwork::Capture = nullptr; }

  template <class T>
  void Track() {
    copiers_[typeid(T)] = [](const void* packet) {
      return std::any(*static_cast<const T*>(packet));
    };
  }
  template <class T>
  std::vector<T> Sent() const {
    std::vector<T> copies;
    if (auto found = sent_.find(typeid(T)); found != sent_.end()) {
      for (const std::any& packet : found->second)
        copies.push_back(std::any_cast<const T&>(packet));
    }
    return copies;
  }
  bool HasAnswer() const { return static_cast<bool>(answer_); }
  // Answers the last request (once).
  template <class U>
  void Answer(const U& ack) {
    auto reply = std::move(answer_);
    answer_ = nullptr;
    if (reply) reply(&ack);
  }

  bool sendSucceeds = true;
  std::vector<std::string> names;

 private:
  std::map<std::type_index, std::function<std::any(const void*)>> copiers_;
  std::map<std::type_index, std::vector<std::any>> sent_;
  std::function<void(const void*)> answer_;
};
