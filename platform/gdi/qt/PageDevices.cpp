#include "platform/gdi/qt/PageDevices.h"

#include <string>

#include <QLibrary>
#include <QString>

#include "platform/core/ModulePath.h"

namespace platform::qt {

namespace {

#ifdef _WIN32
constexpr const char* kModuleName = "quorvex-pages.dll";
#else
constexpr const char* kModuleName = "quorvex-pages.so";
#endif

// Only beside the executable: never a path from the build machine, which
// another user could fill on the machine it runs on. The build's tests and
// benches run one folder below the build's modules/.
QFunctionPointer OpenModule() {
    char exe[4096] = {};
    if (GetModuleFileNameA(nullptr, exe, sizeof exe) == 0) return nullptr;
    std::string folder(exe);
    folder.erase(folder.find_last_of('/') + 1);
    for (const char* relative : {"modules/", "../modules/"}) {
        const std::string path = folder + relative + kModuleName;
        QLibrary module(QString::fromUtf8(path));
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // Never unloaded: the devices it made live until the program ends.
        if (module.load()) return module.resolve("quorvex_page_devices");
    }
    return nullptr;
}

}  // namespace

const PageDevicesApi* PageDevices() {
    static const PageDevicesApi* api = []() -> const PageDevicesApi* {
        using Entry = const PageDevicesApi* (*)();
        auto entry = reinterpret_cast<Entry>(OpenModule());
        const PageDevicesApi* found = entry ? entry() : nullptr;
        return found && found->version == kPageDevicesVersion ? found : nullptr;
    }();
    return api;
}

}  // namespace platform::qt
