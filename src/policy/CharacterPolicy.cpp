/*
 * Drops repeat limits that cannot take effect, and picks the most specific refusal for a policy
 * that allows no password.
 */
#include "CharacterPolicy.h"

namespace velmora {

CharacterPolicy withoutIdleRepeatLimit(CharacterPolicy policy, int length)
{
    if (policy.maxRepeat >= length)
        policy.maxRepeat = 0;
    return policy;
}

void refuseEmpty(const CharacterPolicy &policy, int length, int minimums, PolicyFault fault)
{
    if (minimums > length)
        refuse(PolicyFault::MinimumsBeyondLength, {.value = minimums, .limit = length});
    // A lone character makes one run as long as the password, so a limit of 3 rules out length 5.
    if (policy.alphabet.size() == 1 && policy.maxRepeat > 0 && length > policy.maxRepeat)
        refuse(PolicyFault::OneCharacterRepeat, {.value = policy.maxRepeat, .limit = length});
    refuse(fault, {.value = length});
}

} // namespace velmora
