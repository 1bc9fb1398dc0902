// How two pictures differ, as a test's message: nothing where they are alike.
#pragma once

#include <string>

#include <QImage>

namespace fixtures {

inline std::string PixelDifferences(const QImage& ours, const QImage& qts) {
    if (ours.size() != qts.size()) return "sizes differ";
    int count = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) count += ours.pixel(x, y) != qts.pixel(x, y);
    return count ? std::to_string(count) + " pixels differ" : "";
}

}  // namespace fixtures
