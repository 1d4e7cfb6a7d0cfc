#pragma once
// Registers the vehicle controller and its companions.
namespace Platform {
void RegisterVehicleComponents();
}
