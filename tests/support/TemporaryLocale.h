// A locale compiled for one test into a folder of its own (localedef) and
// found through LOCPATH while the object lives. With `setProcessLocale` it is
// also the process locale (setlocale) until the object goes. Tests that need
// it skip when the machine has no locale sources.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>

#include "tests/support/ScratchFiles.h"

namespace fixtures {

class TemporaryLocale {
public:
    explicit TemporaryLocale(const std::string& language, bool setProcessLocale = true) : m_name(language + ".UTF-8") {
        if (!std::filesystem::exists("/usr/share/i18n/locales/" + language)) return;
        const std::string compiled = m_folder.str() + "/" + m_name;
        const std::string command = "localedef -i " + language + " -f UTF-8 '" + compiled + "' >/dev/null 2>&1";
        // localedef warns (exit 1) about some sources and still writes the locale.
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(compiled)) return;
        m_locpath.emplace("LOCPATH", m_folder.str().c_str());
        m_available = true;
        if (!setProcessLocale) return;
        m_previous = std::setlocale(LC_ALL, nullptr);
        m_set = std::setlocale(LC_ALL, m_name.c_str()) != nullptr;
    }
    ~TemporaryLocale() {
        if (m_set) std::setlocale(LC_ALL, m_previous.c_str());
    }
    TemporaryLocale(const TemporaryLocale&) = delete;
    TemporaryLocale& operator=(const TemporaryLocale&) = delete;

    // Compiled and findable (for LC_ALL); with setProcessLocale also in force.
    bool Available() const { return m_available; }
    bool Loaded() const { return m_set; }
    const char* Name() const { return m_name.c_str(); }

private:
    std::string m_name;
    TempDir m_folder{"locale"};
    std::optional<ScopedEnv> m_locpath;
    std::string m_previous;
    bool m_available = false;
    bool m_set = false;
};

}  // namespace fixtures
