#pragma once
// The data set's filter text, parsed once and evaluated per row.
#include "core/Value.h"
#include "db/DataSet.h"

#include <memory>
#include <vector>

namespace db {

class FilterExpression {
public:
    virtual ~FilterExpression() = default;
    // Raises rt::DatabaseError naming the problem when the text does not parse or names a missing field.
    static std::unique_ptr<FilterExpression> parse(const QString &text, const DataSet &dataSet);
    virtual bool evaluate(const std::vector<rt::Value> &row, const FilterOptions &options) const = 0;
};

} // namespace db
