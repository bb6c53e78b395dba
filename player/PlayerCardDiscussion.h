#pragma once
// PlayerCardDiscussion: the server's configuration of the card comment board. Without one the
// board is off and every getter answers its safe value (0 rows, no length, a 3 s delay, empty
// key and addresses).
#include <cstdint>
#include <optional>
#include <string>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_CardDiscussionConfig.h"
#include "player/PlayerDataSingleton.h"

class PlayerCardDiscussion : public PlayerDataSingleton<PlayerCardDiscussion> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void ClearFromLogout() override { ResetState(); }

  // A null configuration is ignored.
  void SetCardDiscussionConfig(const std::optional<CS_CardDiscussionConfig>& config);
  bool IsEnable() const { return config_.has_value(); }
  const std::optional<CS_CardDiscussionConfig>& Config() const { return config_; }
  KVL::DateTime LastDiscussionInputTime = KVL::DateTime::MinValue();

  int32_t GetDiscussionCountAtTime() const {
    return config_ ? config_->get_discussion_count_at_time : 0;
  }
  int32_t MaxInputCharacter() const { return config_ ? config_->max_input_character : 0; }
  int32_t InputDelayTimeSecond() const { return config_ ? config_->input_delay_time_secound : 3; }
  std::string PublicKey() const { return config_ ? config_->public_key : std::string(); }
  bool HasFlag(eCardDiscussionConfigFlag flag) const { return config_ && config_->HasFlag(flag); }
  // discussion_url followed by the operation's path; empty without a configuration.
  std::string GetBestDiscussionListUrl() const;
  std::string GetDiscussionListUrl() const;
  std::string WriteDiscussionUrl() const;
  std::string DeleteDiscussionUrl() const;
  std::string RecommendDiscussionUrl() const;
  std::string DetailDiscussionUrl() const;

 private:
  std::string Url(std::string CS_CardDiscussionConfig::*path) const;

  std::optional<CS_CardDiscussionConfig> config_;
};

// Made in PlayerCardDiscussion.cpp.
extern template class PlayerDataSingleton<PlayerCardDiscussion>;
