// Reports print their date: the tests pin the zone to UTC for the whole
// program, so a fixed time stamp gives the same calendar day everywhere.
#pragma once

#include <cstdlib>
#include <ctime>

namespace fixtures {

struct PinnedTimeZone {
    PinnedTimeZone() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

}  // namespace fixtures
