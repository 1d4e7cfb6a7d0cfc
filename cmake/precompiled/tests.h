// What the test sources share: the game's common outside headers and GoogleTest.
#pragma once

#include "common.h"

#include <gtest/gtest.h>
