// Replaces the desktop services for one test: message boxes, opened addresses
// and process exits are recorded instead of shown, opened or done.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Services.h"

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
