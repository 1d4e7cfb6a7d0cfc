#pragma once
// Registers CarLoad and its VehicleRenderer record (they sit on every car template).
void RegisterCarLoad();
