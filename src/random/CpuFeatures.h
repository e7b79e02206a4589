#pragma once

namespace velmora::cpu {

// What the processor offers, and the operating system has switched on, for the vector code of
// the random source. All false where it does not apply (not x86-64).
bool hasAvx2();
// AVX-512 F and VL: 256-bit vectors with one-instruction rotations.
bool hasAvx512();
// AVX-512 F, BW, VBMI and VBMI2 with BMI2 and POPCNT: byte lookups in registers and byte
// compression.
bool hasAvx512Bytes();

} // namespace velmora::cpu
