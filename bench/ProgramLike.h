#pragma once

// The process and the application object set up as the program sets them up,
// for the benchmarks that measure the program's own windows.

#include "ui/main/ProgramSetup.h"

namespace hexmonger::bench {

/**
 * As app/main.cpp does, once the application object is made; a benchmark that
 * measures start-up calls PrepareProcess before making it, as main() does.
 */
inline void SetUpLikeTheProgram() {
    PrepareProcess();
    SetUpApplication();
}

}  // namespace hexmonger::bench
