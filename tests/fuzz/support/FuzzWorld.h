#pragma once
// What the fuzz targets share: one headless world for the whole process (the engine on the virtual
// clock, the log silenced), and a scratch folder of its own.
#include <string>

#include "tests/support/World.h"

namespace fuzz {

// Made on the first call and kept until the process ends.
testsupport::World& World();

// A fresh folder under /tmp, made once per process and per name.
const std::string& ScratchFolder(const std::string& name);

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);

}  // namespace fuzz
