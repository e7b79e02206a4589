#pragma once

#include <stdexcept>

namespace velmora {

// The options ask for passwords that cannot be made, or describe them wrongly; what() says why
// in one line for the user.
class PolicyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmora
