// The program's command line: one calculation file to open. Quorvex has no
// options of its own, so every flag and every name after the first is kept to
// be named in a message instead of going unnoticed.
#pragma once

#include <string>
#include <vector>

#include "platform/user/shell/CWinApp.h"

class CQuorvexCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL flag, BOOL last) override;

    // As given, a flag with its "-".
    std::vector<std::string> m_unusedArguments;
};

// The German message naming every argument that was not used; empty for none.
std::string UnusedArgumentsMessage(const std::vector<std::string>& arguments);
