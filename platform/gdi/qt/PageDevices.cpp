#include "qt/PageDevices.h"

#include <dlfcn.h>

#include <string>

#include "ModulePath.h"

namespace platform::qt {

namespace {

constexpr const char* kModuleName = "quorvex-pages.so";

// Beside the executable, where the program is installed; else where the build put it.
void* OpenModule() {
    char exe[4096] = {};
    std::string candidates[2];
    if (GetModuleFileNameA(nullptr, exe, sizeof exe) > 0) {
        std::string folder(exe);
        folder.erase(folder.find_last_of('/') + 1);
        candidates[0] = folder + kModuleName;
    }
#ifdef QUORVEX_PAGES_MODULE
    candidates[1] = QUORVEX_PAGES_MODULE;
#endif
    for (const std::string& path : candidates) {
        if (path.empty()) continue;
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
