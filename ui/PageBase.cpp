#include "ui/PageBase.h"

#include "base/GameShell.h"
#include "engine/ui/YarrowTools.h"
#include "framework/media/image/WQX_Transform.h"
#include "ui/DialoguePort.h"
#include "ui/SkinManager.h"
#include "ui/SoundPort.h"

engine::Task PageBase::Init() {
  CurrentState = ePageCurrentState::Init;
  YarrowTools::SetActive(&gameObject(), true);
  if (DialoguePort::Get().Exists()) DialoguePort::Get().Init();
  mCachedAtlases = SkinManager::InitBytesImageAtlasLoad(gameObject());
  return PostInit();
}

engine::Task PageBase::PostInit() {
  co_await engine::NextFrame{};
}

void PageBase::LoadingStep() {
  ++mLoadingGaugeStep;
  float value = 1.0f;
  if (mLoadingGaugeMax >= 1 && mLoadingGaugeStep <= mLoadingGaugeMax) {
    value = static_cast<float>(mLoadingGaugeStep) / static_cast<float>(mLoadingGaugeMax);
  }
  GameShell::Get().LoadingGaugeValue(value);
}

void PageBase::UnInit() {
  SkinManager::UnInitAtlasBytesImage(mCachedAtlases);
  CurrentState = ePageCurrentState::UnInit;
  if (DialoguePort::Get().Exists()) DialoguePort::Get().UnInit();
}

void PageBase::HidePage(WaitEventDelegate* /*wait*/) {
  CurrentState = ePageCurrentState::Hide;
  YarrowTools::SetActive(&gameObject(), false);
}

void PageBase::ShowPage(WaitEventDelegate* /*wait*/, engine::GameObject* parent) {
  CurrentState = ePageCurrentState::Show;
  if (parent != nullptr) WQX_Transform::SetUniformParent(transform(), parent->transform());
  YarrowTools::MarkParentAsChanged(&gameObject());
}

void PageBase::Begin() {
  CurrentState = ePageCurrentState::Begin;
  if (mPlayMainMusic) SoundPort::Get().PlayMainMusic();
}
