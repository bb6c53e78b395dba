#include "screens/social/SocialTemplates.h"

#include "screens/social/POPUP_FriendInvite.h"
#include "screens/social/POPUP_FriendManager.h"
#include "screens/social/UI_Chatting.h"

void RegisterSocialTemplates() {
  RegisterUI_ChattingTemplate();
  RegisterPOPUP_FriendManagerTemplate();
  RegisterPOPUP_FriendInviteTemplate();
}
