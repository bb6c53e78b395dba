#pragma once
// The social screens' templates: the chat window, the friend popups, the profile and the friend
// page, registered under their resource paths in one call.
void RegisterSocialTemplates();
