// Getting a 40-node widget from the template manager and giving it back, against copying the same
// template with engine::Instantiate under the same parent and destroying the copy. The scene does
// not play, so both destroy at once.
#include <string>

#include "bench/common/Ratio.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/PrefabManager.h"
#include "ui/UIBase.h"

namespace {

constexpr int kNodes = 40;

// A card-sized widget: a panel on its root, then 39 children in rows of sprites and labels.
void BuildWidget(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UI_Bench").Layer(5);
  root.Add<UIPanel>();
  root.Add<UIBase>();
  engine::TemplateNode row = root;
  for (int i = 1; i < kNodes; ++i) {
    if (i % 5 == 1) row = root.Child("Row" + std::to_string(i)).Layer(5);
    engine::TemplateNode node = i % 5 == 1 ? row : row.Child("Node" + std::to_string(i)).Layer(5);
    if (i % 2 == 0) {
      node.Add<UILabel>().set_depth(i);
    } else {
      node.Add<UISprite>().set_depth(i);
    }
  }
}

struct BenchScene {
  engine::Scene scene;
  engine::GameObject* parent;
  PrefabManager* prefabs;

  BenchScene() {
    engine::TemplateRegistry::Clear();
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Bench", BuildWidget);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.SetActive(false);
    parent = &engine::GameObject::Create("Parent");
    parent->set_layer(5);
    prefabs = &engine::GameObject::Create("Managers").AddComponent<PrefabManager>();
    prefabs->m_UnusedObjectParent = &holder.transform();
  }
  ~BenchScene() { engine::TemplateRegistry::Clear(); }
};

int CountNodes(const engine::GameObject& object) {
  int n = 1;
  for (int i = 0; i < object.childCount(); ++i) n += CountNodes(object.GetChild(i));
  return n;
}

void GetUI__PrefabManager(benchmark::State& state) {
  BenchScene s;
  UIBase* probe = s.prefabs->GetUI<UIBase>("UI_Bench", s.parent);
  if (probe == nullptr || CountNodes(probe->gameObject()) != kNodes) {
    state.SkipWithError("the widget was not made with 40 nodes");
    return;
  }
  s.prefabs->ReleaseUI(probe);
  for (auto _ : state) {
    UIBase* ui = s.prefabs->GetUI<UIBase>("UI_Bench", s.parent);
    qvr::bench::Keep(ui);
    s.prefabs->ReleaseUI(ui);
  }
  if (s.parent->childCount() != 0) state.SkipWithError("instances were left behind");
}
BENCHMARK(GetUI__PrefabManager);

void GetUI__Reference(benchmark::State& state) {
  BenchScene s;
  engine::GameObject* tmpl = engine::TemplateRegistry::Get("Prefabs/UI/UI_Bench");
  if (tmpl == nullptr || CountNodes(*tmpl) != kNodes) {
    state.SkipWithError("the template was not built with 40 nodes");
    return;
  }
  for (auto _ : state) {
    engine::GameObject& copy = engine::Instantiate(*tmpl, &s.parent->transform());
    qvr::bench::Keep(copy);
    engine::Destroy(copy);
  }
  if (s.parent->childCount() != 0) state.SkipWithError("copies were left behind");
}
BENCHMARK(GetUI__Reference);

}  // namespace
