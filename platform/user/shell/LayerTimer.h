// One-shot timers on the clock of the services (Services.h): window timers,
// the hover wait, the tooltip's delays. The clock decides when they run, so a
// test that installs its own clock runs them by advancing it.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class LayerTimer {
public:
    LayerTimer() = default;
    ~LayerTimer();
    LayerTimer(const LayerTimer&) = delete;
    LayerTimer& operator=(const LayerTimer&) = delete;

    // Runs `fire` once, `delayMs` after now; a running start is dropped.
    void Start(std::uint64_t delayMs, std::function<void()> fire);
    void Stop();
    bool IsActive() const { return m_key != 0; }
    // The delay of the last start.
    std::uint64_t Delay() const { return m_delay; }

private:
    friend struct TimerQueueAccess;
    std::uint64_t m_key = 0;
    std::uint64_t m_delay = 0;
};

// Runs every timer that is due on the services' clock, the earliest first.
void RunDueTimers();
// The clock of the services changes from one reading `before` to one reading
// `after` now: every waiting timer keeps the time it has left.
void RebaseTimers(std::uint64_t before, std::uint64_t after);

}  // namespace platform
