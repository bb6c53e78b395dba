#pragma once
// PlayerPostData: the account's mailbox: posts (each with a reward to take) and notice posts, and
// the count of new mail announced since the last fetch.
//
// A post has expired once its expire_time is at or before TolvTime's REAL_TIME.
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_NoticePostData.h"
#include "net/messages/CS_PostData.h"
#include "player/PlayerDataSingleton.h"

class PlayerPostData : public PlayerDataSingleton<PlayerPostData> {
 public:
  static constexpr int kPostList = 1;
  static constexpr int kNoticePostList = 2;

  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void ClearFromLogout() override {
    ResetState();
    Touch();
  }

  void AddNewPostCount() { ++mNewPostCount; }
  int32_t NewPostCount() const { return mNewPostCount; }
  // From the post list (type 1) or the notice post list (type 2).
  void RemovePost(int64_t post_idx, int post_type);
  void RemovePostByCategory(ePOST_CATEGORY_TYPE category);
  // Clears the new-mail count and mark, appends the notice posts, then replaces the posts (or
  // appends them with is_add); no post list leaves the posts.
  void UpdatePost(const std::optional<std::vector<CS_PostData>>& posts, KVL::DateTime last_get_time,
                  bool is_add, const std::optional<std::vector<CS_NoticePostData>>& notices);
  // Categories are the mailbox tabs of the posts' rewards (GetPostCategory).
  // A post or notice post of the category is held (expiry not checked).
  bool ExistPost(ePOST_CATEGORY_TYPE category) const;
  // New mail was announced, or a held post has not expired.
  bool IsExistPost() const;
  bool HasExistExpirePosts(ePOST_CATEGORY_TYPE category) const;
  // Drops the expired posts first; the category's posts by expiry (earliest first) then send time
  // (latest first), followed by its notice posts by expiry.
  std::vector<const CS_PostBaseData*> GetPostList(ePOST_CATEGORY_TYPE category);
  KVL::DateTime LastGetTime() const { return lastGetTime_; }
  // Changes whenever the held posts change (in any instance), so that a screen rebuilds what it
  // shows of them only then.
  uint64_t Revision() const { return mRevision; }

 private:
  void Touch() { mRevision = ++sRevisions; }

  static inline uint64_t sRevisions = 0;
  uint64_t mRevision = ++sRevisions;
  std::vector<CS_PostData> mPostList;
  std::vector<CS_NoticePostData> mNoticePostList;
  int32_t mNewPostCount = 0;
  bool mNewPostMark = false;
  KVL::DateTime lastGetTime_ = KVL::DateTime::MinValue();
};

// Made in PlayerPostData.cpp.
extern template class PlayerDataSingleton<PlayerPostData>;
