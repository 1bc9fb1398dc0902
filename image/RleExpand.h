// Expansion of 8-bit and 4-bit run-length pixel data into bottom-up rows of
// rowBytes each. The whole area is cleared first, so whatever the data skips
// or leaves out stays 0. Nothing is ever written outside width x height, and
// expansion stops at the end of the data, at the end-of-picture escape, or at
// the first step that would leave the picture.
#pragma once

#include "image/ByteReader.h"

void ExpandRle8(ByteReader& in, BYTE* bits, int width, int height, int rowBytes);
void ExpandRle4(ByteReader& in, BYTE* bits, int width, int height, int rowBytes);
