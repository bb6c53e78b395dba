#pragma once
// The raid screens' templates, registered at start-up by the composition root.
void RegisterRaidTemplates();
