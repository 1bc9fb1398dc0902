// The base of everything a CChartObjectList holds. Its operations beyond the
// destructor form the interface every chart object offers; nothing in the
// program calls them.
#pragma once

#include <memory>

class CChartObject {
public:
    CChartObject() = default;
    virtual ~CChartObject();

    virtual int Compare(const CChartObject* other) const;
    virtual std::unique_ptr<CChartObject> CreateObject() const;
    virtual int GetObjectType() const;
    virtual void Dump() const;
};
