#pragma once
// Internal: which OpenGL context made by a GraphicsDevice is alive. GPU
// resources may outlive the device (held in shared pointers by scene objects);
// they release their GL names only while the context that made them exists.
namespace Platform::GlContext {

// 0 while no context exists; each new device gets a new generation.
unsigned Generation();
bool Alive();
void Begin();  // a device made its context current
void End();    // the device is about to destroy it
// True when names made under generation `gen` may still be deleted.
inline bool Owns(unsigned gen) { return gen != 0 && gen == Generation(); }

}  // namespace Platform::GlContext
