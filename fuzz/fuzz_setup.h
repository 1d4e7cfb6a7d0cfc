#pragma once
// What every fuzz target does once: quiet logs, the real component registry
// (host and game), the real asset folder and an in-memory preference store.
#include <string>

namespace FuzzSetup {

void Once();
// A fresh folder of this process for files a target writes.
const std::string& ScratchFolder();

}  // namespace FuzzSetup
