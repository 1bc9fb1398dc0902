// Expansion of 8-bit and 4-bit run-length pixel data into bottom-up rows of
// rowBytes each; with topDown the data's first line is the top row. Only the
// pixels the data gives are written: the caller hands in a cleared area, so
// whatever the data skips or leaves out stays 0, and the pages of a fresh
// zero-filled block that the data never reaches are never touched. Nothing is
// ever written outside width x height, and expansion stops at the end of the
// data, at the end-of-picture escape, or at the first step that would leave
// the picture.
#pragma once

#include "image/ByteReader.h"

void ExpandRle8(ByteReader& in, BYTE* bits, int width, int height, int rowBytes, bool topDown);
void ExpandRle4(ByteReader& in, BYTE* bits, int width, int height, int rowBytes, bool topDown);
