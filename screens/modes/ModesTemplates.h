#pragma once
// The modes' templates: the soul tower, training centre, hall of fame, content statistics and
// dispatch pages with their popups and widgets, and the shared rank-reward and season-finish
// popups. The client's composition registers them once at start-up.
void RegisterModesTemplates();

// Each group's own registration (ModesTemplates.cpp calls them all).
void RegisterRankingTemplates();
