#pragma once

#include "BigNumber.h"
#include "Requirements.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace velmora {

class RunCounts;

// The valid strings counted by inclusion and exclusion over the requirements, where the
// requirements fall into parts and no more than a dozen sets have minimums above one.
class InclusionExclusion
{
public:
    // Nothing where the requirements are beyond this method.
    static std::optional<InclusionExclusion> of(const Requirements &requirements);

    // The strings of `length` that meet the requirements, whatever their runs.
    BigNumber countIgnoringRuns(int length) const;
    // The same, kept within the repeat limit of `runs` (minimums of one only).
    BigNumber countWithinRuns(int length, RunCounts &runs) const;

private:
    InclusionExclusion() = default;

    // For each base b, coefficients P(d) such that the count at length L is the sum over b and
    // d of C(L, d) P(d) b^(L-d); under a repeat limit P has degree 0, and b^L becomes the
    // strings over b characters within the runs.
    std::map<std::uint32_t, std::vector<BigNumber>> m_terms;
};

} // namespace velmora
