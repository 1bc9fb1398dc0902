// While Qt connects to the display, a failure (no Wayland compositor at
// WAYLAND_DISPLAY, no X server at DISPLAY, no platform plugin) would abort
// the process. This guard turns it into a German message on standard error
// and exit code 1; Qt's own messages of that moment follow as details, and
// when the connection succeeds they pass on as usual.
#pragma once

namespace platform::qt {

class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(const char* programName);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace platform::qt
