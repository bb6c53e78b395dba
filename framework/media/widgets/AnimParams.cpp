#include "framework/media/widgets/AnimParams.h"

void AnimParams::Copy(const AnimParams& other) {
  JQTransition* owner = m_transition;
  *this = other;
  m_transition = owner;
}

void AnimParams::VisitRefs(engine::RefVisitor& visitor) {
  engine::VisitField(visitor, "targetSubject", targetSubject);
  engine::VisitField(visitor, "targetSubject2", targetSubject2);
  engine::VisitField(visitor, "targetSubject3", targetSubject3);
  engine::VisitField(visitor, "audioClip", audioClip);
}
