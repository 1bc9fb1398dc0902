/*
 * Gives chart objects neutral defaults: Compare yields 0, the type is -1, and CreateObject returns
 * a plain base object.
 */
#include "chart/ChartObject.h"

#include <cstdio>

CChartObject::~CChartObject() = default;

int CChartObject::Compare(const CChartObject*) const { return 0; }

std::unique_ptr<CChartObject> CChartObject::CreateObject() const { return std::make_unique<CChartObject>(); }

int CChartObject::GetObjectType() const { return -1; }

void CChartObject::Dump() const { std::fputs("Dump Object\n", stdout); }
