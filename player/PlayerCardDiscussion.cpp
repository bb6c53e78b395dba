/*
 * Holds the comment board's settings and turns them into request addresses: each address getter
 * names one path field, and Url joins it to the base.
 */
#include "player/PlayerCardDiscussion.h"
#include "player/PlayerDataSingletonImpl.h"

// Only the input time is reset; a configuration set earlier survives this call.
void PlayerCardDiscussion::SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) {
  LastDiscussionInputTime = KVL::DateTime::MinValue();
}

void PlayerCardDiscussion::SetCardDiscussionConfig(
    const std::optional<CS_CardDiscussionConfig>& config) {
  if (config) config_ = config;
}

// The parts are joined with no separator, so any slash between them must come from the
// configuration itself.
std::string PlayerCardDiscussion::Url(std::string CS_CardDiscussionConfig::*path) const {
  return config_ ? config_->discussion_url + (*config_).*path : std::string();
}

std::string PlayerCardDiscussion::GetBestDiscussionListUrl() const {
  return Url(&CS_CardDiscussionConfig::get_best_discussion_list);
}
std::string PlayerCardDiscussion::GetDiscussionListUrl() const {
  return Url(&CS_CardDiscussionConfig::get_discussion_list);
}
std::string PlayerCardDiscussion::WriteDiscussionUrl() const {
  return Url(&CS_CardDiscussionConfig::write_discussion);
}
std::string PlayerCardDiscussion::DeleteDiscussionUrl() const {
  return Url(&CS_CardDiscussionConfig::delete_discussion);
}
std::string PlayerCardDiscussion::RecommendDiscussionUrl() const {
  return Url(&CS_CardDiscussionConfig::recommend_discussion);
}
std::string PlayerCardDiscussion::DetailDiscussionUrl() const {
  return Url(&CS_CardDiscussionConfig::detail_discussion);
}

// Supplies the one instantiation that the header's extern template declaration relies on.
template class PlayerDataSingleton<PlayerCardDiscussion>;
