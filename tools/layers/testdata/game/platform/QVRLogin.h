#pragma once
// The platform sign-in, above the models and the UI.
class QVRLogin {};
