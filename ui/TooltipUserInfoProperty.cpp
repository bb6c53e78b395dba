/*
 * Fills the user frame from values stored by Setup and gives back the borrowed widgets afterwards.
 * Setup stores the request; CreateTooltip finds the frame in the layer, takes an emblem, a key
 * card and deck cards from PrefabManager and keeps references to them in members. Unset hands
 * those widgets back and clears the request. It has to run between two CreateTooltip calls,
 * because the second call appends to mCardMiddleList and overwrites the single references.
 */
#include "ui/TooltipUserInfoProperty.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "engine/core/Mathf.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/Tooltip.h"
#include "ui/Tooltip_UserInfo.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardSmall.h"

TooltipUserInfoProperty::TooltipUserInfoProperty() = default;
TooltipUserInfoProperty::~TooltipUserInfoProperty() = default;

void TooltipUserInfoProperty::Setup(int level, std::string name, int keyCardIdn,
                                    std::vector<CS_CardBaseShortData> cards,
                                    std::optional<std::vector<eSUPPORTER_TYPE>> supportTypes,
                                    UIWidget* clickedWidget, std::string guildEmblem,
                                    std::string guildName) {
  mLevel = level;
  mName = std::move(name);
  mKey_card_idn = keyCardIdn;
  mCard_list = std::move(cards);
  mSupportTypeList = std::move(supportTypes);
  mGuild_emblem = std::move(guildEmblem);
  mGuild_name = std::move(guildName);
  TooltipProperty::Setup(clickedWidget);
}

void TooltipUserInfoProperty::Setup(int level, std::string name, int keyCardIdn,
                                    std::vector<CS_CardBaseShortData> cards,
                                    UIWidget* clickedWidget, std::string guildEmblem,
                                    std::string guildName) {
  // nullopt picks the longer overload and leaves mSupportTypeList unset, so each slot keeps
  // support None and its mark is hidden.
  Setup(level, std::move(name), keyCardIdn, std::move(cards), std::nullopt, clickedWidget,
        std::move(guildEmblem), std::move(guildName));
}

bool TooltipUserInfoProperty::CreateTooltip(Tooltip& tooltip) {
  Tooltip_UserInfo* frame = tooltip.FindTooltip<Tooltip_UserInfo>();
  mTooltipFrame = frame;
  // Leaves before any widget is taken from PrefabManager, so a layer without the frame has nothing
  // to give back.
  if (frame == nullptr) return false;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (frame->m_name)
    frame->m_name->set_text(
        GlobalData::GetLocalizeText("TOOLTIP_UserInfo_UserName", mLevel, mName));

  // An empty guild name counts as no guild: the emblem is skipped even if an emblem string was
  // given.
  if (!mGuild_name.empty()) {
    if (prefabs != nullptr && frame->m_guildEmblemPosition) {
      if (UIBase* emblem =
              prefabs->GetUI<UIBase>("UI_GuildEmblem", frame->m_guildEmblemPosition.get())) {
        emblem->AddWidgetsDepth(20, -1);
        ScreensPort::Get().SetupGuildEmblem(*emblem, mGuild_emblem);
        mGuildEmblem = emblem;
      }
    }
    if (frame->m_guildName) frame->m_guildName->set_text(mGuild_name);
  } else if (frame->m_guildName) {
    // The frame is found, not made, so its label may still hold text from an earlier request.
    frame->m_guildName->set_text(std::nullopt);
  }

  UI_CardSmall* key = nullptr;
  // IDNs start at 1 here; 0, the value after Unset, means no key card.
  if (mKey_card_idn >= 1 && prefabs != nullptr && frame->m_smallCardPosition) {
    key = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", frame->m_smallCardPosition.get());
  }
  if (key != nullptr) {
    key->AddWidgetsDepth(10, 50);
    key->Setup(mKey_card_idn);
    key->HideCardType();
    mKeyCardSmall = key;
  }
  // The slot's own frame shows only while no card covers it, which includes the case where the
  // widget could not be made.
  if (frame->m_smallCardFrame) frame->m_smallCardFrame->set_alpha(key != nullptr ? 0.0f : 1.0f);

  if (!mCard_list.empty()) {
    int power = 0;
    // Runs over the slots, not the cards, so unused slots are reset too: with 5 slots and 3 cards,
    // slots 3 and 4 get no card and a hidden mark.
    for (size_t i = 0; i < frame->m_CardListContainerList.size(); ++i) {
      Tooltip_UserInfo::CardListContainer& container = frame->m_CardListContainerList[i];
      eSUPPORTER_TYPE support = eSUPPORTER_TYPE::None;
      if (i < mCard_list.size()) {
        UI_CardMiddle* card = prefabs != nullptr && container.m_PositionWidget
                                  ? prefabs->GetUI<UI_CardMiddle>(
                                        "UI_CardMiddle", &container.m_PositionWidget->gameObject())
                                  : nullptr;
        if (card != nullptr) {
          card->AddWidgetsDepth(10, 50);
          card->Setup(mCard_list[i]);
          mCardMiddleList.emplace_back(card);
        }
        // The supporter list may be shorter than the deck; cards past its end count as None.
        if (mSupportTypeList && i < mSupportTypeList->size()) support = (*mSupportTypeList)[i];
        // Added outside the widget check, so the total does not depend on whether the card widget
        // was made.
        power += mCard_list[i].fighting_power;
      }
      if (UISpriteMulti* mark = container.m_SupportIcon.get()) {
        mark->set_alpha(support != eSUPPORTER_TYPE::None ? 1.0f : 0.0f);
        if (support != eSUPPORTER_TYPE::None) mark->set_activeIndex(0);
      }
    }
    if (frame->m_powerText) frame->m_powerText->set_text(KVL::Format("{0:N0}", power));
    const int n = static_cast<int>(mCard_list.size());
    if (!frame->m_CardListContainerList.empty() &&
        frame->m_CardListContainerList.front().m_PositionWidget && frame->m_Frame) {
      UIWidget& slot = *frame->m_CardListContainerList.front().m_PositionWidget;
      // At least three slots are counted, so small decks do not shrink the frame. With a slot 100
      // wide at scale 1, two cards give 70 + 300 = 370 and five give 70 + 500 = 570.
      const float width = slot.transform().localScale().x * static_cast<float>(slot.width()) *
                          static_cast<float>(std::max(n, 3));
      frame->m_Frame->set_width(70 + engine::Mathf::ToInt(width));
    }
    // Runs after set_width, because anchored widgets take their place from the frame's new size.
    for (engine::Ref<UIWidget>& widget : frame->m_updateAnchorsList) {
      if (widget) widget->UpdateAnchors();
    }
  }
  frame->mNickName = mName;
  if (frame->m_profileBtn)
    frame->m_profileBtn->gameObject().SetActive(PlayerPort::Get().ProfileAvailable());
  return true;
}

void TooltipUserInfoProperty::Unset() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    // The widgets go back while the references still point to them; clearing first would lose
    // them. Without a manager the references are simply dropped.
    prefabs->ReleaseUI(&mCardMiddleList);
    if (mKeyCardSmall) prefabs->ReleaseUI(mKeyCardSmall.get());
    if (mGuildEmblem) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mCardMiddleList.clear();
  mKeyCardSmall = nullptr;
  mGuildEmblem = nullptr;
  mLevel = 0;
  mKey_card_idn = 0;
  mCard_list.clear();
  mSupportTypeList.reset();
  mName.clear();
  mGuild_name.clear();
  mGuild_emblem.clear();
  TooltipProperty::Unset();
}
