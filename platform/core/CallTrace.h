// The places a piece of input passes, recorded for the test that holds the
// architecture page's key path to the code. Each place on that path calls
// TraceCall, which costs a test of one pointer unless a CallRecording lives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/win_types.h"

namespace platform {

struct TracedCall {
    std::string file;      // the source as the compiler was given it
    std::string function;  // the bare name, without class or namespace
    UINT message = 0;      // the message in hand, where the place has one
};

// Records every TraceCall while it lives; recordings nest, the innermost records.
class CallRecording {
public:
    CallRecording();
    ~CallRecording();
    CallRecording(const CallRecording&) = delete;
    CallRecording& operator=(const CallRecording&) = delete;

    const std::vector<TracedCall>& Calls() const { return m_calls; }
    void Add(TracedCall call) { m_calls.push_back(std::move(call)); }

private:
    std::vector<TracedCall> m_calls;
    CallRecording* m_outer;
};

namespace trace_detail {
extern CallRecording* g_recording;
}  // namespace trace_detail

// The caller's file and function come from the compiler at the call.
inline void TraceCall(UINT message = 0, const char* file = __builtin_FILE(),
                      const char* function = __builtin_FUNCTION()) {
    if (trace_detail::g_recording) trace_detail::g_recording->Add(TracedCall{file, function, message});
}

}  // namespace platform
