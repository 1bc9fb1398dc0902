/*
 * Reads the program's arguments into a CCommandLineInfo: ParseCommandLine tells flags from names,
 * and ParseParam keeps the first name.
 */
#include "platform/user/shell/CWinApp.h"

#include <cstring>

int __argc = 0;
char** __argv = nullptr;

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL) {
    if (flag || !param || !*param || m_nShellCommand == FileOpen) return;
    m_nShellCommand = FileOpen;
    m_strFileName = param;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    bool flagsEnded = false;
    for (int i = 1; i < __argc && __argv && __argv[i]; ++i) {
        const char* argument = __argv[i];
        if (!flagsEnded && std::strcmp(argument, "--") == 0) {
            flagsEnded = true;
            continue;
        }
        // A lone "-" counts as a name, and after "--" an argument such as "-a.txt" is passed
        // whole.
        const bool flag = !flagsEnded && argument[0] == '-' && argument[1] != '\0';
        info.ParseParam(flag ? argument + 1 : argument, flag, i + 1 == __argc);
    }
}
