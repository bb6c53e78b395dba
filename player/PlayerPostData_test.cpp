/*
 * Runs one mailbox through a chain of updates, reads, removals and clock moves, where each step
 * relies on what the step before it left behind. Post builds mail whose expiry and send times are
 * offsets from kNow, so expected order and expiry follow from the numbers in the test. Gold
 * rewards land in the Money category and SP rewards in Point.
 */
#include "player/PlayerPostData.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/PlayerTestKit_test.h"

namespace {

CS_PostData Post(int64_t idx, eREWARD_TYPE reward, int expire_minutes, int sent_minutes_ago) {
  CS_PostData post;
  post.post_type = ePOST_TYPE::Post;
  post.post_idx = idx;
  post.reward.reward_type = reward;
  post.expire_time = PlayerTestKit::kNow.AddMinutes(expire_minutes);
  post.send_time = PlayerTestKit::kNow.AddMinutes(-sent_minutes_ago);
  return post;
}

class PlayerPostDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerPostData& mail = PlayerPostData::Instance();
};

// Posts 1, 3 and 5 expire at 60 minutes, post 2 at 30 and post 4 exactly at kNow, which already
// counts as expired.
TEST_F(PlayerPostDataTest, TheListPurgesExpiredMailAndOrdersByExpiryThenNewestFirst) {
  CS_NoticePostData notice;
  notice.post_type = ePOST_TYPE::Notice;
  notice.post_idx = 50;
  notice.reward.reward_type = eREWARD_TYPE::Gold;
  notice.expire_time = PlayerTestKit::kNow.AddMinutes(1);
  mail.AddNewPostCount();
  mail.UpdatePost(
      std::vector<CS_PostData>{Post(1, eREWARD_TYPE::Gold, 60, 5),
                               Post(2, eREWARD_TYPE::Gold, 30, 9),
                               Post(3, eREWARD_TYPE::Gold, 60, 1),
                               Post(4, eREWARD_TYPE::Gold, 0, 1), Post(5, eREWARD_TYPE::SP, 60, 1)},
      PlayerTestKit::kNow, false, std::vector<CS_NoticePostData>{notice});
  EXPECT_EQ(mail.NewPostCount(), 0);
  EXPECT_TRUE(mail.HasExistExpirePosts(ePOST_CATEGORY_TYPE::Money));
  std::vector<int64_t> order;
  for (const CS_PostBaseData* post : mail.GetPostList(ePOST_CATEGORY_TYPE::Money))
    order.push_back(post->post_idx);
  // Post 2 expires first; 3 and 1 tie at 60 minutes, so the later sent 3 leads. Notice 50 expires
  // before them all but still follows the posts.
  EXPECT_EQ(order, (std::vector<int64_t>{2, 3, 1, 50}));
  EXPECT_FALSE(mail.HasExistExpirePosts(ePOST_CATEGORY_TYPE::Money));
  EXPECT_TRUE(mail.ExistPost(ePOST_CATEGORY_TYPE::Point));

  mail.RemovePost(3, PlayerPostData::kPostList);
  mail.RemovePost(50, PlayerPostData::kPostList);  // a notice post is not in the post list
  mail.RemovePostByCategory(ePOST_CATEGORY_TYPE::Point);
  order.clear();
  for (const CS_PostBaseData* post : mail.GetPostList(ePOST_CATEGORY_TYPE::Money))
    order.push_back(post->post_idx);
  EXPECT_EQ(order, (std::vector<int64_t>{2, 1, 50}));
  EXPECT_FALSE(mail.ExistPost(ePOST_CATEGORY_TYPE::Point));

  // An answer without a post list keeps the posts; with add it appends.
  mail.UpdatePost(std::nullopt, PlayerTestKit::kNow, false, std::nullopt);
  EXPECT_TRUE(mail.ExistPost(ePOST_CATEGORY_TYPE::Money));
  mail.UpdatePost(std::vector<CS_PostData>{Post(9, eREWARD_TYPE::SP, 10, 0)}, PlayerTestKit::kNow,
                  true, std::nullopt);
  EXPECT_TRUE(mail.ExistPost(ePOST_CATEGORY_TYPE::Money));
  EXPECT_TRUE(mail.ExistPost(ePOST_CATEGORY_TYPE::Point));
  kit.Advance(3601 + 60);
  // The clock is now past the last expiry and UpdatePost has zeroed the new-mail count, so neither
  // condition holds. One announcement alone then makes it true again.
  EXPECT_FALSE(mail.IsExistPost());
  mail.AddNewPostCount();
  EXPECT_TRUE(mail.IsExistPost());
}

}  // namespace
