#include "ui/UIUrlClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"

UIUrlClick* UIUrlClick::CHECK_URL_CLICK(UILabel* label, bool is_unset,
                                        delUrlClickedCallback urlHandler,
                                        delNoneUrlClickedCallback noneHandler,
                                        bool resizeCollider) {
  if (label == nullptr) return nullptr;
  if (is_unset) {
    UIUrlClick* click = label->GetComponent<UIUrlClick>();
    if (click != nullptr) click->UnInit();
    return click;
  }
  if (!label->HasURLSymbol()) return nullptr;
  UIUrlClick* click = label->GetComponent<UIUrlClick>();
  if (click == nullptr) click = &label->gameObject().AddComponent<UIUrlClick>();
  click->Init(*label, std::move(urlHandler), std::move(noneHandler), resizeCollider);
  return click;
}

void UIUrlClick::Init(UILabel& label, delUrlClickedCallback urlHandler,
                      delNoneUrlClickedCallback noneHandler, bool resizeCollider) {
  mUILabel = &label;
  mUrlClickCallback = std::move(urlHandler);
  mNoneUrlClickCallback = std::move(noneHandler);
  DontDisableColliderWhenUnInit = false;
  engine::BoxCollider* collider = label.GetComponent<engine::BoxCollider>();
  if (collider == nullptr) collider = &label.gameObject().AddComponent<engine::BoxCollider>();
  collider->set_enabled(true);
  mCollider = collider;
  label.autoResizeBoxCollider = resizeCollider;
  if (resizeCollider) label.ResizeCollider();
}

void UIUrlClick::UnInit() {
  mUrlClickCallback = nullptr;
  mNoneUrlClickCallback = nullptr;
  if (!DontDisableColliderWhenUnInit && mUILabel && mCollider) mCollider->set_enabled(false);
}

void UIUrlClick::OnClick() {
  UILabel* label = mUILabel.get();
  if (label == nullptr) return;
  const engine::Vector3 at = UICamera::lastWorldPosition;
  const std::string url = label->GetUrlAtPosition(at);
  if (url.empty()) {
    if (mNoneUrlClickCallback) mNoneUrlClickCallback(*label);
  } else if (mUrlClickCallback) {
    mUrlClickCallback(*label, url, at);
  }
}
