/*
 * Builds the hints when the page opens and removes them when it closes. Init first links each
 * typed entry to the set-up icon of the same type, then asks the account about its gates and, for
 * a closed content, copies the template, fills it and moves its text under the icon. It must run
 * after the icons are set up, since an icon without a type matches no entry. UnInit destroys the
 * copies that Init stored in the entries of typed contents.
 */
#include "screens/home/UIMainUnlock.h"

#include <string>

#include "engine/ui/YarrowTools.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerData.h"
#include "screens/home/UIMainContentsIconItem.h"
#include "screens/home/UIMainUnlockTemplate.h"

void UIMainUnlock::Init(const std::vector<engine::Ref<UIMainContentsIconItem>>* contentsList) {
  // The template itself must stay invisible; its copies start transparent too and are raised one
  // by one below.
  if (UILabel* label = m_UnlockTemplate->Label()) label->set_alpha(0.0f);
  if (contentsList == nullptr) return;
  const PlayerData& account = PlayerData::Instance();
  for (UnlockInfo& entry : m_UnlockList) {
    if (entry.is_not_used) continue;
    std::string contentName = entry.unlockName;
    if (entry.contentsType != eMainContentsType::None) {
      // Takes the first icon of the type. If none matches, the target set in the entry stays.
      for (const engine::Ref<UIMainContentsIconItem>& icon : *contentsList) {
        if (!icon || icon->ContentsType() != entry.contentsType) continue;
        entry.target = &icon->gameObject();
        entry.targetName = icon->m_Text.get();
        break;
      }
      contentName = KVL::EnumText::ToString(entry.contentsType);
    }
    // With neither a matching icon nor a configured target there is nothing to hang a hint on.
    if (!entry.target) continue;
    if (entry.contentsType == eMainContentsType::Raid) {
      // The account can name another content for the raid gate. It changes only the lock check:
      // with "Raid3" the wait is still asked for "Raid".
      if (const std::string& raid = PlayerData::Instance().RaidPortalUnlockContent(); !raid.empty())
        entry.unlockName = raid;
    }
    const bool openWait = account.IsContentOpenWait(contentName, false);
    int32_t level = 0;
    // Runs even when the content is announced, and fills the level that the lock text shows.
    const bool locked = account.IsLockedContent(entry.unlockName, level);
    if (openWait || locked) {
      engine::GameObject* copy =
          YarrowTools::AddChild(&gameObject(), &m_UnlockTemplate->gameObject());
      auto* hint = copy->GetComponent<UIMainUnlockTemplate>();
      entry.m_UnlockTemplate = hint;
      if (hint != nullptr) hint->Setup(contentName, 0);
      // An entry's own description takes the place of the text on the copy.
      LocalizeText* text =
          entry.description ? entry.description.get() : copy->GetComponent<LocalizeText>();
      if (text != nullptr) {
        if (UILabel* label = text->Label()) label->set_alpha(1.0f);
        // The announcement wins when both gates are closed, so no level is shown then.
        if (openWait) {
          text->SetText("Main_UnlockContentsOpenWait");
        } else {
          text->SetText("Main_UnlockContents", std::vector<LocalizeText::Param>{level});
        }
        // Parent first, then position: addPosition is relative to the icon.
        text->transform().SetParent(&entry.target->transform(), false);
        text->transform().set_localPosition(entry.addPosition);
      }
      if (entry.targetName) entry.targetName->ApplyColorPreset("BeigeStrong");
    } else if (entry.targetName) {
      // Restores the open colour, as an earlier Init may have left the name in the locked one.
      entry.targetName->ApplyColorPreset("WhiteGra");
    }
  }
}

void UIMainUnlock::UnInit() {
  for (UnlockInfo& entry : m_UnlockList) {
    if (entry.contentsType == eMainContentsType::None) continue;
    if (entry.m_UnlockTemplate) YarrowTools::Destroy(&entry.m_UnlockTemplate->gameObject());
    // Cleared so that a second UnInit finds nothing to destroy.
    entry.m_UnlockTemplate = nullptr;
  }
}
