// Hands the layer a resource table for one scope and gives the previous one back.
#pragma once

#include "platform/user/dialogs/Resources.h"

class ScopedResources {
public:
    explicit ScopedResources(const ResourceTable* table) : m_previous(AfxSetResources(table)) {}
    ~ScopedResources() { AfxSetResources(m_previous); }
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

private:
    const ResourceTable* m_previous;
};
