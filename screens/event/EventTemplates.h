#pragma once
// The templates of the events, missions and mail screens.
void RegisterEventTemplates();
