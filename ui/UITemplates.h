#pragma once
// The templates of ui/ (the common popups, the tooltip layer and the item widgets), registered
// under their resource paths. Call once at start-up, before anything asks for them.
void RegisterUITemplates();
