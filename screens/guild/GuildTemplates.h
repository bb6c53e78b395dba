#pragma once
// The guild screens' templates, registered at start-up by the composition root.
#include <string_view>

class UIBase;

void RegisterGuildTemplates();

namespace guild_screens {
// Sets up an emblem widget made from the "UI_GuildEmblem" template; any other widget is left alone.
void SetupEmblem(UIBase& emblem, std::string_view emblem_data);
}  // namespace guild_screens
