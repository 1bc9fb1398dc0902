// The program's resource table: dialog templates, strings, the icon.
#pragma once

#include "platform/user/dialogs/Resources.h"

// Version record of the executable.
struct VersionRecord {
    int fileVersion[4];
    int productVersion[4];
    unsigned language;  // 0x0407 German
    unsigned codePage;  // 1200 Unicode
    const char* block;  // "040704b0"
    const char* companyName;
    const char* fileDescription;
    const char* fileVersionText;
    const char* internalName;
    const char* legalCopyright;
    const char* originalFilename;
    const char* productName;
    const char* productVersionText;
};

const ResourceTable& QuorvexResources();
const VersionRecord& QuorvexVersion();
// Hands the table to the layer; safe to call more than once.
void UseQuorvexResources();
