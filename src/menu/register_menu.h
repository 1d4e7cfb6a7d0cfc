#pragma once
// Registers the garage's components and records.
namespace TorvikGame::Menu {
void RegisterMenuComponents();
}
