// The open mailbox refreshing its visible rows from the model (the once-a-second expiry check and
// every take do this) over 500 posts of one tab, against the same rows' three labels set directly.
#include <memory>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "bench/common/Ratio.h"
#include "data/LocalizeText.h"
#include "engine/app/Engine.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Clock.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPostData.h"
#include "screens/event/POPUP_Post.h"
#include "ui/IconAlarmManager.h"
#include "ui/PopupProperty.h"

namespace {

// Both benchmarks go through Mailbox with the same setup and differ in the timed loop: one calls
// the popup's Refresh, the other writes three labels on the rows that hold posts. Hold fills the
// post model before the popup is created, so the Money tab opens on complete data. Neither loop
// ticks the engine, so work put off to a later frame is not measured. The player models are
// process-wide singletons, which is why each run sets them up again before it opens the popup.
constexpr int kPosts = 500;

// The engine takes the clock's address, so clock must stay declared before engine. Each Frame
// moves the clock by 1/60 s and ticks once: three frames are 0.05 s of engine time, however long
// they really take.
struct BenchEngine {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

void Hold(KVL::DateTime now) {
  std::vector<CS_PostData> posts(kPosts);
  for (int i = 0; i < kPosts; ++i) {
    CS_PostData& post = posts[static_cast<size_t>(i)];
    post.post_type = ePOST_TYPE::Post;
    post.post_idx = i + 1;
    post.title = "Title " + std::to_string(i);
    // Post 0 expires one hour after now and post 499 after 500 hours, so none is due at the server
    // time that Mailbox sets.
    post.expire_time = now.AddHours(1 + i);
    // Gold and Gem alternate, and both must be listed under the Money tab: the setup check wants
    // all 500 posts there.
    post.reward.reward_type = i % 2 == 0 ? eREWARD_TYPE::Gold : eREWARD_TYPE::Gem;
    post.reward.reward_count = 10 + i;
    post.send_user_type = ePOST_SENDER_TYPE::InGame;
    post.sender_nickname = "Sender " + std::to_string(i);
    post.send_time = now.AddMinutes(-i);
  }
  PlayerPostData::Instance().UpdatePost(posts, now, false, std::nullopt);
}

void Mailbox(benchmark::State& state, bool withPopup) {
  engine::TemplateRegistry::Clear();
  RegisterPOPUP_PostTemplate();
  BenchEngine e;
  const KVL::DateTime now(2026, 5, 6, 12, 0, 0);
  TolvTime::set_SERVER_TIME(now);
  G2C_AccountLoginAck login;
  login.level = 30;
  PlayerDataBaseManager::SetupFromLogin(login);
  Hold(now);
  // The shell's alarm manager, as in the client: every refresh asks it for one update of the marks.
  engine::GameObject& alarms = engine::GameObject::Create("IconAlarmManager");
  alarms.AddComponent<IconAlarmManager>();

  engine::GameObject& root =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/POPUP/POPUP_Post"));
  root.SetActive(true);
  POPUP_Post* popup = root.GetComponent<POPUP_Post>();
  popup->Init(0, std::make_unique<PopupProperty>());
  popup->OnClickedTab(ePOST_CATEGORY_TYPE::Money, false);
  for (int i = 0; i < 3; ++i) e.Frame();
  std::vector<UIPostContent*> rows;
  root.GetComponentsInChildren(rows, false);
  // A row component without a post is dropped here, because the reference loop dereferences Post()
  // on each row it keeps.
  std::erase_if(rows, [](UIPostContent* row) { return row->Post() == nullptr; });
  if (popup->ShownPosts().size() != static_cast<size_t>(kPosts) || rows.empty()) {
    state.SkipWithError("the mailbox did not show the tab's posts");
    return;
  }
  int refreshed = 0;
  if (withPopup) {
    for (auto _ : state) {
      popup->Refresh(false);
      ++refreshed;
    }
  } else {
    for (auto _ : state) {
      for (UIPostContent* row : rows) {
        const CS_PostData& post = *row->Post();
        row->m_SenderName->set_text(post.sender_nickname);
        row->m_Description->SetText(post.title);
        row->m_ExpireTime->SetText("POPUP_Post_ExpireTime",
                                   std::vector<LocalizeText::Param>{post.title});
      }
      ++refreshed;
    }
  }
  // state.iterations() is read after the loop, when it holds the number of rounds run, so it must
  // equal the count made inside the loop.
  qvr::bench::Check(
      state, refreshed == static_cast<int>(state.iterations()) && !popup->ShownPosts().empty(),
      "the rows were not refreshed");
  state.counters["rows"] = static_cast<double>(rows.size());
  popup->UnInit();
  engine::Destroy(&root);
  engine::Destroy(&alarms);
  // One more frame runs after both Destroy calls, while the engine is still alive and before the
  // player data is reset.
  e.Frame();
  PlayerDataBaseManager::Reset();
}

void Mailbox__Refresh(benchmark::State& state) {
  Mailbox(state, true);
}
void Mailbox__Reference(benchmark::State& state) {
  Mailbox(state, false);
}

}  // namespace

BENCHMARK(Mailbox__Refresh);
BENCHMARK(Mailbox__Reference);
