#pragma once
// SpriteStates: the sprite of each state of a template's multi-sprite, in index order, drawn at the
// widget's own size. A multi-sprite without entries keeps whatever sprite it was built with, so
// every state it is switched to would look alike.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UISpriteMulti.h"

namespace template_parts {

namespace detail {
template <class Names>
UISpriteMulti& AddSpriteStates(UISpriteMulti& multi, const Names& sprites) {
  multi.m_UseWidgetDimension = true;
  for (const auto& sprite : sprites) {
    UISpriteMulti::SpriteMultiData entry;
    entry.m_SpriteName = sprite;
    entry.m_PixelPerfect = false;
    multi.m_SpriteDataList.push_back(entry);
  }
  return multi;
}
}  // namespace detail

inline UISpriteMulti& SpriteStates(UISpriteMulti& multi,
                                   std::initializer_list<const char*> sprites) {
  return detail::AddSpriteStates(multi, sprites);
}
// The same with names made as the template is built ("<name>_0", "<name>_1", ...).
inline UISpriteMulti& SpriteStates(UISpriteMulti& multi, const std::vector<std::string>& sprites) {
  return detail::AddSpriteStates(multi, sprites);
}

// A multi-sprite added to the node (which carries its sprite) with those states.
inline UISpriteMulti& SpriteStates(const engine::TemplateNode& node,
                                   std::initializer_list<const char*> sprites) {
  return SpriteStates(node.Add<UISpriteMulti>(), sprites);
}
inline UISpriteMulti& SpriteStates(const engine::TemplateNode& node,
                                   const std::vector<std::string>& sprites) {
  return SpriteStates(node.Add<UISpriteMulti>(), sprites);
}

}  // namespace template_parts
