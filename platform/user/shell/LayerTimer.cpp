/*
 * Keeps the running timers in one shared queue ordered by deadline. Start files an entry under a
 * fresh key and asks the services for a wake if it is now the earliest; RunDueTimers fires what is
 * due and asks again for the next deadline. A timer's m_key leads to its entry and is zero while
 * it is not waiting. The destructor calls Stop, so the queue keeps no pointer to a dead timer.
 */
#include "platform/user/shell/LayerTimer.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/user/shell/Services.h"

namespace platform {

struct TimerQueueAccess {
    static std::uint64_t& Key(LayerTimer& timer) { return timer.m_key; }
};

namespace {

struct Waiting {
    LayerTimer* owner;
    std::function<void()> fire;
};

// Ordered by deadline, then by start: two timers due together run in the order they were started.
struct Queue {
    std::map<std::pair<std::uint64_t, std::uint64_t>, Waiting> waiting;
    // Gives the deadline for a key, since erasing from waiting needs both; the two maps must
    // change together.
    std::map<std::uint64_t, std::uint64_t> deadlineOfKey;
    std::uint64_t nextKey = 1;
};

Queue& Q() {
    static Queue queue;
    return queue;
}

void AskForWake() {
    const Queue& q = Q();
    if (!q.waiting.empty()) Services().WakeTimersAt(q.waiting.begin()->first.first);
}

}  // namespace

LayerTimer::~LayerTimer() { Stop(); }

void LayerTimer::Start(std::uint64_t delayMs, std::function<void()> fire) {
    Stop();
    Queue& q = Q();
    const std::uint64_t deadline = Services().TickCount() + delayMs;
    m_key = q.nextKey++;
    m_delay = delayMs;
    const bool earliest = q.waiting.empty() || deadline < q.waiting.begin()->first.first;
    q.waiting.emplace(std::make_pair(deadline, m_key), Waiting{this, std::move(fire)});
    q.deadlineOfKey[m_key] = deadline;
    if (earliest) AskForWake();
}

void LayerTimer::Stop() {
    if (!m_key) return;
    Queue& q = Q();
    if (const auto it = q.deadlineOfKey.find(m_key); it != q.deadlineOfKey.end()) {
        q.waiting.erase(std::make_pair(it->second, m_key));
        q.deadlineOfKey.erase(it);
    }
    m_key = 0;
}

void RunDueTimers() {
    Queue& q = Q();
    const std::uint64_t now = Services().TickCount();
    // Only timers started before this run: one that a handler starts with no
    // delay waits for the next run, so a run always ends.
    const std::uint64_t firstNewKey = q.nextKey;
    for (;;) {
        const auto due = std::find_if(q.waiting.begin(), q.waiting.end(), [&](const auto& entry) {
            return entry.first.first > now || entry.first.second < firstNewKey;
        });
        if (due == q.waiting.end() || due->first.first > now) break;
        // The entry is removed and the key cleared before the call, so the handler may restart or
        // destroy its own timer; the function itself lives on in fired.
        Waiting fired = std::move(due->second);
        q.deadlineOfKey.erase(due->first.second);
        q.waiting.erase(due);
        TimerQueueAccess::Key(*fired.owner) = 0;
        fired.fire();
    }
    AskForWake();
}

void RebaseTimers(std::uint64_t before, std::uint64_t after) {
    Queue& q = Q();
    std::map<std::pair<std::uint64_t, std::uint64_t>, Waiting> moved;
    for (auto& [key, waiting] : q.waiting) {
        // With before 1000 and after 20, a deadline of 1500 moves to 520; an overdue timer becomes
        // due at once.
        const std::uint64_t left = key.first > before ? key.first - before : 0;
        moved.emplace(std::make_pair(after + left, key.second), std::move(waiting));
        q.deadlineOfKey[key.second] = after + left;
    }
    q.waiting = std::move(moved);
    AskForWake();
}

}  // namespace platform
