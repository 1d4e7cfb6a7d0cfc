#pragma once
// Marks the finished-level window; no behaviour of its own.
#include "platform/engine/component.h"

class FinishedLevelStatsPopUp : public Platform::Component {};
