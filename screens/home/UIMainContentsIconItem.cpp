/*
 * Dresses one entrance from its table row and ties it to the page that receives its clicks. Setup
 * stores the type first, then derives the sprite, the text key and the alarm keys from it; NamesOf
 * supplies the names that differ from the type's own text. Awake clears the dots only while the
 * type is still None, so Setup may come before or after it. The label's change callback keeps the
 * frame as wide as the text.
 */
#include "screens/home/UIMainContentsIconItem.h"

#include "base/GlobalData.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "ui/SoundPort.h"
#include "ui/UIIcon.h"

namespace {

// Stores the key before the refresh, so that StateUpdate works with the new one. A disabled alarm
// only keeps the key, and a missing one is skipped, which lets callers pass empty optional
// references.
void SetAlarmType(UISimpleIconAlarm* alarm, std::string key) {
  if (alarm == nullptr) return;
  alarm->m_AlarmTypeText = std::move(key);
  if (alarm->IsEnabled()) alarm->StateUpdate();
}

}  // namespace

// The content name is what the account's gates are asked for, and it can differ from the type's
// text: Arena is gated as "PvP_Arena" but its sprite is still "LM_Arena".
UIMainContentsIconItem::Names UIMainContentsIconItem::NamesOf(eMainContentsType type) {
  switch (type) {
    case eMainContentsType::EventDungeon:
      return {"SpecialDungeon", "", ""};
    case eMainContentsType::Raid:
      return {"Raid_1", "icon_unlock_GuildCrackBoss", "icon_unlock_Raid3"};
    case eMainContentsType::Duel:
      return {"PvP_Duel2", "", ""};
    case eMainContentsType::Arena:
      return {"PvP_Arena", "icon_unlock_ArenaLab", ""};
    default:
      // Other types are gated under their own text and have no unlock dots, as WorldDungeon gives
      // "WorldDungeon".
      return {KVL::EnumText::ToString(type), "", ""};
  }
}

void UIMainContentsIconItem::Awake() {
  // No dot until set up; a page may set its icons up before they first wake.
  if (mContentType != eMainContentsType::None) return;
  SetAlarmType(m_SimpleIcon.get(), "");
  for (engine::Ref<UISimpleIconAlarm>& dot : m_UnlockIcon) SetAlarmType(dot.get(), "");
}

void UIMainContentsIconItem::Setup(PAGE_Main* mainPage, const MainContentsIconInfo& iconInfo) {
  mContentType = iconInfo.MainContentsType;
  mMainPage = mainPage;
  const std::string typeName = KVL::EnumText::ToString(mContentType);
  const std::string sprite = KVL::Format("LM_{0}", typeName);
  m_IconSprite->set_spriteName(sprite);
  m_IconSprite->MakePixelPerfect();
  // Multiplies the size that MakePixelPerfect leaves, so the order matters: at the default scale
  // of 2, a 100 by 80 sprite becomes 200 by 160.
  m_IconSprite->SetDimensions(m_IconSprite->width() * m_IconScale,
                              m_IconSprite->height() * m_IconScale);
  if (auto* button = m_IconSprite->gameObject().GetComponent<UIButton>())
    button->set_normalSprite(sprite);
  // The table gives only x and y; the icon keeps its own z.
  const engine::Vector3 own = transform().localPosition();
  transform().set_localPosition({iconInfo.IconPosition.x, iconInfo.IconPosition.y, own.z});

  // The label may outlive this item, so the callback holds a Ref and tests it before use.
  engine::Ref<UIMainContentsIconItem> self(this);
  m_Text->SetTextChangedCallback([self](UILabel&) {
    if (self) self->OnTextUpdated();
  });
  m_Text->set_text(GlobalData::GetLocalizeText(KVL::Format("Main_Entrance_{0}", typeName)));
  // Sizes the frame at once, whether or not setting the text has run the callback.
  OnTextUpdated();
  if (iconInfo.TextEnable) {
    m_TextFrame->set_alpha(1.0f);
    const engine::Vector3 frame = m_TextFrame->transform().localPosition();
    m_TextFrame->transform().set_localPosition(
        {iconInfo.TextPosition.x, iconInfo.TextPosition.y, frame.z});
    if (auto* button = m_TextFrame->gameObject().GetComponent<UIButton>())
      button->set_normalSprite(sprite);
  } else {
    m_TextFrame->set_alpha(0.0f);
  }

  const Names names = NamesOf(mContentType);
  const PlayerData& account = PlayerData::Instance();
  int32_t level = 0;
  // The level is only an output the call requires; nothing here reads it. Either gate is enough to
  // leave the main dot without a key.
  const bool closed = account.IsLockedContent(names.content, level) ||
                      account.IsContentOpenWait(names.content, false);
  SetAlarmType(m_SimpleIcon.get(), closed ? std::string() : "main_" + typeName);
  if (UISimpleIconAlarm* dot = m_UnlockIcon[0].get()) {
    // The icon name goes in before the key, because SetAlarmType may refresh the dot at once.
    // Raid's first dot gets the key "main_icon_unlock_GuildCrackBoss".
    dot->set_UIIconName(names.unlock0);
    SetAlarmType(dot, "main_" + names.unlock0);
  }
  if (UISimpleIconAlarm* dot = m_UnlockIcon[1].get()) {
    if (dot->m_UIIcon) dot->m_UIIcon->Setup(names.unlock1);
    SetAlarmType(dot, "main_" + names.unlock1);
  }
}

void UIMainContentsIconItem::OnTextUpdated() {
  // The margin is the total for both sides: a text 200 wide gets a frame of 320 with the default
  // 120.
  m_TextFrame->set_width(m_Text->width() + m_TextFrameMargin);
}

void UIMainContentsIconItem::OnIconClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mMainPage) mMainPage->OnMainContentsClicked(mContentType);
}
