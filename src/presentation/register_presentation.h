#pragma once
// Registers the settings, statistics, frame-rate and mirror components.
void RegisterPresentationComponents();
