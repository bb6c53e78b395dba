#pragma once
// The arena lab screens' templates.
void RegisterArenaLabTemplates();
