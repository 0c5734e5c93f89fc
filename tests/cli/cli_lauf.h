#pragma once
// Runs the command-line tool as a user would and captures what it prints.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace kontorix::test {

struct Lauf {
    int status = -1;
    std::string ausgabe; // stdout and stderr
};

/// Runs a shell command and captures what it prints (stdout and stderr when the command says so).
inline Lauf StarteBefehl(const std::string& befehl) {
    Lauf l;
    FILE* p = ::popen(befehl.c_str(), "r");
    if (!p) return l;
    std::array<char, 4096> puffer{};
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), p)) > 0)
        l.ausgabe.append(puffer.data(), n);
    const int s = ::pclose(p);
    l.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return l;
}

/// Whether the tool's output says `teil` somewhere.
inline bool Enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

/// `vorweg` goes before the command, e.g. "--today 01.06.2026 ".
inline Lauf StarteCli(const std::string& argumente, const std::string& vorweg = {}) {
    return StarteBefehl(std::string(KONTORIX_CLI) + " " + vorweg + argumente + " 2>&1");
}

} // namespace kontorix::test
