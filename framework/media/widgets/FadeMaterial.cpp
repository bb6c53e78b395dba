/*
 * Finds the subject's material through its renderer, or null without a renderer.
 */
#include "framework/media/widgets/FadeMaterial.h"

engine::Material* FadeMaterial::Find(engine::GameObject& subject) {
  auto* renderer = subject.GetComponent<engine::Renderer>();
  return renderer != nullptr ? renderer->material() : nullptr;
}
