/*
 * Checks UI_Badge::Setup against a one-row badge table, running a list of cases over one shared
 * badge and comparing the sprite name and the season label.
 */
#include "screens/home/UI_Badge.h"

#include <gtest/gtest.h>

#include "data/BadgeInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/testing/Harness.h"

namespace {

class UI_BadgeTest : public TableTest<BadgeInfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Badge 3 is the only row, which makes 9 the unknown number in the cases.
    Load(R"(<Row IDN="3" ID="Champion" IconID="champion"/>)");
    engine::GameObject& root = engine::GameObject::Create("Badge");
    badge_ = &root.AddComponent<UI_Badge>();
    badge_->m_sprBadge = &root.AddComponent<UISprite>();
    badge_->m_iconBadge = &root.AddComponent<UIIcon>();
    engine::GameObject& season = engine::GameObject::Create("Season", &root.transform());
    badge_->m_lblSeason = &season.AddComponent<UILabel>();
    badge_->m_iconBadge->Setup("before");
  }

  engine::testing::Harness h_;
  UI_Badge* badge_ = nullptr;
};

TEST_F(UI_BadgeTest, TheBadgeTablesIconAndTheSeasonShow) {
  struct Case {
    const char* name;
    int idn;
    int season;
    const char* sprite;
    bool seasonShown;
  };
  const Case cases[] = {
      {"a season badge", 3, 4, "icon_badge_champion", true},
      {"season 0 keeps the label hidden", 3, 0, "icon_badge_champion", false},
      {"no badge changes nothing", 0, 4, "before", true},
      {"an unknown badge keeps the icon", 9, 0, "before", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a known icon and a visible, empty label. A label still on after badge
    // number 0 therefore proves that Setup returned before hiding it.
    badge_->m_iconBadge->Setup("before");
    badge_->m_lblSeason->gameObject().SetActive(true);
    badge_->m_lblSeason->set_text("");
    badge_->Setup(c.idn, c.season);
    EXPECT_EQ(badge_->m_sprBadge->spriteName(), c.sprite);
    EXPECT_EQ(badge_->m_lblSeason->gameObject().activeSelf(), c.seasonShown);
    // The text is compared only where Setup wrote it; the "no badge" case keeps its label shown
    // but empty.
    if (c.seasonShown && c.idn > 0) {
      EXPECT_EQ(badge_->m_lblSeason->text(), "Season 4");
    }
  }
}

}  // namespace
