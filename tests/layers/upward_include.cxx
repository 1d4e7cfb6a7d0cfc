// Compiled with the include folders of the host's engine module only: the game's
// channels are above it, so this include must not be found. (Named .cxx so that
// the style check, which compiles every .cpp of the tests, leaves it alone.)
#include "core/channel.h"
#include "platform/engine/scene_object.h"
