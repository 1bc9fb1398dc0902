// An SVG picture of a given size, written into memory: text stays text and
// shapes stay vectors. Draw, then EndDrawing gives the file's bytes.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/CDC.h"

class CSvgDC : public CDC {
public:
    // The picture's size in pixels at 96 per inch; the title goes into the file.
    CSvgDC(int width, int height, const char* title);
    ~CSvgDC() override;

    // Ends drawing; the context draws nothing afterwards.
    std::string EndDrawing();

    // Whether SVG can be written here at all (Qt's SVG module is not on every platform).
    static bool IsAvailable();

private:
    struct Picture;
    std::unique_ptr<Picture> m_picture;
};
