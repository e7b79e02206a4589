/*
 * Finds which given input shapes the characters, by walking an ordered table and stopping at the
 * first match.
 */
#include "PolicyOptions.h"

namespace velmora {

std::vector<PolicyInput> characterInputs(const PolicyOptions &policy, bool narrowingToo)
{
    using enum PolicyInput;
    // Any nonzero minimum counts, and all four minimum inputs are then returned together.
    const bool minimums =
        policy.minLower || policy.minUpper || policy.minDigits || policy.minSymbols;
    const struct
    {
        bool given;
        bool narrowing;
        std::vector<PolicyInput> inputs;
    } shaping[] = {
        {policy.setsNamed, false, {Sets}},
        {policy.charset.has_value(), false, {Charset}},
        {policy.each, false, {Each}},
        {minimums, false, {MinLower, MinUpper, MinDigits, MinSymbols}},
        {policy.symbolsFrom.has_value(), false, {SymbolsFrom}},
        {policy.exclude.has_value(), true, {Exclude}},
        {policy.noLookalikes, true, {NoLookalikes}},
        {policy.maxRepeat > 0, true, {MaxRepeat}},
        {policy.rules.has_value(), true, {Rules}},
    };
    // With only `exclude` and `maxRepeat` set, the result is Exclude when `narrowingToo` is true
    // and empty otherwise.
    for (const auto &shape : shaping)
        if (shape.given && (narrowingToo || !shape.narrowing))
            return shape.inputs;
    return {};
}

} // namespace velmora
