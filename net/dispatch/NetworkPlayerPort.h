#pragma once
// NetworkPlayerPort: the player models' sends and content connections (PlayerNetworkPort) on the
// game connection (Network) and the content connections (NetworkContent).
#include "player/PlayerNetworkPort.h"

class NetworkPlayerPort final : public PlayerNetworkPort {
 public:
  bool SendGame(const Request& request) override;
  bool SendGame(const Request& request, Listener listener) override;
  bool SendContent(Content content, const Request& request) override;
  bool SendContent(Content content, const Request& request, Listener listener) override;
  int32_t PrevSocketUserIndex(Content content) override;
  void Connect(Content content, const std::string& host, int32_t port, int64_t key) override;
  void Disconnect(Content content) override;
};
