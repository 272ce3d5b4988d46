#include "ui/widgets/LongLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace hexmonger {

namespace {

void SetShapesKept(const QTextBlock& block, bool kept) {
    if (block.isValid() && block.layout() != nullptr) {
        block.layout()->setCacheEnabled(kept);
    }
}

}  // namespace

void KeepCursorLineShaped(QPlainTextEdit& edit) {
    // The line kept so far; a line the cursor leaves is freed at its next layout.
    auto kept = std::make_shared<QTextBlock>();
    const auto keep = [kept](const QTextBlock& block) {
        if (block == *kept) {
            return;
        }
        SetShapesKept(*kept, false);
        SetShapesKept(block, true);
        *kept = block;
    };
    QTextDocument* document = edit.document();
    // An edit lays its line out before the cursor moves: keep that line's shapes from the start.
    QObject::connect(
        document, &QTextDocument::contentsChange, &edit,
        [document, keep](int position, int, int) { keep(document->findBlock(position)); });
    QObject::connect(&edit, &QPlainTextEdit::cursorPositionChanged, &edit,
                     [&edit, keep] { keep(edit.textCursor().block()); });
}

}  // namespace hexmonger
