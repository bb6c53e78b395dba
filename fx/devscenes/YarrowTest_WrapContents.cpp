#include "fx/devscenes/YarrowTest_WrapContents.h"

#include "kvl/data/Format.h"

void YarrowTest_WrapContents::Start() {
  if (UIWrapContent* wrap = m_WrapContents.get()) {
    wrap->onInitializeItem = [self = engine::Ref<YarrowTest_WrapContents>(this)](
                                 engine::GameObject& item, int wrapIndex, int realIndex) {
      if (YarrowTest_WrapContents* scene = self.get())
        scene->OnWrapItemInit(item, wrapIndex, realIndex);
    };
  }
}

void YarrowTest_WrapContents::OnWrapItemInit(engine::GameObject& item, int wrapIndex,
                                             int realIndex) {
  YarrowTest_WrapItem* shown = item.GetComponent<YarrowTest_WrapItem>();
  if (shown == nullptr || !shown->m_Label) return;
  shown->m_Label->set_text(KVL::Format("{0}:{1}", wrapIndex, realIndex));
}

void YarrowTest_WrapContents::OnGUI() {
  using engine::GUI;
  using engine::Rect;
  GUI::Button(Rect(10, 10, 120, 40), "Scroll Left");
  GUI::Button(Rect(140, 10, 120, 40), "Scroll Right");
}
