#pragma once

// "hexmonger preview [--project DIR] [--zoom N] [--out FOLDER] PATH[:LINE]":
// writes the pages of a text as the Game Preview draws them, one PNG file a
// page, without a display: for bug reports, a project's documentation and
// tests that check pixels. PATH is read as "hexmonger check" reads it (.ccs
// files as CCScript, other files as pasted script text, - as standard
// input by its look); with :LINE only the pages that show that line's text
// are written. The fonts, windows and names are the project's, or built in.

#include <iosfwd>
#include <span>
#include <string_view>

namespace hexmonger {

/** The usage text, as "--help" prints it. */
std::string_view PreviewUsage();

/**
 * Runs the command with `arguments` (those after "preview"), in a running
 * QGuiApplication. Each page written and each finding on them go to `out`,
 * what cannot be read and usage errors to `err`. Returns 0 when the pages
 * are written, 2 when nothing could be (a file that cannot be read, a line
 * that shows nothing, a wrong command).
 */
int RunPreview(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
               std::ostream& err);

/**
 * The whole command from main(): makes a QGuiApplication on the offscreen
 * platform (no display is needed or touched) and runs RunPreview.
 */
int RunPreviewCommand(int argc, char* argv[]);

}  // namespace hexmonger
