#pragma once

#include <cstdint>

namespace velmora {

// Exactly uniform draws below a bound n of 1 to 256 from single random bytes: a byte below
// 256 mod n is rejected, because it would make some results more likely than others (modulo
// bias); what is left is a whole number of copies of 0 .. n-1.
class ByteBound
{
public:
    static constexpr std::uint32_t kRejected = 0xFFFFFFFFu;

    // Does nothing when `n` is the bound already.
    void set(std::uint32_t n)
    {
        if (n == m_bound)
            return;
        m_bound = n;
        m_threshold = 256u % n;
        m_magic = 0xFFFFFFFFu / n + 1;
    }

    // The byte's value below the bound, or kRejected.
    std::uint32_t reduce(std::uint32_t byte) const
    {
        if (byte < m_threshold)
            return kRejected;
        // byte % n by multiplication (Lemire's method), exact for values and bounds below
        // 2^16; it spares a division per character and takes the same time whatever the byte.
        const std::uint32_t fraction = m_magic * byte;
        return static_cast<std::uint32_t>((std::uint64_t{fraction} * m_bound) >> 32);
    }

private:
    std::uint32_t m_bound = 0;
    std::uint32_t m_threshold = 0;
    std::uint32_t m_magic = 0;
};

// For a bound above 256, drawn from 32-bit words: words below this are rejected, as above.
inline std::uint32_t wordThreshold(std::uint32_t n)
{
    return (0u - n) % n;
}

} // namespace velmora
