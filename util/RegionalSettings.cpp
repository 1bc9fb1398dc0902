/*
 * Caches the separator under a mutex, so threads may read and reset it concurrently.
 */
#include "util/RegionalSettings.h"

#include <mutex>

#include "platform/core/Profile.h"

namespace {

std::mutex g_mutex;
char g_decimal[2] = "";

}  // namespace

char RegionalDecimalSeparator() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    // An empty g_decimal means "not read yet"; the reset relies on that.
    if (g_decimal[0] == '\0') GetProfileStringA("intl", "sDecimal", ",", g_decimal, sizeof g_decimal);
    return g_decimal[0];
}

void ForgetRegionalDecimalSeparator() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_decimal[0] = '\0';
}
