/*
 * Saves the console setting before switching it off, so that the destructor can put back that same
 * value.
 */
#include "engine/core/ScopedLogCapture.h"

#include "engine/core/Log.h"

namespace cw {

ScopedLogCapture::ScopedLogCapture() : m_consoleWasEnabled(Log::IsConsoleEnabled()) {
    Log::SetConsoleEnabled(false);
    Log::AddSink(sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(m_consoleWasEnabled);
}

}  // namespace cw
