// Replaces the desktop services for one test: message boxes, opened addresses
// and process exits are recorded instead of shown, opened or done, and the
// layer's clock stands still until the test advances it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/shell/LayerTimer.h"
#include "platform/user/shell/Services.h"

struct RecordedBox {
    std::string text;
    std::string caption;
    UINT type;
};

struct RecordedDrag {
    std::vector<DragFormat> formats;
    DWORD allowed;
    DWORD preferred;
};

class RecordingServices : public PlatformServices {
public:
    int ShowMessageBox(CWnd*, const std::string& text, const std::string& caption, UINT type) override {
        boxes.push_back({text, caption, type});
        return IDOK;
    }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return openSucceeds;
    }
    void Beep() override { ++beeps; }
    std::time_t Now() override { return now; }
    std::uint64_t TickCount() override { return ticks; }
    void WakeTimersAt(std::uint64_t deadline) override { wake = deadline; }
    // Moves the clock on by `ms`; every timer due on the way runs at its own time.
    void Advance(std::uint64_t ms) {
        const std::uint64_t target = ticks + ms;
        while (wake && *wake <= target) {
            ticks = std::max(ticks, *wake);
            wake.reset();
            platform::RunDueTimers();
        }
        ticks = target;
    }
    void QuickExit(int code) override { exits.push_back(code); }
    // Records the drag and answers as if the receiver did `dropEffect` (0: cancelled with Escape).
    DWORD RunDrag(const std::vector<DragFormat>& formats, DWORD allowed, DWORD preferred) override {
        drags.push_back({formats, allowed, preferred});
        return dropEffect;
    }

    std::vector<RecordedBox> boxes;
    std::vector<std::string> urls;
    std::vector<int> exits;
    std::vector<RecordedDrag> drags;
    bool openSucceeds = true;
    DWORD dropEffect = 0;
    int beeps = 0;
    std::time_t now = 1'700'000'000;
    std::uint64_t ticks = 1'000'000;
    std::optional<std::uint64_t> wake;
};

// Installs a recorder for the lifetime of the scope.
class ScopedRecordingServices {
public:
    ScopedRecordingServices() {
        auto recorder = std::make_unique<RecordingServices>();
        m_recorder = recorder.get();
        m_previous = SetServices(std::move(recorder));
    }
    ~ScopedRecordingServices() { SetServices(std::move(m_previous)); }
    RecordingServices* operator->() { return m_recorder; }
    RecordingServices& operator*() { return *m_recorder; }

private:
    RecordingServices* m_recorder;
    std::unique_ptr<PlatformServices> m_previous;
};
