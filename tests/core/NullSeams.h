#pragma once

// A clipboard and a message display that take everything and keep nothing,
// for core tests of a block whose copies and messages do not matter.

#include <string>

#include "core/block/CodeBlock.h"

namespace hexmonger {

class NoClipboard : public Clipboard {
public:
    bool PutText(const std::string&) override { return true; }
};

class NoMessages : public MessageDisplay {
public:
    void ShowMessage(const std::string&) override {}
};

}  // namespace hexmonger
