/*
 * Numbers each context from a counter that End() leaves alone, so a later device gets another
 * generation.
 */
#include "platform/render/gl_context.h"

namespace Platform::GlContext {

namespace {
unsigned g_generation = 0;
unsigned g_counter = 0;
}  // namespace

unsigned Generation() { return g_generation; }
bool Alive() { return g_generation != 0; }
void Begin() { g_generation = ++g_counter; }
void End() { g_generation = 0; }

}  // namespace Platform::GlContext
