#pragma once
// engine::UnboundRefs: the required Refs (ENGINE_REFS) left empty anywhere in a tree, as
// "<object path>: <class>.<field>" lines; empty when every one is bound. Optional Refs
// (ENGINE_OPTIONAL_REFS) are not checked. Containers count as bound when every element is.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<std::string> UnboundRefs(const GameObject& root);

}  // namespace engine
