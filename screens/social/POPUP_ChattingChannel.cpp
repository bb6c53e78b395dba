/*
 * Lets the player pick a chat channel from a grid built out of the chat configuration. Init fills
 * mChannelList once, hooks the chat manager's enter callback and binds the rows, which read that
 * list by index. A click only starts a connection attempt; the result arrives later through
 * ChattingEnterCallback in OnEnter, which closes the popup or shows the error. Which channel
 * counts as current is read from SaveData each time, both for the highlight and for ignoring a
 * click on it.
 */
#include "screens/social/POPUP_ChattingChannel.h"

#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "player/SaveData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void UI_ChattingChannelNum::Setup(const CS_ChatCustomChannelData& channel, bool current) {
  // Held by value, so the click handler has its channel_value without going back to the popup's
  // list.
  mChannel = channel;
  if (current) {
    // For a channel named "3" the label gets "[F4B400]3[-]". Both branches set the gradient as
    // well, because a reused row may have shown the current channel before.
    m_Number->set_text(KVL::Format("[F4B400]{0}[-]", channel.channel_name));
    m_Number->set_applyGradient(false);
  } else {
    m_Number->set_text(channel.channel_name);
    m_Number->set_applyGradient(true);
  }
}

void UI_ChattingChannelNum::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopup) mPopup->OnChannelClicked(mChannel.channel_value);
}

void POPUP_ChattingChannel::OpenPopup() {
  auto record = std::make_unique<PopupChattingChannelProperty>();
  record->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_ChattingChannel::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  YarrowTools::SetActive(m_RefreshIcon.get(), false);
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  mChannelList.clear();
  if (chat != nullptr) {
    const CS_ChattingConfig& config = chat->Config();
    // Plain channels count from 1 and use their number as both name and value. With max_channel 3
    // and two custom channels the list is 1, 2, 3 and then the two custom ones, five rows in all.
    for (int channel = 1; channel <= config.max_channel; ++channel) {
      CS_ChatCustomChannelData number;
      number.channel_name = std::to_string(channel);
      number.channel_value = channel;
      mChannelList.push_back(number);
    }
    if (config.custom_channel_list) {
      mChannelList.insert(mChannelList.end(), config.custom_channel_list->begin(),
                          config.custom_channel_list->end());
    }
    engine::Ref<POPUP_ChattingChannel> self(this);
    // This is a single slot, so the assignment replaces whatever callback was there. UnInit
    // empties it again.
    chat->ChattingEnterCallback = [self](int channel, bool success, bool full,
                                         const std::string& error) {
      if (self) self->OnEnter(channel, success, full, error);
    };
  }
  // Without a chat manager there are no rows and no channel names to look up, so the title falls
  // back to the bare number.
  const int saved = SaveData::Instance().LastConnectedChannel();
  m_Title->set_text(GlobalData::GetLocalizeText(
      "POPUP_ChattingChannel_Title",
      chat != nullptr ? chat->GetChannelName(saved) : std::to_string(saved)));
  engine::Ref<POPUP_ChattingChannel> self(this);
  m_Scroll->Init<UI_ChattingChannelNum>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* button = row->ItemComponent<UI_ChattingChannelNum>(); button != nullptr && self)
            button->Init(*self);
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // Read inside the callback rather than captured, so rows filled later are compared with
        // the channel saved at that moment.
        const int current = SaveData::Instance().LastConnectedChannel();
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (i < 0 || i >= static_cast<int>(self->mChannelList.size())) continue;
          const CS_ChatCustomChannelData& channel = self->mChannelList[static_cast<size_t>(i)];
          if (auto* button = row->ItemComponent<UI_ChattingChannelNum>())
            button->Setup(channel, channel.channel_value == current);
          row->NeedRefresh = false;
        }
      });
  m_Scroll->Refresh(static_cast<int>(mChannelList.size()));
}

void POPUP_ChattingChannel::OnChannelClicked(int channel) {
  // Touching the current channel makes no request and leaves the popup open.
  if (channel == SaveData::Instance().LastConnectedChannel()) return;
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->TryConnectChattingServer(channel);
}

void POPUP_ChattingChannel::OnEnter(int, bool success, bool, const std::string& error) {
  if (success) {
    Close();
    return;
  }
  // A full channel gets no handling of its own here: the flag is ignored, and the error text is
  // what tells the player.
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowFinishedText(error);
}

void POPUP_ChattingChannel::UnInit() {
  m_Scroll->ItemDestroy();
  // The manager is reached through its own Instance and can outlive the popup, so the callback is
  // taken away here.
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->ChattingEnterCallback = nullptr;
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

void BuildChannel(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ChattingChannel>(b, POPUP_ChattingChannel::kPopupName, 760, 640);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 280, 0}), 600, 44, 4);
  popup.m_RefreshIcon = &Child(frame, "RefreshIcon", {330, 280, 0}).object();
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -20, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 700, 480, 140, 90, 5);
  list.LineCount = 5;
  engine::TemplateNode row = Child(scroll, "Channel");
  // The collider goes on the row itself, where UI_ChattingChannelNum sits, so the whole tile is
  // the button.
  Collider(Widget<UISprite>(row, 130, 80, 3));
  UI_ChattingChannelNum& number = row.Add<UI_ChattingChannelNum>();
  number.m_Number =
      &Widget<UILabel>(Child(row, "Number"), 120, 40, 4);  // the button takes its own touches
  list.TemplatePrefab = &row.object();
  popup.m_Scroll = &list;
}

}  // namespace

void RegisterPOPUP_ChattingChannelTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_ChattingChannel::kPopupName),
                                     BuildChannel);
}
