/*
 * Gathers the guild screens' template registrations into one call, and lets other screens fill in
 * an emblem without knowing its class.
 */
#include "screens/guild/GuildTemplates.h"

#include "screens/guild/PAGE_Guild.h"
#include "screens/guild/PAGE_GuildInformation.h"
#include "screens/guild/PAGE_GuildWaiting.h"
#include "screens/guild/POPUP_GuildEmblemManagement.h"
#include "screens/guild/POPUP_GuildJoinRequest.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/POPUP_GuildPointDonation.h"
#include "screens/guild/POPUP_GuildUserTypeChange.h"
#include "screens/guild/UIPageGuildSkill.h"
#include "screens/guild/UI_GuildEmblem.h"

// A new guild template needs its line here; GuildTemplatesTest checks the templates through this
// function.
void RegisterGuildTemplates() {
  RegisterUI_GuildEmblemTemplate();
  RegisterPAGE_GuildTemplate();
  RegisterPAGE_GuildWaitingTemplate();
  RegisterUIPageGuildWaitingGuildContentTemplate();
  RegisterPAGE_GuildInformationTemplate();
  RegisterPOPUP_GuildManagementTemplate();
  RegisterPOPUP_GuildUserTypeChangeTemplate();
  RegisterPOPUP_GuildJoinRequestTemplate();
  RegisterPOPUP_GuildEmblemManagementTemplate();
  RegisterPOPUP_GuildSkillTemplate();
  RegisterPOPUP_GuildPointDonationTemplate();
}

namespace guild_screens {
// Callers hold the emblem as a plain UIBase, so the cast finds the concrete widget. It also
// accepts classes derived from UI_GuildEmblem.
void SetupEmblem(UIBase& emblem, std::string_view emblem_data) {
  if (auto* widget = dynamic_cast<UI_GuildEmblem*>(&emblem)) widget->Setup(emblem_data);
}
}  // namespace guild_screens
