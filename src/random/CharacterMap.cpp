#include "CharacterMap.h"

#include "CpuFeatures.h"
#include "VectorRegisters.h"

#include <algorithm>
#include <stdexcept>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMORA_VECTOR_BYTES 1
#endif

namespace velmora {

namespace {

#if defined(VELMORA_VECTOR_BYTES)

// Sixty-four bytes at a time: the character of each byte from the 256-entry table held in four
// registers, the accepted ones packed together and stored. Past the character that fills `out`
// nothing is consumed, as in the portable loop.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))
CharacterMap::Result
mapVector(const std::array<char, 256> &table, std::uint32_t threshold,
          std::span<const unsigned char> bytes, std::span<char> out)
{
    const __m512i t0 = _mm512_loadu_si512(table.data());
    const __m512i t1 = _mm512_loadu_si512(table.data() + 64);
    const __m512i t2 = _mm512_loadu_si512(table.data() + 128);
    const __m512i t3 = _mm512_loadu_si512(table.data() + 192);
    const __m512i lowest = _mm512_set1_epi8(static_cast<char>(threshold));
    std::size_t consumed = 0;
    std::size_t written = 0;
    while (written < out.size() && consumed < bytes.size()) {
        const std::size_t available = std::min<std::size_t>(64, bytes.size() - consumed);
        const __mmask64 valid = _bzhi_u64(~0ull, static_cast<unsigned>(available));
        const __m512i in = _mm512_maskz_loadu_epi8(valid, bytes.data() + consumed);
        __mmask64 accepted = _mm512_mask_cmpge_epu8_mask(valid, in, lowest);
        const __m512i low = _mm512_permutex2var_epi8(t0, in, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, in, t3);
        const __m512i characters = _mm512_mask_blend_epi8(_mm512_movepi8_mask(in), low, high);

        std::size_t taken = available;
        const std::size_t needed = out.size() - written;
        if (static_cast<std::size_t>(_mm_popcnt_u64(accepted)) >= needed) {
            // The byte that gives the last character needed is the last one consumed.
            const std::uint64_t last = _pdep_u64(1ull << (needed - 1), accepted);
            accepted &= (last << 1) - 1;
            taken = _tzcnt_u64(last) + 1;
        }
        const auto count = static_cast<unsigned>(_mm_popcnt_u64(accepted));
        // Packed in a register, then stored: a compressing store to memory is slow on some
        // processors (microcoded on AMD's Zen 4).
        _mm512_mask_storeu_epi8(out.data() + written, _bzhi_u64(~0ull, count),
                                _mm512_maskz_compress_epi8(accepted, characters));
        written += count;
        consumed += taken;
    }
    // The bytes and their characters, rejected ones too, go with the call.
    cpu::clearAvx512Registers();
    return {consumed, written};
}

#endif

} // namespace

CharacterMap::CharacterMap(std::string_view alphabet)
{
    if (alphabet.empty() || alphabet.size() > 256)
        throw std::invalid_argument("a character map needs 1 to 256 characters");
    const auto n = static_cast<std::uint32_t>(alphabet.size());
    // What is left above the threshold is a whole number of copies of 0 .. n-1.
    m_threshold = 256u % n;
    for (std::uint32_t byte = 0; byte < 256; ++byte)
        m_characters[byte] = alphabet[byte % n];
}

bool CharacterMap::vectorised()
{
#if defined(VELMORA_VECTOR_BYTES)
    static const bool available = cpu::hasAvx512Bytes();
    return available;
#else
    return false;
#endif
}

CharacterMap::Result CharacterMap::map(std::span<const unsigned char> bytes,
                                       std::span<char> out) const
{
#if defined(VELMORA_VECTOR_BYTES)
    if (vectorised())
        return mapVector(m_characters, m_threshold, bytes, out);
#endif
    return mapPortable(bytes, out);
}

CharacterMap::Result CharacterMap::mapPortable(std::span<const unsigned char> bytes,
                                               std::span<char> out) const
{
    // Every byte is looked up and written, and the position moves on only when the byte was
    // accepted: no branch on the bytes to mispredict.
    std::size_t consumed = 0;
    std::size_t written = 0;
    while (written < out.size() && consumed < bytes.size()) {
        // A byte writes one character at most, so this many cannot overfill `out`; and the
        // last of them is consumed only if it gives the last character.
        const std::size_t count = std::min(bytes.size() - consumed, out.size() - written);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t byte = bytes[consumed + i];
            out[written] = m_characters[byte];
            written += byte >= m_threshold ? 1 : 0;
        }
        consumed += count;
    }
    return {consumed, written};
}

} // namespace velmora
