// Which files the banner rotation may read: only regular files (a folder, a
// pipe or a device would show nothing or block the window), and for pictures
// only inside the program's folder.
#pragma once

#include <cstddef>

#include "platform/core/CString.h"

// True when `path` names a regular file (through links) of at most maxBytes.
bool IsRegularFileOfAtMost(const char* path, std::size_t maxBytes);

// The picture a banner's file field names: the program's folder, one
// separator, then the field, with Windows' "\" read as "/". A field with a
// ".." part would leave the folder and gives an empty path; a leading "/"
// does not (the field still hangs below the folder).
CString BannerPicturePath(const char* moduleDir, const CString& field);
