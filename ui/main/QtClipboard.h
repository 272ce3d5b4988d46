#pragma once

#include "core/block/CodeBlock.h"

namespace hexmonger {

/** The system clipboard, plain text. */
class QtClipboard : public Clipboard {
public:
    bool PutText(const std::string& text) override;
};

}  // namespace hexmonger
