/*
 * Builds an arc of trajectory points, turns it into a spline on a vector line and draws a little
 * more of it each frame. Init has to make the line before Draw does anything. Draw rebuilds the
 * spline when an end has changed or mGather is false, and otherwise goes on from mEndIndex. Hiding
 * the arrow clears mGather, so it grows from the start when it is next drawn.
 */
#include "screens/battle_hud/UIBattle_TargetCurve.h"

#include <algorithm>

#include "battle/engine/BattleData.h"
#include "battle/engine/Trajectory.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/vectorline/VectorLine.h"

std::vector<engine::Vector3> UIBattle_TargetCurve::ControlPoints(const engine::Vector3& start,
                                                                 const engine::Vector3& end,
                                                                 float lob) {
  std::vector<engine::Vector3> points;
  points.reserve(kMaxPoints);
  for (int step = 0; step < kMaxPoints; ++step) {
    // From step 61 on t is above 1, so the arc runs on beyond the target until z rises above 0 or
    // the points run out.
    const float t = static_cast<float>(step) / static_cast<float>(kStepsToTarget);
    const engine::Vector3 point = Trajectory::GetTrajectoryPoint(start, end, lob, t);
    points.push_back(point);
    if (point.z > 0.0f) break;
  }
  // Rounded down: 62 points lose 12 and keep 50, while four or fewer lose none, so the list is
  // never emptied.
  const std::size_t cut = static_cast<std::size_t>(static_cast<float>(points.size()) * 0.2f);
  points.resize(points.size() - cut);
  return points;
}

void UIBattle_TargetCurve::Init(const std::string& lineName, const std::string& endCapName,
                                int renderQueue, engine::Camera* camera, int layer) {
  mLineName = lineName;
  mEndCapName = endCapName;
  const float configured = BattleData::Instance().mBattleConfig.client_config.target_arrow_speed;
  // A configured speed of zero or less counts as 1, so m_Speed applies unscaled.
  mConfigArrowSpeed = (configured > 0.0f ? configured : 1.0f) * m_Speed;
  if (m_LineMaterial) m_LineMaterial->set_renderQueue(renderQueue);
  if (camera != nullptr) {
    engine::VectorLine::SetLineCamera(camera);
    // The battle camera is the main camera's clone: the same pixel width.
    if (camera->pixelWidth() > 0 && m_LineWidthRatio > 0.0f)
      mLineWidth = static_cast<float>(camera->pixelWidth()) / m_LineWidthRatio;
  }
  // The cap is set up under its name before the line asks for it by that name below.
  engine::VectorLine::SetEndCap(mEndCapName, engine::EndCap::Back, m_LineMaterial.get(),
                                m_HeadTexture.get());
  // A continuous line of 80 segments needs 81 points, hence the one added.
  mLine = std::make_shared<engine::VectorLine>(
      mLineName, std::vector<engine::Vector3>(static_cast<std::size_t>(mSegments) + 1),
      m_LineMaterial.get(), mLineWidth, engine::LineType::Continuous, engine::Joins::Weld);
  mLine->useNormals = m_UseNormals;
  mLine->continuousTexture = true;
  mLine->set_endCap(mEndCapName);
  mLine->set_layer(layer);
  // The line's texture repeats along it; the arrow head's once.
  if (engine::MeshRenderer* renderer = mLine->renderer()) {
    for (engine::Material* material : renderer->sharedMaterials()) {
      if (material == nullptr) continue;
      const bool cap = material->name().find("EndCap") != std::string::npos;
      material->set_mainTextureScale(cap ? engine::Vector2(1, 1) : engine::Vector2(m_UVTileX, 1));
    }
  }
  mLine->set_active(false);
  mGather = false;
}

void UIBattle_TargetCurve::Uninit() {
  // The line that uses the cap goes before the cap itself is removed.
  mLine.reset();
  engine::VectorLine::RemoveEndCap(mEndCapName);
  mGather = false;
}

void UIBattle_TargetCurve::Activate(bool active) {
  if (mLine) mLine->set_active(active);
  if (!active) mGather = false;
}

void UIBattle_TargetCurve::Draw(const engine::Vector3& start, const engine::Vector3& end) {
  if (!mLine) return;
  if (!mGather || !(start == mPreviousActivePos) || !(end == mPreviousTargetPos)) {
    mPreviousActivePos = start;
    mPreviousTargetPos = end;
    mGather = true;
    const std::vector<engine::Vector3> points = ControlPoints(start, end, m_LOB);
    // A spline needs two points; with fewer the line keeps the shape it had.
    if (points.size() >= 2) mLine->MakeSpline(points, mSegments);
    mLine->set_drawStart(0.0f);
    mEndIndex = 0.0f;
    mCurveValue = 0.0f;
    mLine->SetWidth(mLineWidth);
  }
  if (!mLine->active()) mLine->set_active(true);
  const float dt = engine::Time::deltaTime();
  // Growth stops once the index has passed the count. With 80 segments and 9.6 per frame it reads
  // 76.8 after eight frames, 86.4 after nine, and then stays.
  if (mEndIndex <= static_cast<float>(mLine->segmentCount())) {
    // Clamped to 1, so the velocity curve spans the first second and its end value holds after
    // that.
    mCurveValue = std::clamp(mCurveValue + dt, 0.0f, 1.0f);
    const float speed = m_VelocityCurve.length() > 0 ? m_VelocityCurve.Evaluate(mCurveValue) : 1.0f;
    mEndIndex += speed * dt * mConfigArrowSpeed;
    mLine->set_drawEnd(mEndIndex);
  }
  mLine->Draw3D();
}
