#pragma once

namespace velmora::cpu {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

// Keystream bytes and key words stay in the vector registers after the code that computed or
// mapped them, where the next thing to look at them may be a core dump or a debugger; these set
// every vector register to zero. Inline, so that a caller compiled for AVX-512 clears its own
// registers without a call through the dispatch.
#define VELMORA_XMM_0_15                                                                           \
    "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",       \
        "xmm11", "xmm12", "xmm13", "xmm14", "xmm15"

inline void clearSse2Registers()
{
    __asm__ __volatile__("pxor %%xmm0, %%xmm0\n\tpxor %%xmm1, %%xmm1\n\t"
                         "pxor %%xmm2, %%xmm2\n\tpxor %%xmm3, %%xmm3\n\t"
                         "pxor %%xmm4, %%xmm4\n\tpxor %%xmm5, %%xmm5\n\t"
                         "pxor %%xmm6, %%xmm6\n\tpxor %%xmm7, %%xmm7\n\t"
                         "pxor %%xmm8, %%xmm8\n\tpxor %%xmm9, %%xmm9\n\t"
                         "pxor %%xmm10, %%xmm10\n\tpxor %%xmm11, %%xmm11\n\t"
                         "pxor %%xmm12, %%xmm12\n\tpxor %%xmm13, %%xmm13\n\t"
                         "pxor %%xmm14, %%xmm14\n\tpxor %%xmm15, %%xmm15"
                         :
                         :
                         : VELMORA_XMM_0_15);
}

__attribute__((target("avx"))) inline void clearAvxRegisters()
{
    __asm__ __volatile__("vzeroall" : : : VELMORA_XMM_0_15);
}

// vzeroall leaves registers 16 to 31, which only AVX-512 has.
__attribute__((target("avx512f"))) inline void clearAvx512Registers()
{
    __asm__ __volatile__("vzeroall\n\t"
                         "vpxord %%zmm16, %%zmm16, %%zmm16\n\tvpxord %%zmm17, %%zmm17, %%zmm17\n\t"
                         "vpxord %%zmm18, %%zmm18, %%zmm18\n\tvpxord %%zmm19, %%zmm19, %%zmm19\n\t"
                         "vpxord %%zmm20, %%zmm20, %%zmm20\n\tvpxord %%zmm21, %%zmm21, %%zmm21\n\t"
                         "vpxord %%zmm22, %%zmm22, %%zmm22\n\tvpxord %%zmm23, %%zmm23, %%zmm23\n\t"
                         "vpxord %%zmm24, %%zmm24, %%zmm24\n\tvpxord %%zmm25, %%zmm25, %%zmm25\n\t"
                         "vpxord %%zmm26, %%zmm26, %%zmm26\n\tvpxord %%zmm27, %%zmm27, %%zmm27\n\t"
                         "vpxord %%zmm28, %%zmm28, %%zmm28\n\tvpxord %%zmm29, %%zmm29, %%zmm29\n\t"
                         "vpxord %%zmm30, %%zmm30, %%zmm30\n\tvpxord %%zmm31, %%zmm31, %%zmm31"
                         :
                         :
                         : VELMORA_XMM_0_15, "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21",
                           "xmm22", "xmm23", "xmm24", "xmm25", "xmm26", "xmm27", "xmm28", "xmm29",
                           "xmm30", "xmm31");
}

#undef VELMORA_XMM_0_15

#endif

} // namespace velmora::cpu
