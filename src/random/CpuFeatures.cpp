#include "CpuFeatures.h"

// glibc 2.33 and later keep what the dynamic loader found (its header spells C's _Bool, which
// Clang refuses in C++).
#if defined(__x86_64__) && defined(__has_include) && !defined(__clang__)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define VELMORA_GLIBC_CPU_FEATURES 1
#endif
#endif

namespace velmora::cpu {

#if defined(VELMORA_GLIBC_CPU_FEATURES)

// No CPUID of our own, which a virtual machine may trap, and no cpu-model constructor.
bool hasAvx2()
{
    return CPU_FEATURE_ACTIVE(AVX2);
}

bool hasAvx512()
{
    return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512VL);
}

bool hasAvx512Bytes()
{
    return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) &&
           CPU_FEATURE_ACTIVE(AVX512_VBMI) && CPU_FEATURE_ACTIVE(AVX512_VBMI2) &&
           CPU_FEATURE_ACTIVE(BMI2) && CPU_FEATURE_ACTIVE(POPCNT);
}

#elif defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

bool hasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool hasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}

bool hasAvx512Bytes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

#else

bool hasAvx2()
{
    return false;
}

bool hasAvx512()
{
    return false;
}

bool hasAvx512Bytes()
{
    return false;
}

#endif

} // namespace velmora::cpu
