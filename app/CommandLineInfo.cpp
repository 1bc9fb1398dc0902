/*
 * Lets the base class take the first file name and collects all other arguments, which
 * UnusedArgumentsMessage later lists with the reason for each.
 */
#include "app/CommandLineInfo.h"

namespace {

std::string Quoted(const std::string& text) { return "\xE2\x80\x9E" + text + "\xE2\x80\x9C"; }

}  // namespace

// Once the base class has taken a name, m_nShellCommand is FileOpen, so a second name is collected
// instead of replacing the first.
void CQuorvexCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
    const std::string argument = param ? param : "";
    if (flag) m_unusedArguments.push_back("-" + argument);
    else if (m_nShellCommand == FileOpen || argument.empty()) m_unusedArguments.push_back(argument);
    else CCommandLineInfo::ParseParam(param, flag, last);
}

std::string UnusedArgumentsMessage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    std::string message = "Quorvex hat beim Start nicht verwendet:\n";
    for (const std::string& argument : arguments) {
        message += "\n" + Quoted(argument) + ": ";
        // Tested first, as an empty argument would otherwise get the sentence about one file per
        // window.
        if (argument.empty()) message += "ein leerer Dateiname.";
        else if (argument[0] == '-')
            message += "Quorvex kennt keine Optionen. Eine Datei dieses Namens öffnet " +
                       Quoted("quorvex -- " + argument) + ".";
        else message += "Quorvex öffnet je Fenster eine Datei; für diese starten Sie Quorvex noch einmal.";
    }
    return message;
}
