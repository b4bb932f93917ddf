#pragma once
// The game's own program run as tools/run runs it, with the options given (shell words: the caller quotes
// what needs it), stopped by `timeout` after a time limit so that a hung run cannot hang the test. What it
// printed and what it wrote on stderr come back whole, except the notes a sanitizer build's runtime adds to
// stderr of its own ("==PID==WARNING: ..."), which are not the game's.

#include <string>

struct GameRun
{
    int m_iExitStatus = -1; // -1 when a signal ended it; 124 when the time limit stopped it
    std::string m_sPrinted; // stdout
    std::string m_sErrors;  // stderr, without the sanitizer runtime's notes

    // The last line of stderr that is not empty, without its line break, passing over the engine's count of
    // repeated data check reports that closes a run which had some; empty for none.
    std::string GetLastErrorLine() const;
    // Whether stderr holds a sanitizer's report (an AddressSanitizer error or an undefined-behaviour "runtime
    // error"): a fault whatever the exit status says.
    bool HasSanitizerReport() const;
};

GameRun RunGameProcess(const std::string& sOptions, int iTimeLimitSeconds = 600);
