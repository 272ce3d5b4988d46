/*
 * Runs the preview command without a display. It parses the arguments into Options, reads the
 * script from a file or from standard input, and lays it out with the built-in fonts or a
 * project's fonts. It then picks the pages to draw, either all of them or those that show one
 * source line, and writes each as a zoomed PNG before listing the findings on those pages. Parsing
 * and reading report a reason through a `why` string; RunPreview turns any failure into a message
 * on `err` and exit status 2. RunPreviewCommand sets up the offscreen Qt application that drawing
 * needs.
 */
#include "ui/preview/PreviewCommand.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/ccscript/Project.h"
#include "core/textwindow/Project.h"
#include "core/textwindow/TextWindow.h"
#include "ui/preview/PagePicture.h"
#include "ui/preview/PreviewFonts.h"

namespace hexmonger {

namespace {

namespace fs = std::filesystem;

// Printed on err after every parse error, and on out for --help.
constexpr std::string_view kUsage =
    "Usage: hexmonger preview [--project DIR] [--zoom N] [--out FOLDER] PATH[:LINE]\n"
    "Writes the pages of a text as the Game Preview draws them, a PNG file a page,\n"
    "without a display.\n"
    "  PATH        a script file (.ccs files are read as CCScript, others as pasted\n"
    "              script text) or - (standard input)\n"
    "  :LINE       only the pages that show the text of that line\n"
    "  --project   the fonts, window sizes and names of the CoilSnake project in DIR\n"
    "              (built in otherwise)\n"
    "  --zoom      each pixel of the game's window as N x N pixels, 1 to 8 (2)\n"
    "  --out       the folder the pages are written into (the current folder)\n"
    "Prints each file written and each finding on its pages. Exit status: 0 pages\n"
    "written, 2 nothing could be written or the command is wrong.\n";

// Parse reads the zoom as a single digit, so this must stay at most 9.
constexpr int kMaxZoom = 8;
// A script larger than this is no text to draw a page of.
constexpr std::uintmax_t kLargestText = 64u * 1024 * 1024;

// What Parse fills in. Unset options keep the defaults: zoom 2 and the current folder. An empty
// project means the built-in fonts, and line is set only when SplitLine accepted a ":digits"
// ending.
struct Options {
    std::string project;
    int zoom = 2;
    std::string out = ".";
    std::string path;
    std::optional<std::size_t> line;
};

// The value of "--name VALUE" or "--name=VALUE" at `i`, moving `i` past it.
std::optional<std::string_view> Value(std::span<const std::string_view> arguments, std::size_t& i,
                                      std::string_view name) {
    const std::string_view argument = arguments[i];
    if (argument == name) {
        // A bare option as the last argument has no value: nullopt, which Parse reports as needing
        // one.
        if (i + 1 == arguments.size()) {
            return std::nullopt;
        }
        return arguments[++i];
    }
    // Otherwise the argument is "--name=VALUE", as IsOption checked, so the name and the '=' are
    // skipped: "--zoom=3" gives "3", and "--out=" gives an empty value that Parse refuses.
    return argument.substr(name.size() + 1);
}

// Matches the bare name or the name followed at once by '='. So "--outdir" is not taken for --out
// and falls to the unknown-option error.
bool IsOption(std::string_view argument, std::string_view name) {
    return argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                                argument[name.size()] == '=');
}

// PATH[:LINE]: a path that names a file as it stands is that file, so that a
// name with a colon still works.
void SplitLine(std::string_view argument, Options& options) {
    options.path = std::string(argument);
    std::error_code error;
    const std::size_t colon = argument.rfind(':');
    if (colon == std::string_view::npos || colon + 1 == argument.size() ||
        fs::exists(fs::path(options.path), error)) {
        return;
    }
    const std::string_view digits = argument.substr(colon + 1);
    // Only an all-digit tail of at most 9 digits is a line number, which keeps stoul in range;
    // "notes:ab" stays a path.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9) {
        return;
    }
    options.path = std::string(argument.substr(0, colon));
    options.line = std::stoul(std::string(digits));
}

// Walks the arguments once, in any order, and the first error stops it with a reason in `why`.
// --help only sets `help`, so a later error still fails, but with help no PATH is needed.
bool Parse(std::span<const std::string_view> arguments, Options& options, std::string& why,
           bool& help) {
    bool havePath = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (IsOption(argument, "--project") || IsOption(argument, "--out") ||
                   IsOption(argument, "--zoom")) {
            const std::string_view name = argument.substr(0, argument.find('='));
            const std::optional<std::string_view> value = Value(arguments, i, name);
            if (!value || value->empty()) {
                why = std::string(name) + " needs a value";
                return false;
            }
            if (name == "--project") {
                options.project = std::string(*value);
            } else if (name == "--out") {
                options.out = std::string(*value);
            } else {
                const std::string zoom(*value);
                // Exactly one digit from '1' to '0' + kMaxZoom: "0", "9" and "10" are all refused.
                if (zoom.size() != 1 || zoom[0] < '1' || zoom[0] > '0' + kMaxZoom) {
                    why = "--zoom takes 1 to " + std::to_string(kMaxZoom);
                    return false;
                }
                options.zoom = zoom[0] - '0';
            }
        } else if (argument.starts_with("-") && argument != "-") {
            why = "unknown option '" + std::string(argument) + "'";
            return false;
        } else if (havePath) {
            why = "one PATH[:LINE] at a time";
            return false;
        } else {
            havePath = true;
            SplitLine(argument, options);
        }
    }
    if (!help && !havePath) {
        why = "no file to draw";
        return false;
    }
    return true;
}

// A script file's text, or why it cannot be read: only regular files, and
// none larger than a text can be.
bool ReadText(const Options& options, std::istream& in, std::string& text, std::string& why) {
    // Standard input is read whole with no size limit. Only a bad stream fails, with the comma
    // expression setting `why` and yielding false.
    if (options.path == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad() || (why = "cannot read standard input", false);
    }
    std::error_code error;
    // Read with an error code, so a missing path, a folder and anything not regular each get their
    // own reason before any open is tried.
    const fs::file_status status = fs::status(options.path, error);
    if (status.type() == fs::file_type::not_found) {
        why = "is missing";
        return false;
    }
    if (status.type() == fs::file_type::directory) {
        why = "is a folder";
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        // When status fails for another reason the type is file_type::none, and the error's
        // message is given.
        why = error ? "cannot be read: " + error.message() : "is not a file";
        return false;
    }
    // The size is checked before reading so an oversized file is never loaded.
    const std::uintmax_t size = fs::file_size(options.path, error);
    if (error || size > kLargestText) {
        why = error ? "cannot be read: " + error.message()
                    : "is larger than the 64 MB a script may be";
        return false;
    }
    std::ifstream file(options.path, std::ios::binary);
    if (!file) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        why = "cannot be read";
        return false;
    }
    return true;
}

// Standard input has no extension, so its form is guessed from the text. A file is CCScript only
// with the .ccs extension and pasted text otherwise.
ccscript::TextForm FormOf(const Options& options, std::string_view text) {
    if (options.path == "-") {
        return ccscript::GuessForm(text);
    }
    return fs::path(options.path).extension() == ".ccs" ? ccscript::TextForm::Script
                                                        : ccscript::TextForm::Pasted;
}

// The pages that show a glyph of a piece standing on line `line` (from 1).
std::vector<std::size_t> PagesOfLine(const textwindow::TextLayout& laid, std::string_view text,
                                     std::size_t line) {
    std::size_t begin = 0;
    for (std::size_t n = 1; n < line && begin != std::string_view::npos; ++n) {
        begin = text.find('\n', begin);
        begin = begin == std::string_view::npos ? begin : begin + 1;
    }
    std::vector<std::size_t> pages;
    if (begin == std::string_view::npos || begin > text.size()) {
        return pages;
    }
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    std::set<std::uint32_t> pieces;
    for (std::uint32_t i = 0; i < laid.explanation.pieces.size(); ++i) {
        const explain::Span span = laid.explanation.pieces[i].span;
        if (span.begin < end && span.end > begin) {
            pieces.insert(i);
        }
    }
    const textwindow::Layout& layout = laid.layout;
    // A page counts when any glyph on its lines from visibleFrom on comes from such a piece;
    // earlier lines of the page are not looked at.
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        const textwindow::Page& page = layout.pages[p];
        const std::span<const textwindow::Line> lines = layout.LinesOf(page);
        const bool shows = std::any_of(
            lines.begin() + page.visibleFrom, lines.end(), [&](const textwindow::Line& row) {
                const auto glyphs = layout.GlyphsOf(row);
                return std::any_of(glyphs.begin(), glyphs.end(),
                                   [&](const textwindow::PlacedGlyph& glyph) {
                                       return pieces.contains(glyph.piece);
                                   });
            });
        if (shows) {
            pages.push_back(p);
        }
    }
    return pages;
}

std::string PageFile(const Options& options, std::size_t page) {
    std::string stem = options.path == "-" ? "stdin" : fs::path(options.path).stem().string();
    if (options.line) {
        stem += "-L" + std::to_string(*options.line);
    }
    std::string number = std::to_string(page + 1);
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
    return (fs::path(options.out) / (stem + "-" + number + ".png")).string();
}

}  // namespace

std::string_view PreviewUsage() {
    return kUsage;
}

int RunPreview(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
               std::ostream& err) {
    Options options;
    std::string why;
    bool help = false;
    if (!Parse(arguments, options, why, help)) {
        err << "hexmonger preview: " << why << "\n" << kUsage;
        return 2;
    }
    if (help) {
        out << kUsage;
        return 0;
    }
    std::string text;
    if (!ReadText(options, in, text, why)) {
        err << textwindow::Printable(options.path) << ": error: " << why << '\n';
        return 2;
    }
    // Fonts start built in. With --project, ProjectFonts replaces them, and its problems are
    // printed but do not stop the command.
    PreviewFonts fonts = BuiltInFonts();
    if (!options.project.empty()) {
        fonts = ProjectFonts(QString::fromStdString(options.project));
        // The project is read as the preview and "check --project" read it:
        // what is broken is named, and the pages are drawn with what there is.
        for (const QString& problem : std::as_const(fonts.problems)) {
            err << textwindow::Printable(options.project) << ": " << problem.toStdString() << '\n';
        }
    }
    // A file's labels are its module's, as the project's battle tables name them.
    const std::string module = options.path == "-" ? std::string() : ccscript::ModuleName(options.path);
    const textwindow::TextLayout laid =
        textwindow::LayOutText(FormOf(options, text), text, fonts.setup, module);
    std::vector<std::size_t> pages;
    // With a line, only the pages that show it are drawn, and a line that reaches no page is an
    // error. Otherwise every page of the layout is drawn.
    if (options.line) {
        pages = PagesOfLine(laid, text, *options.line);
        if (pages.empty()) {
            err << textwindow::Printable(options.path) << ':' << *options.line
                << ": error: the line shows nothing in the game's window\n";
            return 2;
        }
    } else {
        for (std::size_t p = 0; p < laid.layout.pages.size(); ++p) {
            pages.push_back(p);
        }
    }
    // The output folder and any missing parents are made before any page is drawn.
    if (!QDir().mkpath(QString::fromStdString(options.out))) {
        err << textwindow::Printable(options.out) << ": error: cannot make the folder\n";
        return 2;
    }
    for (const std::size_t page : pages) {
        // Each page is drawn unmarked at 1x and scaled by nearest neighbour, so a game pixel
        // becomes a zoom x zoom square. The first page that cannot be saved ends the command with
        // 2, and the files already written stay.
        const QImage picture = DrawPage(laid.layout, page, fonts);
        const QImage zoomed = picture.scaled(picture.size() * options.zoom,
                                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const std::string file = PageFile(options, page);
        if (!zoomed.save(QString::fromStdString(file), "PNG")) {
            err << textwindow::Printable(file) << ": error: cannot be written\n";
            return 2;
        }
        out << textwindow::Printable(file) << '\n';
    }
    // Findings come after all the file names, and only those on pages that were written.
    const std::set<std::size_t> written(pages.begin(), pages.end());
    for (const textwindow::Finding& finding : laid.layout.findings) {
        if (written.contains(finding.page)) {
            out << textwindow::Printable(options.path) << ": "
                << FindingLine(laid.layout, finding).toStdString() << '\n';
        }
    }
    out.flush();
    return 0;
}

int RunPreviewCommand(int argc, char* argv[]) {
    // Drawn off screen: no display is needed, and none is opened. What Qt
    // says of the desktop it does not use (no runtime folder, say) is not
    // for the command's user.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << message.toStdString() << '\n';
        }
    });
    QGuiApplication app(argc, argv);
    // argv[1] is taken to be "preview", so the arguments passed on start at argv[2].
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    return RunPreview(arguments, std::cin, std::cout, std::cerr);
}

}  // namespace hexmonger
