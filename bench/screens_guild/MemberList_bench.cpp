// One frame of the guild's 100-member list dragged by one row: the list recycles a line and sets
// up the rows that take new members (card, rank icon, level, season badge, name, status) as the
// lobby fills them, against the same frame of a bare recycling list of the same size whose rows
// are one label each. A member row draws no guild emblem: member records carry none.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/common/LabelList.h"
#include "bench/common/Ratio.h"
#include "data/BadgeInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerProfileData.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

constexpr int kRows = 100;
constexpr float kRowHeight = guild_parts::kMemberRowHeight;
constexpr float kWidth = guild_parts::kMemberRowWidth;
constexpr float kHeight = 440.0f;
constexpr qvr::bench::ListShape kShape{
    .rows = kRows, .width = kWidth, .height = kHeight, .rowHeight = kRowHeight};

std::string Name(int i) {
  return "Member " + std::to_string(i);
}

// The row's status texts as the English string table gives them.
void LoadStatusTexts() {
  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("DataList");
  const auto text = [&list](const char* group, const char* id, const char* value) {
    pugi::xml_node entry = list.append_child(group).append_child("T");
    entry.append_attribute("id") = id;
    entry.text().set(value);
  };
  text("COMMON", "LastConnectTime", "{0} ago");
  text("PAGE", "Guild_Online", "Online");
  KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  strings.Load(doc, strings.Localize(), false);
}

void MemberList__Scroll(benchmark::State& state) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  engine::TemplateRegistry::Clear();
  BadgeInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Badge">)"
      R"(<Row IDN="201" ID="S201" BadgeType="Season" IconID="s201"/>)"
      R"(</DataList>)");
  G2C_AccountLoginPostNotify post;
  post.login_post_has_flag = eLOGINPOST_HAS_FLAG::ProfileAvailable;
  PlayerProfileData::Instance().SetupFromLoginPost(post);
  LoadStatusTexts();
  engine::TemplateRegistry::Register("Prefabs/UI/BenchMembers", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("BenchMembers").Layer(engine::testing::UIScene::kLayer);
    UIDraggablePanel2& list = ClippedList(root, 1, kWidth, kHeight,
                                          UIScrollView::Movement::Vertical, kWidth, kRowHeight, 1);
    engine::TemplateNode row = Child(root, "Row");
    list.TemplatePrefab = &row.object();
    guild_parts::MemberRow(row);
  });
  engine::GameObject& host = engine::Instantiate(
      *engine::TemplateRegistry::Get("Prefabs/UI/BenchMembers"), &ui.root().transform());
  UIDraggablePanel2& list = *host.GetComponent<UIDraggablePanel2>();
  // The members as the lobby holds them: records read by the rows, not texts made for them.
  struct Member {
    std::string name;
    int32_t level;
    eGuildUserType type;
    bool online;
    KVL::DateTime last_login;
  };
  std::vector<Member> members;
  for (int i = 0; i < kRows; ++i) {
    members.push_back({Name(i), 10 + i % 50,
                       i == 0 ? eGuildUserType::Master : eGuildUserType::Normal, i % 3 == 0,
                       KVL::DateTime(2026, 4, 1, 9, 0, 0)});
  }
  list.Init<UIPageGuildListContent>(0, nullptr, nullptr, [&](UIDraggablePanel2::Rows rows) {
    for (DP2ListItemBase* r : rows) {
      if (!r->NeedRefresh) continue;
      const int i = r->Index();
      auto* row = r->ItemComponent<UIPageGuildListContent>();
      const Member& m = members[static_cast<size_t>(i)];
      row->Setup(i, 0, m.level, m.name, 201, m.type, m.last_login, i * 10, true, false, m.online,
                 false);
    }
  });
  list.Refresh(kRows);
  h.Frames(2);
  qvr::bench::DragRowPerFrame(state, h, list, kShape, [](DP2ListItemBase& row) {
    auto* item = row.ItemComponent<UIPageGuildListContent>();
    return item != nullptr && item->m_GuildMemberName->text() == Name(row.Index()) &&
           item->m_badgeIcon->IconName() == "icon_nickname_s201";
  });
  list.ItemDestroy();
  engine::TemplateRegistry::Clear();
}
BENCHMARK(MemberList__Scroll);

void MemberList__Reference(benchmark::State& state) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  qvr::bench::LabelList reference(ui, kShape, Name);
  h.Frames(2);
  qvr::bench::DragRowPerFrame(state, h, *reference.list, kShape,
                              [&](DP2ListItemBase& row) { return reference.Shows(row); });
}
BENCHMARK(MemberList__Reference);

}  // namespace
