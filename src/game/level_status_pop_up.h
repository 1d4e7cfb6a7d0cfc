#pragma once
// Marks the level status window; no behaviour of its own.
#include "platform/engine/component.h"

class LevelStatusPopUp : public Platform::Component {};
