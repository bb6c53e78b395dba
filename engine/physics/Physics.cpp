/*
 * Keeps a dense list of the joined colliders and answers a ray cast by testing them one after
 * another. Each collider stores its own index in that list, so joining and leaving need no search.
 * Casts filter by trigger state and layer before the shape test, then rank hits with one shared
 * comparison.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Physics::Join(Collider& collider) {
  if (collider.slot_ >= 0) return;
  collider.slot_ = static_cast<int>(colliders_.size());
  // A collider that leaves and joins again gets a new, higher number, so it then loses ties to
  // those that stayed.
  collider.joinOrder_ = nextJoin_++;
  colliders_.push_back(&collider);
}

void Physics::Leave(Collider& collider) {
  if (collider.slot_ < 0) return;
  // The last collider fills the gap. The leaver's slot must be cleared at the end: if it is itself
  // the last one, the swap writes its old index back.
  Collider* last = colliders_.back();
  colliders_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  colliders_.pop_back();
  collider.slot_ = -1;
}

bool Physics::Candidate(const Collider& collider, int layerMask) {
  if (collider.isTrigger() && !queriesHitTriggers) return false;
  return (layerMask & (1 << collider.gameObject().layer())) != 0;
}

namespace {

bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  // Join numbers are unique, so distinct colliders never compare equal and std::sort, which is not
  // stable, still gives one fixed order.
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->joinOrder() < b.collider->joinOrder();
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  RaycastHit candidate;
  for (Collider* collider : colliders_) {
    if (!Candidate(*collider, layerMask)) continue;
    if (!collider->Raycast(ray, candidate, maxDistance)) continue;
    if (!found || Nearer(candidate, hit)) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance,
                        int layerMask) {
  out.clear();
  RaycastHit candidate;
  for (Collider* collider : colliders_) {
    if (!Candidate(*collider, layerMask)) continue;
    if (collider->Raycast(ray, candidate, maxDistance)) out.push_back(candidate);
  }
  std::sort(out.begin(), out.end(), Nearer);
  return static_cast<int>(out.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  RaycastAll(ray, out, maxDistance, layerMask);
  return out;
}

}  // namespace engine
