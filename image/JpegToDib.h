// Decodes a JPEG file (whatever its name ends in) into a packed DIB in a
// movable, zero-filled global memory block: grey pictures as 8 bits with a
// 256-entry grey ramp, colour pictures as 24-bit BGR, rows bottom-up and
// padded to 4 bytes. Returns null on any failure after writing a line to
// standard error (libjpeg's own, or ours for what the loader refuses); the
// caller owns the block.
#pragma once

#include "platform/core/DibLimits.h"
#include "platform/core/GlobalMemory.h"

// Pictures above DIB_MAX_PIXELS and arithmetic-coded streams are refused
// before any pixel memory is taken, and only regular files are opened (a FIFO
// or device would block or never end).

// Streams with more scans than this are stopped: each scan may cost a full
// pass over the picture, so a crafted file could otherwise run for minutes.
constexpr int kJpegMaxScans = 100;
// All scans together may decode at most this many 8 x 8 blocks: 64 passes
// over one full-resolution plane of the largest picture. libjpeg's standard
// progressive script needs 14 for a 4:4:4 colour picture; the richest one seen
// from real encoders, a DC scan and 13 spectral bands for each component of a
// 4:4:4 picture, needs 42. At about 50 ns a block for the emptiest Huffman
// scans, the 64 passes of the largest picture take under a second.
constexpr long long kJpegMaxScanBlocks = 64 * (DIB_MAX_PIXELS / 64);
// libjpeg's own memory for one picture; a progressive colour picture of the
// largest size keeps 96 MB of coefficients.
constexpr long kJpegMaxLibraryBytes = 160L << 20;

HGLOBAL LoadJpegToDib(const char* path);
