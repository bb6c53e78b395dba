#include "fx/particles/CLEditorEnabledScript.h"

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLObject.h"
#include "fx/particles/CLParticleSystem.h"

engine::Vector3 CLEditorEnabledScript::MousePosition;

float CLEditorEnabledScript::Time() const {
  return mParticleSystem ? mParticleSystem->GlobalTime : 0.0f;
}

float CLEditorEnabledScript::DeltaTime() const {
  return mParticleSystem ? mParticleSystem->DeltaTime : 0.0f;
}

void CLEditorEnabledScript::Awake() {
  mParticleSystem = CLUtility::Get<CLParticleSystem>(&transform());
  mEmitter = CLUtility::Get<CLEmitter>(&transform());
  if (!mParticleSystem) {
    engine::Log::Error(
        "Cinderloom: This script needs to be a part of a ParticleSystem or a child of it!");
  }
}

void CLEditorEnabledScript::Update() {
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 at = engine::Input::GetTouch(0).position;
    MousePosition = {at.x, at.y, 0.0f};
  }
  DoUpdate();
}

void CLEditorEnabledScript::DoUpdate() {
  // Without a system there is nothing to follow.
  if (!mParticleSystem) return;
  const bool playing = mEmitter ? mEmitter->Playing() : mParticleSystem->Playing;
  if (playing) {
    if (!mPlaying) OnStartsPlaying();
    OnPlaying();
  } else if (mPlaying) {
    OnStopsPlaying();
  }
  mPlaying = playing;
  OnUpdate();
}

void CLRotateAxis::OnStartsPlaying() {
  mInitialRotation = transform().rotation();
  mRemembered = true;
}

void CLRotateAxis::OnPlaying() {
  transform().Rotate(Value * DeltaTime());
}

void CLRotateAxis::OnStopsPlaying() {
  transform().set_rotation(mInitialRotation);
}

void CLRotateAxis::OnDisable() {
  if (mRemembered) transform().set_rotation(mInitialRotation);
}

void CLSyncToCursor2D::Awake() {
  CLEditorEnabledScript::Awake();
  if (Distance == 0.0f && mParticleSystem && mParticleSystem->Camera) {
    Distance = transform().position().z - mParticleSystem->Camera->transform().position().z;
  }
}

void CLSyncToCursor2D::OnStartsPlaying() {
  mInitialPos = transform().position();
}

void CLSyncToCursor2D::OnPlaying() {
  if (!mParticleSystem || !mParticleSystem->Camera) return;
  transform().set_position(
      mParticleSystem->Camera->ScreenToWorldPoint({MousePosition.x, MousePosition.y, Distance}));
}

void CLSyncToCursor2D::OnStopsPlaying() {
  transform().set_position(mInitialPos);
}
