// The one seam to the outside world: message boxes, opening addresses, the
// beep, the clocks and the quick process exit. The program uses the desktop's;
// tests install a recorder so nothing blocks on a modal box, starts a browser
// or ends the test process.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/win_types.h"

class CWnd;

// One form of the data a drag carries: a MIME type and its bytes.
struct DragFormat {
    std::string mimeType;
    std::string data;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // Shows a modal box; returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
    // The layer's MessageBox and AfxMessageBox call it inside the modal path
    // (ModalOwner), which disables and hands back the owner.
    virtual int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) = 0;
    // Hands an address to the desktop's opener; never a shell command line.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Beep() = 0;
    virtual std::time_t Now() = 0;
    // Milliseconds on a clock that never goes back: the layer's timers and
    // delays (window timers, hover, tooltips, double clicks) count on it.
    virtual std::uint64_t TickCount() = 0;
    // The layer's timers want to run once TickCount reaches `deadline`: the
    // clock then calls platform::RunDueTimers (LayerTimer.h). A later request
    // replaces an earlier one.
    virtual void WakeTimersAt(std::uint64_t deadline) = 0;
    // Ends the process at once, without destructors or exit handlers. A test
    // recorder returns instead, so callers return right after calling it.
    virtual void QuickExit(int code) = 0;
    // Runs a drag-and-drop operation with the pointer until the drop or its
    // cancellation; `allowed` and `preferred` and the answer are DROPEFFECT
    // bits (copy 1, move 2, link 4). Returns 0 when nothing was dropped.
    // Without a desktop that can drag (and in tests) nothing is dropped.
    virtual DWORD RunDrag(const std::vector<DragFormat>& formats, DWORD allowed, DWORD preferred) {
        (void)formats, (void)allowed, (void)preferred;
        return 0;
    }
};

// The services in use; the desktop's unless replaced.
PlatformServices& Services();
// Replaces the services (tests); returns the previous ones. Waiting timers
// keep the time they have left, counted on the new clock.
std::unique_ptr<PlatformServices> SetServices(std::unique_ptr<PlatformServices> services);
