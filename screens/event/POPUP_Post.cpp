/*
 * Shows the player's mailbox one category tab at a time, from the posts held in PlayerPostData.
 * Opening sends one request, and its answer picks the first tab that holds posts. Tab changes,
 * take answers, expiries and reactivation all end in Refresh, which rereads the posts only if the
 * model's revision, the tab or an expiry calls for it. Taking one post and taking all use the same
 * request and come back through OnTake, which may start a task that presents the rewards and
 * pauses the expiry check. The last part builds the object tree.
 */
#include "screens/event/POPUP_Post.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "data/LocalizeManager.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/YarrowText.h"
#include "framework/core/WQX_Text.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPostData.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/home/UIPostAlarm.h"
#include "ui/IconAlarmManager.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIDisable.h"
#include "ui/UIRewardListItem.h"

namespace {

using C = ePOST_CATEGORY_TYPE;
// Paired by position with the tab buttons found in the grid, so the order here decides which
// button shows which category.
constexpr C kTabCategories[] = {C::BP, C::Money, C::Point, C::Special, C::Gift};

using namespace event_steps;

void AllAlarms() {
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix is simply unequal: substr from 0 cuts at the text's end and
  // does not throw.
  return text.substr(0, prefix.size()) == prefix;
}

// A notice post as the row and the take request see it: no sender, type kept.
CS_PostData AsShown(const CS_PostBaseData& post) {
  // The cast relies on the type value: a post marked Post must really be a CS_PostData. For the
  // others only the base part is copied and the sender fields keep their defaults.
  if (post.post_type == ePOST_TYPE::Post) return static_cast<const CS_PostData&>(post);
  CS_PostData shown;
  static_cast<CS_PostBaseData&>(shown) = post;
  return shown;
}

// Another player's picture is fetched from the web only: any other scheme is not a download.
bool IsWebAddress(std::string_view url) {
  return StartsWith(url, "https://") || StartsWith(url, "http://");
}

}  // namespace

// ---- the tab marks

void UIPostTabAlarm::Setup(POPUP_Post& /*popup*/, ePOST_CATEGORY_TYPE category) {
  // The mark stays hidden until StateUpdate asks the model whether the category holds a post.
  mPostCategory = category;
  SetShowIcon(false);
}

void UIPostTabAlarm::StateUpdate() {
  SetShowIcon(PlayerPostData::Instance().ExistPost(mPostCategory));
}

void UIPostTabAlarm::SetShowIcon(bool show) {
  UIPostAlarm::ShowMark(m_Icon.get(), m_NewLabelAnim.get(), show);
}

// ---- a row

void UIPostContent::Init(POPUP_Post& popup) {
  mPopupPost = &popup;
  m_Reward->Init(nullptr, nullptr, false);
}

void UIPostContent::UnInit() {
  // Forgetting the post matters for reuse: otherwise Setup could take the row for already filled
  // and skip it.
  mPostBaseData.reset();
  m_SenderImage->UnSet();
  m_Reward->UnInit();
}

// A row that already shows this post is left alone, so a refresh does not load its picture again.
// Type and index must both match; the index alone is not taken as identity.
void UIPostContent::Setup(const CS_PostData& post) {
  if (mPostBaseData && mPostBaseData->post_type == post.post_type &&
      mPostBaseData->post_idx == post.post_idx)
    return;
  mPostBaseData = post;
  // Clears the former sender's picture and default path first, so a reused row does not carry them
  // over to the new post.
  m_SenderImage->UnSet();
  m_SenderImage->m_DefaultImageResourcePath.clear();

  // Everything that is not an ordinary post is shown as a system message: fixed name key, no
  // nickname, no picture address, no face card.
  const bool notice = post.post_type != ePOST_TYPE::Post;
  std::string name = notice ? "POST_TEXT_SenderGMNoa" : post.sender_name;
  const std::string nick = notice ? std::string() : post.sender_nickname;
  const std::string image = notice ? std::string() : post.sender_profile_url;
  const ePOST_SENDER_TYPE sender = notice ? ePOST_SENDER_TYPE::System : post.send_user_type;
  if (sender == ePOST_SENDER_TYPE::Membership && name.empty()) name = "POST_TEXT_SenderNoa";
  SetupSenderImage(sender, notice, image, notice ? 0 : post.sender_face_card_idn);

  m_SenderName->set_text("");
  // The name is a text key and gets translated, while the nickname is shown as it is. With
  // neither, a fixed sender text is used; with both, the nickname follows the name in brackets.
  if (name.empty() && nick.empty()) {
    m_SenderName->set_text(GlobalData::GetLocalizeText("POST_TEXT_SenderGMNoa"));
  } else if (name.empty()) {
    m_SenderName->set_text(KVL::Format("{0}", nick));
  } else if (nick.empty()) {
    m_SenderName->set_text(KVL::Format("{0}", GlobalData::GetLocalizeText(name)));
  } else {
    m_SenderName->set_text(
        KVL::Format("{0}[sub]({1})[/sub]", GlobalData::GetLocalizeText(name), nick));
  }

  SetupDescription(post, sender);
  // Writes the time text at once and restarts the counter, so a reused row does not show the
  // former post's time until the next tick.
  mExpireTime = post.expire_time;
  tmpCheckSeconds = 0.0f;
  ShowExpireTime();
  m_Reward->Setup(post.reward);
}

// Picks the picture by sender type. Each branch that loads one also sets a default path to fall
// back on.
void UIPostContent::SetupSenderImage(ePOST_SENDER_TYPE sender, bool notice,
                                     const std::string& image, int32_t face_card) {
  WQYarrow_ImageLoader& loader = *m_SenderImage;
  const auto byDefault = [&loader](const char* path) {
    loader.m_DefaultImageResourcePath = path;
    loader.Setup();
  };
  const auto load = [&loader](const URLData::ImageURL& url) {
    loader.Setup(url.tag, url.url, url.path);
  };
  // An unknown card id gives the plain user picture. A known one loads the card's image, with the
  // user picture as its default.
  const auto faceCard = [&] {
    const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(face_card);
    if (card == nullptr) {
      byDefault(UIPostContent::kUserImage);
      return;
    }
    loader.m_DefaultImageResourcePath = UIPostContent::kUserImage;
    load(URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID));
  };
  using S = ePOST_SENDER_TYPE;
  // The prefix tells where the image comes from and is cut off before the lookup: CARD_12 asks for
  // card image 12. Notices arrive with an empty image and so get the system picture.
  if (notice || sender == S::System || sender == S::InGame) {
    if (StartsWith(image, "UI_")) {
      loader.m_DefaultImageResourcePath = kSystemImage;
      load(URLData::GetUIImage(std::string_view(image).substr(3)));
    } else if (StartsWith(image, "CARD_")) {
      loader.m_DefaultImageResourcePath = kSystemImage;
      load(URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, std::string_view(image).substr(5)));
    } else {
      byDefault(kSystemImage);
    }
    return;
  }
  switch (sender) {
    case S::Friend:
      // A friend without a picture is shown by the face card. A given address is loaded only if it
      // is a web address, and the address also serves as the image's tag; anything else gives the
      // user picture.
      if (image.empty()) {
        faceCard();
      } else if (IsWebAddress(image)) {
        loader.m_DefaultImageResourcePath = kUserImage;
        loader.Setup(image, image);
      } else {
        byDefault(kUserImage);
      }
      return;
    case S::PackageManager:
    case S::Membership:
      // Here the image is a card image id without any prefix.
      if (image.empty()) {
        byDefault(kSystemImage);
      } else {
        loader.m_DefaultImageResourcePath = kSystemImage;
        load(URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, std::string_view(image)));
      }
      return;
    case S::SupporterReward:
      faceCard();
      return;
    // Other sender types load nothing, so the picture stays as Setup cleared it.
    default:
      return;
  }
}

// The post's own description wins, then the supporter text with its count; otherwise a sentence is
// put together from title and reward.
void UIPostContent::SetupDescription(const CS_PostData& post, ePOST_SENDER_TYPE sender) {
  if (!post.description.empty()) {
    m_Description->SetText(post.description);
    return;
  }
  if (sender == ePOST_SENDER_TYPE::SupporterReward) {
    m_Description->SetText("POPUP_Post_Description_Supporter",
                           std::vector<LocalizeText::Param>{post.reward.reward_count});
    return;
  }
  const std::string reward = GlobalData::GetRewardText(&post.reward, true);
  const std::string title = GlobalData::GetLocalizeText(post.title);
  const LocalizeManager* language = LocalizeManager::Instance();
  const bool korean = language != nullptr && language->IsKorean();
  bool titleFinal = false;
  bool rewardFinal = false;
  // Korean particles depend on whether the word before them ends in a consonant, so title and
  // reward are each tested, without their markup symbols. Other languages skip the test and use
  // the A texts.
  if (korean) {
    titleFinal = WQX_Text::IsKoreanUnicodeHasFinalConsonant(YarrowText::StripSymbols(title));
    rewardFinal = WQX_Text::IsKoreanUnicodeHasFinalConsonant(YarrowText::StripSymbols(reward));
  }
  // Title and reward choose their variants independently. In Korean, a title ending in a consonant
  // with a reward ending in a vowel gives Description_A around RewardDesc_B.
  const char* key = titleFinal || !korean ? "POPUP_Post_Description_A" : "POPUP_Post_Description_B";
  const char* inner =
      rewardFinal || !korean ? "POPUP_Post_RewardDesc_A" : "POPUP_Post_RewardDesc_B";
  m_Description->SetText(
      key, std::vector<LocalizeText::Param>{title, GlobalData::GetLocalizeText(inner, reward)});
}

// Works from the fixed expiry time and the current time, not by counting down, so late or skipped
// ticks add no error.
void UIPostContent::ShowExpireTime() {
  const KVL::TimeSpan left = mExpireTime - TolvTime::REAL_TIME();
  m_ExpireTime->SetText("POPUP_Post_ExpireTime",
                        std::vector<LocalizeText::Param>{TolvTime::Parser(left, false)});
}

// Rewrites the remaining time a little over once a second, in unscaled time. A row without a post
// does nothing.
void UIPostContent::Update() {
  if (!mPostBaseData) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  ShowExpireTime();
}

void UIPostContent::OnClickedTake() {
  // The popup reference may be empty and the row may hold no post; in both cases the tap is
  // dropped.
  if (mPopupPost && mPostBaseData) mPopupPost->OnClickedTake(*mPostBaseData);
}

// ---- a tab button

void UIPostTabButton::Init(POPUP_Post& popup, ePOST_CATEGORY_TYPE category) {
  // Starts without highlight, because no tab is chosen until the server has answered.
  mPopupPost = &popup;
  mPostCategory = category;
  m_TabName->SetText("POPUP_Post_Category_" + ToName(category));
  m_Alarm->Init();
  m_Alarm->Setup(popup, category);
  SetHighlight(false);
}

void UIPostTabButton::UnInit() {
  m_Alarm->UnInit();
}

void UIPostTabButton::SetHighlight(bool on) {
  // Index 1 is the highlighted sprite, matching the off, on order given in TabButton.
  m_TabSprite->set_activeIndex(on ? 1 : 0);
  if (UILabel* label = m_TabName->gameObject().GetComponent<UILabel>())
    UIColor::SetTabLabelColor(*label, on);
}

void UIPostTabButton::OnClick() {
  // A real tap asks for the click sound; the automatic choice in OnInfo passes false.
  if (mPopupPost) mPopupPost->OnClickedTab(mPostCategory, true);
}

// ---- the popup

void POPUP_Post::OpenPopup() {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Post::ShowPostTakeAlarm(ePostTakeResult result) {
  const char* key = nullptr;
  switch (result) {
    case ePostTakeResult::Expired:
      key = "POPUP_Post_TakeExpired";
      break;
    case ePostTakeResult::CannotTakeAll:
      key = "POPUP_Post_TakeCannotAll";
      break;
    case ePostTakeResult::InvalidReward:
      key = "POPUP_Post_TakeInvalid";
      break;
    case ePostTakeResult::WaitingLoad:
      key = "POPUP_Post_TakeWaitingLoad";
      break;
    // All other results, success among them, show no alarm.
    default:
      break;
  }
  if (key == nullptr) return;
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void POPUP_Post::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  mTabButtons.clear();
  // Collects the buttons from the grid's children, so their order there decides the category each
  // one gets in the next loop.
  for (engine::Transform* child : m_TabGrid->GetChildList()) {
    if (auto* tab = child->gameObject().GetComponent<UIPostTabButton>())
      mTabButtons.emplace_back(tab);
  }
  // Stops at the shorter of the two lists, so neither a missing nor an extra button leads to an
  // access out of range.
  for (size_t i = 0; i < mTabButtons.size() && i < std::size(kTabCategories); ++i) {
    mTabButtons[i]->Init(*this, kTabCategories[i]);
  }
  mCurrentTab = nullptr;
  // The list's callbacks hold this reference and test it before use, so a callback that comes
  // after the popup is gone does nothing with it.
  engine::Ref<POPUP_Post> self(this);
  m_PostScrollview->Init<UIPostContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPostContent>(); item != nullptr && self)
            item->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPostContent>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Only rows marked for refresh are filled. A row whose index lies outside the current
          // posts keeps its mark and is left for a later pass.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (i < 0 || i >= static_cast<int>(self->mCurrentShowPosts.size())) continue;
          if (auto* item = row->ItemComponent<UIPostContent>())
            item->Setup(self->mCurrentShowPosts[static_cast<size_t>(i)]);
          row->NeedRefresh = false;
        }
      });
  // Hidden at first: before the answer arrives, an empty list does not yet mean an empty mailbox.
  m_NoPostsErrorText->set_alpha(0.0f);
}

// Starts the spinning icon, then sends the request. OnInfo stops the spinner and opens the first
// tab.
void POPUP_Post::Begin() {
  PopupBase::Begin();
  m_DownloadingIcon->set_alpha(1.0f);
  TweenRotation& spin = TweenRotation::Begin(m_DownloadingIcon->gameObject(), 1.0f,
                                             engine::Quaternion::Euler(0, 0, -359.99f));
  spin.style = UITweener::Style::Loop;
  engine::Ref<POPUP_Post> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_PostInfoGet, G2C_PostInfoGetAck>(
          C2G_PostInfoGet{}, [self](const G2C_PostInfoGetAck&) {
            // Released before the popup is tested, so closing it during the wait cannot leave the
            // screen locked.
            Unlock();
            if (self) self->OnInfo();
          })) {
    // No answer will come for a request that was not sent, so the lock ends here.
    Unlock();
  }
}

void POPUP_Post::OnInfo() {
  m_DownloadingIcon->set_alpha(0.0f);
  if (auto* spin = m_DownloadingIcon->gameObject().GetComponent<TweenRotation>())
    spin->set_enabled(false);
  // A post without a reward belongs to no tab: it must not keep the tabs that hold posts from
  // being chosen.
  C chosen = C::BP;
  // Takes the first category that holds a post. With posts in Special and Gift only, Special is
  // chosen; with none at all, BP stays and its tab opens empty.
  for (const C category : {C::BP, C::Money, C::Point, C::Special, C::Gift}) {
    if (PlayerPostData::Instance().ExistPost(category)) {
      chosen = category;
      break;
    }
  }
  OnClickedTab(chosen, false);
}

// Moves the highlight and shows the new tab's posts from the top. OnInfo uses it as well, to open
// the first tab.
void POPUP_Post::OnClickedTab(ePOST_CATEGORY_TYPE category, bool play_sound) {
  if (category == C::None) return;
  if (play_sound) SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentTab) {
    // Tapping the open tab plays the sound but leaves list and scroll position as they are.
    if (mCurrentTab->PostCategory() == category) return;
    mCurrentTab->SetHighlight(false);
  }
  for (engine::Ref<UIPostTabButton>& tab : mTabButtons) {
    if (!tab || tab->PostCategory() != category) continue;
    mCurrentTab = tab;
    tab->SetHighlight(true);
    break;
  }
  Refresh(true);
}

// Every change of the shown posts goes through here. The list gets only a count; its rows read
// mCurrentShowPosts by index, so that list must be ready before the scroll view is refreshed.
void POPUP_Post::Refresh(bool reset_position) {
  // The posts are read again only when the model, the tab or an expiry changed what they are: a
  // refresh of an unchanged mailbox touches only its visible rows.
  PlayerPostData& model = PlayerPostData::Instance();
  const C category = mCurrentTab ? mCurrentTab->PostCategory() : C::None;
  // Any one of the three is enough to reread. The last is the earliest expiry among the shown
  // posts: with posts ending at 10:00 and 12:00, a refresh at 10:00 or later rereads even if the
  // revision is unchanged.
  if (model.Revision() != mShownRevision || category != mShownCategory ||
      TolvTime::REAL_TIME() >= mShownNextExpiry) {
    mCurrentShowPosts.clear();
    // Starts from the largest date, so an empty tab never counts as expired.
    mShownNextExpiry = KVL::DateTime::MaxValue();
    if (mCurrentTab) {
      for (const CS_PostBaseData* post : model.GetPostList(category)) {
        // Stores copies, so the rows do not depend on the model's pointers after this loop.
        mCurrentShowPosts.push_back(AsShown(*post));
        mShownNextExpiry = std::min(mShownNextExpiry, post->expire_time);
      }
    }
    mShownRevision = model.Revision();
    mShownCategory = category;
  }
  // Runs on every refresh, also when the posts were not read again, so the new-post marks are
  // brought up to date each time.
  AllAlarms();
  if (reset_position) m_PostScrollview->ForceHeadIndexMove(0);
  m_PostScrollview->Refresh(static_cast<int>(mCurrentShowPosts.size()));
  const bool empty = mCurrentShowPosts.empty();
  m_NoPostsErrorText->set_alpha(empty ? 1.0f : 0.0f);
  // The button is greyed for an empty tab and also for the gift tab, even when that one holds
  // posts.
  m_TakeAllPostButton->SetDisable(empty || !IsEnableTakeAllPost());
}

// Gifts have to be taken one at a time. An empty list and a missing tab also rule out taking all.
bool POPUP_Post::IsEnableTakeAllPost() const {
  return mCurrentTab && mCurrentTab->PostCategory() != C::Gift && !mCurrentShowPosts.empty();
}

// Type and index name the one post to take, and the open tab's category goes along with them.
void POPUP_Post::OnClickedTake(const CS_PostBaseData& post) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  C2G_PostTake request;
  request.is_all = false;
  request.post_type = post.post_type;
  request.post_idx = post.post_idx;
  request.category = mCurrentTab ? mCurrentTab->PostCategory() : C::None;
  engine::Ref<POPUP_Post> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_PostTake, G2C_PostTakeAck>(
          request, [self](const G2C_PostTakeAck& ack) {
            // The lock ends with the answer, before any rewards are presented.
            Unlock();
            if (self) self->OnTake(ack);
          })) {
    Unlock();
  }
}

void POPUP_Post::OnClickedAllTake() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mCurrentTab) return;
  // Uses the same test that greys the button, so a tap that still gets here shows the alarm and
  // sends nothing.
  if (!IsEnableTakeAllPost()) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_Post_TakeCannotAll");
    return;
  }
  C2G_PostTake request;
  // Type None and index 0 stand for no single post; the category alone says which posts are meant.
  request.is_all = true;
  request.post_type = ePOST_TYPE::None;
  request.post_idx = 0;
  request.category = mCurrentTab->PostCategory();
  engine::Ref<POPUP_Post> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_PostTake, G2C_PostTakeAck>(
          request, [self](const G2C_PostTakeAck& ack) {
            Unlock();
            if (self) self->OnTake(ack);
          })) {
    Unlock();
  }
}

// Handles both kinds of take, successful or not. Rewards are presented only if list and apply data
// are both there and a tab is open; otherwise the posts are refreshed right away, keeping the
// scroll position.
void POPUP_Post::OnTake(const G2C_PostTakeAck& ack) {
  SetHasInteraction();
  ShowPostTakeAlarm(ack.result);
  if (ack.post_reward_list && ack.reward_apply_data && mCurrentTab) {
    StartTask(ShowRewards(*ack.post_reward_list, *ack.reward_apply_data));
    return;
  }
  Refresh(false);
}

// The arguments are copies because the task outlives the answer they came from.
engine::Task POPUP_Post::ShowRewards(std::vector<CS_RewardData> rewards, CS_RewardApplyData apply) {
  // Stops LateUpdate from refreshing for expired posts while the rewards are on the screen.
  mUpdatePause = true;
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Refresh(false);
  mUpdatePause = false;
  // The next expiry check therefore comes a full interval after the presentation, whatever had
  // been counted before.
  tmpCheckSeconds = 0.0f;
}

void POPUP_Post::LateUpdate() {
  if (!mCurrentTab || mUpdatePause) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  // Refreshes only if the open tab has expired posts, and does not move the list back to the top.
  if (PlayerPostData::Instance().HasExistExpirePosts(mCurrentTab->PostCategory())) Refresh(false);
}

void POPUP_Post::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  Refresh(false);
}

// Destroys the rows first, while the posts and tabs they belong to are still there, and leaves the
// base class to the end.
void POPUP_Post::UnInit() {
  m_PostScrollview->ItemDestroy();
  for (engine::Ref<UIPostTabButton>& tab : mTabButtons) {
    if (tab) tab->UnInit();
  }
  mTabButtons.clear();
  mCurrentTab = nullptr;
  mCurrentShowPosts.clear();
  // Forgets what was last shown. None is no tab's category, so the first refresh after a tab is
  // chosen again rereads the posts.
  mShownRevision = 0;
  mShownCategory = C::None;
  mShownNextExpiry = KVL::DateTime::MaxValue();
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

// The index only names the node; the category comes later from the button's place in the grid.
UIPostTabButton& TabButton(const engine::TemplateNode& grid, int index) {
  engine::TemplateNode node = Child(grid, "Tab" + std::to_string(index));
  Collider(Widget<UISprite>(node, 170, 64, 4));
  UIPostTabButton& tab = node.Add<UIPostTabButton>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  node.Add<UIButton>();
  tab.m_TabSprite = &SpriteStates(node, {"btn_post_tab_off", "btn_post_tab_on"});
  engine::TemplateNode name = Child(node, "Name");
  Widget<UILabel>(name, 160, 30, 5);
  tab.m_TabName = &name.Add<LocalizeText>();
  engine::TemplateNode alarmNode = Child(node, "Alarm", {70, 25, 0});
  UIPostTabAlarm& alarm = alarmNode.Add<UIPostTabAlarm>();
  alarm.m_Icon = &Widget<UISprite>(Child(alarmNode, "Icon"), 24, 24, 6);
  alarm.m_NewLabelAnim = &Child(alarmNode, "New").object();
  tab.m_Alarm = &alarm;
  return tab;
}

// Builds the row the list uses as its template. Each LocalizeText sits on the same node as the
// label it writes to.
void Row(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UIWidget>(row, 900, 120, 3);
  UIPostContent& item = row.Add<UIPostContent>();
  engine::TemplateNode image = Child(row, "SenderImage", {-400, 0, 0});
  Widget<UITexture>(image, 90, 90, 4);
  item.m_SenderImage = &image.Add<WQYarrow_ImageLoader>();
  // The sender's default picture, shown while the sender's own loads and when it has none.
  engine::TemplateNode fallback = Child(image, "Default");
  Widget<UITexture>(fallback, 90, 90, 4);
  item.m_SenderImage->m_DefaultImage = &fallback.object();
  item.m_PlayerName = &Widget<UILabel>(Child(row, "PlayerName", {-200, 40, 0}), 300, 28, 5);
  item.m_SenderName = &Widget<UILabel>(Child(row, "SenderName", {-200, 40, 0}), 300, 28, 5);
  engine::TemplateNode description = Child(row, "Description", {-150, 0, 0});
  Widget<UILabel>(description, 420, 30, 5);
  item.m_Description = &description.Add<LocalizeText>();
  engine::TemplateNode expire = Child(row, "ExpireTime", {-150, -40, 0});
  Widget<UILabel>(expire, 420, 26, 5);
  item.m_ExpireTime = &expire.Add<LocalizeText>();
  engine::TemplateNode reward = Child(row, "Reward", {180, 0, 0});
  UIRewardListItem& shown = reward.Add<UIRewardListItem>();
  shown.m_RewardRoot = &Widget<UIWidget>(reward, 90, 90, 5);
  shown.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode icon = Child(reward, "Icon");
  Widget<UISprite>(icon, 72, 72, 6);
  shown.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(shown);
  shown.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -40, 0}), 90, 24, 7);
  shown.m_AddWidgetDepth = 5;
  item.m_Reward = &shown;
  // The handler is bound by name, so renaming the method means changing this string as well.
  ClickButton(row, "Btn_Take", {360, 0, 0}, 140, 70, 6, item, "OnClickedTake");
  list.TemplatePrefab = &row.object();
}

void BuildPost(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Post>(b, POPUP_Post::kPopupName, 1000, 720);
  engine::TemplateNode grid = Child(frame, "Tabs", {-340, 300, 0});
  UIGrid& layout = grid.Add<UIGrid>();
  // Slightly wider than the 170 of a tab, which leaves a gap of 5 between neighbours.
  layout.cellWidth = 175;
  layout.cellHeight = 70;
  // Five buttons for the five entries of kTabCategories; the two counts have to change together.
  for (int i = 0; i < 5; ++i) TabButton(grid, i);
  popup.m_TabGrid = &layout;
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -20, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 940, 520, 940, 130, 1);
  Row(scroll, list);
  popup.m_PostScrollview = &list;
  popup.m_DownloadingIcon = &Widget<UISprite>(Child(frame, "Downloading"), 80, 80, 8);
  engine::TemplateNode noPosts = Child(frame, "NoPosts");
  popup.m_NoPostsErrorText = &Widget<UILabel>(noPosts, 600, 40, 6);
  // The text is fixed here; the popup itself changes only the label's alpha.
  noPosts.Add<LocalizeText>().m_Key = "POPUP_Post_NoPosts";
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 320, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  engine::TemplateNode takeAll =
      ClickButton(frame, "Btn_AllTake", {380, -320, 0}, 200, 64, 4, popup, "OnClickedAllTake");
  // Both references lead to the same node: one to the object, the other to the component that
  // greys it.
  popup.m_AllTakeBtn = &takeAll.object();
  popup.m_TakeAllPostButton = &takeAll.Add<UIDisable>();
}

}  // namespace

void RegisterPOPUP_PostTemplate() {
  // Must be registered before the first opening, under the same kPopupName that OpenPopup asks
  // for.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Post::kPopupName),
                                     BuildPost);
}
