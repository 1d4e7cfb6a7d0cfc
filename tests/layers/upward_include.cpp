// Compiled with the include folders of the host's engine module only: the game's
// channels are above it, so this include must not be found.
#include "core/channel.h"
#include "platform/engine/scene_object.h"
