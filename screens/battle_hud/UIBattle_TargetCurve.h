#pragma once
// UIBattle_TargetCurve: the arrow from the acting card to a target while the player chooses one:
// an arc drawn as a line that grows from the start to the end, stopping short of the target.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
class VectorLine;
}  // namespace engine

class UIBattle_TargetCurve : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_TargetCurve, engine::Behaviour)

 public:
  static constexpr int kMaxPoints = 180;
  static constexpr int kStepsToTarget = 60;  // arc steps from the start to the target

  float m_LOB = 0.6f;
  int mSegments = 80;
  float m_LineWidthRatio = 20.0f;
  float m_Speed = 600.0f;
  engine::Ref<engine::Material> m_LineMaterial;
  engine::Ref<engine::Texture2D> m_HeadTexture;  // the arrow head, an end cap at the line's end
  bool m_UseNormals = false;
  float m_UVTileX = 8.0f;
  // The growth speed over the normalised time since the line was rebuilt (1 throughout when
  // empty).
  engine::AnimationCurve m_VelocityCurve;
  ENGINE_OPTIONAL_REFS(m_LineMaterial, m_HeadTexture)

  void Init(const std::string& lineName, const std::string& endCapName, int renderQueue,
            engine::Camera* camera, int layer);
  void Uninit();
  void Activate(bool active);
  // Each frame while the arrow shows; a changed start or end rebuilds it from the start.
  void Draw(const engine::Vector3& start, const engine::Vector3& end);

  // The control points of the arc from start to end: at most kMaxPoints up to the first one past
  // the target plane (z above 0), the last fifth cut off.
  static std::vector<engine::Vector3> ControlPoints(const engine::Vector3& start,
                                                    const engine::Vector3& end, float lob);

  bool IsBuilt() const { return mGather; }
  const engine::VectorLine* Line() const { return mLine.get(); }
  float EndIndex() const { return mEndIndex; }
  const std::string& LineName() const { return mLineName; }

 private:
  std::shared_ptr<engine::VectorLine> mLine;  // made by Init, per arrow
  std::string mLineName = "TargetLine";
  std::string mEndCapName = "ArrowHeader";
  bool mGather = false;
  engine::Vector3 mPreviousActivePos;
  engine::Vector3 mPreviousTargetPos;
  float mEndIndex = 0;
  float mCurveValue = 0;
  float mConfigArrowSpeed = 1;
  float mLineWidth = 50;
};
