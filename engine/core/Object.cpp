/*
 * Gives each constructed Object its own Life block and the next id, and marks the block dead on
 * destruction before dropping the object's count, which may free it.
 */
#include "engine/core/Object.h"

namespace engine {

void detail::FreeLife(Life* life) {
  delete life;
}  // the one owner of Life blocks

namespace {
int g_nextInstanceId = 1;
}  // namespace

Object::Object() : life_(new detail::Life), id_(g_nextInstanceId++) {}

Object::Object(std::string name) : Object() {
  name_ = std::move(name);
}

Object::Object(const Object& other) : Object() {
  name_ = other.name_;
}

Object::~Object() {
  // One count is the object's own, so more than 1 means a Ref remains; testing alive avoids
  // counting again after MarkDestroyed.
  if (life_->alive && life_->refs > 1) ++referencedDestructions_;
  life_->alive = false;
  detail::Release(life_);
}

}  // namespace engine
