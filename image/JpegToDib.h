// Decodes a JPEG file (whatever its name ends in) into a packed DIB in a
// movable, zero-filled global memory block: grey pictures as 8 bits with a
// 256-entry grey ramp, colour pictures as 24-bit BGR, rows bottom-up and
// padded to 4 bytes. Returns null on any failure after writing a line to
// standard error; the caller owns the block.
#pragma once

#include "GlobalMemory.h"

// Pictures larger than this are refused before any pixel memory is taken.
constexpr long long kJpegMaxPixels = 100'000'000;
// Streams with more scans than this are stopped: each scan may cost a full
// pass over the picture, so a crafted file could otherwise run for minutes.
constexpr int kJpegMaxScans = 100;

HGLOBAL LoadJpegToDib(const char* path);
