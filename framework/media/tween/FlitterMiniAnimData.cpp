/*
 * Turns stored records into a live sequence; a record whose Make returns null is skipped without
 * an error.
 */
#include "framework/media/tween/FlitterMiniAnimData.h"

std::shared_ptr<FlitterMiniAnim> FlitterMiniAnimData::Make(engine::GameObject& object) const {
  auto anim = std::make_shared<FlitterMiniAnim>(m_AnimName);
  for (const FlitterMiniData& data : m_TweenDataList) {
    if (std::shared_ptr<FlitterMini> tween = data.Make(object)) anim->AddTween(std::move(tween));
  }
  return anim;
}
