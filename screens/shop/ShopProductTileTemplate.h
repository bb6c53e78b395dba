#pragma once
// The item shop's product tile as a template row, for other screens that sell shop products.
#include "engine/assets/TemplateBuilder.h"

// Builds the tile (UIPageShopProductContent and its widgets) on the row node.
void BuildShopProductTile(const engine::TemplateNode& row);
