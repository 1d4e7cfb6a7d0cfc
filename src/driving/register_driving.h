#pragma once
// Registers the driving components: input, skid marks, cameras, visual wheels.
void RegisterDrivingComponents();
