#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace crk::bench {

// The value at fraction p (0 to 1) of values sorted in ascending order; 0 for none.
inline double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size()));
    return sorted[std::min(sorted.size() - 1, at)];
}

// The median of the values (the upper one of an even count), as the benchmarks report their rounds.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return percentile(values, 0.5);
}

} // namespace crk::bench
