/*
 * Keeps the account's post in two lists, ordinary post and notices, which UpdatePost fills and the
 * remove methods thin out. Adding or removing calls Touch. Expiry is applied lazily: the existence
 * checks only compare times, and GetPostList is what deletes expired entries. A mark from the
 * login stands for new post until the first UpdatePost.
 */
#include "player/PlayerPostData.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"

namespace {

// A post expiring exactly now already counts as expired.
bool Expired(const CS_PostBaseData& post, KVL::DateTime now) {
  return post.expire_time <= now;
}

}  // namespace

void PlayerPostData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mNewPostMark = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::NewPost);
}

// The type picks the list, so an equal index in the other list stays. Any other type removes
// nothing.
void PlayerPostData::RemovePost(int64_t post_idx, int post_type) {
  Touch();
  if (post_type == kPostList) {
    std::erase_if(mPostList, [&](const CS_PostData& post) { return post.post_idx == post_idx; });
  } else if (post_type == kNoticePostList) {
    std::erase_if(mNoticePostList,
                  [&](const CS_NoticePostData& post) { return post.post_idx == post_idx; });
  }
}

void PlayerPostData::RemovePostByCategory(ePOST_CATEGORY_TYPE category) {
  Touch();
  std::erase_if(mPostList,
                [&](const CS_PostData& post) { return post.GetPostCategory() == category; });
  std::erase_if(mNoticePostList,
                [&](const CS_NoticePostData& post) { return post.GetPostCategory() == category; });
}

void PlayerPostData::UpdatePost(const std::optional<std::vector<CS_PostData>>& posts,
                                KVL::DateTime last_get_time, bool is_add,
                                const std::optional<std::vector<CS_NoticePostData>>& notices) {
  Touch();
  mNewPostCount = 0;
  mNewPostMark = false;
  lastGetTime_ = last_get_time;
  // Notices are appended even when is_add is false; only ordinary post is ever replaced.
  if (notices) mNoticePostList.insert(mNoticePostList.end(), notices->begin(), notices->end());
  // No value leaves the ordinary list alone, while an empty list without is_add clears it.
  if (!posts) return;
  if (!is_add) mPostList.clear();
  mPostList.insert(mPostList.end(), posts->begin(), posts->end());
}

bool PlayerPostData::ExistPost(ePOST_CATEGORY_TYPE category) const {
  return std::any_of(mPostList.begin(), mPostList.end(),
                     [&](const CS_PostData& p) { return p.GetPostCategory() == category; }) ||
         std::any_of(mNoticePostList.begin(), mNoticePostList.end(),
                     [&](const CS_NoticePostData& p) { return p.GetPostCategory() == category; });
}

bool PlayerPostData::IsExistPost() const {
  // The mark answers before any post has been fetched, when both lists are still empty.
  if (mNewPostCount > 0 || mNewPostMark) return true;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  return std::any_of(mPostList.begin(), mPostList.end(),
                     [&](const CS_PostData& p) { return !Expired(p, now); }) ||
         std::any_of(mNoticePostList.begin(), mNoticePostList.end(),
                     [&](const CS_NoticePostData& p) { return !Expired(p, now); });
}

// Must be asked before GetPostList, which deletes the expired posts this looks for.
bool PlayerPostData::HasExistExpirePosts(ePOST_CATEGORY_TYPE category) const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto expired = [&](const CS_PostBaseData& p) {
    return p.GetPostCategory() == category && Expired(p, now);
  };
  return std::any_of(mPostList.begin(), mPostList.end(), expired) ||
         std::any_of(mNoticePostList.begin(), mNoticePostList.end(), expired);
}

std::vector<const CS_PostBaseData*> PlayerPostData::GetPostList(ePOST_CATEGORY_TYPE category) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The sum makes both erasures run; a short-circuiting "or" would skip the notices once a post
  // was removed. Expired entries of all categories go, not just the one asked for.
  if (std::erase_if(mPostList, [&](const CS_PostData& p) { return Expired(p, now); }) +
          std::erase_if(mNoticePostList,
                        [&](const CS_NoticePostData& p) { return Expired(p, now); }) >
      0) {
    Touch();
  }
  // The pointers lead into the member lists, so the result holds only until the next change to
  // them, including a later call that deletes expired posts.
  std::vector<const CS_PostData*> posts;
  for (const CS_PostData& post : mPostList) {
    if (post.GetPostCategory() == category) posts.push_back(&post);
  }
  // Soonest expiry first; at equal expiry the later sent comes first.
  std::stable_sort(posts.begin(), posts.end(), [](const CS_PostData* a, const CS_PostData* b) {
    if (a->expire_time != b->expire_time) return a->expire_time < b->expire_time;
    return b->send_time < a->send_time;
  });
  std::vector<const CS_NoticePostData*> notices;
  for (const CS_NoticePostData& post : mNoticePostList) {
    if (post.GetPostCategory() == category) notices.push_back(&post);
  }
  std::stable_sort(notices.begin(), notices.end(),
                   [](const CS_NoticePostData* a, const CS_NoticePostData* b) {
                     return a->expire_time < b->expire_time;
                   });
  // Notices follow all ordinary post, even when they expire sooner.
  std::vector<const CS_PostBaseData*> list(posts.begin(), posts.end());
  list.insert(list.end(), notices.begin(), notices.end());
  return list;
}

template class PlayerDataSingleton<PlayerPostData>;
