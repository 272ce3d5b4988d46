#pragma once

// A music player for window tests: it remembers its file name and plays
// nothing, so no test loads the synthesizer.

#include <string>

#include "music/MusicPlayer.h"

namespace hexmonger::testkit {

class SilentPlayer : public MusicPlayer {
public:
    void SetFileName(const std::string& name) override { m_name = name; }
    std::string FileName() const override { return m_name; }
    void Play() override {}
    void Stop() override {}

private:
    std::string m_name;
};

}  // namespace hexmonger::testkit
