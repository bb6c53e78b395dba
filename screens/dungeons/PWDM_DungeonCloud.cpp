/*
 * Places a cloud on the map and lets it drift sideways and back. Setup must come first, as it
 * stores the home position and direction that Play and Stop work from; Play may be called again
 * and reuses its tween.
 */
#include "screens/dungeons/PWDM_DungeonCloud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "kvl/data/Format.h"

namespace {

// Accepts the ends in either order: (5, 2) draws between 2 and 5, and equal ends give that value.
float Draw(engine::Vector2 range) {
  const float low = std::min(range.x, range.y);
  const float high = std::max(range.x, range.y);
  return high > low ? engine::Random::Range(low, high) : low;
}

}  // namespace

void PWDM_DungeonCloud::Setup(const WorldMapIconInfo::StageData& row, int cloud_number,
                              float map_scale) {
  gameObject().SetActive(true);
  gameObject().set_name(KVL::Format("Cloud_{0}", cloud_number));
  // Table y grows downwards: (100, 40) at scale 1.5 becomes (150, -60).
  mHome = {row.IconPosition.x * map_scale, -row.IconPosition.y * map_scale, 0};
  transform().set_localPosition(mHome);
  transform().set_localScale({map_scale, map_scale, 1});
  mDir = row.CloudMoveDir;
  Stop();
}

void PWDM_DungeonCloud::Play(engine::Vector2 length_range, engine::Vector2 duration_range,
                             engine::Vector2 delay_range) {
  const float length = Draw(length_range);
  const float duration = Draw(duration_range);
  // Without a positive length and duration the cloud stays as it is.
  if (length <= 0 || duration <= 0) return;
  bool left = mDir == WorldMapIconInfo::eCloudMoveDir::Left;
  // The integer upper bound is exclusive, so this draws 0 or 1.
  if (mDir == WorldMapIconInfo::eCloudMoveDir::Both) left = engine::Random::Range(0, 2) == 0;
  if (!mTween) mTween = &gameObject().AddComponent<TweenPosition>();
  TweenPosition& tween = *mTween;
  tween.from = mHome;
  tween.to = {mHome.x + (left ? -length : length), mHome.y, mHome.z};
  tween.duration = duration;
  tween.delay = Draw(delay_range);
  tween.style = UITweener::Style::PingPong;
  tween.ResetToBeginning();
  tween.set_enabled(true);
  tween.PlayForward();
}

void PWDM_DungeonCloud::Stop() {
  if (TweenPosition* tween = mTween.get()) tween->set_enabled(false);
  transform().set_localPosition(mHome);
}

float PWDM_DungeonCloud::Width() const {
  const float scale = transform().localScale().x;
  return m_Cloud ? static_cast<float>(m_Cloud->width()) * scale : 0.0f;
}

bool PWDM_DungeonCloud::IsPlaying() const {
  return mTween && mTween->enabled();
}
