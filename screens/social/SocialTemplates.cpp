/*
 * Passes one call on to nine registration functions, one for each group of social templates. It
 * holds no state and checks no result, so a new social screen joins the set only when its function
 * is added to this list.
 */
#include "screens/social/SocialTemplates.h"

#include "screens/social/PAGE_Friend.h"
#include "screens/social/POPUP_ChatBlockUser.h"
#include "screens/social/POPUP_ChattingChannel.h"
#include "screens/social/POPUP_ChattingMacro.h"
#include "screens/social/POPUP_FriendInvite.h"
#include "screens/social/POPUP_FriendManager.h"
#include "screens/social/POPUP_Profile.h"
#include "screens/social/UIProfile.h"
#include "screens/social/UI_Chatting.h"

void RegisterSocialTemplates() {
  RegisterUI_ChattingTemplate();
  RegisterPOPUP_FriendManagerTemplate();
  RegisterPOPUP_FriendInviteTemplate();
  RegisterChattingMacroTemplates();
  RegisterPOPUP_ChattingChannelTemplate();
  RegisterPOPUP_ChatBlockUserTemplate();
  RegisterPAGE_FriendTemplate();
  RegisterPOPUP_ProfileTemplate();
  RegisterUIProfileTemplate();
}
