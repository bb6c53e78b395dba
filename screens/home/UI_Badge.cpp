/*
 * Fills a profile badge: Setup first hides the season label, then looks up the icon, and brings
 * the label back only for a season above 0.
 */
#include "screens/home/UI_Badge.h"

#include "data/BadgeInfoManager.h"
#include "kvl/data/Format.h"

void UI_Badge::Setup(int badgeIdn, int seasonValue) {
  if (badgeIdn < 1) return;
  if (m_lblSeason) m_lblSeason->gameObject().SetActive(false);
  if (const BadgeInfo* badge = BadgeInfoManager::Instance().GetInfoByIntKey(badgeIdn))
    m_iconBadge->SetupBadgeIcon(badge->IconID);
  m_sprBadge->MakePixelPerfect();
  if (seasonValue > 0 && m_lblSeason) {
    m_lblSeason->gameObject().SetActive(true);
    m_lblSeason->set_text(KVL::Format("Season {0}", seasonValue));
  }
}
