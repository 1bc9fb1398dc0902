#include "platform/gdi/qt/PageDevices.h"

#include <dlfcn.h>
#include <string>

#include "platform/core/ModulePath.h"

namespace platform::qt {

namespace {

constexpr const char* kModuleName = "quorvex-pages.so";

// Only beside the executable: never a path from the build machine, which
// another user could fill on the machine it runs on. The build's tests and
// benches run one folder below the build's modules/.
void* OpenModule() {
    char exe[4096] = {};
    if (GetModuleFileNameA(nullptr, exe, sizeof exe) == 0) return nullptr;
    std::string folder(exe);
    folder.erase(folder.find_last_of('/') + 1);
    for (const char* relative : {"modules/", "../modules/"}) {
        const std::string path = folder + relative + kModuleName;
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return nullptr;
}

}  // namespace

const PageDevicesApi* PageDevices() {
    static const PageDevicesApi* api = []() -> const PageDevicesApi* {
        void* module = OpenModule();
        if (!module) return nullptr;
        using Entry = const PageDevicesApi* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(module, "quorvex_page_devices"));
        const PageDevicesApi* found = entry ? entry() : nullptr;
        return found && found->version == kPageDevicesVersion ? found : nullptr;
    }();
    return api;
}

}  // namespace platform::qt
