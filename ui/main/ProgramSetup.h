#pragma once

// How the program sets up its process and its application object, shared by
// main() and the benchmarks that measure the program as it runs.

namespace hexmonger {

/**
 * Before anything else, and before the application object is made: the
 * allocator's threshold for big blocks, and no D-Bus session bus started
 * where there is none.
 */
void PrepareProcess();

/**
 * Once the application object is made: its name, the designs' small dialog
 * font, and the menu bar kept in the window.
 */
void SetUpApplication();

}  // namespace hexmonger
