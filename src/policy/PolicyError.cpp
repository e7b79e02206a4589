/*
 * Builds the exception that carries a policy fault with its facts, and throws it through refuse().
 */
#include "PolicyError.h"

#include <utility>

namespace velmora {

PolicyError::PolicyError(const std::string &detail)
    : std::runtime_error(detail), m_fault(PolicyFault::Described)
{
    // Kept in the facts as well, so fault handling finds the same text as what().
    m_facts.detail = detail;
}

PolicyError::PolicyError(PolicyFault fault, PolicyFacts facts)
    : std::runtime_error("the password policy cannot be met"), m_fault(fault),
      m_facts(std::move(facts))
{}

void refuse(PolicyFault fault, PolicyFacts facts)
{
    throw PolicyError(fault, std::move(facts));
}

} // namespace velmora
