#pragma once
// SpriteStates: the sprite of each state of a template's multi-sprite, in index order, drawn at the
// widget's own size. A multi-sprite without entries keeps whatever sprite it was built with, so
// every state it is switched to would look alike.
#include <initializer_list>

#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UISpriteMulti.h"

namespace template_parts {

inline UISpriteMulti& SpriteStates(UISpriteMulti& multi,
                                   std::initializer_list<const char*> sprites) {
  multi.m_UseWidgetDimension = true;
  for (const char* sprite : sprites) {
    UISpriteMulti::SpriteMultiData entry;
    entry.m_SpriteName = sprite;
    entry.m_PixelPerfect = false;
    multi.m_SpriteDataList.push_back(entry);
  }
  return multi;
}

// A multi-sprite added to the node (which carries its sprite) with those states.
inline UISpriteMulti& SpriteStates(const engine::TemplateNode& node,
                                   std::initializer_list<const char*> sprites) {
  return SpriteStates(node.Add<UISpriteMulti>(), sprites);
}

}  // namespace template_parts
