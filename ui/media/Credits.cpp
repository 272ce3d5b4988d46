/*
 * Builds the three thank-you strings from constant tables and keeps each in a function-local
 * static, so the work is done on the first call and every later call returns a reference to the
 * same string, valid until exit. InitialText joins the roll lines into a multi-line text with
 * blank pauses between them. RestorePieces turns each of five passage tables into one string by
 * putting each passage's run of spaces in front of it. RestoreText concatenates those five pieces,
 * so its first call also builds the pieces.
 */
#include "ui/media/Credits.h"

#include <span>

namespace hexmonger::credits {

namespace {

// A passage of the restore text and the run of spaces in front of it. The run
// in front of a piece's first passage is the piece's lead-in; the others are
// the pauses that part the passages as they scroll by.
struct Passage {
    // Count of spaces appended just before text. It is the only separator between passages, since
    // no passage text starts or ends with a space.
    int spacesBefore;
    std::string_view text;
};

// Piece 1: what the list is, and the game's creator.
constexpr Passage kPiece1[] = {
    {115,
     "Welcome to the Hexmonger thank-you list! What you're reading is a roll call of "
     "everyone who helped this little program come to be, whether they knew it or "
     "not, and whether they wanted to or not."},
    {141,
     "First of all, a huge thank-you to the creator of the game itself. Without that "
     "wonderful, strange and very funny adventure there would be no script to edit, "
     "no control codes to generate, and no reason at all for a program with a name "
     "this silly."},
    {141,
     "Every bracket, every byte and every button in here exists because somebody "
     "built a world worth tinkering with. We hope we did it proud."},
};
// Piece 2: the two code mappers.
constexpr Passage kPiece2[] = {
    {114,
     "Next up, thanks to the first code mapper, who spent countless evenings "
     "charting the text control codes, byte by byte, poking at the game and writing "
     "down what each one did, until the whole list finally made sense."},
    {141,
     "Thanks as well to the second code mapper, who took on the event flags, the "
     "sound effects and the music numbers, and wrote every one of them down so the "
     "rest of us would never have to guess again."},
    {141,
     "Between the two of them they did all of the hard work. Hexmonger just pushes "
     "the buttons and takes the credit."},
};
// Piece 3: a late-night aside, and the two testers.
constexpr Passage kPiece3[] = {
    {33,
     "A quick aside: it is now well past midnight, the coffee ran out an hour ago, "
     "the music has looped for the forty-second time, and the keyboard has slowly "
     "started to look like a very comfortable pillow. If this list begins to ramble, "
     "that is why."},
    {9, "Where was I? Oh, right. The thanks. Yes."},
    {141,
     "Thanks to the first tester, who pressed every single button in every possible "
     "order, twice, and then sent a polite list of everything which broke, with "
     "pictures!"},
    {141,
     "And thanks to the second tester, who tried to paste the output into places it "
     "was never meant to go, just to see what would happen, and then told us all "
     "what happened."},
};
// Piece 4: more on the second tester, the office cat, and the composer.
constexpr Passage kPiece4[] = {
    {54,
     "About that second tester: the list of places was long, and some of them were "
     "the tester's own e-mails to friends, who are now rather confused about the "
     "bracketed numbers."},
    {20, "No harm was done, we think. Probably."},
    {141,
     "A special mention goes to the office cat, who walked across the keyboard "
     "during the final build and is still claiming credit for the Secrets menu. Nice "
     "try, cat. You did add three bugs, though."},
    {141,
     "Finally, thanks to the composer of the background tunes, who somehow made a "
     "humble MIDI file sound like a party, and never complained about our deadlines, "
     "or about us."},
};
// Piece 5: the user, and good night.
constexpr Passage kPiece5[] = {
    {39, "And thank you, the user, for giving it a good try."},
    {141, "Good night!"},
};
// The lines of thanks of the initial text. Each comes into the strip whole
// when the blank line before it has run out, and is then eaten away.
constexpr std::string_view kRollLines[] = {
    "Welcome to the Hexmonger thank-you list, in no particular order except this one.",
    "To the creator of the game: thank you for a world that is worth poking at.",
    "Without that game there would be no script, no control codes and no Hexmonger.",
    "To the first code mapper: thank you for charting the text codes, byte by byte.",
    "To the second code mapper: thank you for the flags, the sounds and the music.",
    "Between the two of you, you did the hard work. Hexmonger just pushes buttons.",
    "(An aside: it is very late, the coffee is gone and the keyboard looks comfy.)",
    "To the first tester: thank you for pressing every button in every order, twice.",
    "To the second tester: thank you for pasting the output where it should not go.",
    "To the office cat: thank you for nothing at all. Those three bugs were yours.",
    "To the composer of the tunes: thank you for making a MIDI file sound like a party.",
    "To everyone who asked for a new feature: it is probably in the next version.",
    "To everyone who reported a fault: it is most certainly fixed in the next version.",
    "To the bracket keys on my keyboard: you have served long and well. Rest now.",
    "To the hex digits A to F: thank you for being letters and numbers at the same time.",
    "To the Secrets menu: stay hidden, and keep up the good work. You are doing great.",
    "To the copy command: five presses, and just look at what you have started.",
    "And to you, the user: thank you for giving Hexmonger a try. It means a lot.",
    "That's everybody. This list will not repeat itself, so wave goodbye to it.",
    "Good night, and happy hex hacking!",
};

// Piece i of RestorePieces is built from kPieces[i], and the loop there runs over a five-element
// result, so this list must hold exactly five tables in piece order. Each span only refers to its
// constexpr table.
constexpr std::span<const Passage> kPieces[] = {kPiece1, kPiece2, kPiece3, kPiece4, kPiece5};

}  // namespace

// The text opens with one pause, then for each roll line appends a CR LF, the line, another CR LF
// and a pause, so pauses and lines alternate. With a single line "X" the result is pause, CR LF,
// X, CR LF, pause: three lines. The twenty roll lines give forty-one.
const std::string& InitialText() {
    static const std::string text = [] {
        // One pause is kPauseSpaces spaces, a full strip width of blank.
        const std::string pause(kPauseSpaces, ' ');
        std::string joined = pause;
        for (std::string_view line : kRollLines) {
            // Both CR LF pairs are needed: the first ends the pause line before the roll line and
            // the second ends the roll line itself.
            joined.append("\r\n").append(line).append("\r\n").append(pause);
        }
        return joined;
    }();
    return text;
}

// Within each piece the passages are appended in table order, each preceded by its spaces. Piece
// 5, for example, becomes 39 spaces, "And thank you, the user, for giving it a good try.", 141
// spaces and "Good night!".
const std::array<std::string, 5>& RestorePieces() {
    static const std::array<std::string, 5> pieces = [] {
        std::array<std::string, 5> built;
        for (std::size_t i = 0; i < built.size(); ++i) {
            for (const Passage& passage : kPieces[i]) {
                // spacesBefore is converted to a count for the fill form of append.
                built[i].append(static_cast<std::size_t>(passage.spacesBefore), ' ');
                built[i].append(passage.text);
            }
        }
        return built;
    }();
    return pieces;
}

// Concatenates the pieces with nothing between them, so each piece's lead-in spaces form the gap
// after the previous piece's last passage. No passage holds a line break, so the result is one
// line.
const std::string& RestoreText() {
    static const std::string text = [] {
        std::string joined;
        for (const std::string& piece : RestorePieces()) {
            joined += piece;
        }
        return joined;
    }();
    return text;
}

}  // namespace hexmonger::credits
