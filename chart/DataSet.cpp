/*
 * Gives CDataSet's defaulted virtual destructor its one out-of-line definition.
 */
#include "chart/DataSet.h"

CDataSet::~CDataSet() = default;
