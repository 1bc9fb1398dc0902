/*
 * Links live recordings through one global pointer, so nested ones must end in reverse order of
 * their creation.
 */
#include "platform/core/CallTrace.h"

namespace platform {

namespace trace_detail {
CallRecording* g_recording = nullptr;
}  // namespace trace_detail

CallRecording::CallRecording() : m_outer(trace_detail::g_recording) { trace_detail::g_recording = this; }

CallRecording::~CallRecording() { trace_detail::g_recording = m_outer; }

}  // namespace platform
