#pragma once
// Names one coloured part of a car: a mesh renderer and the material slot
// that carries the part's colour (-1 stands for slot 0).
namespace Platform {
class MeshRenderer;
}

class VehicleRenderer {
public:
    Platform::MeshRenderer* Render() const { return _render; }
    int MeshIndex() const { return _meshIndex; }
    // The material slot the colour is read from.
    int Slot() const { return _meshIndex == -1 ? 0 : _meshIndex; }

private:
    friend void RegisterCarLoad();
    friend class VehicleRendererAccess;  // tests
    Platform::MeshRenderer* _render = nullptr;
    int _meshIndex = 0;
};
